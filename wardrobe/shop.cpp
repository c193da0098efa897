/*
 * Runs the wardrobe spot through its cycle: it falls into place, counts down while in view,
 * becomes active and opens the wardrobe when the first player is close enough. OnStep drives the
 * fall and the countdown, ShopsCheckOpen tests the distance and sets used, and ShopClosed starts
 * the countdown again. WardrobeSpotPlace replaces whatever spots exist with a new one.
 */
#include "wardrobe/shop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "frame/ui_hooks.h"
#include "kitchen/map.h"
#include "wardrobe/slot_queries.h"

namespace {
const engine::gfx::SpriteHandle kSpot("sprite_wardrobe_spot");
}

void Shop::OnCreate() {
  sprite = kSpot;
  basex = x;
  basey = y;
  // The fall covers 1024 units, starting at 25 a step and gaining 0.4 each step, so the spot lands
  // on its 33rd step.
  y = basey - 1024;
  depth = -10000 - y;
}

void Shop::OnStep() {
  if (!hide) {
    scale = std::min(1.0, scale + 0.1);
    if (const Camera* c = GetCamera()) {
      inView = x >= c->vLeft - viewPadd && x <= c->vRight + viewPadd && y >= c->vTop - viewPadd &&
               y <= c->vBottom + viewPadd;
    }
  } else {
    scale -= 0.15;
    if (scale <= 0) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  if (!ready) {
    depth = -99999;
    y += ySpeed;
    ySpeed += 0.4;
    if (y >= basey) {
      y = basey;
      squish = 0.6;
      ready = true;
      PlaySound("snd_punch", 0.3);
      ExplosionBlastCreate(x, y);
      CameraShake(20);
      PartCircle("psBack", x, y, "cloudParticle", 5);
    }
  } else if (inView) {
    // The countdown stands still while the spot is out of view, so an openIn of 120 means 120
    // steps in view after landing.
    if (openIn > 0 && --openIn == 0) active = true;
    if (openIn == 0) active = true;
    depth = -10000 - basey + 35;
    const Misc* m = GetMisc();
    bounce = active && m ? 0.05 * m->sin01 : 0;
    squish = squish > 0 ? std::max(0.0, squish - 0.05) : 0;
  }
  // Squish widens and flattens by the same amount: on landing, 0.6 at full scale gives 1.6 by 0.4,
  // then it fades by 0.05 a step while in view.
  xscale = scale - bounce + squish;
  yscale = scale + bounce - squish;
}

void Shop::DumpFields(engine::Json& out) const {
  out["ready"] = ready;
  out["active"] = active;
  out["used"] = used;
  out["openIn"] = openIn;
  out["inView"] = inView;
}

void ShopsCheckOpen() {
  // Only in play: opened over a pause, the wardrobe's back would lead into the pause menu.
  if (!GameRunning()) return;
  const Player* first = PlayerByIndex(0);
  if (!first) return;
  // Collected first (an opening may change the world); the list is kept for the next frame.
  static std::vector<Shop*> spots;
  spots.clear();
  engine::GetWorld().Each<Shop>([&](Shop& s) { spots.push_back(&s); });
  for (Shop* s : spots) {
    if (!s->active || s->used) continue;
    // Distance is measured from a point zyOff below the spot's own position, with exactly zRadius
    // still counting as near.
    if (std::hypot(first->x - s->x, first->y - (s->y + s->zyOff)) > s->zRadius) continue;
    // A refused opening (a pop-up was up) leaves the spot ready for the next try.
    if (UiShowWardrobe(s)) s->used = true;
  }
}

// Active has to be cleared along with used, or a player still standing on the spot would reopen
// the wardrobe at the next check.
void ShopClosed(Shop& spot) {
  spot.used = false;
  spot.openIn = kShopRestAfterClose;
  spot.active = false;
}

void WardrobeSpotPlace() {
  std::vector<Shop*> old;
  engine::GetWorld().Each<Shop>([&](Shop& s) { old.push_back(&s); });
  // The spots are gathered before any is destroyed, so the world does not change while Each is
  // walking it.
  for (Shop* s : old) engine::GetWorld().Destroy(s);
  engine::GetWorld().Create<Shop>(x_from_grid(kWardrobeSpotCol), y_from_grid(kWardrobeSpotRow));
}
