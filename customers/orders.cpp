#include "customers/orders.h"

#include "frame/standin.h"

bool GuestOrderContains(const engine::Instance&, std::string_view) {
  StandIn("GuestOrderContains");
  return false;
}

bool GuestGotOrderOnStation(GameObject&, const Input&) {
  StandIn("GuestGotOrderOnStation");
  return false;
}
