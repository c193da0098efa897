// The main-menu room through the real game: what it shows on the phone and desktop store
// builds, Start's first press into the restaurant with its save kept and the level select of
// the later presses, the dailies under the --dev keys and their wait across launches, the
// window settings across a restart, and the settings panel opened and closed in the
// restaurant, which builds no main menu there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenarios/runner_fixture.h"

namespace {

namespace fs = std::filesystem;
using Dump = nlohmann::ordered_json;

class MainMenuScenario : public fdtest::HeadlessRunner {
 protected:
  // One run with a script (may be empty) and a dump at its end, in the data folder `data`.
  Dump Play(const std::string& args, int frames, const std::string& script,
            const std::string& data, const std::string& name) {
    std::ofstream(dir_ / (name + ".txt")) << "# " << name << "\n" << script;
    const int rc = Run("--headless " + args + " --frames " + std::to_string(frames) +
                           " --input " + P((name + ".txt").c_str()) + " --dump-state " +
                           P((name + ".json").c_str()),
                       data);
    EXPECT_EQ(rc, 0) << err_;
    log_ = err_;
    return fdtest::ReadDump(dir_ / (name + ".json"));
  }
  static const Dump* ById(const Dump& dump, const std::string& kind, const std::string& id) {
    for (const auto& rec : dump["instances"])
      if (rec["kind"] == kind && rec.value("ID", "") == id) return &rec;
    return nullptr;
  }
  static std::vector<std::string> RowIds(const Dump& dump) {
    const Dump* row = ById(dump, "Menu", "menuMain");
    std::vector<std::string> ids;
    if (row)
      for (const auto& id : (*row)["items"]) ids.push_back(id);
    return ids;
  }
  static int CountKind(const Dump& dump, const std::string& kind) {
    return static_cast<int>(fdtest::FindAll(dump, kind).size());
  }
  static double Coins(const Dump& dump) {
    const Dump* g = fdtest::FindInstance(dump, "Game");
    return g ? (*g)["coins"].get<double>() : -1;
  }
  // A restaurant save in `data` whose current map holds 777 coins.
  void SeedSave(const std::string& data) {
    Play("--release 6", 200, fdtest::KeyLine(20, "Right"), data, "seed");
    const fs::path save = dir_ / data / "fennodrip-save1.json";
    ASSERT_TRUE(fs::exists(save));
    Dump s = Dump::parse(fdtest::ReadAll(save));
    s["maps"][s["mapId"].get<std::string>()]["coins"] = 777;
    std::ofstream(save) << s.dump();
  }
  std::string log_;
};

TEST_F(MainMenuScenario, TheRoomShowsItsMenuOnEachRelease) {
  struct Case {
    int release;
    std::vector<std::string> row;
    bool keys;  // the row takes the focus by keys and pad
  };
  const Case cases[] = {
      {6, {"btnCallback", "btnItemSelectMenu", "btnAchievements"}, false},
      {10, {"btnCallback", "btnItemSelectMenu", "outfitWorkshop", "steamShop"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release);
    const std::string rel = "--release " + std::to_string(c.release) + " --room RoomMain";
    // Appended, not added: GCC 12 at -O2 misreads `"r" + string` as an overlapping copy.
    const std::string tag = fdtest::FrameFile("r", c.release, "");
    const Dump dump = Play(rel, 150, "", tag, "menu");
    EXPECT_EQ(dump["room"], "RoomMain");
    EXPECT_EQ(RowIds(dump), c.row);
    for (const char* id : {"btnSettings", "btnSound", "btnMusic"})
      EXPECT_NE(fdtest::FindButton(dump, id), nullptr) << id;
    const Dump* start = fdtest::FindButton(dump, "btnCallback", "Start Game");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["focused"], true);
    const Dump* outfits = fdtest::FindButton(dump, "btnItemSelectMenu", "Outfits");
    ASSERT_NE(outfits, nullptr);
    const Dump* bar = fdtest::FindInstance(dump, "WidgetXpBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ((*bar)["title"], "XP LEVEL 0");
    const Dump* stats = ById(dump, "MenuStats", "MAIN_STATS");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ((*stats)["title"], "Statistics");
    std::vector<std::string> labels;
    for (const auto& r : (*stats)["rows"]) labels.push_back(r["label"]);
    EXPECT_EQ(labels, (std::vector<std::string>{"TIME PLAYED", "ENEMIES DEFEATED", "DAMAGE DEALT",
                                                "COINS COLLECTED"}));
    // The chef stands at the marker, which the camera frames.
    const Dump* marker = fdtest::FindInstance(dump, "MainScreenUI");
    const Dump* chef = fdtest::FindInstance(dump, "PlayerFighter");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(chef, nullptr);
    EXPECT_EQ((*chef)["basex"], (*marker)["x"]);
    EXPECT_EQ((*chef)["basey"], (*marker)["y"]);
    EXPECT_EQ((*fdtest::FindInstance(dump, "Camera"))["track"], (*marker)["id"]);
    EXPECT_EQ(log_.find("Button ID is missing"), std::string::npos);

    // Right moves the focus along the row where keys drive the menu; the phone's taps do not
    // move it.
    const Dump moved = Play(rel, 150, fdtest::KeyLine(100, "Right"), tag, "right");
    const Dump* out = fdtest::FindButton(moved, "btnItemSelectMenu");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ((*out)["focused"], c.keys);
    // And the pad's d-pad the same way.
    const Dump padMoved = Play(rel, 150,
                               "5 pad 0 connect\n100 pad 0 button dpright down\n"
                               "102 pad 0 button dpright up\n",
                               tag, "pad");
    const Dump* padOut = fdtest::FindButton(padMoved, "btnItemSelectMenu");
    ASSERT_NE(padOut, nullptr);
    EXPECT_EQ((*padOut)["focused"], c.keys);
  }
}

// A save holding coins: Start's first press opens the restaurant with it; the later presses open
// the level select, whose exit comes back and whose cards open the restaurant with it too.
TEST_F(MainMenuScenario, StartKeepsTheSaveAndLaterOpensTheLevelSelect) {
  SeedSave("d");
  ASSERT_FALSE(HasFailure());
  fs::copy(dir_ / "d", dir_ / "ctrl");
  const double saved = Coins(Play("--release 6", 240, "", "ctrl", "ctrl"));
  ASSERT_GT(saved, 0);
  const std::string rel = "--release 6 --room RoomMain";

  const Dump probe = Play(rel, 100, "", "probe", "probe");
  const Dump* start = fdtest::FindButton(probe, "btnCallback");
  ASSERT_NE(start, nullptr);
  const std::string at = fdtest::WindowPoint(probe, *start);

  const Dump first = Play(rel, 340, fdtest::ClickLine(100, at), "d", "first");
  EXPECT_EQ(first["room"], "RoomGame");
  EXPECT_EQ(Coins(first), saved) << "the restaurant came back from its save";
  EXPECT_NE(log_.find("JsonLoad(): fennodrip-save1.json"), std::string::npos);
  EXPECT_EQ(log_.find("game save deleted"), std::string::npos);

  const Dump levels = Play(rel, 200, fdtest::ClickLine(100, at), "d", "levels");
  EXPECT_EQ(levels["room"], "RoomMain");
  std::vector<std::string> biomes;
  std::vector<int> startLevels;
  const Dump* exit = nullptr;
  const Dump* dungeon = nullptr;
  for (const auto& rec : levels["instances"]) {
    if (rec["kind"] == "LevelSelectItem") {
      biomes.push_back(rec["value"]);
      startLevels.push_back(rec["level"]);
      if (rec["value"] == "dungeon") dungeon = &rec;
    }
    if (rec["kind"] == "MenuItem" && rec["ID"] == "btnCallback") exit = &rec;
  }
  EXPECT_EQ(biomes, (std::vector<std::string>{"forest", "dungeon", "snow"}));
  EXPECT_EQ(startLevels, (std::vector<int>{0, 0, 10}));
  EXPECT_EQ(fdtest::FindButton(levels, "btnSettings"), nullptr) << "the settings buttons went";
  ASSERT_NE(exit, nullptr);
  ASSERT_NE(dungeon, nullptr);

  const std::string toExit = fdtest::ClickLine(100, at) + fdtest::ClickLine(200, fdtest::WindowPoint(levels, *exit));
  const Dump back = Play(rel, 300, toExit, "d", "back");
  EXPECT_EQ(back["room"], "RoomMain");
  EXPECT_EQ(CountKind(back, "MenuLevels"), 0);
  EXPECT_EQ(RowIds(back).size(), 3u) << "the main menu came back";

  const Dump escaped =
      Play(rel, 300, fdtest::ClickLine(100, at) + fdtest::KeyLine(200, "Escape"), "d", "escaped");
  EXPECT_EQ(CountKind(escaped, "MenuLevels"), 0);
  EXPECT_EQ(RowIds(escaped).size(), 3u) << "Escape leaves it as the exit does";

  const std::string toCard =
      fdtest::ClickLine(100, at) + fdtest::ClickLine(200, fdtest::WindowPoint(levels, *dungeon));
  const Dump card = Play(rel, 440, toCard, "d", "card");
  EXPECT_EQ(card["room"], "RoomGame");
  EXPECT_EQ(Coins(card), saved);
}

// A --dev day 1, its card toggling the pop-up, the day completed, and the next day's wait seen
// by later launches: a countdown three hours on, the open day 23 and a half hours on.
TEST_F(MainMenuScenario, TheDailiesCardOpensThePopupAndTheWaitOutlivesTheProgram) {
  const std::string rel = "--dev --release 6 --room RoomMain";
  const std::string day1 = fdtest::KeyLine(30, "F5");
  const Dump probe = Play(rel, 100, day1, "d", "probe");
  const Dump* card = ById(probe, "DailyItem", "btnCurrentDaily");
  ASSERT_NE(card, nullptr) << log_;
  EXPECT_EQ((*card)["day"], 1);
  EXPECT_EQ((*card)["isWaiting"], false);
  const std::string at = fdtest::WindowPoint(probe, *card);

  const Dump open = Play(rel, 200, day1 + fdtest::ClickLine(100, at), "d", "open");
  int cards = 0;
  for (const auto& rec : open["instances"])
    if (rec["kind"] == "DailyItem" && rec["popup"] == true) {
      ++cards;
      EXPECT_EQ(rec["isCurrent"], rec["day"] == 1);
    }
  EXPECT_EQ(cards, 5);
  const Dump* popup = ById(open, "MenuPopup", "popupDailes");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ((*popup)["title"], "Daily Missions");

  const Dump closed =
      Play(rel, 360, day1 + fdtest::ClickLine(100, at) + fdtest::ClickLine(200, at), "d", "closed");
  EXPECT_EQ(ById(closed, "MenuPopup", "popupDailes"), nullptr);
  EXPECT_EQ(RowIds(closed).size(), 3u) << "the main menu is back";

  // Escape closes it too, and the main menu comes back.
  const Dump escaped =
      Play(rel, 360, day1 + fdtest::ClickLine(100, at) + fdtest::KeyLine(200, "Escape"), "d", "esc");
  EXPECT_EQ(ById(escaped, "MenuPopup", "popupDailes"), nullptr);
  EXPECT_EQ(RowIds(escaped).size(), 3u);
  EXPECT_NE(ById(escaped, "MenuStats", "MAIN_STATS"), nullptr);

  const Dump done = Play(rel, 100, fdtest::KeyLine(30, "F6"), "d", "done");
  const Dump* next = ById(done, "DailyItem", "btnCurrentDaily");
  ASSERT_NE(next, nullptr) << log_;
  EXPECT_EQ((*next)["day"], 2);
  EXPECT_EQ((*next)["isWaiting"], true);
  EXPECT_NEAR((*next)["secondSpan"].get<double>(), 82800, 5);

  const Dump later = Play("--release 6 --room RoomMain --date 2026-01-01T15:00", 60, "", "d", "later");
  const Dump* waiting = ById(later, "DailyItem", "btnCurrentDaily");
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ((*waiting)["isWaiting"], true);
  EXPECT_NEAR((*waiting)["secondSpan"].get<double>(), 82800 - 3 * 3600, 5);

  const Dump nextDay =
      Play("--release 6 --room RoomMain --date 2026-01-02T11:30", 60, "", "d", "nextday");
  const Dump* open2 = ById(nextDay, "DailyItem", "btnCurrentDaily");
  ASSERT_NE(open2, nullptr);
  EXPECT_EQ((*open2)["day"], 2);
  EXPECT_EQ((*open2)["isWaiting"], false);
}

// On the desktop store build the pop-up's full-screen and vsync boxes take effect and are read
// back at the next start.
TEST_F(MainMenuScenario, FullScreenAndVsyncSurviveARestart) {
  const std::string rel = "--release 10 --room RoomMain";
  const Dump probe = Play(rel, 100, "", "d", "probe");
  const Dump* settings = fdtest::FindButton(probe, "btnSettings");
  ASSERT_NE(settings, nullptr);
  const std::string at = fdtest::WindowPoint(probe, *settings);
  const Dump shown = Play(rel, 200, fdtest::ClickLine(100, at), "d", "shown");
  const Dump* popup = fdtest::FindInstance(shown, "MenuPopupSettings");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ((*popup)["gui"], true) << "on the GUI layer";
  // GUI points to window pixels: the pop-up stands in the GUI layer's middle.
  const double scale = 1280 / (2 * (*popup)["x"].get<double>());
  auto boxAt = [&](const std::string& id) {
    const Dump* box = ById(shown, "WidgetCheckbox", id);
    EXPECT_NE(box, nullptr) << id;
    if (!box) return std::string("0 0");
    const auto& r = (*box)["rect"];
    const double x = r[0].get<double>() + 20, y = (r[1].get<double>() + r[3].get<double>()) / 2;
    return std::to_string(std::lround(x * scale)) + " " + std::to_string(std::lround(y * scale));
  };
  const std::string script = fdtest::ClickLine(100, at) + fdtest::ClickLine(200, boxAt("16")) +
                             fdtest::ClickLine(230, boxAt("15"));
  Play(rel, 300, script, "d", "set");
  const Dump data = Dump::parse(fdtest::ReadAll(dir_ / "d" / "fennodrip.json"));
  EXPECT_EQ(data["cfg"]["cfgFullscreen"], true);
  EXPECT_EQ(data["cfg"]["cfgVsync"], true);

  const Dump again = Play(rel, 200, fdtest::ClickLine(100, at), "d", "again");
  for (const char* id : {"16", "15"}) {
    const Dump* box = ById(again, "WidgetCheckbox", id);
    ASSERT_NE(box, nullptr) << id;
    EXPECT_EQ((*box)["checked"], true) << id << " read back at the start";
  }
}

// The developer's settings panel in the restaurant, closed with Escape: play goes on, with no
// main menu laid over it and no stand-in of the main menu's screens reached.
TEST_F(MainMenuScenario, TheSettingsPanelClosedInTheRestaurantBuildsNoMainMenu) {
  const std::string script = fdtest::KeyLine(30, "PageUp") + fdtest::KeyLine(100, "Escape");
  const Dump dump = Play("--dev --release 6", 200, script, "d", "panel");
  EXPECT_EQ(dump["room"], "RoomGame");
  EXPECT_EQ(fdtest::FindInstance(dump, "MainScreenUI"), nullptr);
  EXPECT_EQ(ById(dump, "Menu", "menuMain"), nullptr);
  EXPECT_EQ(fdtest::FindButton(dump, "btnCallback"), nullptr);
  EXPECT_EQ(fdtest::FindButton(dump, "btnSettings"), nullptr) << "its buttons left with it";
  EXPECT_EQ(log_.find("stand-in: "), std::string::npos) << "no stand-in was reached";
  const Dump* game = fdtest::FindInstance(dump, "Game");
  ASSERT_NE(game, nullptr);
  EXPECT_NE((*game)["state"], "gamePaused");
}

// Outfits by keys on the desktop store build: the wardrobe sheet opens on the chef, its count
// bubble stays hidden, and Escape brings the main menu back.
TEST_F(MainMenuScenario, OutfitsOpensTheWardrobeSheetAndClosingReturnsToTheMenu) {
  const std::string rel = "--release 10 --room RoomMain";
  const std::string open = fdtest::KeyLine(100, "Right") + fdtest::KeyLine(130, "Return");
  const Dump sheet = Play(rel, 220, open, "o", "open");
  EXPECT_EQ(sheet["room"], "RoomMain");
  EXPECT_NE(fdtest::FindInstance(sheet, "WidgetItems"), nullptr) << "the wardrobe sheet is open";
  EXPECT_EQ(ById(sheet, "Menu", "menuMain"), nullptr) << "the main menu made way for it";
  for (const auto& rec : sheet["instances"])
    if (rec["kind"] == "CountBubble") {
      EXPECT_EQ(rec["visible"], false);
    }

  const Dump back = Play(rel, 320, open + fdtest::KeyLine(220, "Escape"), "o", "back");
  EXPECT_EQ(back["room"], "RoomMain");
  EXPECT_EQ(fdtest::FindInstance(back, "WidgetItems"), nullptr);
  EXPECT_EQ(RowIds(back),
            (std::vector<std::string>{"btnCallback", "btnItemSelectMenu", "outfitWorkshop",
                                      "steamShop"}));
  EXPECT_EQ(log_.find("stand-in: "), std::string::npos);
}

}  // namespace
