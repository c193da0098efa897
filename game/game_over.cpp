#include "characters/chef.h"

#include "characters/dest_marker.h"
#include "engine/engine.h"
#include "frame/camera.h"
#include "frame/pop_text.h"
#include "progress/level_control.h"
#include "ui/hud.h"

// The game's end when the last chef falls: it reaches the markers, the pop-ups, the HUD and the
// level controller, so it lives on top of them all.
void GameCheckOverConditions() {
  bool anyAlive = false;
  engine::GetWorld().Each<Player>([&](Player& p) { anyAlive = anyAlive || !p.dead; });
  if (anyAlive) return;
  DestMarkerHide();
  HidePopups();
  if (Camera* cam = GetCamera()) GuiUpdateXpBar(*cam);
  if (LevelControl* lc = GetLevelControl()) lc->endGameIn = 150;
}
