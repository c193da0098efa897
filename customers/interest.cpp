#include "customers/interest.h"

#include "characters/character.h"
#include "frame/standin.h"

// The path arrow and the camera preview come with the onboarding; the pointer itself is kept.
void PointToInterest(Character& chr, engine::Instance* target, bool) {
  if (target) StandIn("PointToInterest path");
  chr.pointOfInterest = target;
}
