#include "frame/standin.h"

#include <string>

#include "engine/core/log.h"

void StandIn(const char* name) {
  engine::LogOnce(std::string("standin:") + name, std::string("stand-in: ") + name);
}
