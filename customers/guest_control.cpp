#include "customers/guest_control.h"

#include "frame/standin.h"

std::optional<DiscoveryInfo>& GuestControlDiscovery() {
  static std::optional<DiscoveryInfo> discovery;
  return discovery;
}

bool GuestControlHighlightApples() {
  StandIn("GuestControlHighlightApples");
  return false;
}
