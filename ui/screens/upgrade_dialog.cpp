/*
 * Offers upgrades in two forms: a pop-up of shuffled cards for one buyer, and a widget opened by a
 * button that slides in at the lower right. The pop-up path checks its target, pauses the game,
 * then gives each card the buyer and a price. The button pauses too, slides away and shows the
 * widget, whose cards have no buyer. The widget owns its cards: it places them at every step and
 * destroys them when it goes. Presses on cards of both forms end in UpgradeClickTest.
 */
#include "ui/screens/upgrade_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/chef.h"
#include "characters/track_ball.h"
#include "progress/level_control.h"
#include "ui/screens/upgrade_card.h"
#include "progress/upgrades.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/utils.h"
#include "frame/game_object.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "frame/sound.h"
#include "frame/draw.h"
#include "ui/popup.h"
#include "ui/services.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kCheck("sprite_checkmark");

constexpr double kCardWidth = 280, kCardHeight = 520;
constexpr int kMaxCards = 3;
constexpr gfx::Color kAmber = 0x00CCFF;    // #FFCC00
constexpr gfx::Color kDarkRed = 0x2C2CA0;  // #A02C2C
constexpr gfx::Color kSilver = 0xC0C0C0;

engine::World& W() { return engine::GetWorld(); }

double Sin01() {
  const Misc* m = GetMisc();
  return m ? m->sin01 : 0;
}

// Null stands for the restaurant as well as for no object, so the target has to be checked before
// this is called.
const GameObject* HolderOf(const engine::Instance* target) {
  return target && target->IsA<GameObject>() ? static_cast<const GameObject*>(target) : nullptr;
}

void Shuffle(std::vector<engine::Json>& rows) {
  // Works from the end: with three rows, slot 2 swaps with one of slots 0 to 2, then slot 1 with
  // one of 0 to 1. A slot may swap with itself, and lists of none or one are left alone.
  for (std::size_t i = rows.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(engine::Rng().IntRange(0, static_cast<int>(i) - 1));
    std::swap(rows[i - 1], rows[j]);
  }
}

}  // namespace

Button* DialogDoneButton(bool checkMark) {
  auto* done = W().Create<Button>(0, 0);
  done->popup = true;
  done->ID = "bgnDialogDone";
  done->selectable = false;
  done->interactive = true;
  done->selected = true;
  // On the desktop the dialog copies this group to its cards, which is how the keys get from card
  // to button.
  done->group = 0;
  // On the phone the button holds the focus; on the desktop the keys walk the cards too.
  done->keepFocused = !ReleaseIs(kReleaseDesktopStore);
  if (checkMark) {
    done->iconSet = kCheck;
    done->icon = 0;
  }
  done->customPos = true;
  return done;
}

engine::Instance* DialogShowUpgrades(engine::Instance* target) {
  // Both target checks come before the pause and the sounds, so a refused target leaves the game
  // as it was.
  if (!target) return nullptr;
  const bool isGame = target->IsA<Game>();
  if (!isGame && !target->IsA<GameObject>()) return nullptr;
  const GameObject* holder = HolderOf(target);

  std::vector<engine::Json> open;
  for (const engine::Json& row : UpgradesFromOptions(holder)) open.push_back(row);
  Shuffle(open);
  // Shuffling first and cutting afterwards makes the choice random as well as the order: of five
  // open rows any three may appear. With no open rows the dialog still opens, holding just its
  // button.
  const std::size_t n = std::min<std::size_t>(kMaxCards, open.size());

  QeloGameplayStop();
  GamePauseSilent();
  GameSetContext(kContextShop);
  GuiUpdateRare();
  PlaySound("snd_machine", 0.6);
  PlaySound("snd_whoosh", 0.5);
  TrackBallSetType(kTrackCloseUp);

  const bool portrait = IsPortrait();
  auto* popup = W().Create<MenuPopup>(gfx::View().viewX + gfx::View().viewW / 2,
                                      gfx::View().viewY + gfx::View().viewH * 2);
  popup->ID = "popupUpgrades";
  popup->target = engine::Ref<engine::Instance>(target);
  // The holder is not null on the second branch: a target other than Game has passed the
  // GameObject test above.
  const std::string name = isGame ? static_cast<Game*>(target)->name : holder->name;
  popup->title = "UPGRADE " + string_upper(name);
  popup->width = portrait ? 1000 : 1100;
  popup->height = 620;
  popup->itemSpacing = portrait ? 20 : 50;
  popup->canBeSkipped = false;
  popup->itemWidth = kCardWidth;
  popup->itemHeight = kCardHeight;
  popup->bottomPadd = 30;
  // The pop-up begins at its hidden offset. With a view 1080 high that is 540 + 620 = 1160.
  popup->yOffHide = gfx::View().viewH / 2 + popup->height;
  popup->yOff = popup->yOffHide;

  for (std::size_t i = 0; i < n; ++i) {
    UpgradeItem* card = UpgradeItemCreate(open[i], kCardWidth, kCardHeight);
    // Must be set before UpgradeItemUpdate, which returns early for a card without a target and
    // would leave the default tier and price on it.
    card->target = engine::Ref<engine::Instance>(target);
    card->pointer = false;
    card->point = false;
    card->index = static_cast<int>(i);
    card->menu = engine::Ref<engine::Instance>(popup);
    UpgradeItemUpdate(*card);
    popup->items.emplace_back(card);
  }
  Button* done = DialogDoneButton(true);
  popup->subItems.emplace_back(done);
  if (ReleaseIs(kReleaseDesktopStore)) {
    // The cards join the button's group, left to right, the first one focused; down from a
    // card is the button, up from the button the middle card.
    for (const engine::Ref<UiElement>& ref : popup->items) {
      UiElement* card = ref.Get();
      if (!card) continue;
      card->group = done->group;
      card->groupDir = kGroupAny;
      card->navDown = NavTarget(done);
    }
    // An empty list has neither a middle nor a front card to refer to. Half the size picks index 1
    // of three cards, and the right-hand one of two.
    if (!popup->items.empty()) {
      done->navUp = NavTarget(popup->items[popup->items.size() / 2].Get());
      UiFocusItem(popup->items.front().Get());
    }
  }
  return popup;
}

void DialogShowUpgrades(const std::string& target) {
  if (target == "Game") {
    DialogShowUpgrades(GetGame());
    return;
  }
  engine::Instance* found = nullptr;
  W().Each<GameObject>([&](GameObject& o) {
    // The first object with a matching ID wins. If none matches, null goes on to the other
    // overload, which does nothing with it.
    if (!found && o.ID == target) found = &o;
  });
  DialogShowUpgrades(found);
}

// ---------------------------------------------------------------- UpgradeBtn

void UpgradeBtn::OnCreate() {
  Button::OnCreate();
  width = 300;
  height = 120;
  callback = &UpgradeButtonPress;
  scaleMax = 1;
  yOff = height;
  customPos = true;
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW - width / 2;
  y = v.viewY + v.viewH + height;
}

void UpgradeBtn::OnEndStep() {
  UiElement::OnEndStep();
  const gfx::ViewState& v = gfx::View();
  if (wait > 0) {
    --wait;
  } else if (!hide) {
    // The shown offset is -height: for 120 the centre ends 60 above the view's lower edge, so the
    // button sits exactly on it apart from the bobbing. At the starting offset of +120 it is
    // wholly below the view.
    yOff += (-height - yOff) * 0.15;
  } else {
    interactive = false;
    yOff += (height - yOff) * 0.2;
    // This compares the y set in the previous step, as the new one is worked out further down. The
    // button goes once its upper edge has left the view.
    if (y - height / 2 > v.viewY + v.viewH) {
      W().Destroy(this);
      return;
    }
  }
  bob = hovered ? 0 : 8 * Sin01();
  x = v.viewX + v.viewW - width / 2;
  y = v.viewY + v.viewH + height / 2 + yOff + bob;
  scale += std::clamp(scaleMax - scale, -0.1, 0.1);
}

void UpgradeBtn::OnDrawEnd() {
  if (sprite == gfx::kNoSprite) return;
  gfx::DrawSpriteExt(sprite, 0, x, y, scale, scale, 0, hovered ? 0x00FFFF : gfx::kWhite, 1);
}

void UpgradeButtonPress(UiElement& e) {
  e.scale += 0.5;
  if (auto* b = dynamic_cast<UpgradeBtn*>(&e)) b->yOff += 10;
  // The wait delays the slide-out for a few steps, so the enlarged button is seen before it
  // leaves.
  e.wait = 5;
  e.hide = true;
  // Turned off at once, because the step turns it off only after the wait and a second press in
  // between would open another widget.
  e.interactive = false;
  PlaySound("snd_click_pop", 0.5);
  GamePauseSilent();
  UpgradeWidgetShow();
}

void UpgradeButtonsRemove() {
  // Collected first: destroying while walking the kind would skip neighbours.
  std::vector<UpgradeBtn*> doomed;
  W().Each<UpgradeBtn>([&](UpgradeBtn& b) { doomed.push_back(&b); });
  for (UpgradeBtn* b : doomed) W().Destroy(b);
}

// ---------------------------------------------------------------- UpgradeWidget

void UpgradeWidget::OnCreate() {
  UiElement::OnCreate();
  interactive = false;
  focusable = false;
  group = -1;
  ID = type = "btnNone";
  width = 600;
  height = 340;
  depth = -9999;
  const gfx::ViewState& v = gfx::View();
  y = v.viewY + v.viewH + yOff;
}

void UpgradeWidget::OnDestroy() {
  // References to elements that are already gone give null and are skipped, so an item may be
  // destroyed before its widget.
  for (auto* list : {&items, &subItems}) {
    for (const engine::Ref<UiElement>& ref : *list)
      if (UiElement* e = ref.Get()) W().Destroy(e);
    list->clear();
  }
}

void UpgradeWidget::OnEndStep() {
  // The wait holds back everything below: the slide, both countdowns and the placing of the cards.
  if (wait > 0) {
    --wait;
    return;
  }
  // A closeIn of 0 means the widget does not close by itself; 1 hides it on this very step.
  if (closeIn > 0 && --closeIn == 0) hide = true;
  UiElement::OnEndStep();
  const gfx::ViewState& v = gfx::View();
  height = 390;
  bottomPadd = 40;
  x = v.viewX + v.viewW / 2;
  y = v.viewY + v.viewH - height / 2 + yOff;
  left = x - width / 2;
  right = x + width / 2;
  top = y - height / 2;
  bottom = y + height / 2;
  const double px = engine::input::MouseWorldX(), py = engine::input::MouseWorldY();
  hovered = Contains(px, py);
  itemCount = static_cast<int>(items.size());
  const double pitch = itemWidth + itemSpacing;
  auto lay = [&](std::vector<engine::Ref<UiElement>>& list, double rowY, double d) {
    const double n = static_cast<double>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      UiElement* e = list[i].Get();
      if (!e) continue;
      // Centres the row on the panel: three cards with a pitch of 280 + 20 = 300 stand at x - 300,
      // x and x + 300. A reference that is gone keeps its place, so the others do not move up.
      e->x = x - n * pitch / 2 + pitch / 2 + static_cast<double>(i) * pitch;
      e->y = rowY;
      e->depth = d;
      if (auto* card = dynamic_cast<UpgradeItem*>(e)) card->menu = engine::Ref<engine::Instance>(this);
    }
  };
  // Placing comes before the hide test, so the cards travel along while the panel slides out.
  lay(items, bottom - itemHeight / 2 - bottomPadd, depth - 1);
  lay(subItems, bottom, depth - 2);
  if (hide) {
    yOff += (yOffHide - yOff) * 0.15;
    depth += 0.1;
    // The easing never quite reaches the hidden offset, hence the margin of 4. Destroying the
    // panel takes its items with it through OnDestroy.
    if (yOff > yOffHide - 4) W().Destroy(this);
    return;
  }
  // Happens once, when the panel has all but arrived; the timer below also waits for this flag.
  if (!inPosition && yOff < 2) {
    inPosition = true;
    shake = 25;
  }
  yOff += (0 - yOff) * 0.15;
  // Pointing at the panel stops the timer, and a time of 0 means there is none.
  if (inPosition && time > 0 && !hovered) {
    --time;
    timeRatio = static_cast<double>(time) / timeMax;
    // At the end of the time the card with index 1 is pressed for the player, the middle one of
    // three. A lone card has index 0 and is left alone, and a card without a target still buys
    // nothing.
    if (time == 0)
      for (const engine::Ref<UiElement>& ref : items)
        if (auto* card = dynamic_cast<UpgradeItem*>(ref.Get()); card && card->index == 1)
          UpgradeClickTest(*card);
  }
}

void UpgradeWidget::OnDrawEnd() {
  DrawRoundedCorners(left, top, right, bottom, gfx::kWhite, kAmber);
  DrawRoundedCorners(x - 200, top - 35, x + 200, top + 35, kAmber, kAmber);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  gfx::SetColor(kDarkRed);
  gfx::DrawTextExt(x, top, title, -1, -1, 0.8, 0.8);
  if (time > 0) {
    // The bar shrinks toward its middle: at a width of 1000 and half the time left it is 400 long,
    // from x - 200 to x + 200. It turns silver while hovering holds the timer.
    const double w = 0.8 * width * timeRatio;
    gfx::SetColor(hovered ? kSilver : kDarkRed);
    gfx::DrawRect(x - w / 2, bottom - 40, x + w / 2, bottom - 28, false);
  }
  gfx::SetColor(gfx::kWhite);
}

void UpgradeWidget::DumpFields(engine::Json& out) const {
  UiElement::DumpFields(out);
  out["title"] = title;
  out["items"] = static_cast<int>(items.size());
  out["closeIn"] = closeIn;
  out["time"] = time;
}

UpgradeWidget* UpgradeWidgetShow() {
  const engine::Json rows = UpgradesGetAvailable();
  // With nothing on offer the caller gets null, and no sound is played.
  if (rows.empty()) return nullptr;
  PlaySound("snd_whoosh", 0.4);
  const gfx::ViewState& v = gfx::View();
  auto* w = W().Create<UpgradeWidget>(v.viewX + v.viewW / 2, v.viewY + v.viewH + 1000);
  w->ID = "popupDailes";
  w->title = "UPGRADE";
  // The count is shown from two points up: three give "UPGRADE (3)", while one point or no level
  // control leaves the plain title.
  if (const LevelControl* lc = GetLevelControl(); lc && lc->points > 1)
    w->title = "UPGRADE (" + std::to_string(lc->points) + ")";
  w->width = 1000;
  w->height = 360;
  w->itemSpacing = 20;
  w->yItemOff = 10;
  w->canBeSkipped = false;
  w->itemWidth = 280;
  w->itemHeight = 300;
  // Takes the first rows in the order given, without the dialog's shuffle.
  const std::size_t n = std::min<std::size_t>(kMaxCards, rows.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Made directly: no buyer and never priced, so a press on one buys nothing.
    auto* card = W().Create<UpgradeItem>(w->x, w->y);
    UpgradeItemSetRow(*card, rows[i]);
    card->width = w->itemWidth;
    card->height = w->itemHeight;
    card->callback = [](UiElement& e) { UpgradeClickTest(static_cast<UpgradeItem&>(e)); };
    card->isWaiting = false;
    card->popup = true;
    card->ignore = 30;
    card->group = -1;
    card->index = static_cast<int>(i);
    w->items.emplace_back(card);
  }
  return w;
}
