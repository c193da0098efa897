// The store leaderboard panel: ten rows a page opening on the player's page, W and S paging
// held inside the pages, the rows' text, the store stand-in's download with its checks, and the
// text trim.
#include "legacy/leaderboard.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "engine/io/files.h"
#include "frame/config.h"
#include "frame/release.h"
#include "frame/utils.h"
#include "legacy/steam.h"
#include "tests/ui/game_ui_fixture.h"

namespace {

class Leaderboard : public fdtest::GameUiTest {
 protected:
  void TearDown() override {
    // The tests' sinks write to a vector local to the test body, which no longer exists at this
    // point, so the sink goes before anything else can log.
    engine::SetLogSink(nullptr);
    SteamLeaderboardSet(Json{{"rows", Json::array()}});
    GameUiTest::TearDown();
  }
  // n rows, ranked 1..n; the one at `player` (from 0) is named like the player.
  static std::vector<Score> Rows(int n, int player = -1) {
    std::vector<Score> rows;
    for (int i = 0; i < n; ++i) {
      Score s;
      s.rank = i + 1;
      s.name = "row" + std::to_string(i);
      s.points = 1000 - i;
      // The default of -1 matches no index, so no row is the player's.
      s.isPlayer = i == player;
      rows.push_back(s);
    }
    return rows;
  }
  WidgetLeaderboard& Board(std::vector<Score> rows) {
    auto* b = W().Create<WidgetLeaderboard>(0, 0);
    LeaderSetScores(*b, std::move(rows));
    return *b;
  }
  // The ranks of the rows on the page (the panel's own list).
  static std::vector<int> Shown(const WidgetLeaderboard& b) {
    std::vector<int> out;
    for (const auto& r : b.items)
      if (const ScoreItem* row = r.Get()) out.push_back(row->rank);
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    // Both ends are included, and from above to gives an empty list.
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  int LiveRows() {
    int n = 0;
    // Rows on their way out are hidden but still in the world, so they are left out of the count.
    W().Each<ScoreItem>([&](ScoreItem& r) { n += r.hide ? 0 : 1; });
    return n;
  }
};

TEST_F(Leaderboard, OpensOnThePageThatHoldsThePlayer) {
  struct Case {
    int rows, player;
    int pageCount, page;
    std::vector<int> shown;
  };
  // Index 12 of 25 has rank 13, so page 2 opens with ranks 11 to 20, and index 24 opens the short
  // page of five. Ten rows still make one page, while the eleventh stands alone on a second. With
  // no rows there are 0 pages, yet page stays 1.
  const std::vector<Case> cases = {
      {25, 12, 3, 2, Range(11, 20)},
      {25, -1, 3, 1, Range(1, 10)},
      {25, 24, 3, 3, Range(21, 25)},
      {10, 9, 1, 1, Range(1, 10)},
      {11, 10, 2, 2, {11}},
      {0, -1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, player on " + std::to_string(c.player));
    // The board of the previous case goes first, otherwise its rows would be in the LiveRows
    // count.
    W().Each<WidgetLeaderboard>([&](WidgetLeaderboard& b) { W().Destroy(&b); });
    WidgetLeaderboard& b = Board(Rows(c.rows, c.player));
    EXPECT_EQ(b.pageCount, c.pageCount);
    EXPECT_EQ(b.page, c.page);
    EXPECT_EQ(Shown(b), c.shown);
    EXPECT_EQ(LiveRows(), static_cast<int>(c.shown.size()));
  }
}

TEST_F(Leaderboard, WAndSPageWithinThePages) {
  WidgetLeaderboard& b = Board(Rows(25, 12));
  // The board is looked up by its id after each key, so one that went away during the step fails
  // the assert and is not read through a stale reference.
  const engine::InstanceId id = b.Id();
  struct Step {
    SDL_Keycode key;
    int page;
    int first;  // rank of the first row shown
  };
  // The board opens on page 2. The second S and the last W press against the ends and must leave
  // the page as it is. The first rank shown is (page - 1) * 10 + 1, so page 3 starts at 21.
  for (const Step& s : {Step{SDLK_s, 3, 21}, Step{SDLK_s, 3, 21}, Step{SDLK_w, 2, 11},
                        Step{SDLK_w, 1, 1}, Step{SDLK_w, 1, 1}}) {
    SCOPED_TRACE(std::string(s.key == SDLK_s ? "S to " : "W to ") + std::to_string(s.page));
    Key(s.key);
    auto* board = dynamic_cast<WidgetLeaderboard*>(W().Find(id));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->page, s.page);
    ASSERT_FALSE(board->items.empty());
    EXPECT_EQ(board->items.front()->rank, s.first);
    EXPECT_EQ(LiveRows(), static_cast<int>(board->items.size())) << "one page of rows at a time";
  }
  // The rows sent away slide out to the left and are gone.
  Steps(120);
  int rows = 0;
  W().Each<ScoreItem>([&](ScoreItem&) { ++rows; });
  // Hidden rows are counted here as well, so 10 means that the rows of the earlier pages were
  // really destroyed.
  EXPECT_EQ(rows, 10);
}

TEST_F(Leaderboard, WithNoRowsTheKeysDoNothing) {
  WidgetLeaderboard& b = Board({});
  Key(SDLK_s);
  Key(SDLK_w);
  EXPECT_EQ(b.page, 1);
  EXPECT_EQ(b.pageCount, 0);
  EXPECT_EQ(LiveRows(), 0);
}

TEST_F(Leaderboard, RowsCutLongNamesNameTheNamelessAndKnowThePlayer) {
  // MakeScore compares each name with this one, so it must be set before the rows are made. The
  // match is exact: "pip" is not "Pip".
  C().steamName = "Pip";
  const Score nameless = MakeScore(1, "", 5);
  EXPECT_EQ(nameless.name, "???");
  EXPECT_FALSE(nameless.isPlayer);
  EXPECT_TRUE(MakeScore(2, "Pip", 4).isPlayer);
  EXPECT_FALSE(MakeScore(3, "pip", 4).isPlayer);
  WidgetLeaderboard& b =
      Board({MakeScore(1, "Abcdefghijklmnopqrstuvwxyz", 900), MakeScore(2, "Pip", 800.5)});
  ASSERT_EQ(b.items.size(), 2u);
  // The 26 letters are cut to 15. Whole points print without decimals, while 800.5 keeps its
  // fraction.
  EXPECT_EQ(b.items[0]->name, "Abcdefghijklmno");
  EXPECT_EQ(b.items[0]->Text(), "1. Abcdefghijklmno (900)");
  EXPECT_EQ(b.items[1]->Text(), "2. Pip (800.5)");
  EXPECT_TRUE(b.items[1]->isPlayer);
}

TEST_F(Leaderboard, TheRowsStayInsideTheViewAndUnderTheHud) {
  WidgetLeaderboard& b = Board(Rows(10));
  engine::gfx::ViewState& v = engine::gfx::View();
  // The view is shared with the rest of the program, so its height is kept here and put back at
  // the end.
  const double keep = v.guiH;
  // Ten rows at full size need 9 * 46 + 40 = 454 px. Below the first 100 px that ends at 554, so a
  // view of 540 forces the layout to shrink them.
  for (const double guiH : {720.0, 540.0, 1080.0}) {
    SCOPED_TRACE(guiH);
    v.guiH = guiH;
    b.OnEndStep();  // the layout of this view's height
    ASSERT_EQ(b.items.size(), 10u);
    double above = 0;
    for (const auto& r : b.items) {
      const double top = r->y - r->height / 2, bottom = r->y + r->height / 2;
      // Starting above at 0 makes 100 the limit for the first row. From then on the bottom of the
      // previous row is the stricter one, so no two rows overlap.
      EXPECT_GE(top, std::max(above, 100.0)) << "clear of the coin counter and the row above";
      EXPECT_LE(bottom, guiH);
      above = bottom;
    }
  }
  // On a view tall enough the rows keep their 40 px height and 46 px pitch.
  v.guiH = 720;
  b.OnEndStep();
  // A pitch of 46 with a height of 40 leaves a gap of 6 px between rows.
  EXPECT_DOUBLE_EQ(b.items[1]->y - b.items[0]->y, 46);
  EXPECT_DOUBLE_EQ(b.items[0]->height, 40);
  v.guiH = keep;
}

TEST_F(Leaderboard, TheStoreDownloadFillsTheRowsBestFirstOnTheDesktopStoreBuildOnly) {
  std::vector<std::string> logged;
  engine::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  const Json board = {{"player", "Pip"},
                      {"rows",
                       {{{"name", "Ann"}, {"points", 10}},
                        {{"name", "Pip"}, {"points", 30}},
                        {{"name", 7}, {"points", 99}},
                        {{"name", "Bo"}},
                        {{"name", "Cy"}, {"points", 30}}}}};
  // False means that something was dropped, not that the board was refused: the row with a number
  // for a name and the one without points go, and the other three stay.
  EXPECT_FALSE(SteamLeaderboardSet(board)) << "two rows are not rows";
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("left out") != std::string::npos; }),
            2);

  UseRelease(6);
  SteamLeaderboardDownload();
  // The board is already filled at this point, so the placeholder name and the empty list come
  // from the release alone.
  EXPECT_EQ(C().steamName, "N/A");
  EXPECT_TRUE(C().steamScores.empty());

  UseRelease(10);
  SteamLeaderboardDownload();
  EXPECT_EQ(C().steamName, "Pip");
  ASSERT_EQ(C().steamScores.size(), 3u);
  // Pip and Cy both have 30 points. They keep the order in which they were given and still get
  // separate ranks, 1 and 2.
  const std::vector<std::pair<std::string, int>> want = {{"Pip", 1}, {"Cy", 2}, {"Ann", 3}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(C().steamScores[i]["name"], want[i].first);
    EXPECT_EQ(C().steamScores[i]["rank"], want[i].second);
    EXPECT_EQ(C().steamScores[i]["isPlayer"], want[i].first == "Pip");
  }
  LeaderboardShow();
  const auto* shown = W().First<WidgetLeaderboard>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->scores.size(), 3u);
  EXPECT_TRUE(shown->items.front()->isPlayer);
}

TEST_F(Leaderboard, ABrokenBoardReadsAsEmptyAndIsSaid) {
  std::vector<std::string> logged;
  engine::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
  UseRelease(10);
  const std::string path = DataFile("board.json");
  // The first two are valid JSON of the wrong shape and the third does not parse. The empty text
  // stands for a missing file, which the loop deletes.
  for (const char* text : {"{\"rows\": 5}", "[1, 2]", "{not json", ""}) {
    SCOPED_TRACE(text);
    // A good row is put in first, so an empty list after the load proves that the failure cleared
    // the old board.
    SteamLeaderboardSet(Json{{"rows", {{{"name", "Old"}, {"points", 1}}}}});
    // Cleared after the seeding, so that the line checked for below can only come from the load.
    logged.clear();
    if (*text) engine::FileWriteText(path, text);
    else engine::FileDelete(path);
    EXPECT_FALSE(SteamLeaderboardLoad(path));
    EXPECT_FALSE(logged.empty());
    SteamLeaderboardDownload();
    EXPECT_TRUE(C().steamScores.empty()) << "the old rows are gone with the broken board";
  }
  // Corrupt rows in the configuration itself are left out of the panel, with a line.
  C().steamScores = Json::array({{{"rank", 1}, {"name", "Ann"}, {"points", 3}}, "junk"});
  logged.clear();
  LeaderboardShow();
  ASSERT_NE(W().First<WidgetLeaderboard>(), nullptr);
  EXPECT_EQ(W().First<WidgetLeaderboard>()->scores.size(), 1u);
  // One bad entry gives exactly one line, and the good row beside it is still shown.
  EXPECT_EQ(logged.size(), 1u);
}

// A skill card draws from its own copy of the record: a skill set anew (levelled up, unlocked)
// shows as such from the next frame, and an empty record leaves the card blank.
TEST_F(Leaderboard, ASkillCardDrawsTheSkillItWasLastGiven) {
  namespace gfx = engine::gfx;
  const gfx::ViewState& v = gfx::View();
  auto* card = W().Create<SkillItem>(v.viewX + v.viewW / 2, v.viewY + v.viewH / 2);
  card->scale = 1;
  struct Drawn {
    bool name = false, lock = false;
    std::string level;
  };
  // Runs one frame with an emptied trace and reads back what was drawn. The level is recognised by
  // its place, 50 px to the right of the card's centre, by any text other than the name.
  auto frame = [&] {
    gfx::TraceClear();
    Steps(1);
    Drawn d;
    for (const gfx::TraceEntry& e : gfx::Trace()) {
      // Zones of the room draw locks too: only the one on the card counts.
      if (e.kind == "sprite" && e.sprite == "sprite_lock" && std::abs(e.x - card->x) < 1 &&
          std::abs(e.y - card->y) < 1)
        d.lock = true;
      if (e.kind == "text" && e.text == "Dash") d.name = true;
      if (e.kind == "text" && e.text != "Dash" && std::abs(e.x - (card->x + 50)) < 1)
        d.level = e.text;
    }
    return d;
  };
  // The trace must be on before the first frame, or the checks would find nothing drawn.
  gfx::TraceEnable(true);
  SkillItemSet(*card, {{"name", "Dash"}, {"level", 0}, {"locked", true}});
  Drawn d = frame();
  EXPECT_TRUE(d.name);
  EXPECT_TRUE(d.lock);
  EXPECT_EQ(d.level, "") << "level 0 shows no level";

  // The whole record is replaced, so the lock from the first one must not linger into the next
  // frame.
  SkillItemSet(*card, {{"name", "Dash"}, {"level", 3}, {"locked", false}});
  d = frame();
  EXPECT_TRUE(d.name);
  EXPECT_FALSE(d.lock) << "unlocked at once";
  EXPECT_EQ(d.level, "3");

  // A null record is accepted and draws neither name nor lock.
  SkillItemSet(*card, nullptr);
  d = frame();
  EXPECT_FALSE(d.name);
  EXPECT_FALSE(d.lock);
  gfx::TraceEnable(false);
}

TEST(StringTrim, RemovesWhiteSpaceAtTheEndsOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Tabs, line ends, \v and \f count as white space, but the control character \x01 does not and
  // stays. Space inside the text is kept as it is, and a text of spaces alone becomes empty.
  for (const Case& c : {Case{"  a b  ", "a b"}, Case{"\t\n\v\f\rx\r\n", "x"}, Case{"   ", ""},
                        Case{"", ""}, Case{"a  b", "a  b"}, Case{" \x01 ", "\x01"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(string_trim(c.in), c.out);
  }
}

}  // namespace
