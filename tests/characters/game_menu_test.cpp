// The co-op setup menu: opening and closing over the paused game, the player cards with their
// join switch and animal choice, the scheme items and their duplicate marks, the level page and
// the co-op offer button.
#include "ui/screens/game_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/controls.h"
#include "characters/services.h"
#include "characters/spawn.h"
#include "characters/track_ball.h"
#include "customers/services.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/game.h"
#include "frame/game_start.h"
#include "tests/frame/game_fixture.h"
#include "ui/input_loop.h"
#include "wardrobe/inventory.h"

namespace {

namespace input = engine::input;

// Runs the menu inside a booted game and drives it mostly through injected clicks, so the hit
// areas and input handling are tested along with the menu's own functions.
class GameMenuTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Input state is global and outlives a test, so it is reset here before the boot and again in
    // TearDown.
    input::Reset();
    Boot(3);     // the phone build: a touch device
    Steps(120);  // the start hop is over
  }
  void TearDown() override {
    input::Reset();
    GameTest::TearDown();
  }
  // Turns the booted phone build into a desktop one. Call it before Open: the scheme items are
  // made along with the cards, and on touch there are none.
  void Desktop() {
    C().release = 0;
    C().fakeMobile = false;
  }
  // Opens the menu and lets it lay its items out.
  GameMenu* Open(int state) {
    ShowGameMenu(state);
    Steps(2);
    return GetGameMenu();
  }
  // A left click at a world point, as a person's arrives: press in one frame, release in the
  // next, then the interface's rest after an activation.
  void Click(double x, double y) {
    // Input arrives in window coordinates while items lie in world coordinates, so the point is
    // converted with the current view first.
    double wx = 0, wy = 0;
    engine::gfx::WorldToWindow(x, y, wx, wy);
    input::BeginFrame();
    input::InjectMouseMove(wx, wy);
    input::InjectMouseButton(0, true, wx, wy);
    // The press needs a step of its own before the release is injected; otherwise both would fall
    // in one frame and not arrive as a person's click does.
    W().Step();
    input::BeginFrame();
    input::InjectMouseButton(0, false, wx, wy);
    W().Step();
    input::BeginFrame();
    // Without this wait a second click straight after the first would fall into the rest and be
    // ignored.
    Steps(kUiInputRest);
  }
  // Gives the cards in the panel's order, so position 0 is the first player. The list is empty
  // when no menu is open, and empty references are skipped by the cast.
  std::vector<CharacterItem*> Cards() {
    std::vector<CharacterItem*> out;
    if (GameMenu* m = GetGameMenu())
      for (auto& ref : m->profileItems)
        if (auto* c = dynamic_cast<CharacterItem*>(ref.Get())) out.push_back(c);
    return out;
  }
  // Null means that no chef with this index is in the world, which is how the tests see that a
  // player has left.
  Player* Chef(int index) {
    Player* found = nullptr;
    W().Each<Player>([&](Player& p) {
      if (p.index == index && !found) found = &p;
    });
    return found;
  }
  // The data file as written, a few frames after a save request.
  engine::Json Saved() {
    Steps(3);
    // Parsing is told not to throw, so a missing or broken file gives a discarded value instead of
    // ending the test with an exception.
    return engine::Json::parse(engine::FileReadText(DataFile()).value_or(""), nullptr, false);
  }
  // Sets the player count and makes the chefs for it without going through the menu.
  void Players(int n) {
    GameSetupPlayerCount(n);
    SpawnPlayers(n);
  }
};

TEST_F(GameMenuTest, OpeningPausesHidesTheHudAndReusesTheOnePanel) {
  ASSERT_TRUE(GameRunning());
  GameMenu* first = Open(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GameState(), "gamePaused");
  // The input context is 4 while the menu is up and 2 once play resumes, as the closing test
  // checks.
  EXPECT_EQ(G().context, 4);
  ASSERT_NE(GetTrackBall(), nullptr);
  EXPECT_EQ(GetTrackBall()->type, 7);
  EXPECT_EQ(W().Count<GameMenu>(), 1);
  EXPECT_EQ(first->state, 1);
  EXPECT_EQ(first->levelItems.size(), C().levels.size());
  EXPECT_EQ(first->playerItems.size(), 2u) << "three players only on desktop builds";
  ASSERT_EQ(first->items.size(), 3u);
  EXPECT_EQ(first->items[1]->ID, "gameMenuNext");
  // The focus matters beyond looks: it lets the Return key close the menu in the closing test.
  EXPECT_TRUE(first->items[1]->focused);
  EXPECT_FALSE(first->items[0]->visible) << "the back button is never shown";

  // Opening an open menu only switches its page. The pointer must be the same and the item counts
  // unchanged.
  GameMenu* again = Open(0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(W().Count<GameMenu>(), 1);
  EXPECT_EQ(again->state, 0);
  EXPECT_EQ(W().Count<LevelItem>(), static_cast<int>(C().levels.size()))
      << "no second set of items";
}

TEST_F(GameMenuTest, StateOneMakesTwoFreshCardsInARowAndOnTouchNoSchemeItems) {
  Open(1);
  GameMenuSetState(1);  // again: the old cards go
  Steps(1);
  std::vector<CharacterItem*> cards = Cards();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(W().Count<CharacterItem>(), 2);
  EXPECT_EQ(cards[0]->value, 0);
  EXPECT_EQ(cards[1]->value, 1);
  EXPECT_EQ(cards[0]->color, 65535);
  EXPECT_EQ(cards[1]->color, 65280);
  EXPECT_DOUBLE_EQ(cards[1]->x - cards[0]->x, 350);
  EXPECT_DOUBLE_EQ(cards[0]->y, GetGameMenu()->y);
  EXPECT_TRUE(cards[0]->visible);
  EXPECT_EQ(W().Count<ControlsItem>(), 0);
  // On touch the card's reference to a scheme item stays empty, so code that follows it must allow
  // for that.
  EXPECT_TRUE(cards[0]->controlsItem.Empty());
  // The level page hides the cards and shows the levels and counts.
  GameMenuSetState(0);
  Steps(1);
  // The old cards are hidden on this page, not destroyed, so the pointers taken above are still
  // good.
  EXPECT_FALSE(cards[0]->visible);
  W().Each<LevelItem>([](LevelItem& l) { EXPECT_TRUE(l.visible); });
}

TEST_F(GameMenuTest, CardsDrawOverTheDarkenedWorldWithPlayerOrJoin) {
  namespace gfx = engine::gfx;
  Open(1);
  gfx::TraceEnable(true);
  // Clears the trace before stepping, so each result holds the drawing of one frame only.
  auto frame = [this] {
    gfx::TraceClear();
    Steps(1);
    return gfx::Trace();
  };
  // Returns the position of the first text that matches exactly, or -1. The trace is in drawing
  // order, so a higher position means drawn later and therefore on top.
  auto find = [](const std::vector<gfx::TraceEntry>& t, const std::string& text) {
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i].kind == "text" && t[i].text == text) return static_cast<int>(i);
    return -1;
  };
  std::vector<gfx::TraceEntry> t = frame();
  const gfx::ViewState& v = gfx::View();
  int shade = -1, chef = -1;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The darkening is recognised by its corner, 10 units outside the view's top left; the first
    // rectangle starting there is taken.
    if (shade < 0 && t[i].kind == "rect" && t[i].x == v.viewX - 10 && t[i].y == v.viewY - 10)
      shade = static_cast<int>(i);
    if (chef < 0 && t[i].sprite == "sprite_char_1") chef = static_cast<int>(i);
  }
  ASSERT_GE(shade, 0) << "the panel darkens the view";
  EXPECT_LT(chef, shade) << "the world is drawn first";
  EXPECT_GT(find(t, "Player 1"), shade);
  EXPECT_GT(find(t, "JOIN"), shade);
  EXPECT_EQ(find(t, "Player 2"), -1);
  EXPECT_EQ(find(t, "1 player"), -1) << "the level page's items are hidden";
  // The second chef joins while the menu is open, so the card has to change from JOIN to its
  // player's name by itself.
  Players(2);
  t = frame();
  EXPECT_GE(find(t, "Player 2"), 0);
  EXPECT_EQ(find(t, "JOIN"), -1);
  // Tracing is global and would go on in later tests.
  gfx::TraceEnable(false);
}

TEST_F(GameMenuTest, NextBackAndEscapeInStateOneResumeAndTheSlidingPanelGoes) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"next", [] { GameMenuNext(*GetGameMenu()->items[1]); }},
      {"back", [] { EXPECT_TRUE(GameMenuBack()); }},
      {"escape", [] { GameEscPressed(); }},
      {"confirm on the focused next button",
       [this] {
         input::BeginFrame();
         input::InjectKey(SDLK_RETURN, true);
         W().Step();
         input::BeginFrame();
         input::InjectKey(SDLK_RETURN, false);
       }},
  };
  // Every way of closing starts from a newly opened panel, which works because each round waits
  // until the one before is gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameMenu* menu = Open(1);
    ASSERT_NE(menu, nullptr);
    // Noted before closing, while the panel is at rest, as the point to measure the slide from.
    const double restY = menu->y;
    c.act();
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(G().context, 2);
    // Play resumes at once, but the panel lives on with hide set until it has slid away, so the
    // pointer can still be read here.
    EXPECT_TRUE(menu->hide);
    Steps(1);
    ASSERT_EQ(GetGameMenu(), menu);
    EXPECT_LT(menu->y, restY) << "slides upward";
    int frames = 0;
    while (GetGameMenu() && frames < 120) {
      Steps(1);
      ++frames;
    }
    EXPECT_EQ(GetGameMenu(), nullptr);
    EXPECT_EQ(W().Count<UiElement>(), 0) << "its items and buttons go with it";
  }
  EXPECT_FALSE(GameMenuBack()) << "no panel: Back is somebody else's";
}

TEST_F(GameMenuTest, LevelPageMarksTheCurrentChoicesAndIgnoresNextAndBack) {
  // Level and player count are set before the menu opens, so the marks must come from the game's
  // state and not from a click.
  GameSetLevel("dungeon");
  Players(2);
  GameMenu* menu = Open(0);
  ASSERT_NE(menu, nullptr);
  int selectedLevels = 0;
  W().Each<LevelItem>([&](LevelItem& l) {
    EXPECT_EQ(l.selected, l.levelId == "dungeon") << l.levelId;
    // Adds 1 for each marked item, so the total also catches a second mark.
    selectedLevels += l.selected;
  });
  EXPECT_EQ(selectedLevels, 1);
  W().Each<PlayerCountItem>([](PlayerCountItem& p) { EXPECT_EQ(p.selected, p.value == 2); });

  // On this page Back is used up without closing anything. The true result tells the caller that
  // the menu has dealt with it.
  EXPECT_TRUE(GameMenuBack()) << "takes Back while open";
  GameMenuNext(*menu->items[1]);
  Steps(2);
  EXPECT_EQ(GameState(), "gamePaused");
  EXPECT_FALSE(menu->hide);
  EXPECT_EQ(GetGameMenu(), menu);

  // A count is only noted for the next game; a level is chosen at once.
  const int chefs = W().Count<Player>();
  PlayerCountItem* one = nullptr;
  W().Each<PlayerCountItem>([&](PlayerCountItem& p) {
    if (p.value == 1) one = &p;
  });
  ASSERT_NE(one, nullptr);
  Click(one->x, one->y);
  EXPECT_EQ(G().playerCount, 1);
  // Both chefs are still there although the count is now 1.
  EXPECT_EQ(W().Count<Player>(), chefs);
  EXPECT_TRUE(one->selected);
  W().Each<PlayerCountItem>([one](PlayerCountItem& p) { EXPECT_EQ(p.selected, &p == one); });
  LevelItem* desert = nullptr;
  W().Each<LevelItem>([&](LevelItem& l) {
    if (l.levelId == "desert") desert = &l;
  });
  ASSERT_NE(desert, nullptr);
  Click(desert->x, desert->y);
  EXPECT_EQ(G().levelId, "desert");
}

TEST_F(GameMenuTest, TheJoinCircleTogglesTheSecondChef) {
  Open(1);
  ASSERT_EQ(G().playerCount, 1);
  CharacterItem* second = Cards().at(1);
  EXPECT_FALSE(second->Enabled());
  // The join circle sits above the card, 80 units over its top edge. The same spot both joins and
  // leaves.
  Click(second->x, second->top - 80);
  EXPECT_EQ(G().playerCount, 2);
  ASSERT_NE(Chef(1), nullptr);
  EXPECT_EQ(W().Count<Player>(), 2);
  EXPECT_TRUE(second->Enabled());
  Click(second->x, second->top - 80);
  EXPECT_EQ(G().playerCount, 1);
  // Leaving removes the chef from the world and does not merely lower the count.
  EXPECT_EQ(Chef(1), nullptr);
  EXPECT_EQ(W().Count<Player>(), 1);
  // Outside the band nothing changes.
  Click(second->right + 20, second->top - 80);
  Click(second->x, second->top - 160);
  EXPECT_EQ(G().playerCount, 1);
}

TEST_F(GameMenuTest, ClickingAJoinedCardCyclesTheAnimalByHalfWithWrap) {
  Open(1);
  CharacterItem* card = Cards().at(0);
  ASSERT_EQ(card->charId, "pig");
  struct Step {
    int side;  // -1 left half, +1 right half
    const char* want;
  };
  // pig, bunny, bear in table order.
  const Step steps[] = {{-1, "bear"}, {-1, "bunny"}, {-1, "pig"},
                        {1, "bunny"}, {1, "bear"},   {1, "pig"}};
  // Starting from pig, three clicks to the left give bear (wrapping past the start), bunny and
  // pig; three to the right give bunny, bear and pig (wrapping past the end).
  for (const Step& s : steps) {
    // A quarter of the width from the centre is the middle of the chosen half, well away from the
    // dividing line and the edges.
    Click(card->x + s.side * card->width / 4, card->y);
    EXPECT_EQ(card->hoverHorDir, s.side);
    EXPECT_EQ(card->charId, s.want);
    EXPECT_EQ(card->charKind.value("ID", ""), s.want);
    EXPECT_EQ(InvItemId(0, "char"), s.want) << "stored for the player";
    ASSERT_NE(Chef(0), nullptr);
    EXPECT_EQ(Chef(0)->charId, s.want) << "the live chef changes too";
  }
  EXPECT_EQ(Saved()["inventories"][0].value("char", ""), "pig") << "the data file has it";
  // Clicks on the card's body must not act as its join switch.
  EXPECT_EQ(G().playerCount, 1);
}

TEST_F(GameMenuTest, ClickingTheJoinCardAddsTheSecondPlayer) {
  Open(1);
  CharacterItem* second = Cards().at(1);
  const std::string before = second->charId;
  // This point is in the right half, which on a joined card would change the animal. On a card not
  // yet joined the same click joins instead.
  Click(second->x + 50, second->y);
  EXPECT_EQ(G().playerCount, 2);
  EXPECT_NE(Chef(1), nullptr);
  EXPECT_EQ(second->charId, before) << "joining does not change the animal";
}

TEST_F(GameMenuTest, SchemeItemsCycleStoreAndMarkDuplicates) {
  Desktop();
  // The schemes are stored before the chefs and the menu are made, so both start from them.
  InvSaveItem(0, "controls", kSchemeArrows);
  InvSaveItem(1, "controls", kSchemeWasd);
  Players(2);
  Open(1);
  std::vector<CharacterItem*> cards = Cards();
  ASSERT_EQ(W().Count<ControlsItem>(), 2);
  ControlsItem* a = cards[0]->controlsItem.Get();
  ControlsItem* b = cards[1]->controlsItem.Get();
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(a->x, cards[0]->x);
  // The scheme item hangs 195 units below the card's centre and shares its x.
  EXPECT_DOUBLE_EQ(a->y, cards[0]->y + 125 + 50 + 20);
  EXPECT_EQ(a->scheme.ID, kSchemeArrows);
  EXPECT_EQ(b->scheme.ID, kSchemeWasd);
  EXPECT_FALSE(a->conflict || b->conflict);

  // WASD back to arrows: both red.
  Click(b->x - 50, b->y);
  EXPECT_EQ(b->scheme.ID, kSchemeArrows);
  EXPECT_EQ(b->valueName, a->valueName);
  EXPECT_EQ(InvGetControls(1), kSchemeArrows);
  // The clicked item and the untouched one are both marked, so a change has to recheck every item.
  EXPECT_TRUE(a->conflict);
  EXPECT_TRUE(b->conflict);
  ASSERT_NE(Chef(1), nullptr);
  EXPECT_EQ(Chef(1)->controls, kSchemeArrows) << "the chef is set up again at once";
  // Changing either clears both.
  Click(a->x + 50, a->y);
  EXPECT_EQ(a->scheme.ID, kSchemeWasd);
  EXPECT_FALSE(a->conflict);
  EXPECT_FALSE(b->conflict);
  EXPECT_EQ(Chef(0)->controls, kSchemeWasd);

  // The table wraps both ways: arrows, WASD, mouse, numpad, IJKL.
  Click(b->x - 50, b->y);
  // One step left from arrows, the first entry, lands on IJKL, the last; the step right after it
  // comes back to arrows.
  EXPECT_EQ(b->scheme.ID, kSchemeIjkl);
  Click(b->x + 50, b->y);
  EXPECT_EQ(b->scheme.ID, kSchemeArrows);
  EXPECT_EQ(Saved()["inventories"][1].value("controls", -1), kSchemeArrows)
      << "the data file has it";
}

TEST_F(GameMenuTest, SwappingASchemeMovesTheOtherItemsOffIt) {
  Desktop();
  InvSaveItem(0, "controls", kSchemeArrows);
  InvSaveItem(1, "controls", kSchemeArrows);
  Open(1);
  std::vector<CharacterItem*> cards = Cards();
  ControlsItem* a = cards[0]->controlsItem.Get();
  ControlsItem* b = cards[1]->controlsItem.Get();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->conflict && b->conflict) << "opening runs the duplicate check";
  // The item passed in keeps arrows, and any other item on arrows moves to numpad. The move is
  // stored for that player as well.
  ControlsItemSwapValue(*a, kSchemeArrows, kSchemeNumpad);
  EXPECT_EQ(a->scheme.ID, kSchemeArrows);
  EXPECT_EQ(b->scheme.ID, kSchemeNumpad);
  EXPECT_EQ(InvGetControls(1), kSchemeNumpad);
  ControlsItemSwapValue(*a, kSchemeArrows, 77);  // no such scheme: nothing moves
  EXPECT_EQ(b->scheme.ID, kSchemeNumpad);
}

TEST_F(GameMenuTest, TheCoopOfferJoinsASecondPlayerAndSlidesAway) {
  auto* button = W().Create<CoopButton>(0, 0);
  const double start = button->x;
  // Covers the button's wait and the start of its slide, so its position must already have
  // changed.
  Steps(40);
  EXPECT_LT(button->x, start) << "slides in after its wait";
  CoopButtonClicked(*button);
  EXPECT_EQ(G().playerCount, 2);
  EXPECT_NE(Chef(1), nullptr);
  EXPECT_FALSE(button->active);
  EXPECT_TRUE(button->hide);
  // Long enough for the button to slide out and remove itself.
  Steps(120);
  EXPECT_EQ(W().Count<CoopButton>(), 0);
  ShowCoopButton();
  EXPECT_EQ(W().Count<CoopButton>(), 0) << "the game makes no offer";
}

}  // namespace
