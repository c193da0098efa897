/*
 * Runs sliding menu panels from creation to destruction. Each step eases a Menu toward a target
 * taken from the view's edges; the end step lays its items in a row at the panel's new place, and
 * the draw pass adds the blackout and the info text. Setting hide turns the target outward, and
 * once the panel is close to it the panel destroys itself together with its items. The builders
 * only create elements, so a caller still has to pass them to MenuAddItem, and the lookups take
 * the first match in the world's order.
 */
#include "ui/panel.h"

#include <cmath>

#include "characters/chat.h"
#include "characters/chef.h"
#include "frame/particles.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/game.h"
#include "frame/screen.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "ui/button.h"
#include "ui/legacy_hooks.h"
#include "frame/draw.h"
#include "characters/equip.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kRect("sprite_rect_32");
const gfx::SpriteHandle kRing("sprite_selected_circle");
const gfx::SpriteHandle kCardBg("sprite_shop_item_bgs");

constexpr double kSlotSpacing = 208;
// Colours keep blue in the high byte and red in the low one, so 0x00FFFF is full green plus full
// red.
constexpr gfx::Color kYellow = 0x00FFFF;

engine::World& W() { return engine::GetWorld(); }

// Once per run, on the first plain panel that arrives while a chef exists.
void DecideDressUpHint() {
  Game* g = GetGame();
  if (!g || g->shownDressUp) return;
  bool due = false, anyChef = false;
  W().Each<Player>([&](Player& chef) {
    anyChef = true;
    const std::optional<double> coins = StatTotal("coins");
    // Strictly more than 30: a total of 30 gives no hint, 31 does if the chef is also bare.
    if (coins && *coins > 30 && PigIsNude(&chef)) due = true;
  });
  // Leaving before the flag is set lets a later panel decide again once a chef exists. From here
  // on the decision is spent, even when no hint is due.
  if (!anyChef) return;
  g->shownDressUp = true;
  if (!due) return;
  W().Each<Button>([](Button& b) {
    if (b.ID != "btnItemSelectMenu") return;
    if (ChatBubble* bubble = Chat(b, _s("hint_dress_up"), 60)) bubble->centered = true;
    PartCircle("psFront", b.x, b.y, "starParticle", 6);
  });
}

}  // namespace

// ---------------------------------------------------------------- Menu

void Menu::OnCreate() {
  // Replaces the field's default, so a caller who wants another padd must set it after the panel
  // is created.
  padd = IsPortrait() ? 200 : 140;
  tx = x;
  ty = y;
}

void Menu::OnStep() {
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  const gfx::ViewState& v = gfx::View();
  const double vl = v.viewX, vt = v.viewY, vr = v.viewX + v.viewW, vb = v.viewY + v.viewH;
  const double cx = vl + v.viewW / 2;
  // Share of the remaining vertical distance covered in one step. A hiding panel moves at half
  // this rate; the sideways move below does not use it.
  double speed = 0.2;
  if (valign == kVAlignCentre) y = vt + v.viewH / 2;
  if (hide) {
    speed = 0.1;
    // The test uses the place from the previous step: a hidden panel moves once more.
    bool gone = false;
    switch (animation) {
      case kSlideBottom:
        x = tx = cx;
        // With the view's bottom at 720 and padd 140, the panel rests at 580 and leaves toward
        // 860. Easing only creeps up on the target, so being within 10 px counts as gone.
        ty = vb + padd;
        gone = std::fabs(y - ty) < 10;
        break;
      case kSlideTop:
        x = tx = cx;
        ty = vt - padd;
        gone = std::fabs(y - ty) < 10;
        break;
      case kSlideRight:
        tx = vr + width;
        gone = std::fabs(x - tx) < 10;
        break;
      case kSlideLeft:
        tx = vl - width - 32;
        gone = std::fabs(x - tx) < 10;
        break;
      default:
        break;
    }
    if (gone) {
      // Return at once, so that nothing below moves or announces a panel that has been destroyed.
      W().Destroy(this);
      return;
    }
  } else {
    switch (animation) {
      case kSlideBottom:
        x = tx = cx;
        ty = vb - padd;
        break;
      case kSlideTop:
        x = tx = cx;
        ty = vt + padd;
        break;
      case kSlideRight:
        tx = vr - width;
        break;
      case kSlideLeft:
        tx = vl + padd;
        break;
      default:
        break;
    }
  }
  if (valign == kVAlignTop) ty = vt;
  y += (ty - y) * speed;
  if (x != tx) {
    const double d = tx - x;
    // An eighth of the gap per step: 80 px away moves 10 px, then 8.75.
    x += d / 8;
    if ((d > 0 && x > tx) || (d < 0 && x < tx)) x = tx;
  }
  // Both axes must be within 2 px of the target. didAppear is never cleared here, so the arrival
  // is handled once per panel.
  if (!didAppear && std::fabs(x - tx) < 2 && std::fabs(y - ty) < 2) {
    didAppear = justAppear = true;
    // Compares the exact kind, so a panel of a derived class does not trigger the hint.
    if (Kind().name == StaticKind().name) DecideDressUpHint();
  }
}

void Menu::OnEndStep() {
  const double n = static_cast<double>(items.size());
  // Centres the row on the panel: three items at x = 640 start at 640 - 312 + 104 = 432, followed
  // by 640 and 848.
  double slot = x - n * kSlotSpacing / 2 + kSlotSpacing / 2;
  for (const engine::Ref<UiElement>& ref : items) {
    UiElement* e = ref.Get();
    if (!e) continue;  // a gone item takes no slot; the row's start still counts it
    if (Button* b = dynamic_cast<Button*>(e)) b->menu = this;
    if (MenuItem* m = dynamic_cast<MenuItem*>(e)) m->menu = this;
    e->x = slot;
    e->y = y;
    slot += kSlotSpacing;
  }
}

void Menu::OnDrawEnd() {
  if (hide) return;
  const gfx::ViewState& v = gfx::View();
  if (blackout) {
    // A translucent fill rather than white art stretched over the view: the same pixels, without
    // art the size of the view to make and blend.
    const gfx::Color color = gfx::GetColor();
    // Colour and alpha are saved and put back, so the fill does not tint whatever is drawn next.
    // The rectangle reaches 10 px past the view on each side.
    const double alpha = gfx::GetAlpha();
    gfx::SetColor(gfx::kBlack);
    gfx::SetAlpha(0.5);
    gfx::DrawRect(v.viewX - 10, v.viewY - 10, v.viewX + v.viewW + 10, v.viewY + v.viewH + 10,
                  false);
    gfx::SetColor(color);
    gfx::SetAlpha(alpha);
  }
  if (!info.empty()) {
    gfx::SetHAlign(gfx::HAlign::Center);
    gfx::SetVAlign(gfx::VAlign::Top);
    gfx::SetColor(gfx::kWhite);
    draw_stroked_ext(v.viewX + v.viewW / 2, v.viewY + v.viewH - 450, info, 1);
  }
}

// The panel owns its items: they go with it however it is destroyed. Refs to items that are
// already gone give null and are skipped.
void Menu::OnDestroy() {
  for (const engine::Ref<UiElement>& ref : items)
    if (UiElement* e = ref.Get()) W().Destroy(e);
  items.clear();
}

void Menu::DumpFields(engine::Json& out) const {
  out["ID"] = ID;
  out["hide"] = hide;
  out["didAppear"] = didAppear;
  out["blackout"] = blackout;
  out["info"] = info;
  out["hideWithBack"] = hideWithBack;
  engine::Json ids = engine::Json::array();
  for (const engine::Ref<UiElement>& ref : items)
    if (const UiElement* e = ref.Get()) ids.push_back(e->ID);
  out["items"] = ids;
}

// ---------------------------------------------------------------- MenuItem

void MenuItem::OnCreate() {
  // The base runs first, so the sizes below win over any it sets.
  UiElement::OnCreate();
  width = 300;
  height = 60;
  scale = 0.8;
}

void MenuItem::OnDrawEnd() {
  // With a sprite the entry is a card: ring when focused or hovered, then background, then art on
  // top. Without one it is a filled rectangle over the element's bounds.
  if (sprite != gfx::kNoSprite) {
    if (focused || hovered) gfx::DrawSpriteExt(kRing, 0, x, y, scale, scale, angle, gfx::kWhite, 1);
    gfx::DrawSpriteExt(kCardBg, kItemBgOwned, x, y, scale, scale, angle, gfx::kWhite, 1);
    gfx::DrawSpriteExt(sprite, imageIndex, x, y, scale, scale, angle, gfx::kWhite, 1);
  } else {
    // A disabled entry keeps its plain colour under the pointer.
    const gfx::Color fill = hovered && enabled ? bgHovered : bgColor;
    gfx::DrawSpriteStretched(kRect, 0, left, top, right - left, bottom - top, fill, 1);
  }
  if (drawTitle) {
    gfx::SetHAlign(gfx::HAlign::Center);
    gfx::SetVAlign(gfx::VAlign::Middle);
    gfx::SetColor(selected ? kYellow : textColor);
    gfx::SetAlpha(enabled ? 1 : 0.7);
    draw_stroked(x, y, text, scale);
    gfx::SetAlpha(1);
    gfx::SetColor(gfx::kWhite);
  }
}

void MenuItem::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["text"] = text;
  out["enabled"] = enabled;
}

// ---------------------------------------------------------------- builders

UiElement* MenuAddItem(Menu& menu, UiElement* element) {
  // A null element is not stored but is still returned, so a builder's result can be passed
  // straight through.
  if (element) menu.items.emplace_back(element);
  return element;
}

Button* MenuCreateButton(Menu& menu, const std::string& id, const std::string& text, int icon,
                         UiCallback callback) {
  Button* b = W().Create<Button>(menu.x, menu.y);
  b->ID = id;
  b->text = text;
  b->icon = icon;
  b->active = true;
  // An empty callback leaves the one the button was created with.
  if (callback) b->callback = std::move(callback);
  return b;
}

MenuItem* MenuCreateItem(Menu& menu, const std::string& id, const std::string& text,
                         UiCallback callback) {
  MenuItem* m = W().Create<MenuItem>(menu.x, menu.y);
  m->ID = id;
  m->text = text;
  if (callback) m->callback = std::move(callback);
  return m;
}

void MenuItemLock(UiElement& item, const std::string& featureId, const std::string& message) {
  // When no hook is installed the item counts as unlocked. The message is stored either way.
  item.locked = UiLegacy().featureIsLocked && UiLegacy().featureIsLocked(featureId);
  item.lockedMsg = message;
}

void MenuFocusItemAtPos(Menu& menu, int position) {
  if (position < 0 || position >= static_cast<int>(menu.items.size())) return;
  // The position can be valid while the item behind it is gone; then the focus stays where it is.
  if (UiElement* e = menu.items[static_cast<std::size_t>(position)].Get()) UiFocusItem(e);
}

void MenuHide(Menu& menu) {
  menu.hide = true;
  if (menu.prevMenuCall) {
    // Runs a copy, so the function being executed survives even if the call replaces or clears the
    // panel's prevMenuCall.
    const auto run = menu.prevMenuCall;
    run();
  }
}

void MenuShowGameModes() {}

bool PigIsNude(const Character* chef) {
  // No chef, or one that no longer exists, counts as dressed. After that a single filled slot is
  // enough for false.
  if (!chef || !chef->Exists()) return false;
  // The pants slot: the other check reads a field that holds no slot.
  for (const char* slot : {"head", "neck", "pants", "glasses"})
    if (!ItemIsNoneInSlot(*chef, slot)) return false;
  return true;
}

bool MenuHideWithBack() {
  Menu* found = nullptr;
  W().Each<Menu>([&](Menu& m) {
    if (!found && !m.hide && m.hideWithBack) found = &m;
  });
  if (!found) return false;
  // Called after the walk has ended, because prevMenuCall may create panels. Only one panel is
  // hidden per call, so stacked panels close one at a time.
  MenuHide(*found);
  return true;
}

Menu* MenuById(const std::string& id) {
  Menu* found = nullptr;
  W().Each<Menu>([&](Menu& m) {
    if (!found && m.ID == id) found = &m;
  });
  return found;
}

Menu* MenuCreateBelowView(double below) {
  const gfx::ViewState& v = gfx::View();
  // A view of 1280 by 720 at the origin with the default 128 puts the panel at (640, 848).
  return W().Create<Menu>(v.viewX + v.viewW / 2, v.viewY + v.viewH + below);
}
