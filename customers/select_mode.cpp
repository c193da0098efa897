/*
 * Switches the world between normal play and upgrade shopping. Entering hides the usual objects,
 * leaves one chef active, opens the overlay and spawns a row of select zones plus an exit zone.
 * Triggers on those zones lead either to the buy hook or to ExitSelectMode. Leaving undoes this:
 * it shows the objects, wakes all chefs, closes the overlay and destroys the select zones. Each
 * overlay hook is tested before use, because an empty set is allowed.
 */
#include "customers/select_mode.h"

#include <algorithm>
#include <vector>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "customers/guest.h"
#include "customers/minion.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/particles.h"
#include "frame/portal.h"
#include "frame/screen.h"
#include "frame/stats.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "progress/upgrades.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kZoneIcon("sprite_icon_upgrade_inactive");
const gfx::SpriteHandle kButtonIcons("sprite_button_icons");

constexpr double kColumnPitch = 3.8;
constexpr int kReentryCooldown = 120;

SelectModeHooks gOverlay;

engine::World& W() { return engine::GetWorld(); }

template <typename T>
void SetVisible(bool on) {
  W().Each<T>([on](T& o) { o.visible = on; });
}

}  // namespace

void SetSelectModeHooks(const SelectModeHooks& hooks) { gOverlay = hooks; }

void SelectZoneActivated(GameObject& zone, Character& chr, Trigger&) {
  if (!zone.IsA<Zone>()) return;
  if (gOverlay.buy) gOverlay.buy(static_cast<Zone&>(zone), chr);
}

void SelectModeExitActivated(GameObject&, Character&, Trigger&) { ExitSelectMode(); }

void EnterSelectMode(Character& chr, GameObject& target, GameObject& zone) {
  // Entering twice works as a toggle, so a second set of zones is never laid over an open one.
  if (gOverlay.isOpen && gOverlay.isOpen()) {
    ExitSelectMode();
    return;
  }
  GameSetContext(kContextSelect);
  QeloGameplayStop();

  // The existing zones are hidden before the select zones are spawned, so this does not touch the
  // new ones.
  SetVisible<Zone>(false);
  SetVisible<Station>(false);
  SetVisible<Guest>(false);
  SetVisible<Minion>(false);
  SetVisible<Item>(false);
  W().Each<Player>([&](Player& p) {
    p.active = &p == &chr;
    p.showBigArrow = false;
  });

  const gfx::ViewState& v = gfx::View();
  const Camera* cam = GetCamera();
  double x = chr.x;
  if (cam) {
    const double lo = cam->gameLeft + v.viewW / 2, hi = cam->gameRight - v.viewW / 2;
    // With edges 0 and 1000 and a view 400 wide, x stays within 200 to 800. A view 1200 wide gives
    // lo 600 and hi 400, which std::clamp does not accept, so the middle, 500, is used.
    x = lo <= hi ? std::clamp(x, lo, hi) : (cam->gameLeft + cam->gameRight) / 2;
  }
  const double y = chr.y - 50;
  chr.basex = x;

  if (zone.IsA<Zone>()) static_cast<Zone&>(zone).bouncy = false;
  KnockbackChar(chr, 0, 0, 7);
  PartCircle("psFront", chr.x, chr.y, "cloudParticle", 3);

  // The overlay opens before the loop below hands it cards.
  if (gOverlay.open) gOverlay.open(chr, target, zone, x, y);

  const engine::Json options = UpgradesFromOptions(&target);
  const double n = static_cast<double>(options.size());
  const double zx = col_from_x(x), zy = row_from_y(y);
  // Centres the row on the chef's column. Three options around column 10 start at 10 - 5.7 + 1.9 =
  // 6.2 and go on to 10 and 13.8.
  const double first = zx - kColumnPitch * n / 2 + kColumnPitch / 2;
  const bool portrait = IsPortrait();
  const bool firstPurchase = StatRun("cookUpgrades") == 0;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const engine::Json& row = options[i];
    Zone* z = SpawnSelectZone(first + kColumnPitch * static_cast<double>(i), zy - (portrait ? 3 : 2),
                              engine::JsonString(row, "ID"), 0, &SelectZoneActivated);
    z->icon = kZoneIcon;
    z->iconScale = 0.8;
    z->iconAngle = 0;
    if (gOverlay.addCard) gOverlay.addCard(*z, row, target, static_cast<int>(i), firstPurchase);
  }
  Zone* exit = SpawnSelectZone(zx, zy + (portrait ? 3.5 : 2.5), "btnExit", 0,
                               &SelectModeExitActivated);
  exit->icon = kButtonIcons;
  exit->iconIndex = 2;
  exit->iconScale = 1.5;
  exit->iconAngle = 0;
  exit->clickable = true;
  if (Trigger* t = GetTrigger(*exit)) {
    // The exit zone lies close to the chef, so its trigger gets a short wait and asks for standing
    // still.
    t->cooldownFirst = t->cooldown = t->wait = 10;
    t->standingOnly = true;
  }
  if (gOverlay.placeCards) gOverlay.placeCards();
}

void ExitSelectMode() {
  const bool open = gOverlay.isOpen && gOverlay.isOpen();
  // Either sign of the mode is enough, so it can also be left when no overlay is installed. With
  // neither, the call changes nothing.
  if (!open && !InSelectMode()) return;
  SetVisible<Zone>(true);
  W().Each<Zone>([](Zone& z) {
    if (ZoneType(z) != kZoneUpgrade) return;
    // A waiting trigger keeps counting while nobody stands on it, where a cooldown would start
    // again from its first value as soon as the chef stepped off. The fired mark goes: a chef
    // back on the plate before the rest ends gets the mode once it has, standing still.
    if (Trigger* t = GetTrigger(z)) {
      t->cooldown = t->wait = kReentryCooldown;
      t->isWaiting = true;
      t->wasTriggered = false;
    }
  });
  SetVisible<Guest>(true);
  SetVisible<Item>(true);
  SetVisible<Station>(true);
  SetVisible<Minion>(true);
  W().Each<Player>([](Player& p) { p.active = true; });

  if (gOverlay.close) gOverlay.close();

  // The zones are gathered first and destroyed afterwards, so the world is not changed while it is
  // being walked. Ordinary zones stay.
  std::vector<Zone*> selects;
  W().Each<Zone>([&](Zone& z) {
    if (ZoneType(z) == kSelectZone) selects.push_back(&z);
  });
  for (Zone* z : selects) W().Destroy(z);

  GameSetContext(kContextGame);
  AdsShowBreakIfAvailable("resume");
}
