/*
 * Keeps the coins and experience drops lying on the ground layer as plain records in the Shadows
 * list, and places supply boxes as real world objects. DropCoin adds a record, DropsUpdate moves
 * every record through growing, waiting, flying and shrinking, and DropsDraw shows what is left.
 * The hide flag splits a record's life in two: before it the record can be picked, after it the
 * record only shrinks away. Without Shadows the coin functions do nothing.
 */
#include "legacy/drops.h"

#include <algorithm>
#include <cmath>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/shadows.h"
#include "legacy/loot.h"
#include "engine/core/angle.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_info.h"

namespace {
// Missed pistol shots after which the old game helped with a weapon box.
constexpr int kPistolHelpShots = 20;
// Most a picked record travels in one DropsUpdate call; its speed climbs by 1 per call up to this.
constexpr double kPickedTopSpeed = 12;

double PointDistance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}
using engine::PointDirection;
double LengthdirX(double len, double dir) { return engine::LengthDirX(len, dir); }
double LengthdirY(double len, double dir) { return engine::LengthDirY(len, dir); }

// Takes the lowest index, so the answer does not hang on the order in which the world visits
// players; null when there is none.
Player* FirstChef() {
  Player* found = nullptr;
  engine::GetWorld().Each<Player>([&](Player& p) {
    if (!found || p.index < found->index) found = &p;
  });
  return found;
}
}  // namespace

DropRecord DropStruct(const std::string& kind, double x, double y, int value) {
  DropRecord d;
  d.ID = kind;
  d.value = value;
  d.x = x;
  d.y = y;
  // Counted down once per DropsUpdate call. The random part comes in steps of 30, so drops made
  // together need not vanish together.
  d.timeout = 1800 + 30 * RandInt(5);
  // Any kind other than xp takes the coin branch, landing sound included.
  if (kind == "xp") {
    d.sprite = engine::gfx::SpriteHandle("sprite_drop_xp_ground");
    d.sfx = "snd_click_pop";
  } else {
    d.sprite = engine::gfx::SpriteHandle("sprite_drop_coin_ground");
    d.sfx = "snd_coin";
    PlaySound("snd_coin_drop2", 0.1);
  }
  return d;
}

DropRecord* DropCoin(double x, double y, int value) {
  Shadows* s = GetShadows();
  if (!s) return nullptr;
  // A maxDrops of zero or less means no limit.
  if (s->maxDrops > 0 && static_cast<int>(s->drops.size()) + 1 >= s->maxDrops)
    s->drops.erase(s->drops.begin());
  DropRecord d = DropStruct("coin", x, y, value);
  d.scaleTarget = ChooseRand(0.9, 0.85, 0.8);
  d.angle = ChooseRand(-5.0, 5.0, 0.0);
  s->drops.push_back(std::move(d));
  // Points into the list itself, so use it only until the list next changes.
  return &s->drops.back();
}

void DropsUpdate(bool canPick, Character* player) {
  Shadows* s = GetShadows();
  if (!s || s->drops.empty()) return;
  const Player* chef = dynamic_cast<const Player*>(player);
  const double range = chef ? chef->pickupRange : 200;
  // Runs backward so that erasing record i leaves the indexes still to be visited unchanged.
  for (std::size_t i = s->drops.size(); i-- > 0;) {
    DropRecord& d = s->drops[i];
    if (!d.hide) {
      d.scale = reach(d.scale, d.scaleTarget, 0.1);
      if (--d.timeout <= 0) d.hide = true;
      const bool inView =
          d.x >= s->vLeft && d.x <= s->vRight && d.y >= s->vTop && d.y <= s->vBottom;
      if (!d.hide && canPick && player && inView) {
        const double dist = PointDistance(d.x, d.y, player->basex, player->basey);
        // Picking only marks the record and notes who took it; the flight and the credit follow in
        // later calls.
        if (dist <= range) {
          d.active = false;
          d.hide = true;
          d.picked = true;
          d.picker = engine::Ref<engine::Instance>(player);
          d.pickDist = dist;
        }
      }
      continue;
    }
    const Character* picker = dynamic_cast<const Character*>(d.picker.Get());
    if (d.picked && picker) {
      d.speed = std::min(kPickedTopSpeed, d.speed + 1);
      const double dir = PointDirection(d.x, d.y, picker->basex, picker->basey);
      const double dist = PointDistance(d.x, d.y, picker->basex, picker->basey);
      // Never steps past the picker: at speed 8 and distance 3 it moves 3.
      const double stepLen = std::min(d.speed, dist);
      d.x += LengthdirX(stepLen, dir);
      d.y += LengthdirY(stepLen, dir);
    }
    // Picked and timed-out records shrink alike, so a scale of 0.9 gives the flight about nine
    // calls.
    d.scale = reach(d.scale, 0, 0.1);
    if (d.scale <= 0) {
      // A record whose picker left is retired without credit.
      if (d.picked && picker) DropWasPicked(d);
      s->drops.erase(s->drops.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void DropsDraw() {
  const Shadows* s = GetShadows();
  if (!s) return;
  for (const DropRecord& d : s->drops) {
    if (d.scale <= 0 || d.sprite.Empty()) continue;
    engine::gfx::DrawSpriteExt(d.sprite, 0, d.x, d.y, d.scale, d.scale,
                               d.angle, engine::gfx::kWhite, 1);
  }
}

bool PlayerNeedsHelp() {
  const Player* p = FirstChef();
  return p && p->pistolShots > kPistolHelpShots && StatRun("kills") < 50;
}

Box* DropBox(const std::string& kind) {
  Player* p = FirstChef();
  const Camera* cam = GetCamera();
  if (!p || !cam) return nullptr;
  const double dist = kind == "clothing" ? 600 : 600 + RandInt(200);
  const double angle = RandInt(359);
  double bx = p->basex + LengthdirX(dist, angle);
  double by = p->basey + LengthdirY(dist, angle);
  // Inside the game area and the view less a 150-pixel margin, on the 150-pixel grid.
  const double left = std::max(cam->gameLeft, cam->vLeft + 150);
  // On a view narrower than 300 the two margins cross; the min and max below then keep the clamp's
  // bounds in order.
  const double right = std::min(cam->gameRight, cam->vRight - 150);
  const double top = std::max(cam->gameTop, cam->vTop + 150);
  const double bottom = std::min(cam->gameBottom, cam->vBottom - 150);
  bx = std::clamp(bx, std::min(left, right), std::max(left, right));
  by = std::clamp(by, std::min(top, bottom), std::max(top, bottom));
  // Rounds down to the grid: 740 becomes 600, and -20 becomes -150.
  bx = std::floor(bx / 150) * 150;
  by = std::floor(by / 150) * 150;
  bool taken = false;
  // The comparison is exact, so only a box standing on this very grid point blocks the drop.
  engine::GetWorld().Each<Box>([&](Box& b) { taken = taken || (b.basex == bx && b.basey == by); });
  if (taken) return nullptr;

  std::string id = kind;
  if (id.empty()) {
    // Repeated names weight the pick: after more than three crates weapon fills three of six
    // places, nades two and magnet one.
    id = StatRun("crates") > 3 ? ChooseRand(std::string("weapon"), std::string("weapon"),
                                           std::string("nades"), std::string("weapon"),
                                           std::string("nades"), std::string("magnet"))
                               : ChooseRand(std::string("weapon"), std::string("weapon"),
                                            std::string("nades"));
    if (PlayerNeedsHelp() && (BoxesInView("weapon") == 0 || StatRun("crates") == 0))
      id = "weapon";
    LevelControl* lc = GetLevelControl();
    // Checked last, so health replaces even the weapon given as help. Resetting the timer holds
    // back the next health box.
    if (lc && lc->timeSinceHpDrop > 60 && p->hp <= 5 && RandInt(1) == 1) {
      id = "health";
      lc->timeSinceHpDrop = 0;
    }
  }
  Box* box = engine::GetWorld().Create<Box>(bx, by);
  box->ID = id;
  return box;
}
