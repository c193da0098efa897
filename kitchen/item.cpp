#include "kitchen/item.h"

#include "frame/pool.h"

void Item::OnCreate() {
  GameObject::OnCreate();
  // A good shows its icon; a bare item shows a coin until its spawner says otherwise.
  sprite = engine::gfx::SpriteFind("sprite_item_coin");
}

void Item::DumpFields(Json& out) const {
  GameObject::DumpFields(out);
  out["value"] = value;
  out["stackIndex"] = stackIndex;
  out["canBePicked"] = canBePicked;
}
