#include "ui/services.h"

#include "frame/standin.h"

#include <cmath>

#include "frame/config.h"
#include "frame/game.h"
#include "frame/utils.h"

void UpgradeChooseRandom(engine::Instance*) { StandIn("UpgradeChooseRandom"); }
