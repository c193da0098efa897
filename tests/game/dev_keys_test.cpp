// Developer and secret keys: each acts only when the game runs with --dev.
#include "game/dev_keys.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "progress/level_control.h"
#include "customers/minion.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "kitchen/item.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"
#include "tests/frame/game_fixture.h"
#include "ui/screens/settings_menu.h"

namespace {

class DevKeysTest : public fdtest::GameTest {
 protected:
  void TearDown() override {
    engine::Options().dev = false;
    GameTest::TearDown();
  }
  // Boots into a running forest game.
  void Play(bool dev) {
    engine::Options().dev = dev;
    Boot(3);
    for (int i = 0; i < 400 && !(GetGame() && GetGame()->mapId == "forest" && W().First<Player>());
         ++i)
      Steps(1);
    ASSERT_NE(W().First<Player>(), nullptr);
  }
  // Down for one frame, up the next, each frame starting afresh as the main loop does.
  void Press(std::vector<SDL_Keycode> keys) {
    engine::input::BeginFrame();
    for (SDL_Keycode k : keys) engine::input::InjectKey(k, true);
    Steps(1);
    engine::input::BeginFrame();
    for (SDL_Keycode k : keys) engine::input::InjectKey(k, false);
    Steps(1);
    engine::input::BeginFrame();
  }
  template <typename T>
  int Count(const std::function<bool(T&)>& pick = nullptr) {
    int n = 0;
    W().Each<T>([&](T& t) { n += !pick || pick(t) ? 1 : 0; });
    return n;
  }
};

TEST_F(DevKeysTest, KeysActOnlyWithTheDeveloperSwitch) {
  struct Case {
    bool dev;
    std::vector<SDL_Keycode> keys;
    double coins;
  };
  const Case cases[] = {
      {false, {SDLK_i}, 0},
      {true, {SDLK_i}, 100},
      {true, {SDLK_LCTRL, SDLK_i}, 200},  // both sets add 100
      {false, {SDLK_LCTRL, SDLK_i}, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Play(c.dev);
    const double before = StatRun("coins");
    Press(c.keys);
    EXPECT_EQ(StatRun("coins") - before, c.coins) << c.dev << " " << c.keys.size();
  }
}

// The desktop store release keeps them too, behind the same switch.
TEST_F(DevKeysTest, TheDesktopStoreReleaseHasThemWithTheSwitchAndOnlyThen) {
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev);
    TearDown();
    SetUp();
    ReleaseChoose(kReleaseDesktopStore);
    Play(dev);
    ASSERT_EQ(C().release, kReleaseDesktopStore);
    const double before = StatRun("coins");
    Press({SDLK_i});
    Press({SDLK_LCTRL, SDLK_i});
    EXPECT_EQ(StatRun("coins") - before, dev ? 300 : 0);
    Press({SDLK_q});
    EXPECT_EQ(GetGame()->mapId, dev ? "side" : "forest");
  }
}

TEST_F(DevKeysTest, BuyingEveryZoneLeavesOnlyInputAndUpgradeZones) {
  Play(true);
  const int stationsBefore = Count<Station>();
  Press({SDLK_LCTRL, SDLK_u});
  Steps(40);  // the bought plates spin away
  EXPECT_EQ(Count<Zone>([](Zone& z) {
              const int t = ZoneType(z);
              return t == 3 || t == 4;
            }),
            0);
  EXPECT_GT(Count<Station>(), stationsBefore + 15);
  EXPECT_EQ(Count<Minion>(), 4);  // one per hiring zone
}

TEST_F(DevKeysTest, QSwitchesTheMapAndF1HiresABaker) {
  Play(true);
  Press({SDLK_q});
  EXPECT_EQ(GetGame()->mapId, "side");
  Press({SDLK_F1});
  EXPECT_EQ(Count<Minion>([](Minion& m) { return m.ID == "bread"; }), 1);
  Press({SDLK_q});
  EXPECT_EQ(GetGame()->mapId, "forest");
}

// A worker hired with F1-F3 fetches its dish from the stack of the station that cooks it, as a
// bought worker fetches its crop (a cooked dish is only on the stack: the output counts none).
TEST_F(DevKeysTest, WorkersHiredByTheFunctionKeysFetchTheirDishFromTheStack) {
  Play(true);
  Press({SDLK_LCTRL, SDLK_u});
  Steps(40);
  struct Case {
    SDL_Keycode key;
    const char* dish;
    const char* cook;
  };
  for (const Case& c : {Case{SDLK_F1, "bread", "breadOven"}, Case{SDLK_F2, "applePie", "pieOven"},
                        Case{SDLK_F3, "shrooms", "firePan"}}) {
    SCOPED_TRACE(c.dish);
    Station* cook = StationFindById(c.cook);
    ASSERT_NE(cook, nullptr);
    ASSERT_FALSE(cook->outputs.empty());
    ASSERT_TRUE(SpawnOutputToStack(cook->outputs.front(), cook->outputs.front().stack));
    Press({c.key});
    Minion* worker = nullptr;
    W().Each<Minion>([&](Minion& m) {
      if (m.ID == c.dish) worker = &m;
    });
    ASSERT_NE(worker, nullptr);
    bool carried = false;
    for (int i = 0; i < 2000 && !carried; ++i) {
      Steps(1);
      for (const BagItem& b : worker->bag.items) carried = carried || b.ID == c.dish;
    }
    EXPECT_TRUE(carried);
  }
}

TEST_F(DevKeysTest, AGiftAtAPointerFarOffTheWindowLandsInsideTheView) {
  Play(true);
  auto gifts = [this] { return Count<Item>([](Item& i) { return i.ID == "gift"; }); };
  // Far off the window, not a number, and far the other way.
  const double where[][2] = {{1e10, 1e10}, {NAN, 5}, {-1e300, 40}};
  int expected = 0;
  for (const auto& p : where) {
    engine::input::BeginFrame();
    engine::input::InjectMouseButton(1, true, p[0], p[1]);
    Steps(1);
    ++expected;
    ASSERT_EQ(gifts(), expected);
    // Where it was dropped, against the view of that frame (the camera may drift a little).
    const engine::gfx::ViewState& v = engine::gfx::View();
    const Item* last = nullptr;
    W().Each<Item>([&](Item& i) {
      if (i.ID == "gift") last = &i;
    });
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(std::isfinite(last->basex) && std::isfinite(last->basey));
    EXPECT_GE(last->basex, v.viewX - 100);
    EXPECT_LE(last->basex, v.viewX + v.viewW + 100);
    EXPECT_GE(last->basey, v.viewY - 100);
    EXPECT_LE(last->basey, v.viewY + v.viewH + 100);
    engine::input::BeginFrame();
    engine::input::InjectMouseButton(1, false, p[0], p[1]);
    Steps(1);
  }
}

}  // namespace

namespace {

TEST_F(DevKeysTest, EndTakesEveryChefDownAndPageUpOpensTheSettingsPanel) {
  Play(true);
  Press({SDLK_PAGEUP});
  EXPECT_EQ(Count<MenuSettings>(), 1);
  EXPECT_TRUE(MenuSettingsAreVisible());
  Press({SDLK_END});
  EXPECT_EQ(Count<Player>([](Player& p) { return !p.dead; }), 0);
  ASSERT_NE(GetLevelControl(), nullptr);
  EXPECT_GT(GetLevelControl()->endGameIn, 0) << "the level ends the game";
}

}  // namespace
