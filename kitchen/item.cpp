#include "kitchen/item.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "frame/squish.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"
#include "frame/pool.h"
#include "kitchen/coins.h"
#include "kitchen/pickup.h"

void Item::OnCreate() {
  GameObject::OnCreate();
  // A good shows its icon; a bare item shows a coin until its spawner says otherwise.
  sprite = engine::gfx::SpriteFind("sprite_item_coin");
  scale = 0.1;
  pickupRadius = 100;
}

void Item::OnEndStep() {
  if (delayed) {
    draw = false;
    if (--delayFor <= 0) {
      delayFor = 0;
      delayed = false;
      draw = true;
    }
    return;
  }
  if (enterAnim) {
    draw = true;
    scale = reach(scale, scaleTarget, 0.15);
    // A negative speed (a hop) first lifts the item, then it falls back.
    yOff = dropSpd < 0 ? yOff + dropSpd : std::min(0.0, yOff + dropSpd);
    dropSpd += 1;
    if (yOff >= 0) {
      yOff = 0;
      enterAnim = false;
      canBePicked = !isDecoration;
      PartCircle("psFront", basex, basey, "pWhiteRectTiny", 5);
      Squish(*this, 0.2);
      scale = scaleTarget;
    }
  }
  xscale = scale + squish + scaleBump;
  yscale = scale - squish + scaleBump;
  x = basex;
  y = basey + yOff;
  angle = baseAngle + rotAngle;

  if (isDragged) {
    engine::Instance* t = target.Get();
    if ((!t || !t->IsA<Character>()) && ID == "coin") {
      // The chef it flew to left the game: the coin goes to the other chef, else to the count.
      if (Player* other = engine::GetWorld().First<Player>()) {
        target = engine::Ref<engine::Instance>(other);
      } else {
        CoinsChange(value);
        InstanceRemove(this);
        return;
      }
    } else if (!t || !t->IsA<Character>()) {
      // The character it flew to is gone: it drops where it is and can be picked again.
      isDragged = false;
      target.Reset();
      ItemBumpOffGround(*this);
    } else if (freezeFor > 0) {
      --freezeFor;
    } else {
      Character& c = static_cast<Character&>(*t);
      scaleBump = reach(scaleBump, 0, 0.1);
      const double px = c.x, py = c.ground - 20;
      const double dx = px - basex, dy = py - basey;
      const double dist = std::hypot(dx, dy);
      if (dist > dragPickDist) {
        depth = c.depth - 1;
        const double step = std::min(10.0, dist);
        basex += dx / dist * step;
        basey += dy / dist * step;
      } else if (PlayerPickupDraggedItem(c, *this)) {
        return;  // parked in the pool
      }
    }
  }
  squish = reach(squish, 0, 0.02);
}

void Item::OnDraw() {
  if (!draw || sprite == engine::gfx::kNoSprite) return;
  engine::gfx::DrawSpriteExt(sprite, imageIndex, x, y, xscale, yscale, angle, blend, alpha);
}

void Item::DumpFields(Json& out) const {
  GameObject::DumpFields(out);
  out["value"] = value;
  out["stackIndex"] = stackIndex;
  out["canBePicked"] = canBePicked;
  out["enterAnim"] = enterAnim;
  out["isDragged"] = isDragged;
}
