/*
 * Runs the pre-game menu, with a page of levels and player counts and a page of player cards with
 * their control schemes, and also the sliding co-op offer. The panel holds references to its
 * items, places them at the end of each step and shows those of the current state. Clicks reach
 * free functions through the items' callbacks, which write the choice to the game, the saved
 * profile or the live chefs. Opening pauses the game, and leaving from the cards page resumes it
 * and lets the panel slide away, taking its items with it when it is destroyed.
 */
#include "ui/screens/game_menu.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/chef.h"
#include "characters/joystick.h"
#include "characters/kinds.h"
#include "characters/services.h"
#include "characters/spawn.h"
#include "characters/track_ball.h"
#include "progress/level_control.h"
#include "customers/services.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "ui/button.h"
#include "frame/draw.h"
#include "ui/services.h"
#include "wardrobe/inventory.h"
#include "wardrobe/profile.h"

namespace {
const engine::gfx::SpriteHandle kSprBtnCoop("sprite_btn_coop");
const engine::gfx::SpriteHandle kSprCheckmark("sprite_checkmark");
const engine::gfx::SpriteHandle kSprJoinDisc("sprite_join_disc");
const engine::gfx::SpriteHandle kSprJoinRing("sprite_join_ring");
}  // namespace

namespace gfx = engine::gfx;

namespace {

constexpr double kItemDepth = -99999;
constexpr double kCardStride = 350;  // a card's 200 plus 150 between cards
constexpr double kButtonStride = 170;
constexpr double kJoinBand = 150;  // above card 2: the join switch
constexpr gfx::Color kTextColor = 0x1B304D;
constexpr gfx::Color kPlayerColors[] = {65535, 65280, 16776960};
constexpr gfx::Color kFocusRing = gfx::kWhite;
constexpr double kFocusGap = 12;

// The remainder keeps the sign of its left side in C++, so n is added before the second one: -1 of
// 4 gives -1, then 3, and 4 of 4 gives 0. n must not be zero; callers return early on an empty
// table.
int WrapIndex(int i, int n) { return ((i % n) + n) % n; }

// A rounded box with an optional fill and border (-1 for none).
void RoundedBox(double x1, double y1, double x2, double y2, long fill, long border) {
  // The radius is held to half the shorter side so the corners cannot overlap: a 300 by 100 box
  // gets 16, one only 20 high gets 10.
  const double radius = std::min({16.0, (x2 - x1) / 2, (y2 - y1) / 2});
  const gfx::Color before = gfx::GetColor();
  if (fill >= 0) {
    gfx::SetColor(static_cast<gfx::Color>(fill));
    gfx::DrawRoundRect(x1, y1, x2, y2, radius, false);
  }
  if (border >= 0) {
    gfx::SetColor(static_cast<gfx::Color>(border));
    // Four outlines, each one unit further in than the last, make a border four units thick that
    // stays inside the box.
    for (int i = 0; i < 4; ++i) gfx::DrawRoundRect(x1 + i, y1 + i, x2 - i, y2 - i, radius, true);
  }
  gfx::SetColor(before);
}

// Alignment goes back to left and top afterwards, but the draw colour stays at the text colour, so
// code drawing after this must set its own.
void Text(double x, double y, const std::string& text, double scale, gfx::VAlign v) {
  gfx::SetColor(kTextColor);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(v);
  gfx::DrawTextExt(x, y, text, -1, -1, scale, scale);
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
}

// The arrows at both sides of a card or a scheme item.
void SideArrows(const UiElement& e, double alpha) {
  // One arrow picture serves both sides: the negative horizontal scale mirrors it on the left.
  static const gfx::SpriteHandle arrow("sprite_card_arrow");
  gfx::DrawSpriteExt(arrow, 0, e.left + 5, e.y, -0.7, 0.7, 0, gfx::kWhite, alpha);
  gfx::DrawSpriteExt(arrow, 0, e.right - 5, e.y, 0.7, 0.7, 0, gfx::kWhite, alpha);
}

// The keys' focus: a ring round the element.
void FocusRing(const UiElement& e) {
  if (e.focused) RoundedBox(e.left - kFocusGap, e.top - kFocusGap, e.right + kFocusGap,
                            e.bottom + kFocusGap, -1, kFocusRing);
}

bool KeysWalkTheMenu() { return ReleaseIs(kReleaseDesktopStore); }

// The item becomes its group's one selected item.
void SelectInGroup(UiElement& item) {
  // Groups are matched by number across all menu elements. Scheme items and player counts are both
  // created in group 2, so while they share it, selecting one kind also clears the other.
  engine::GetWorld().Each<GameMenuElement>([&item](GameMenuElement& e) {
    if (&e != &item && e.selectable && e.group == item.group) e.selected = false;
  });
  item.selected = true;
}

// The sprite's frame centred on the point, whatever its origin (level icons are floor tiles).
void DrawCentred(gfx::SpriteId s, double x, double y, double scale) {
  const gfx::SpriteInfo* info = gfx::SpriteGet(s);
  if (info) {
    // The shift is the distance from the sprite's origin to its middle, scaled. A 64 wide frame
    // with its origin at 0 moves left by 32 times the scale; one with a central origin does not
    // move.
    x -= (info->width / 2.0 - info->xorigin) * scale;
    y -= (info->height / 2.0 - info->yorigin) * scale;
  }
  gfx::DrawSpriteExt(s, 0, x, y, scale, scale, 0, gfx::kWhite, 1);
}

int PlayerCount() {
  const Game* g = GetGame();
  // Without a game the count is 1, so the first card still reads as enabled.
  return g ? g->playerCount : 1;
}

void SetPlayers(int count) {
  // Sets the count and spawns at once, for joining and leaving on the cards page; the player count
  // items set the count alone.
  GameSetupPlayerCount(count);
  SpawnPlayers(count);
}

// The live chef of the slot, or null.
Character* ChefOfSlot(int index) {
  Game* g = GetGame();
  if (!g || index < 0 || index >= static_cast<int>(g->player.size())) return nullptr;
  // The cast also turns an empty slot, or one holding something other than a chef, into null, so
  // callers need a single check.
  return dynamic_cast<Character*>(g->player[static_cast<std::size_t>(index)].Get());
}

const engine::Json& SchemesTable() {
  // The function returns a reference, so the empty fallback is static and outlives the call.
  static const engine::Json kEmpty = engine::Json::array();
  const Config* c = GetConfig();
  return c && c->schemes.is_array() ? c->schemes : kEmpty;
}

// Run-time sprites cannot be freed yet: the engine keeps every sprite it makes. The card lets go
// of its portrait here so that freeing it is one line once the engine can.
void PortraitRelease(CharacterItem& card) { card.profileSprite = gfx::kNoSprite; }

// A fresh portrait in the player's saved outfit; the card draws the animal's body without one.
void CardPortraitRefresh(CharacterItem& card) {
  PortraitRelease(card);
  card.profileSprite = ProfileSpriteForIndex(card.value);
  card.bodySprite = gfx::SpriteFind(
      card.charKind.is_object() ? card.charKind.value("body", "sprite_char_1") : "sprite_char_1");
}

void Destroy(engine::Instance* inst) {
  if (inst) engine::GetWorld().Destroy(inst);
}

}  // namespace

// ---------------------------------------------------------------- the panel

GameMenu* GetGameMenu() { return engine::GetWorld().First<GameMenu>(); }

void GameMenu::OnCreate() {
  // The base set-up runs first, so the values assigned below it are the ones that stay.
  GameMenuElement::OnCreate();
  ID = "gameMenu";
  depth = -9999;
  // The panel itself takes no press.
  interactive = false;
  focusable = false;
  canBeHovered = false;
  group = -1;
  // Back (never shown), next (focused) and an empty one, in a row.
  engine::World& w = engine::GetWorld();
  auto* back = w.Create<Button>(x, y);
  back->ID = "gameMenuBack";
  back->icon = 2;
  back->scaleMax = 0.8;
  back->visible = back->active = false;
  back->callback = [](UiElement&) { GameMenuBack(); };
  auto* next = w.Create<Button>(x, y);
  next->ID = "gameMenuNext";
  next->icon = 0;
  next->callback = [](UiElement& b) { GameMenuNext(b); };
  auto* empty = w.Create<ButtonEmpty>(x, y);
  empty->ID = "";
  empty->icon = 15;
  empty->active = false;
  for (Button* b : {back, next}) {
    b->menu = this;
    b->toggler = false;
  }
  empty->menu = this;
  // The order matters: GameMenuSetState takes the first entry as the back button, and the layout
  // gives the middle place to the second, so next sits in the centre even though back is not
  // shown.
  items = {back, next, empty};
}

void GameMenu::OnDestroy() {
  // The panel takes its items with it. A card's scheme item is not in these lists; the card
  // destroys it in its own OnDestroy.
  for (auto* list : {&levelItems, &playerItems, &profileItems})
    for (auto& ref : *list) Destroy(ref.Get());
  for (auto& ref : items) Destroy(ref.Get());
}

void GameMenu::OnEndStep() {
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW / 2;
  if (!hide) {
    y = v.viewY + v.viewH / 2 - 100;
  } else {
    const double away = v.viewY - 2 * v.viewH;
    // Leaving covers a tenth of the remaining way each step. With the view at 0 and 1000 high, y
    // goes from 400 towards -2000, so the first step lands on 160. Easing only creeps up on its
    // target, so the panel is destroyed earlier, once it is past -900.
    y += (away - y) * 0.1;
    if (y < v.viewY - 0.9 * v.viewH) {
      engine::GetWorld().Destroy(this);
      // Destroying the panel also destroys the items it lists, so the layout below must not go on
      // with them.
      return;
    }
  }
  // Level items: a row at the panel's height.
  const int levels = static_cast<int>(levelItems.size());
  for (int i = 0; i < levels; ++i) {
    UiElement* e = levelItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    const double cell = e->width + levelSpacing;
    // Subtracting half of the last index centres the row: three items get -1, 0 and 1 cells from
    // the panel, two get -0.5 and 0.5.
    e->x = x + (i - (levels - 1) / 2.0) * cell;
    e->y = y;
    e->visible = state == kGameMenuLevels;
  }
  // Player counts: a column in portrait, a row in landscape, under the levels.
  const bool portrait = IsPortrait();
  const int counts = static_cast<int>(playerItems.size());
  for (int i = 0; i < counts; ++i) {
    UiElement* e = playerItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    // Orientation is read again each step, so turning the device rearranges the counts without
    // reopening the menu.
    if (portrait) {
      e->x = x;
      e->y = y + 280 + i * (e->height + playerSpacing);
    } else {
      e->x = x + (i - (counts - 1) / 2.0) * (e->width + playerSpacing);
      e->y = y + 270;
    }
    e->visible = state == kGameMenuLevels;
  }
  const int cards = static_cast<int>(profileItems.size());
  for (int i = 0; i < cards; ++i) {
    UiElement* e = profileItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    // Two cards land 175 to the left and right of the panel's centre.
    e->x = x + (i - (cards - 1) / 2.0) * kCardStride;
    e->y = y;
    e->visible = state == kGameMenuCards;
  }
  const int buttons = static_cast<int>(items.size());
  for (int i = 0; i < buttons; ++i) {
    UiElement* e = items[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    e->x = x + (i - (buttons - 1) / 2.0) * kButtonStride;
    // The height comes from the view and not from the panel, so the buttons stay near the bottom
    // edge while the panel slides up.
    e->y = v.viewY + v.viewH - 140;
  }
}

void GameMenu::OnDrawEnd() {
  const gfx::ViewState& v = gfx::View();
  const gfx::Color before = gfx::GetColor();
  const double alpha = gfx::GetAlpha();
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(0.6);
  // The dimming reaches 10 units past the view on each side, so no bright edge shows. Colour and
  // alpha are shared drawing state and are put back afterwards.
  gfx::DrawRect(v.viewX - 10, v.viewY - 10, v.viewX + v.viewW + 10, v.viewY + v.viewH + 10, false);
  gfx::SetAlpha(alpha);
  gfx::SetColor(before);
}

void GameMenu::DumpFields(engine::Json& out) const {
  out["state"] = state;
  out["hide"] = hide;
  out["cards"] = profileItems.size();
}

// ---------------------------------------------------------------- player cards

void CharacterItem::OnCreate() {
  GameMenuElement::OnCreate();
  ID = "btnCharacter";
  width = height = 250;
  group = 3;
  depth = kItemDepth;
}

void CharacterItem::OnDestroy() {
  // The scheme item belongs to the card and would otherwise stay on screen when the cards are
  // rebuilt.
  Destroy(controlsItem.Get());
  PortraitRelease(*this);
}

// The value counts from zero: with one player only card 0 is enabled, with two both are.
bool CharacterItem::Enabled() const { return PlayerCount() > value; }

void CharacterItem::OnEndStep() {
  GameMenuElement::OnEndStep();
  if (ControlsItem* ci = controlsItem.Get()) {
    ci->x = x;
    // Half of both heights plus a gap of 20: for a card of 250 and an item of 100 the centres are
    // 195 apart. Position and visibility are copied each step, so the scheme item follows its
    // card.
    ci->y = y + height / 2 + ci->height / 2 + 20;
    ci->depth = depth - 1;
    ci->visible = visible;
  }
}

// Card 2 is also the join switch: a press in the band above it. Only while the card shows,
// so a press on the level page, where the band overlaps a level item, changes nothing.
int CharacterItem::PressHit(const PressPoint& p) const {
  if (value != 1 || !visible) return 0;
  return p.worldX >= left && p.worldX <= right && p.worldY >= top - kJoinBand && p.worldY <= top
             ? 1
             : 0;
}

// A toggle between one and two players: 2 becomes 1, and any other count becomes 2.
void CharacterItem::PressTake(int) { SetPlayers(PlayerCount() == 2 ? 1 : 2); }

void CharacterItem::OnDrawEnd() {
  if (!visible) return;
  const bool enabled = Enabled();
  RoundedBox(left, top, right, bottom, gfx::kWhite, -1);
  const double portraitAlpha = enabled ? 1 : 0.5;
  // The saved-outfit portrait is preferred; without one the plain body is drawn, 20 lower.
  if (profileSprite != gfx::kNoSprite) {
    gfx::DrawSpriteExt(profileSprite, 0, x, y, 1.5, 1.5, 0, gfx::kWhite, portraitAlpha);
  } else {
    gfx::DrawSpriteExt(bodySprite, 0, x, y + 20, 1.5, 1.5, 0, gfx::kWhite, portraitAlpha);
  }
  RoundedBox(left, top, right, bottom, -1, color);
  FocusRing(*this);
  if (enabled) {
    Text(x, top + 5, "Player " + std::to_string(value + 1), 0.8, gfx::VAlign::Top);
    SideArrows(*this, 1);
  } else {
    Text(x, y, "JOIN", 1, gfx::VAlign::Middle);
  }
  if (value > 0) {
    // The switch's picture is centred 80 above the card, inside the 150 high band that PressHit
    // accepts.
    const double cy = top - 80;
    const double a = enabled ? 1 : 0.2;
    gfx::DrawSpriteExt(kSprJoinRing, 0, x, cy, 0.9, 0.9, 0,
                       enabled ? 43656 : 12632256, a);
    gfx::DrawSpriteExt(kSprJoinDisc, 0, x, cy, 0.7, 0.7, 0, gfx::kWhite, a);
    gfx::DrawSpriteExt(kSprCheckmark, 0, x, cy, 0.7, 0.7, 0, gfx::kWhite, a);
  }
}

// Builds a card from the player's saved animal and, off touch devices, a scheme item from the
// saved controls. Unknown saved values fall back to defaults instead of failing, so the card can
// be shown with any profile.
CharacterItem* CharacterItemCreate(int playerIndex) {
  engine::World& w = engine::GetWorld();
  GameMenu* menu = GetGameMenu();
  const double cx = menu ? menu->x : 0, cy = menu ? menu->y : 0;
  auto* card = w.Create<CharacterItem>(cx, cy);
  card->value = playerIndex;
  if (playerIndex < 0 || playerIndex >= static_cast<int>(std::size(kPlayerColors))) {
    engine::LogOnce("CharacterItemCreate:" + std::to_string(playerIndex),
                    "CharacterItemCreate: no colour for player " + std::to_string(playerIndex) +
                        "; the card is yellow");
  } else {
    card->color = static_cast<int>(kPlayerColors[playerIndex]);
  }
  const engine::Json stored = InvItemId(playerIndex, "char", "pig");
  // A value that is not text, or the marker for no item, counts as the pig.
  card->charId = stored.is_string() && stored.get<std::string>() != "itemNone"
                     ? stored.get<std::string>()
                     : "pig";
  card->charKind = PigById(card->charId);
  if (card->charKind.is_null()) {
    engine::LogOnce(
        "CharacterItemCreate:char:" + card->charId,
        "CharacterItemCreate: no animal \"" + card->charId + "\"; the card shows the pig");
    // Id and record are replaced together; clicking later looks the id up in the table to find
    // where to step from.
    card->charId = "pig";
    card->charKind = PigById("pig");
  }
  // This must follow the choice of the animal, as the fallback body sprite is read from its
  // record.
  CardPortraitRefresh(*card);
  card->callback = CharacterItemClicked;
  // On a touch device the card keeps an empty reference to its scheme item, so code that uses it
  // has to check first.
  if (!IsTouchDevice()) {
    auto* ci = w.Create<ControlsItem>(cx, cy);
    ci->value = playerIndex;
    const std::optional<Scheme> scheme = SchemeById(InvGetControls(playerIndex));
    if (scheme) {
      ci->scheme = *scheme;
      ci->valueName = scheme->name;
    } else {
      ci->scheme = Scheme(kSchemeArrows, "controlsArrows");
    }
    ci->callback = ControlsItemClicked;
    card->controlsItem = ci;
  }
  // The order of creation is the order in the row. Without a menu the card is still returned, but
  // no panel places or destroys it.
  if (menu) menu->profileItems.push_back(card);
  return card;
}

void CharacterItemClicked(UiElement& e) {
  auto* card = dynamic_cast<CharacterItem*>(&e);
  if (!card) return;
  // A click on a card whose player is not in the game brings in the second player and leaves the
  // animal alone; only a later click changes it.
  if (card->value >= PlayerCount()) {
    SetPlayers(2);
    return;
  }
  const Config* c = GetConfig();
  if (!c || !c->pigs.is_array() || c->pigs.empty()) return;
  const int n = static_cast<int>(c->pigs.size());
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (c->pigs[static_cast<std::size_t>(i)].value("ID", "") == card->charId) at = i;
  // The hover direction picks the neighbour and the ends wrap: with five animals, -1 from the
  // first gives the last. An id missing from the table leaves the position at 0, so the step
  // counts from the first animal.
  const engine::Json& next =
      c->pigs[static_cast<std::size_t>(WrapIndex(at + card->hoverHorDir, n))];
  card->charId = next.value("ID", "pig");
  card->charKind = next;
  // The choice is stored for the player's index first, so it holds even with no live chef in the
  // slot. The portrait is refreshed last because it is built from the saved outfit.
  CharSetByIndex(card->value, card->charId);
  if (Character* chef = ChefOfSlot(card->value)) CharSet(*chef, card->charId);
  CardPortraitRefresh(*card);
}

bool CharacterItem::TakesOptionKeys() const { return KeysWalkTheMenu(); }

void CharacterItem::OptionStep(int step) {
  // Without the enabled check a key press on the waiting card would fall through to the click
  // handler and add a player.
  if (!Enabled() || step == 0) return;
  // The key's direction is put where the pointer's side normally goes, so keys and clicks share
  // one path.
  hoverHorDir = step;
  CharacterItemClicked(*this);
}

void CharacterPistolItemClicked(UiElement&) {}

// ---------------------------------------------------------------- scheme items

void ControlsItem::OnCreate() {
  GameMenuElement::OnCreate();
  ID = "btnControls";
  width = 200;
  height = 100;
  group = 2;
  selectable = true;
  depth = kItemDepth;
}

void ControlsItem::OnDrawEnd() {
  if (!visible) return;
  // A scheme that another visible item also uses changes the fill colour; ControlsCheckDuplicates
  // sets the flag.
  RoundedBox(left, top, right, bottom, conflict ? 255 : gfx::kWhite, 13937152);
  FocusRing(*this);
  if (!scheme.icon.Empty())
    gfx::DrawSpriteExt(scheme.icon, 0, x, y, 0.75, 0.75, 0, gfx::kWhite, 1);
  SideArrows(*this, 1);
}

// Steps the item to a neighbouring scheme, stores it for its player, marks clashes again and sets
// the players up anew. Clashing schemes are allowed and only shown.
void ControlsItemClicked(UiElement& e) {
  auto* item = dynamic_cast<ControlsItem*>(&e);
  const engine::Json& table = SchemesTable();
  if (!item || table.empty()) return;
  SelectInGroup(*item);
  const int n = static_cast<int>(table.size());
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (table[static_cast<std::size_t>(i)].value("ID", -1) == item->scheme.ID) at = i;
  // The table's order decides the next scheme, not its id, so ids need be neither consecutive nor
  // sorted. A scheme missing from the table is stepped from the first entry.
  const int id =
      table[static_cast<std::size_t>(WrapIndex(at + item->hoverHorDir, n))].value("ID", 0);
  const std::optional<Scheme> scheme = SchemeById(id);
  // Leaving here keeps the old scheme on the item and in the profile, as both are written only
  // below.
  if (!scheme) return;
  item->scheme = *scheme;
  item->valueName = scheme->name;
  Log("CONTROLS SET: " + std::to_string(item->value) + " " + std::to_string(id));
  ControlsSetByIndex(item->value, id);
  ControlsCheckDuplicates();
  // The chefs read their new schemes at once, with new sticks where due.
  JoystickDestroyAll();
  PlayerSetup(Player::StaticKind());
}

bool ControlsItem::TakesOptionKeys() const { return KeysWalkTheMenu(); }

void ControlsItem::OptionStep(int step) {
  // A step of zero would resolve to the same scheme and still rebuild the sticks and players for
  // nothing.
  if (step == 0) return;
  hoverHorDir = step;
  ControlsItemClicked(*this);
}

void ControlsCheckDuplicates() {
  engine::World& w = engine::GetWorld();
  w.Each<ControlsItem>([&w](ControlsItem& item) {
    int same = 0;
    if (item.visible) {
      // The inner walk counts the item itself, so a scheme used once gives 1 and a clash gives 2
      // or more. Both sides of a clash are flagged, and hidden items end up unflagged.
      w.Each<ControlsItem>(
          [&](ControlsItem& other) { same += other.visible && other.scheme.ID == item.scheme.ID; });
    }
    item.conflict = same > 1;
  });
}

void ControlsItemSwapValue(ControlsItem& item, int schemeId, int otherSchemeId) {
  // The replacement is looked up before anything changes, so an unknown id leaves all items as
  // they were.
  const std::optional<Scheme> other = SchemeById(otherSchemeId);
  if (!other) {
    engine::LogOnce("ControlsItemSwapValue:" + std::to_string(otherSchemeId),
                    "ControlsItemSwapValue: no scheme " + std::to_string(otherSchemeId));
    return;
  }
  engine::GetWorld().Each<ControlsItem>([&](ControlsItem& e) {
    // The item passed in is skipped and keeps its scheme; the others holding the first id receive
    // the second, on screen and in the stored controls.
    if (&e == &item || e.scheme.ID != schemeId) return;
    e.scheme = *other;
    e.valueName = other->name;
    ControlsSetByIndex(e.value, otherSchemeId, true);
  });
}

// ---------------------------------------------------------------- player counts and levels

void PlayerCountItem::OnCreate() {
  GameMenuElement::OnCreate();
  ID = "btnPlayerCount";
  width = 300;
  height = 100;
  group = 2;
  selectable = true;
  depth = kItemDepth;
}

void PlayerCountItem::OnDrawEnd() {
  if (!visible) return;
  RoundedBox(left, top, right, bottom, hovered ? 12632256 : 52479, gfx::kWhite);
  const std::string label = value == 1 ? "1 player" : std::to_string(value) + " players";
  Text(x, y, label, hovered ? 1.1 : 1, gfx::VAlign::Middle);
  if (selected)
    gfx::DrawSpriteExt(kSprCheckmark, 0, x, top, 0.7, 0.7, 0, gfx::kWhite,
                       1);
}

PlayerCountItem* PlayerItemCreate(int count) {
  GameMenu* menu = GetGameMenu();
  auto* item = engine::GetWorld().Create<PlayerCountItem>(menu ? menu->x : 0, menu ? menu->y : 0);
  item->value = count;
  item->callback = PlayerCountItemClicked;
  // The list entry is what places the item and destroys it with the panel.
  if (menu) menu->playerItems.push_back(item);
  return item;
}

// Sets the count for the next game; nobody is spawned here.
void PlayerCountItemClicked(UiElement& e) {
  auto* item = dynamic_cast<PlayerCountItem*>(&e);
  if (!item) return;
  // The casts in these handlers are needed because callbacks receive the base type; selecting
  // first keeps a single check mark in the group.
  SelectInGroup(*item);
  GameSetupPlayerCount(item->value);
}

void LevelItem::OnCreate() {
  GameMenuElement::OnCreate();
  ID = "btnLevelItem";
  width = height = 300;
  group = 1;
  selectable = true;
  depth = kItemDepth;
  icon = gfx::SpriteFind("sprite_icon_cook");
}

void LevelItem::OnDrawEnd() {
  if (!visible) return;
  DrawCentred(icon, x, y, 0.98);
  RoundedBox(left, top, right, bottom, -1, gfx::kWhite);
  Text(x, bottom, levelId, hovered ? 1.1 : 1, gfx::VAlign::Bottom);
  if (selected)
    gfx::DrawSpriteExt(kSprCheckmark, 0, x, top, 0.8, 0.8, 0, gfx::kWhite,
                       1);
}

LevelItem* LevelItemCreate(const std::string& levelId) {
  GameMenu* menu = GetGameMenu();
  auto* item = engine::GetWorld().Create<LevelItem>(menu ? menu->x : 0, menu ? menu->y : 0);
  item->levelId = levelId;
  // An unknown level keeps the icon set in OnCreate, so the item can still be drawn and clicked.
  if (const std::optional<Level> level = LevelById(levelId)) {
    item->icon = gfx::SpriteFind(level->iconSprite);
  } else {
    engine::LogOnce("LevelItemCreate:" + levelId, "LevelItemCreate: no level \"" + levelId +
                                                      "\"; the item shows the cooking icon");
  }
  item->callback = LevelItemClicked;
  if (menu) menu->levelItems.push_back(item);
  return item;
}

void LevelItemClicked(UiElement& e) {
  auto* item = dynamic_cast<LevelItem*>(&e);
  if (!item) return;
  SelectInGroup(*item);
  GameSetLevel(item->levelId);
}

// ---------------------------------------------------------------- opening and closing

void ShowGameMenu(int state) {
  // The other panels are hidden before the menu exists, so this call cannot hide the menu itself.
  MenuHideAll();
  GamePauseSilent();
  GameSetContext(kContextGuiHidden);
  TrackBallSetType(kTrackMenu);
  // The panel and its level page are built once; calling again with a menu present only switches
  // the state.
  if (!GetGameMenu()) {
    const gfx::ViewState& v = gfx::View();
    engine::GetWorld().Create<GameMenu>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2 - 100);
    if (const Config* c = GetConfig(); c && c->levels.is_array()) {
      for (const engine::Json& rec : c->levels)
        if (rec.is_object()) LevelItemCreate(rec.value("ID", ""));
    }
    PlayerItemCreate(1);
    PlayerItemCreate(2);
    if (IsDesktop() || IsDesktopWeb()) PlayerItemCreate(3);
  }
  // This comes last because it marks the current level and count on items that must already be in
  // the lists.
  GameMenuSetState(state);
}

namespace {

// Enter on a card: the second card is the join switch, the first steps to the next animal.
void CardEntered(UiElement& e) {
  auto* card = dynamic_cast<CharacterItem*>(&e);
  if (!card) return;
  // Enter on the second card toggles the player, so its animal is changed with the option keys
  // instead.
  if (card->value == 1) {
    SetPlayers(PlayerCount() == 2 ? 1 : 2);
    return;
  }
  card->OptionStep(1);
}

void SchemeEntered(UiElement& e) {
  if (auto* item = dynamic_cast<ControlsItem*>(&e)) item->OptionStep(1);
}

// On the desktop the cards and scheme items join the next button's group, and up and down walk
// them in reading order (card, its scheme, the next card, its scheme, the next button); left and
// right change the value under the focus. The hidden back and empty buttons are skipped.
void CardsJoinTheKeys(GameMenu& menu) {
  UiElement* next = nullptr;
  for (auto& ref : menu.items) {
    UiElement* b = ref.Get();
    if (!b) continue;
    // Skipped buttons keep their place in the row but are passed over by the keys.
    if (b->ID == "gameMenuNext") next = b;
    else b->navSkip = true;
  }
  if (!next) return;
  std::vector<UiElement*> order;
  for (auto& ref : menu.profileItems) {
    auto* card = dynamic_cast<CharacterItem*>(ref.Get());
    if (!card) continue;
    card->onEnter = CardEntered;
    order.push_back(card);
    if (ControlsItem* ci = card->controlsItem.Get()) {
      // Group selection looks only at selectable elements, so this also keeps scheme items from
      // being cleared when another is stepped.
      ci->selectable = false;  // Enter steps it instead of holding it selected
      ci->onEnter = SchemeEntered;
      order.push_back(ci);
    }
  }
  order.push_back(next);
  const std::size_t n = order.size();
  for (std::size_t i = 0; i < n; ++i) {
    UiElement* e = order[i];
    e->group = next->group;
    e->groupDir = kGroupAny;
    // The walk is a ring: with two cards, two schemes and the next button, down from index 4 gives
    // 5 % 5 = 0 and up from index 0 gives 4. Adding n before subtracting keeps the unsigned index
    // from going below zero.
    e->navDown = NavTarget(order[(i + 1) % n]);
    e->navUp = NavTarget(order[(i + n - 1) % n]);
  }
}

}  // namespace

// Switches the page: the panel's layout reads the state to show and hide items, while this
// function refreshes what they display. Without a menu it does nothing.
void GameMenuSetState(int state) {
  GameMenu* menu = GetGameMenu();
  if (!menu) return;
  menu->state = state;
  Log("GameMenuSetState: " + std::to_string(state) +
      ", instances: " + std::to_string(engine::GetWorld().AllInstances().size()));
  UiElement* back = menu->items.size() > 0 ? menu->items[0].Get() : nullptr;
  for (auto& ref : menu->items) {
    UiElement* b = ref.Get();
    // Next is found by its ID, and focus returns to it on each switch of page.
    if (!b || b->ID != "gameMenuNext") continue;
    UiFocusItem(b);
    b->scale = 0.2;
  }
  if (state == kGameMenuLevels) {
    if (back) back->visible = false;
    const Game* g = GetGame();
    for (auto& ref : menu->levelItems)
      if (auto* item = dynamic_cast<LevelItem*>(ref.Get()))
        item->selected = g && item->levelId == g->levelId;
    for (auto& ref : menu->playerItems)
      if (auto* item = dynamic_cast<GameMenuElement*>(ref.Get()))
        item->selected = item->value == PlayerCount();
  } else if (state == kGameMenuCards) {
    if (back) {
      back->scale = 0.2;
      back->visible = false;
    }
    // Cards are rebuilt on each entry so they show the current profile. The list must be emptied
    // too, because old entries would still count when the row is centred.
    for (auto& ref : menu->profileItems) Destroy(ref.Get());
    menu->profileItems.clear();
    CharacterItemCreate(0);
    CharacterItemCreate(1);
    // Linking needs both cards and their scheme items to exist, so it follows their creation.
    if (KeysWalkTheMenu()) CardsJoinTheKeys(*menu);
  }
  ControlsCheckDuplicates();
}

void GameMenuNext(UiElement&) {
  GameMenu* menu = GetGameMenu();
  // Only the cards page can be left this way; on the levels page the press has no effect.
  if (!menu || menu->state != kGameMenuCards) return;
  GameUnpause();
  // The flag only starts the slide: the game is already running while the panel moves up and is
  // destroyed at the end of it.
  menu->hide = true;
}

bool GameMenuBack() {
  GameMenu* menu = GetGameMenu();
  if (!menu) return false;
  GameMenuNext(*menu);
  // True means that a menu was there, not that it closed: on the levels page nothing changes, yet
  // the result is the same.
  return true;
}

// ---------------------------------------------------------------- the co-op offer

void CoopButton::OnCreate() {
  GameMenuElement::OnCreate();
  ID = "btnCoop";
  isGuiElement = true;
  wait = 30;
  depth = kItemDepth;
  // It starts 512 past the right edge and comes in from there once its wait is over.
  x = gfx::View().guiW + 512;
  y = IsPortrait() ? 300 : 250;
  callback = CoopButtonClicked;
}

void CoopButton::OnAlarm(int n) {
  // Alarm 0 ends the offer by the same route as a click: the button slides out and then destroys
  // itself.
  if (n == 0) hide = true;
}

void CoopButton::OnEndStep() {
  // The base step comes first so that the bounds set below replace its own; they make an area 300
  // wide and 180 high.
  GameMenuElement::OnEndStep();
  // The offer's press area reaches further right than its picture's centre.
  left = x - 130;
  top = y - 100;
  right = x + 170;
  bottom = y + 80;
}

void CoopButton::OnStep() {
  const double edge = gfx::View().guiW;
  scale = (hovered ? 0.62 : 0.6) + bouncePop;
  // A pop fades by 0.02 a step and stops at zero, so one of 0.2 lasts ten steps.
  bouncePop = std::max(0.0, bouncePop - 0.02);
  // Hiding is tested before the wait, so an offer withdrawn early leaves without first coming in.
  if (hide) {
    const double away = edge + 512;
    x += (away - x) * 0.15;
    // Easing does not land exactly on its target, so being within one unit counts as gone.
    if (std::abs(away - x) < 1) engine::GetWorld().Destroy(this);
    return;
  }
  if (wait > 0) {
    --wait;
    return;
  }
  // It rests 110 inside the edge. With a width of 1920 it heads from 2432 to 1810, and the first
  // step covers 62.2.
  x += (edge - 110 - x) * 0.1;
  y = IsPortrait() ? 300 : 250;
}

void CoopButton::OnDrawGui() {
  gfx::DrawSpriteExt(kSprBtnCoop, 0, x, y, scale, scale, 0,
                     hovered ? 15658734 : gfx::kWhite, 1);
}

void CoopButtonClicked(UiElement& button) {
  GameSetupPlayerCount(2);
  // The count is read back from the game after being set, so the spawn follows what the game
  // holds.
  SpawnPlayers(PlayerCount());
  button.active = false;
  QeloEvent("button", "coop-pop", "interact");
  CoopButtonsHide();
}

void ShowCoopButton() {}

void CoopButtonsHide() {
  // Only the flag is set; each button then moves out and destroys itself in its own OnStep.
  engine::GetWorld().Each<CoopButton>([](CoopButton& b) { b.hide = true; });
}
