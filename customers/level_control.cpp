#include "customers/level_control.h"

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "characters/spawn.h"
#include "frame/game.h"
#include "frame/standin.h"
#include "kitchen/map.h"

void LevelControl::OnCreate() {
  alarm[0] = 1;
  // After every character has moved, like the ground layer it stands in for.
  engine::SetKindEventOrder(StaticKind(), engine::Event::EndStep, 1);
}

void LevelControl::OnAlarm(int n) {
  if (n != 0) return;
  StandIn("LevelControl start");
  const Game* g = GetGame();
  SpawnPlayers(g ? g->playerCount : 1);
  // No game save is read yet: every game lays out a fresh map.
  SpawnMap("forest");
  KnockbackChar(Player::StaticKind(), 0, 0, 10, 1);
}

void LevelControl::OnEndStep() {
  // The ground layer does not run the character pass yet; run it here, once a frame.
  if (engine::GetWorld().RoomName() == "RoomGame") CharsEndStepOncePerFrame();
}

void LevelControl::DumpFields(engine::Json& out) const {
  out["firstLevelHold"] = firstLevelHold;
  out["learnedTheControls"] = learnedTheControls;
}

LevelControl* GetLevelControl() { return engine::GetWorld().First<LevelControl>(); }
