/*
 * Starts the level from an alarm rather than in OnCreate: players are spawned first, then the save
 * is loaded or a fresh forest laid out, and the knockback over the players comes last.
 */
#include "customers/level_control.h"

#include "characters/chef.h"
#include "characters/knockback.h"
#include "characters/spawn.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/game_start.h"
#include "frame/standin.h"
#include "kitchen/map.h"

void LevelControl::OnCreate() {
  alarm[0] = 1;
}

void LevelControl::OnAlarm(int n) {
  if (n != 0) return;
  StandIn("LevelControl start");
  const Game* g = GetGame();
  SpawnPlayers(g ? g->playerCount : 1);
  // The game save, or a fresh forest when there is no usable save.
  if (!GameLoad()) {
    // The stock bonus goes only to a fresh map, not to a loaded save.
    SpawnMap("forest");
    GameStockBonusApply();
  }
  KnockbackChar(Player::StaticKind(), 0, 0, 10, 1);
}

void LevelControl::DumpFields(engine::Json& out) const {
  out["firstLevelHold"] = firstLevelHold;
  out["learnedTheControls"] = learnedTheControls;
}

LevelControl* GetLevelControl() { return engine::GetWorld().First<LevelControl>(); }
