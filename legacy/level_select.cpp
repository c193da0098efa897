/*
 * Shows a row of level cards and starts the game from the one pressed. MenuShowLevelSelect clears
 * the other menus, builds the cards and the exit, and picks the card that gets the focus. The menu
 * then eases itself into place in OnStep and lays out its items from that position in OnEndStep. A
 * card's press writes the mode settings into the game and changes the room; leaving marks the menu
 * hidden, and it destroys itself on its next step.
 */
#include "legacy/level_select.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "frame/config.h"
#include "frame/draw.h"
#include "frame/game.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "frame/transition.h"
#include "frame/utils.h"
#include "legacy/dailies.h"
#include "ui/popup.h"
#include "ui/screens/main_menu.h"
#include "ui/screens/settings_menu.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kCard("sprite_forest_2_1");
const gfx::SpriteHandle kLockedCard("sprite_locked_level");
const gfx::SpriteHandle kLock("sprite_lock");
const gfx::SpriteHandle kIcons("sprite_button_icons");

constexpr double kCardWidth = 300, kCardHeight = 400, kCardStep = 320;
constexpr double kExitShift = 64;
constexpr double kComeInFrom = 1024;
constexpr int kIconExit = 2;
constexpr int kDungeonLevelsNeeded = 10;
constexpr gfx::Color kDungeonTint = 0xC8A8B4;  // #B4A8C8, dusk stone
constexpr gfx::Color kSnowTint = 0xFFF0DC;     // #DCF0FF, frost

engine::World& W() { return engine::GetWorld(); }

// Moves a tenth of the remaining way per call: from 1024 towards 0 the first call gives 921.6, the
// second 829.44.
double Ease(double from, double to) { return from + (to - from) * 0.1; }

}  // namespace

// ---------------------------------------------------------------- MenuLevels

void MenuLevels::OnCreate() {
  Menu::OnCreate();
  ID = "menuLevels";
}

void MenuLevels::OnStep() {
  if (hide) {
    W().Destroy(this);
    return;
  }
  yOffset = Ease(yOffset, yTarget);
  const gfx::ViewState& v = gfx::View();
  // The position is taken from the view each step, so the menu stays centred while the view moves
  // or changes size.
  x = v.viewX + v.viewW / 2;
  y = v.viewY + v.viewH / 2 + yOffset;
}

void MenuLevels::OnEndStep() {
  xScroll = Ease(xScroll, xScrollTarget);
  const gfx::ViewState& v = gfx::View();
  // Centres the cards alone, without the exit: three cards at a step of 320 start 320 px left of
  // the middle, so the second sits in the middle.
  const double first = v.viewX + v.viewW / 2 - (levelItemCount - 1) * kCardStep / 2 + xScroll;
  for (std::size_t i = 0; i < items.size(); ++i) {
    UiElement* e = items[i].Get();
    // The position comes from the index, so an item that is gone leaves its place empty and the
    // others do not shift.
    if (!e) continue;
    if (auto* m = dynamic_cast<MenuItem*>(e)) m->menu = this;
    e->x = first + static_cast<double>(i) * kCardStep;
    // The exit is the last item and lies past the counted cards. With three cards its index is 3,
    // which puts it 640 px right of the middle, less the shift of 64, so at 576.
    if (i + 1 == items.size() && static_cast<int>(i) >= levelItemCount) e->x -= kExitShift;
    e->y = y;
  }
}

void MenuLevels::DumpFields(engine::Json& out) const {
  Menu::DumpFields(out);
  out["yOffset"] = yOffset;
  out["levelItemCount"] = levelItemCount;
}

// ---------------------------------------------------------------- LevelSelectItem

void LevelSelectItem::OnCreate() {
  MenuItem::OnCreate();
  width = kCardWidth;
  height = kCardHeight;
  sprite = kCard;
  ID = "levelItem";
  alpha = 0.75;
  focusable = !IsMobile();
  canBeHovered = true;
  interactive = true;
  scale = 0.8;
}

void LevelSelectItem::OnDrawEnd() {
  if (hovered && !focused) {
    // The pointer takes the focus from the other cards.
    UiFocusItem(this);
  }
  if (focused || hovered) {
    // The size changes a little per draw and stops at the bounds, so a card takes three draws to
    // grow from 0.8 to 0.95. The bump added below is not stored in scale and so does not build up.
    scale = std::min(0.95, scale + 0.05);
    alpha = std::min(1.0, alpha + 0.05);
  } else {
    scale = std::max(0.8, scale - 0.05);
  }
  const double s = scale + bump;
  gfx::DrawSpriteExt(sprite, 0, x, y, s, s, 0, tint, alpha);
  if (locked) {
    gfx::DrawSpriteExt(kLockedCard, 0, x, y, s, s, -5, gfx::kWhite, 1);
    const Misc* m = GetMisc();
    const double sway = -20 + 10 * (m ? m->sin01 : 0);
    const double tremble = lockShake > 0 ? engine::Rng().Real(lockShake) : 0;
    gfx::DrawSpriteExt(kLock, 0, x + 0.4 * width * s, y - 0.4 * height * s, s, s, sway + tremble,
                       gfx::kWhite, 1);
  }
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  // Colour numbers hold blue in the high byte and red in the low one, as the tints above show, so
  // 0x00FFFF is yellow.
  gfx::SetColor(focused ? 0x00FFFF : gfx::kWhite);
  draw_stroked(x, y + 0.36 * height * s, title, s);
  gfx::SetColor(gfx::kWhite);
}

void LevelSelectItem::DumpFields(engine::Json& out) const {
  MenuItem::DumpFields(out);
  out["title"] = title;
  out["value"] = value;
  out["level"] = level;
  out["locked"] = locked;
  out["scale"] = scale;
}

// ---------------------------------------------------------------- opening and the presses

int DungeonStartLevel() {
  const std::optional<double> done = StatTotal("levelsCompleted");
  // The comparison is strict: a total of 10 still gives 0 and 11 gives 5. A total that is not
  // available gives 0 as well.
  return done && *done > kDungeonLevelsNeeded ? 5 : 0;
}

void MenuShowLevelSelect() {
  MenuHideAll();
  MenuHideSettingsButtons();
  DailyItemsDestroy();
  const gfx::ViewState& v = gfx::View();
  auto* menu = W().Create<MenuLevels>(v.viewX + v.viewW / 2, v.viewY + v.viewH + kComeInFrom);
  // OnStep works out y from yOffset, so this pair makes the slide, not the y handed to Create.
  menu->yOffset = kComeInFrom;
  menu->yTarget = 0;
  // Escape leaves it as its exit does.
  menu->hideWithBack = true;
  menu->prevMenuCall = [] { MenuShowMainMenu(); };
  struct Card {
    const char* biome;
    const char* title;
    int level;
    bool first;
    gfx::Color tint;
  };
  const bool halloween = EventIs("halloween"), winter = EventIs("winter");
  // The fourth value marks the card that gets the focus: forest without an event, dungeon at
  // halloween, snow in winter. Should both events hold, the loop below keeps the later card, snow.
  const Card cards[] = {{"forest", "zone_forest", 0, !halloween && !winter, gfx::kWhite},
                        {"dungeon", "zone_dungeon", DungeonStartLevel(), halloween, kDungeonTint},
                        {"snow", "zone_snow", 10, winter, kSnowTint}};
  LevelSelectItem* focus = nullptr;
  bool selectFocus = false;
  for (const Card& c : cards) {
    auto* card = W().Create<LevelSelectItem>(menu->x, menu->y);
    card->value = c.biome;
    card->title = string_upper(_s(c.title));
    card->text = card->title;
    card->level = c.level;
    card->tint = c.tint;
    card->callback = CallbackLevelSelect;
    MenuAddItem(*menu, card);
    if (c.first) {
      focus = card;
      selectFocus = std::string(c.biome) == "snow";
    }
  }
  // Counted before the exit is added. OnEndStep tells the exit from the cards by its index being
  // at or past this count, so the order must stay.
  menu->levelItemCount = static_cast<int>(menu->items.size());
  MenuItem* exit = MenuCreateItem(*menu, "btnCallback", _s("label_exit"), CallbackLeaveLevelSelect);
  exit->width = exit->height = 128;
  exit->sprite = kIcons;
  exit->imageIndex = kIconExit;
  exit->drawTitle = false;
  exit->scale = 1;
  exit->focusable = !IsMobile();
  MenuAddItem(*menu, exit);
  if (focus) {
    UiFocusItem(focus);
    if (selectFocus) focus->selected = true;
  }
}

void CallbackLevelSelect(UiElement& card) {
  auto* c = dynamic_cast<LevelSelectItem*>(&card);
  GameModsReset();
  Json mods = GameModsForMode(MODE_ZOMBIE_SURVIVAL);
  // The keys below need a JSON object to go into, so settings of another type are replaced by an
  // empty one.
  if (!mods.is_object()) mods = Json::object();
  // An element that is not a level card starts the forest at level 0.
  mods["mBiome"] = c ? c->value : Json("forest");
  mods["mStartLevel"] = c ? c->level : 0;
  if (Game* g = GetGame()) g->mods = mods;
  // The restaurant as at any start: its saved map, never a reset.
  RoomTransition("RoomGame");
}

void CallbackLeaveLevelSelect(UiElement&) {
  // Sets only the flag; the destruction follows in OnStep, outside this walk over the menus.
  W().Each<MenuLevels>([](MenuLevels& m) { m.hide = true; });
  MenuShowMainMenu();
}
