#include "frame/standin.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

void StandIn(const char* name) {
  // Called every frame by some callers: after the first call nothing is built or allocated.
  static std::vector<const char*> seen;
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) return;
  seen.push_back(name);
  engine::LogOnce(std::string("standin:") + name, std::string("stand-in: ") + name);
}
