/*
 * Runs the game's setup panel, with a level page (state 0) and a card page (state 1), and the
 * separate co-op button. GameMenuElement does the pointer and confirm handling for all of them and
 * calls a callback, which changes the game's settings or the saved choices. GameMenu owns its
 * elements through lists: the create functions add to them, its OnEndStep places and shows them
 * each step by state, and its OnDestroy removes them. ShowGameMenu pauses and opens; GameMenuNext
 * unpauses and sets hide, after which the panel slides away and destroys itself.
 */
#include "characters/game_menu.h"

#include <algorithm>
#include <cmath>

#include "characters/chef.h"
#include "characters/joystick.h"
#include "characters/kinds.h"
#include "characters/services.h"
#include "characters/spawn.h"
#include "characters/track_ball.h"
#include "customers/level_control.h"
#include "customers/services.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "frame/log.h"
#include "frame/portal.h"
#include "frame/release.h"
#include "frame/screen.h"
#include "ui/services.h"
#include "wardrobe/inventory.h"
#include "wardrobe/profile.h"

namespace gfx = engine::gfx;

namespace {

constexpr double kItemDepth = -99999;
constexpr double kCardStride = 350;  // a card's 200 plus 150 between cards
constexpr double kButtonStride = 170;
constexpr double kJoinBand = 150;  // above card 2: the join switch
constexpr gfx::Color kTextColor = 0x1B304D;
constexpr gfx::Color kPlayerColors[] = {65535, 65280, 16776960};

// The remainder of a negative number is negative in C++, so n is added before the second one: -1
// of 5 gives 4. n must be above zero, and both callers leave early on an empty table.
int WrapIndex(int i, int n) { return ((i % n) + n) % n; }

// A rounded box with an optional fill and border (-1 for none).
void RoundedBox(double x1, double y1, double x2, double y2, long fill, long border) {
  // The radius never passes half the shorter side: a box 20 high gets 10 instead of 16.
  const double radius = std::min({16.0, (x2 - x1) / 2, (y2 - y1) / 2});
  const gfx::Color before = gfx::GetColor();
  if (fill >= 0) {
    gfx::SetColor(static_cast<gfx::Color>(fill));
    gfx::DrawRoundRect(x1, y1, x2, y2, radius, false);
  }
  if (border >= 0) {
    gfx::SetColor(static_cast<gfx::Color>(border));
    // Four outlines, each one unit further in, make a border that grows inwards and stays within
    // the box.
    for (int i = 0; i < 4; ++i) gfx::DrawRoundRect(x1 + i, y1 + i, x2 - i, y2 - i, radius, true);
  }
  gfx::SetColor(before);
}

void Text(double x, double y, const std::string& text, double scale, gfx::VAlign v) {
  gfx::SetColor(kTextColor);
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(v);
  gfx::DrawTextExt(x, y, text, -1, -1, scale, scale);
  // Alignment is drawing state shared with other text, so it goes back to left and top; the colour
  // stays at kTextColor.
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
}

// The arrows at both sides of a card or a scheme item.
void SideArrows(const GameMenuElement& e, double alpha) {
  const gfx::SpriteId arrow = gfx::SpriteFind("sprite_card_arrow");
  gfx::DrawSpriteExt(arrow, 0, e.Left() + 5, e.y, -0.7, 0.7, 0, gfx::kWhite, alpha);
  gfx::DrawSpriteExt(arrow, 0, e.Right() - 5, e.y, 0.7, 0.7, 0, gfx::kWhite, alpha);
}

// The sprite's frame centred on the point, whatever its origin (level icons are floor tiles).
void DrawCentred(gfx::SpriteId s, double x, double y, double scale) {
  const gfx::SpriteInfo* info = gfx::SpriteGet(s);
  if (info) {
    // Moves the point by the distance from the origin to the middle: at scale 1, a sprite 100 wide
    // with its origin at 0 shifts 50 left, one with its origin at 50 stays.
    x -= (info->width / 2.0 - info->xorigin) * scale;
    y -= (info->height / 2.0 - info->yorigin) * scale;
  }
  gfx::DrawSpriteExt(s, 0, x, y, scale, scale, 0, gfx::kWhite, 1);
}

int PlayerCount() {
  const Game* g = GetGame();
  return g ? g->playerCount : 1;
}

void SetPlayers(int count) {
  GameSetupPlayerCount(count);
  SpawnPlayers(count);
}

// The live chef of the slot, or null.
Character* ChefOfSlot(int index) {
  Game* g = GetGame();
  if (!g || index < 0 || index >= static_cast<int>(g->player.size())) return nullptr;
  // The cast also passes a null on, so a slot whose chef is gone gives null as well.
  return dynamic_cast<Character*>(g->player[static_cast<std::size_t>(index)].Get());
}

const engine::Json& SchemesTable() {
  // Returned by reference, so the empty table must outlive the call; callers can then test empty()
  // without asking for a Config.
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

// ---------------------------------------------------------------- element behaviour

double GameMenuElement::Left() const { return x - width * (scaleWithSize ? scale : 1) / 2; }
double GameMenuElement::Top() const { return y - height * (scaleWithSize ? scale : 1) / 2; }
double GameMenuElement::Right() const { return x + width * (scaleWithSize ? scale : 1) / 2; }
double GameMenuElement::Bottom() const { return y + height * (scaleWithSize ? scale : 1) / 2; }

bool GameMenuElement::Contains(double px, double py) const {
  return px >= Left() && px <= Right() && py >= Top() && py <= Bottom();
}

void GameMenuElement::Activate() {
  if (keepSelected) {
    // Within one group only the newest choice stays selected. The marks are set before the
    // callback runs, so the callback already sees the new state.
    engine::GetWorld().Each<GameMenuElement>([this](GameMenuElement& e) {
      if (&e != this && e.keepSelected && e.group == group) e.selected = false;
    });
    selected = true;
  }
  // The callback may destroy this element: run a copy.
  const std::function<void(GameMenuElement&)> run = callback;
  if (run) run(*this);
}

void GameMenuElement::OnBeginStep() {
  namespace in = engine::input;
  const bool usable = visible && active && !hide;
  // The co-op button lives in GUI coordinates, the panel's elements in world coordinates, so the
  // pointer is read in the same space as x and y.
  const double px = gui ? in::PointerGuiX(0) : in::PointerWorldX(0);
  const double py = gui ? in::PointerGuiY(0) : in::PointerWorldY(0);
  hover = usable && Contains(px, py);
  // Remembers which half the pointer was over; the card and scheme callbacks step back for -1 and
  // forward for 1.
  if (hover) hoverHorDir = px < x ? -1 : 1;
  if (!usable) return;
  // An element activates at most once a step, even when a press and the confirm key arrive
  // together.
  if (hover && in::PointerPressed(0)) {
    Activate();
  } else if (focused && InputPressed(kInputConfirm)) {
    Activate();
  }
}

// ---------------------------------------------------------------- the panel

GameMenu* GetGameMenu() { return engine::GetWorld().First<GameMenu>(); }

void GameMenu::OnCreate() {
  ID = "gameMenu";
  depth = -9999;
  // Back (never shown), next (focused) and an empty one, in a row.
  const struct {
    const char* id;
    int icon;
    bool bounce;
    double scaleMax;
    bool shown;
  } rows[] = {{"gameMenuBack", 2, false, 0.8, false},
              {"gameMenuNext", 0, true, 1, true},
              {"", 15, false, 1, false}};
  for (const auto& r : rows) {
    auto* b = engine::GetWorld().Create<GameMenuButton>(x, y);
    b->ID = r.id;
    b->icon = r.icon;
    b->bounce = r.bounce;
    b->scaleMax = r.scaleMax;
    b->visible = r.shown;
    b->active = r.shown;
    items.push_back(b);
  }
  // Callbacks and the focus are tied to the order of rows, and GameMenuSetState also takes
  // items[0] as the back button, so the first two rows must keep their places.
  items[0]->callback = [](GameMenuElement&) { GameMenuBack(); };
  items[1]->callback = [](GameMenuElement& b) { GameMenuNext(b); };
  items[1]->focused = true;
}

void GameMenu::OnDestroy() {
  // Elements may already be gone, which Get() reports as null and Destroy skips. Each card removes
  // its own scheme item, which is in none of these lists.
  for (auto* list : {&levelItems, &playerItems, &profileItems, &items})
    for (auto& ref : *list) Destroy(ref.Get());
}

void GameMenu::OnEndStep() {
  const gfx::ViewState& v = gfx::View();
  x = v.viewX + v.viewW / 2;
  if (!hide) {
    y = v.viewY + v.viewH / 2 - 100;
  } else {
    // The target lies two view heights up while the removal line is at 0.9, because easing by a
    // tenth never quite arrives. With a view 1000 high at 0, the panel goes from 400 to 160 in the
    // first step and passes -900 in the eighth.
    const double away = v.viewY - 2 * v.viewH;
    y += (away - y) * 0.1;
    if (y < v.viewY - 0.9 * v.viewH) {
      engine::GetWorld().Destroy(this);
      return;
    }
  }
  // Level items: a row at the panel's height.
  const int levels = static_cast<int>(levelItems.size());
  for (int i = 0; i < levels; ++i) {
    GameMenuElement* e = levelItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    const double cell = e->width + levelSpacing;
    // Centres the row: four items sit at -1.5, -0.5, 0.5 and 1.5 cells. The divisor 2.0 matters,
    // since whole-number division would push an even row aside by half a cell.
    e->x = x + (i - (levels - 1) / 2.0) * cell;
    e->y = y;
    // This is what turns the pages: a hidden element takes no input in OnBeginStep.
    e->visible = state == 0;
  }
  // Player counts: a column in portrait, a row in landscape, under the levels.
  const bool portrait = IsPortrait();
  const int counts = static_cast<int>(playerItems.size());
  for (int i = 0; i < counts; ++i) {
    GameMenuElement* e = playerItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    if (portrait) {
      e->x = x;
      // Only the row is centred; the column starts 280 under the panel's centre and grows
      // downwards.
      e->y = y + 280 + i * (e->height + playerSpacing);
    } else {
      e->x = x + (i - (counts - 1) / 2.0) * (e->width + playerSpacing);
      e->y = y + 270;
    }
    e->visible = state == 0;
  }
  const int cards = static_cast<int>(profileItems.size());
  for (int i = 0; i < cards; ++i) {
    GameMenuElement* e = profileItems[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    e->x = x + (i - (cards - 1) / 2.0) * kCardStride;
    e->y = y;
    e->visible = state == 1;
  }
  const int buttons = static_cast<int>(items.size());
  for (int i = 0; i < buttons; ++i) {
    GameMenuElement* e = items[static_cast<std::size_t>(i)].Get();
    if (!e) continue;
    // Three entries put the next button, at index 1, exactly in the middle, although the other two
    // are not shown.
    e->x = x + (i - (buttons - 1) / 2.0) * kButtonStride;
    // Hangs from the view's bottom edge rather than from y, so the buttons stay in place while the
    // panel slides off, until OnDestroy removes them.
    e->y = v.viewY + v.viewH - 140;
  }
}

void GameMenu::OnDrawEnd() {
  const gfx::ViewState& v = gfx::View();
  const gfx::Color before = gfx::GetColor();
  const double alpha = gfx::GetAlpha();
  gfx::SetColor(gfx::kBlack);
  gfx::SetAlpha(0.6);
  // Ten units larger on each side, so no bright edge shows at the border of the view.
  gfx::DrawRect(v.viewX - 10, v.viewY - 10, v.viewX + v.viewW + 10, v.viewY + v.viewH + 10, false);
  gfx::SetAlpha(alpha);
  gfx::SetColor(before);
}

void GameMenu::DumpFields(engine::Json& out) const {
  out["state"] = state;
  out["hide"] = hide;
  out["cards"] = profileItems.size();
}

// ---------------------------------------------------------------- buttons

void GameMenuButton::OnCreate() {
  depth = kItemDepth;
  scaleWithSize = true;
}

void GameMenuButton::OnStep() {
  // Grows back in after a shrink.
  scale += (scaleMax - scale) * 0.2;
}

void GameMenuButton::OnDrawEnd() {
  double s = scale;
  // Swings by 5 percent, one full wave in about 63 steps.
  if (bounce) s *= 1 + 0.05 * std::sin(static_cast<double>(engine::GetWorld().StepCount()) * 0.1);
  if (hover) s *= 1.05;
  const gfx::SpriteId disc = gfx::SpriteFind("sprite_button_circles");
  const gfx::SpriteInfo* info = gfx::SpriteGet(disc);
  // Fits the disc to width whatever the sprite's own size; the test avoids a division by zero.
  const double discScale = info && info->width > 0 ? width / info->width : 1;
  gfx::DrawSpriteExt(disc, 0, x, y, discScale * s, discScale * s, 0, 43656, 1);
  gfx::DrawSpriteExt(gfx::SpriteFind("sprite_button_icons"), icon, x, y, 0.9 * s, 0.9 * s, 0,
                     gfx::kWhite, 1);
  if (!text.empty()) Text(x, Bottom(), text, s, gfx::VAlign::Top);
}

// ---------------------------------------------------------------- player cards

void CharacterItem::OnCreate() {
  ID = "btnCharacter";
  width = height = 250;
  group = 3;
  depth = kItemDepth;
}

void CharacterItem::OnDestroy() {
  Destroy(controlsItem.Get());
  PortraitRelease(*this);
}

bool CharacterItem::Enabled() const { return PlayerCount() > value; }

void CharacterItem::OnEndStep() {
  if (ControlsItem* ci = controlsItem.Get()) {
    ci->x = x;
    ci->y = y + height / 2 + ci->height / 2 + 20;
    ci->depth = depth - 1;
    ci->visible = visible;
  }
  // Card 2 is also the join switch: a press in the band above it. Only while the card shows,
  // so a press on the level page, where the band overlaps a level item, changes nothing.
  if (value != 1 || !visible) return;
  namespace in = engine::input;
  if (!in::PointerPressed(0)) return;
  const double px = in::PointerWorldX(0), py = in::PointerWorldY(0);
  // The band is as wide as the card and 150 high. Two players go down to one, any other count goes
  // to two.
  if (px >= Left() && px <= Right() && py >= Top() - kJoinBand && py <= Top())
    SetPlayers(PlayerCount() == 2 ? 1 : 2);
}

void CharacterItem::OnDrawEnd() {
  if (!visible) return;
  const bool enabled = Enabled();
  RoundedBox(Left(), Top(), Right(), Bottom(), gfx::kWhite, -1);
  const double portraitAlpha = enabled ? 1 : 0.5;
  if (profileSprite != gfx::kNoSprite) {
    gfx::DrawSpriteExt(profileSprite, 0, x, y, 1.5, 1.5, 0, gfx::kWhite, portraitAlpha);
  } else {
    gfx::DrawSpriteExt(bodySprite, 0, x, y + 20, 1.5, 1.5, 0, gfx::kWhite, portraitAlpha);
  }
  // The border comes after the portrait, so a large portrait cannot cover it.
  RoundedBox(Left(), Top(), Right(), Bottom(), -1, color);
  if (enabled) {
    Text(x, Top() + 5, "Player " + std::to_string(value + 1), 0.8, gfx::VAlign::Top);
    SideArrows(*this, 1);
  } else {
    Text(x, y, "JOIN", 1, gfx::VAlign::Middle);
  }
  if (value > 0) {
    // The ring sits 80 above the card, inside the 150 band that OnEndStep reads as the join
    // switch.
    const double cy = Top() - 80;
    const double a = enabled ? 1 : 0.2;
    gfx::DrawSpriteExt(gfx::SpriteFind("sprite_join_ring"), 0, x, cy, 0.9, 0.9, 0,
                       enabled ? 43656 : 12632256, a);
    gfx::DrawSpriteExt(gfx::SpriteFind("sprite_join_disc"), 0, x, cy, 0.7, 0.7, 0, gfx::kWhite, a);
    gfx::DrawSpriteExt(gfx::SpriteFind("sprite_checkmark"), 0, x, cy, 0.7, 0.7, 0, gfx::kWhite, a);
  }
}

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
  // The stored choice may be "itemNone" or no string at all; both become the pig.
  card->charId = stored.is_string() && stored.get<std::string>() != "itemNone"
                     ? stored.get<std::string>()
                     : "pig";
  card->charKind = PigById(card->charId);
  if (card->charKind.is_null()) {
    engine::LogOnce(
        "CharacterItemCreate:char:" + card->charId,
        "CharacterItemCreate: no animal \"" + card->charId + "\"; the card shows the pig");
    // charId must change along with charKind, as CharacterItemClicked looks it up to find the next
    // animal.
    card->charId = "pig";
    card->charKind = PigById("pig");
  }
  CardPortraitRefresh(*card);
  card->callback = CharacterItemClicked;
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
  if (menu) menu->profileItems.push_back(card);
  return card;
}

void CharacterItemClicked(GameMenuElement& e) {
  auto* card = dynamic_cast<CharacterItem*>(&e);
  if (!card) return;
  if (card->value >= PlayerCount()) {
    // A press on a card that has not joined only joins; the animal stays for the next press.
    SetPlayers(2);
    return;
  }
  const Config* c = GetConfig();
  if (!c || !c->pigs.is_array() || c->pigs.empty()) return;
  const int n = static_cast<int>(c->pigs.size());
  // An id missing from the table starts from the first row.
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (c->pigs[static_cast<std::size_t>(i)].value("ID", "") == card->charId) at = i;
  const engine::Json& next =
      c->pigs[static_cast<std::size_t>(WrapIndex(at + card->hoverHorDir, n))];
  card->charId = next.value("ID", "pig");
  card->charKind = next;
  CharSetByIndex(card->value, card->charId);
  // The saved choice and the living chef are changed separately, and there may be no chef yet. The
  // portrait comes last because it is drawn from the saved outfit.
  if (Character* chef = ChefOfSlot(card->value)) CharSet(*chef, card->charId);
  CardPortraitRefresh(*card);
}

void CharacterPistolItemClicked(GameMenuElement&) {}

// ---------------------------------------------------------------- scheme items

void ControlsItem::OnCreate() {
  ID = "btnControls";
  width = 200;
  height = 100;
  group = 2;
  keepSelected = true;
  depth = kItemDepth;
}

void ControlsItem::OnDrawEnd() {
  if (!visible) return;
  RoundedBox(Left(), Top(), Right(), Bottom(), conflict ? 255 : gfx::kWhite, 13937152);
  if (!scheme.icon.empty())
    gfx::DrawSpriteExt(gfx::SpriteFind(scheme.icon), 0, x, y, 0.75, 0.75, 0, gfx::kWhite, 1);
  SideArrows(*this, 1);
}

void ControlsItemClicked(GameMenuElement& e) {
  auto* item = dynamic_cast<ControlsItem*>(&e);
  const engine::Json& table = SchemesTable();
  if (!item || table.empty()) return;
  const int n = static_cast<int>(table.size());
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (table[static_cast<std::size_t>(i)].value("ID", -1) == item->scheme.ID) at = i;
  const int id =
      table[static_cast<std::size_t>(WrapIndex(at + item->hoverHorDir, n))].value("ID", 0);
  const std::optional<Scheme> scheme = SchemeById(id);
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

void ControlsCheckDuplicates() {
  engine::World& w = engine::GetWorld();
  w.Each<ControlsItem>([&w](ControlsItem& item) {
    int same = 0;
    if (item.visible) {
      w.Each<ControlsItem>(
          [&](ControlsItem& other) { same += other.visible && other.scheme.ID == item.scheme.ID; });
    }
    // The item counts itself, so two or more means another visible item shares its scheme. A
    // hidden item counts 0 and loses its mark.
    item.conflict = same > 1;
  });
}

// Hands otherSchemeId to whichever other items hold schemeId and stores it for their players. With
// schemeId 1 and otherSchemeId 0, an item showing 1 turns to 0, while the item passed in is left
// as it is.
void ControlsItemSwapValue(ControlsItem& item, int schemeId, int otherSchemeId) {
  const std::optional<Scheme> other = SchemeById(otherSchemeId);
  if (!other) {
    engine::LogOnce("ControlsItemSwapValue:" + std::to_string(otherSchemeId),
                    "ControlsItemSwapValue: no scheme " + std::to_string(otherSchemeId));
    return;
  }
  engine::GetWorld().Each<ControlsItem>([&](ControlsItem& e) {
    if (&e == &item || e.scheme.ID != schemeId) return;
    e.scheme = *other;
    e.valueName = other->name;
    ControlsSetByIndex(e.value, otherSchemeId, true);
  });
}

// ---------------------------------------------------------------- player counts and levels

void PlayerCountItem::OnCreate() {
  ID = "btnPlayerCount";
  width = 300;
  height = 100;
  group = 2;
  keepSelected = true;
  depth = kItemDepth;
}

void PlayerCountItem::OnDrawEnd() {
  if (!visible) return;
  RoundedBox(Left(), Top(), Right(), Bottom(), hover ? 12632256 : 52479, gfx::kWhite);
  const std::string label = value == 1 ? "1 player" : std::to_string(value) + " players";
  Text(x, y, label, hover ? 1.1 : 1, gfx::VAlign::Middle);
  if (selected)
    gfx::DrawSpriteExt(gfx::SpriteFind("sprite_checkmark"), 0, x, Top(), 0.7, 0.7, 0, gfx::kWhite,
                       1);
}

PlayerCountItem* PlayerItemCreate(int count) {
  GameMenu* menu = GetGameMenu();
  auto* item = engine::GetWorld().Create<PlayerCountItem>(menu ? menu->x : 0, menu ? menu->y : 0);
  item->value = count;
  item->callback = PlayerCountItemClicked;
  if (menu) menu->playerItems.push_back(item);
  return item;
}

// Sets the count for the next game; nobody is spawned here.
void PlayerCountItemClicked(GameMenuElement& item) { GameSetupPlayerCount(item.value); }

void LevelItem::OnCreate() {
  ID = "btnLevelItem";
  width = height = 300;
  group = 1;
  keepSelected = true;
  depth = kItemDepth;
  icon = gfx::SpriteFind("sprite_icon_cook");
}

void LevelItem::OnDrawEnd() {
  if (!visible) return;
  DrawCentred(icon, x, y, 0.98);
  RoundedBox(Left(), Top(), Right(), Bottom(), -1, gfx::kWhite);
  Text(x, Bottom(), levelId, hover ? 1.1 : 1, gfx::VAlign::Bottom);
  if (selected)
    gfx::DrawSpriteExt(gfx::SpriteFind("sprite_checkmark"), 0, x, Top(), 0.8, 0.8, 0, gfx::kWhite,
                       1);
}

LevelItem* LevelItemCreate(const std::string& levelId) {
  GameMenu* menu = GetGameMenu();
  auto* item = engine::GetWorld().Create<LevelItem>(menu ? menu->x : 0, menu ? menu->y : 0);
  item->levelId = levelId;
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

void LevelItemClicked(GameMenuElement& e) {
  if (auto* item = dynamic_cast<LevelItem*>(&e)) GameSetLevel(item->levelId);
}

// ---------------------------------------------------------------- opening and closing

void ShowGameMenu(int state) {
  MenuHideAll();
  GamePauseSilent();
  GameSetContext(4);
  TrackBallSetType(7);
  // An existing panel is reused, so its lists are not filled twice. The panel must be made before
  // the items, which find it through GetGameMenu and add themselves.
  if (!GetGameMenu()) {
    const gfx::ViewState& v = gfx::View();
    // The same place OnEndStep works out, so the panel does not jump on its first step.
    engine::GetWorld().Create<GameMenu>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2 - 100);
    if (const Config* c = GetConfig(); c && c->levels.is_array()) {
      for (const engine::Json& rec : c->levels)
        if (rec.is_object()) LevelItemCreate(rec.value("ID", ""));
    }
    PlayerItemCreate(1);
    PlayerItemCreate(2);
    if (IsDesktop() || IsDesktopWeb()) PlayerItemCreate(3);
  }
  GameMenuSetState(state);
}

void GameMenuSetState(int state) {
  GameMenu* menu = GetGameMenu();
  if (!menu) return;
  menu->state = state;
  Log("GameMenuSetState: " + std::to_string(state) +
      ", instances: " + std::to_string(engine::GetWorld().AllInstances().size()));
  GameMenuElement* back = menu->items.size() > 0 ? menu->items[0].Get() : nullptr;
  for (auto& ref : menu->items) {
    GameMenuElement* b = ref.Get();
    if (!b) continue;
    b->focused = b->ID == "gameMenuNext";
    if (b->focused) b->scale = 0.2;
  }
  if (state == 0) {
    if (back) back->visible = false;
    const Game* g = GetGame();
    // Marks follow the game's current level and player count, set directly so that no callback
    // runs.
    for (auto& ref : menu->levelItems)
      if (auto* item = dynamic_cast<LevelItem*>(ref.Get()))
        item->selected = g && item->levelId == g->levelId;
    for (auto& ref : menu->playerItems)
      if (GameMenuElement* item = ref.Get()) item->selected = item->value == PlayerCount();
  } else if (state == 1) {
    if (back) {
      back->scale = 0.2;
      back->visible = false;
    }
    // Cards are made anew on each entry, so they show the stored animals and schemes as they are
    // now; the list is cleared before the new ones add themselves.
    for (auto& ref : menu->profileItems) Destroy(ref.Get());
    menu->profileItems.clear();
    CharacterItemCreate(0);
    CharacterItemCreate(1);
  }
  // Last, because the new cards bring new scheme items to compare.
  ControlsCheckDuplicates();
}

void GameMenuNext(GameMenuElement&) {
  GameMenu* menu = GetGameMenu();
  // Only the card page can be left this way; on the level page the button does nothing.
  if (!menu || menu->state != 1) return;
  GameUnpause();
  menu->hide = true;
}

bool GameMenuBack() {
  GameMenu* menu = GetGameMenu();
  if (!menu) return false;
  // Back closes the panel just as next does, passing the panel as an argument that goes unused.
  // The answer is true whenever a panel exists, even if its page did not let it close.
  GameMenuNext(*menu);
  return true;
}

// ---------------------------------------------------------------- the co-op offer

void CoopButton::OnCreate() {
  ID = "btnCoop";
  gui = true;
  depth = kItemDepth;
  // Starts outside the right edge, and OnStep slides it in.
  x = gfx::View().guiW + 512;
  y = IsPortrait() ? 300 : 250;
  callback = CoopButtonClicked;
}

void CoopButton::OnAlarm(int n) {
  if (n == 0) hide = true;
}

void CoopButton::OnStep() {
  const double edge = gfx::View().guiW;
  scale = (hover ? 0.62 : 0.6) + bounce;
  bounce = std::max(0.0, bounce - 0.02);
  if (hide) {
    const double away = edge + 512;
    x += (away - x) * 0.15;
    // Easing only nears its target, so being within one unit counts as arrived.
    if (std::abs(away - x) < 1) engine::GetWorld().Destroy(this);
    return;
  }
  if (wait > 0) {
    --wait;
    return;
  }
  // With a GUI 1000 wide it heads from 1512 to 890, covering 62.2 in the first step.
  x += (edge - 110 - x) * 0.1;
  y = IsPortrait() ? 300 : 250;
}

void CoopButton::OnDrawGui() {
  gfx::DrawSpriteExt(gfx::SpriteFind("sprite_btn_coop"), 0, x, y, scale, scale, 0,
                     hover ? 15658734 : gfx::kWhite, 1);
}

void CoopButtonClicked(GameMenuElement& button) {
  GameSetupPlayerCount(2);
  SpawnPlayers(PlayerCount());
  // An inactive element takes no more presses in OnBeginStep while it slides out.
  button.active = false;
  QeloEvent("button", "coop-pop", "interact");
  CoopButtonsHide();
}

void ShowCoopButton() {}

void CoopButtonsHide() {
  engine::GetWorld().Each<CoopButton>([](CoopButton& b) { b.hide = true; });
}
