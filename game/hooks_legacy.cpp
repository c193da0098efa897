#include "game/hooks_legacy.h"

#include "characters/chef.h"
#include "characters/input_state.h"
#include "characters/knockback.h"
#include "legacy/damage.h"
#include "legacy/input_relay.h"
#include "legacy/loot.h"

void InstallLegacyHooks() {
  PlayerInputSetRelay(&PlayerInputNetRelay);
  ChefSetLootScan(&PlayerLootScan);
  BlastSetDamage(&CharDamage);
}
