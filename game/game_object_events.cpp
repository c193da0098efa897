// The placed objects' creation and dump, which reach the online game and the upgrades.
#include "frame/game_object.h"

#include "legacy/network.h"
#include "progress/upgrades.h"

void GameObject::OnCreate() {
  actStep = engine::GetWorld().Count<GameObject>();
  spawnx = x;
  spawny = y;
  icon = engine::gfx::SpriteFind("sprite_icon_info");
  basex = x;
  basey = y;
  depth = -10000 - y;
  // Objects made during an online game belong to it.
  isOnline = IsOnlineGame();
}

void GameObject::DumpFields(Json& out) const {
  if (!ID.empty()) out["ID"] = ID;
  out["uid"] = uid;
  out["level"] = level;
  if (hasRect) out["rect"] = {left, top, right, bottom};
  UpgradesDumpFields(*this, out);
}
