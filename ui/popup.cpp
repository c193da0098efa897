/*
 * Runs the modal pop-ups: a box that rises from below the view over a darkening backdrop, carries
 * its cards with it and sinks again once hide is set. Closers therefore only set the flag; the
 * pop-up's own OnStep does the sliding, resumes the game, runs onHide and destroys the instance,
 * whose OnDestroy takes the cards along. MenuPopupList reuses the sinking and the backdrop but
 * stacks its items in a column and closes on a key or a press. The remaining functions find, close
 * or build pop-ups by walking the world.
 */
#include "ui/popup.h"

#include <cmath>

#include "characters/chat.h"
#include "characters/chef.h"
#include "characters/controls.h"
#include "characters/knockback.h"
#include "characters/rig.h"
#include "characters/services.h"
#include "ui/screens/dialogs.h"
#include "ui/screens/free_unlock.h"
#include "customers/minion.h"
#include "progress/upgrades.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/ads.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/strings.h"
#include "frame/utils.h"
#include "kitchen/bag.h"
#include "ui/button.h"
#include "ui/legacy_hooks.h"
#include "frame/draw.h"
#include "ui/panel.h"
#include "ui/screens/settings_popup.h"
#include "wardrobe/services.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kBoostIcons("sprite_boost_icons");

constexpr gfx::Color kYellowTab = 0x00CCFF;  // #FFCC00
constexpr gfx::Color kDarkRed = 0x2C2CA0;    // #A02C2C

engine::World& W() { return engine::GetWorld(); }

int RandomUpTo(double n) {
  // Truncates first: a shake of 25 gives 12.5, then 12, so the offset is 0 to 11. Anything below 1
  // gives 0.
  const int k = static_cast<int>(n);
  return k > 0 ? static_cast<int>(engine::Rng().IntRange(0, k - 1)) : 0;
}

void DestroyAll(std::vector<engine::Ref<UiElement>>& list) {
  for (const engine::Ref<UiElement>& ref : list)
    if (UiElement* e = ref.Get()) W().Destroy(e);
  list.clear();
}

void SetMenu(UiElement& e, engine::Instance* owner) {
  // Elements that are not Buttons are left untouched.
  if (Button* b = dynamic_cast<Button*>(&e)) b->menu = owner;
}

bool Hides(const engine::Instance& i, const std::string* exceptId, const engine::Instance* except,
           const std::string& id) {
  // The exception is given as an instance or as an ID; a null pointer for either means that it
  // excludes nothing.
  if (&i == except) return false;
  return !(exceptId && id == *exceptId);
}

void HideAll(const std::string* exceptId, const engine::Instance* except) {
  // Promo icons are hidden whatever the exception is.
  W().Each<PromoIcon>([](PromoIcon& p) { p.hide = true; });
  // The item sheet goes at once, even when it is the exception.
  WidgetItemsDestroyAll();
  W().Each<Menu>([&](Menu& m) {
    // Sets the flag directly rather than through MenuHide, so prevMenuCall does not run and no
    // earlier screen is reopened.
    if (!m.hide && Hides(m, exceptId, except, m.ID)) m.hide = true;
  });
  W().Each<MenuPopup>([&](MenuPopup& p) {
    if (!p.hide && Hides(p, exceptId, except, p.ID)) p.hide = true;
  });
}

}  // namespace

bool PopupOnScreen() {
  bool shown = false;
  // Tests visible, not hide, so a pop-up that is still sinking counts as on screen.
  W().Each<MenuPopup>([&](MenuPopup& p) { shown = shown || p.visible; });
  W().Each<MenuPopupSettings>([&](MenuPopupSettings& p) { shown = shown || p.visible; });
  return shown;
}

// ---------------------------------------------------------------- MenuPopup

void MenuPopup::OnCreate() {
  UiElement::OnCreate();
  MouseCursorUpdate(true);
  width = 600;
  height = 340;
  depth = -999999;
  // The box takes no press and no focus: its cards and buttons do.
  interactive = false;
  focusable = false;
  group = -1;
  // Far enough down to start out of sight: a view 720 high gives 360 + 340 = 700. yOff is the
  // distance still to travel, and 0 means at rest.
  yOffHide = gfx::View().viewH / 2 + height;
  yOff = yOffHide;
}

double MenuPopup::RestY() const {
  const gfx::ViewState& v = gfx::View();
  // On an upright phone the box rests near the bottom edge; elsewhere it rests 60 px below the
  // view's centre.
  if (IsPhone() && IsPortrait()) return v.viewY + v.viewH - height - 128 + yOff;
  return v.viewY + v.viewH / 2 + yOff + 60;
}

bool MenuPopup::SinkAndResume(bool endAGameOver) {
  // Worked out again on each step, because the view or the box's height may have changed since
  // creation.
  yOffHide = gfx::View().viewH / 2 + height;
  bgAlpha = std::max(0.0, bgAlpha - 0.05);
  yOff += (yOffHide - yOff) * 0.15;
  depth += 0.1;
  // The game resumes 20 px before the end of the slide, ahead of the destruction at 4 px.
  // unPauseAttempt keeps this to one try per pop-up.
  if (!unPauseAttempt && yOff > yOffHide - 20) {
    unPauseAttempt = true;
    // Another pop-up that is still up keeps the game paused; a hiding one does not.
    if (!PopupIsActive()) {
      CameraTrackPlayer();
      if (endAGameOver && GameState("gameOver")) GameEnd("gameOver", true);
      else GameUnpause();
    }
  }
  // True tells the caller that the box has sunk and can be destroyed; easing never quite reaches
  // yOffHide, hence the margin of 4 px.
  return yOff > yOffHide - 4;
}

void MenuPopup::OnStep() {
  // Comes before the wait test, so it is renewed on every step of the pop-up, waiting and sinking
  // included.
  W().Each<Player>([](Player& p) { p.god = 60; });
  if (wait > 0) {
    --wait;
    return;
  }
  // Only a positive closeIn counts down, so 0 means that the pop-up does not close by itself.
  if (closeIn > 0 && --closeIn == 0) {
    hide = true;
    if (ID == "popupUpgrades")
      if (const engine::KindInfo* chef = engine::KindByName("PlayerFighter")) KnockbackChar(*chef, 0, 0, 3);
  }
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW / 2 + RandomUpTo(shake / 2.0);
  y = RestY() + RandomUpTo(shake / 2.0);
  const double l = x - width / 2, b = y + height / 2;
  (void)l;
  itemCount = static_cast<int>(items.size());
  const double s = itemWidth + itemSpacing;
  for (int i = 0; i < itemCount; ++i) {
    UiElement* e = items[static_cast<std::size_t>(i)].Get();
    // A gone item leaves its slot empty, as the place depends on the index. With three items and s
    // = 200 the cards stand at x - 200, x and x + 200.
    if (!e) continue;
    SetMenu(*e, this);
    e->x = x - itemCount * s / 2 + s / 2 + i * s;
    e->y = b - itemHeight / 2 - bottomPadd;
  }
  const int subCount = static_cast<int>(subItems.size());
  for (int i = 0; i < subCount; ++i) {
    UiElement* e = subItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    SetMenu(*e, this);
    // Kept one below the box's own depth on each step, since the depth changes while the box
    // sinks.
    e->depth = depth - 1;
    e->x = x - subCount * s / 2 + s / 2 + i * s;
    e->y = b;
  }
  // Tested after the layout, so the cards follow the box down until it is destroyed.
  if (hide) {
    if (SinkAndResume()) {
      if (onHide) {
        // A copy, so the callback may replace onHide while it runs. The pop-up still exists at
        // that point and is destroyed right after.
        const auto run = onHide;
        run();
      }
      W().Destroy(this);
    }
    return;
  }
  bgAlpha = std::min(0.7, bgAlpha + 0.05);
  // Landing happens once, when less than 2 px are left: the shake starts and the items are told to
  // appear.
  if (!inPosition && yOff < 2) {
    inPosition = true;
    shake = 25;
    ItemItemsAppear();
  }
  yOff += (0 - yOff) * 0.15;
}

void MenuPopup::Backdrop() const {
  const gfx::ViewState& v = gfx::View();
  // A translucent fill rather than white art stretched over the view: the same pixels, without
  // art the size of the view to make and blend.
  const gfx::Color color = gfx::GetColor();
  const double alpha = gfx::GetAlpha();
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(bgAlpha);
  gfx::DrawRect(v.viewX - 10, v.viewY - 10, v.viewX + v.viewW + 10, v.viewY + v.viewH + 10, false);
  gfx::SetColor(color);
  gfx::SetAlpha(alpha);
}

void MenuPopup::OnDrawEnd() {
  Backdrop();
  DrawRoundedCorners(left, top, right, bottom, gfx::kWhite, gfx::kBlack);
  DrawRoundedCorners(left + 200, top - 35, right - 200, top + 35, kYellowTab, kYellowTab);
  Character* t = dynamic_cast<Character*>(target.Get());
  // Read typed: a chef's or a worker's portrait, with no JSON made of its type each frame.
  if (t && (t->type == kCharChef || t->type == kCharWorker)) {
    // The live character is borrowed for the portrait: its place is saved, it is drawn on the box,
    // and x and y are put back so that it does not jump in the game.
    const double ox = t->x, oy = t->y;
    t->dir = 1;
    t->angle = 0;
    t->bodyWiggle = 0;
    t->x = left + 280;
    t->y = top + 10;
    RigAlignBodyParts(*t);
    RigDraw(*t);
    // Stays kNoSprite unless the target really is a Player or a Minion, whatever its type field
    // says.
    gfx::SpriteId icon = gfx::kNoSprite;
    if (const Player* p = dynamic_cast<const Player*>(t)) icon = p->mainItemIcon;
    if (const Minion* m = dynamic_cast<const Minion*>(t)) icon = m->mainItemIcon;
    DrawBagFake(t->bag, t->x, t->y, t->bag.capacity, icon, true,
                1 + ObjUpgradeGetValue(t, "moveSpeed"));
    t->x = ox;
    t->y = oy;
  }
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked(x, top - 25, title, 0.8, kDarkRed);
  gfx::SetVAlign(gfx::VAlign::Top);
  gfx::SetColor(kDarkRed);
  // The wrap width is divided by the text scale: a 600 px box leaves 540 px, which is 675 px of
  // unscaled text.
  draw_text_outline_ext(x, top + 50, info, 0, 0.8, 45, (width - 60) / 0.8);
  gfx::SetColor(gfx::kWhite);
}

void MenuPopup::OnDestroy() {
  // The pop-up owns both lists, so a card must not be shared with another owner that outlives it.
  DestroyAll(items);
  DestroyAll(subItems);
}

void MenuPopup::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["title"] = title;
  out["info"] = info;
  out["inPosition"] = inPosition;
  out["yOff"] = yOff;
  out["closeIn"] = closeIn;
  engine::Json ids = engine::Json::array();
  for (const engine::Ref<UiElement>& ref : items)
    if (const UiElement* e = ref.Get()) ids.push_back(e->ID);
  out["items"] = ids;
}

// ---------------------------------------------------------------- MenuPopupList

void MenuPopupList::OnCreate() {
  MenuPopup::OnCreate();
  // Set after the base's OnCreate, which would otherwise put its own depth back.
  depth = -9999;
  canBeSkipped = true;
  inputDelay = 30;
}

void MenuPopupList::OnStep() {
  // Replaces the base's step instead of calling it, so sub-items are not laid out here and the
  // players' god is not renewed.
  if (wait > 0) {
    --wait;
    return;
  }
  if (closeIn > 0 && --closeIn == 0) hide = true;
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW / 2 + RandomUpTo(shake / 2.0);
  y = RestY() + RandomUpTo(shake / 2.0);
  itemCount = static_cast<int>(items.size());
  const double s = itemHeight + itemSpacing;
  for (int i = 0; i < itemCount; ++i) {
    UiElement* e = items[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    SetMenu(*e, this);
    e->x = x;
    // The column is centred on y: three items with s = 100 stand at y - 100, y and y + 100.
    e->y = y - itemCount * s / 2 + s / 2 + i * s;
  }
  if (hide) {
    // True makes this kind end a game over, if one is on, instead of simply unpausing.
    if (SinkAndResume(true)) {
      if (onHide) {
        const auto run = onHide;
        run();
      }
      W().Destroy(this);
    }
    return;
  }
  // For the first 30 steps after the wait, keys are ignored, so a press meant for the game does
  // not dismiss the list as it arrives.
  if (inputDelay > 0) {
    --inputDelay;
  } else if (engine::input::KeyPressed(SDLK_RETURN) || engine::input::KeyPressed(SDLK_SPACE)) {
    hide = true;
  }
  bgAlpha = std::min(0.7, bgAlpha + 0.05);
  if (!inPosition && yOff < 2) {
    inPosition = true;
    shake = 25;
  }
  yOff += (0 - yOff) * 0.15;
}

int MenuPopupList::PressHit(const PressPoint&) const {
  // The point is not looked at: a press anywhere counts once the wait and the input delay are over
  // and the list is not already leaving.
  return !hide && wait <= 0 && inputDelay <= 0 ? 1 : 0;
}

void MenuPopupList::PressTake(int) { hide = true; }

void MenuPopupList::OnDrawEnd() {
  Backdrop();
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(gfx::kWhite);
  draw_stroked(x, top - 60, title, 1.3, kDarkRed);
  draw_stroked(x, bottom + 50, "CLICK TO CONTINUE", 0.9, kDarkRed);
}

// ---------------------------------------------------------------- lookups and closers

void MenuHideAll() { HideAll(nullptr, nullptr); }
void MenuHideAll(const std::string& exceptId) { HideAll(&exceptId, nullptr); }
void MenuHideAll(const engine::Instance* except) { HideAll(nullptr, except); }

MenuPopup* PopupById(const std::string& id) {
  MenuPopup* found = nullptr;
  W().Each<MenuPopup>([&](MenuPopup& p) {
    // A hiding pop-up is skipped, so an ID can be used again while the old one is still sinking.
    if (!found && !p.hide && p.ID == id) found = &p;
  });
  return found;
}

bool PopupHideOpen() {
  MenuPopup* found = nullptr;
  W().Each<MenuPopup>([&](MenuPopup& p) {
    // Takes one visible pop-up per call, so repeated calls close a stack one by one.
    if (!found && !p.hide && p.visible) found = &p;
  });
  if (!found) return false;
  found->hide = true;
  return true;
}

void WidgetCloseAll() {
  // Reaches invisible pop-ups too, unlike PopupHideOpen.
  W().Each<MenuPopup>([](MenuPopup& p) { p.hide = true; });
  SettingsPopupHide();
}

void HideDelayed(MenuPopup& popup, int frames) {
  popup.hideIn = frames;
  // The cards stop taking input at once, so no second choice can be made during the delay.
  for (const engine::Ref<UiElement>& ref : popup.items)
    if (UiElement* e = ref.Get()) e->interactive = false;
}

void HideDelayed(int frames) {
  W().Each<MenuPopup>([frames](MenuPopup& p) { HideDelayed(p, frames); });
}

void MenuShowPopup(const std::string& id) {
  const gfx::ViewState& v = gfx::View();
  MenuPopup* p = W().Create<MenuPopup>(v.viewX + v.viewW / 2, v.viewY + v.viewH);
  p->ID = id;
  p->title = _s("label_boost_up");
  p->info = string_upper(_s("info_restart_boost"));
  p->itemHeight = 128;
  // The third card is drawn at random with equal odds; the first two are fixed.
  const char* third = engine::Rng().IntRange(0, 1) == 0 ? "runeCritical" : "runeDodge";
  int n = 0;
  for (const char* rune : {"runeMeleeDamage", "runeRangedDamage", third}) {
    const engine::Json rec =
        UiLegacy().runeGet ? UiLegacy().runeGet(rune) : engine::Json::object();
    Button* b = W().Create<Button>(p->x, p->y);
    b->ID = "boostUp";
    // Without the hook the record is an empty object, so the defaults apply: the rune's own name
    // as value, no caption and icon 0.
    b->value = rec.value("itemId", std::string(rune));
    b->text = rec.value("itemTitle", std::string());
    b->icon = rec.value("itemIcon", 0);
    b->iconSet = kBoostIcons;
    b->popup = true;
    b->selectable = true;
    b->depth = -999999;
    // Only the first two cards can ask for an ad, and only when a rewarded video is ready; the
    // third never does.
    b->adButton = n < 2 && AdsAreEnabled() && AdsHasRewardedVideo();
    // From here the pop-up places the button on each step and destroys it with itself.
    p->items.emplace_back(b);
    ++n;
  }
}
