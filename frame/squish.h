#pragma once
// A squash-and-stretch kick; the object's own end step eases it back.
#include "frame/game_object.h"

void Squish(GameObject& obj, double amount = 0.2);
