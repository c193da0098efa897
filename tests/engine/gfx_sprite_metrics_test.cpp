// Sprite metrics come from the manifest alone: no SDL, no renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"

namespace {

namespace gfx = engine::gfx;
// FD_SOURCE_DIR has to be a string literal, since it is joined to "/assets" at compile time. What
// is loaded from here outlives a single test, so tests that need the real sprites load them first.
const std::string kAssets = FD_SOURCE_DIR "/assets";

// Collects log lines for one test.
class LogCapture {
 public:
  // The sink holds this object's address, so the capture must stay where it was built while
  // installed.
  LogCapture() {
    engine::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Takes the sink away before lines is destroyed; otherwise the next log line would be written
  // into a dead object.
  ~LogCapture() { engine::SetLogSink(nullptr); }
  // Counts lines, not hits: a line that holds the text twice still adds one.
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// A file that cannot be opened reads as an empty string with no error; the caller then sees a JSON
// parse exception or a tag that is not found.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(GfxSpriteMetrics, ManifestGivesSizesOriginsFramesAndShapes) {
  ASSERT_TRUE(gfx::SpritesLoadManifest(kAssets));
  struct Case {
    const char* name;
    // The size of one frame, not of the sheet: sprite_test_box is 64 wide with 4 frames, so its
    // art is 256 wide.
    int w, h;
    double xo, yo;
    int frames;
    gfx::ShapeKind kind;
    double l, t, r, b;
  };
  // A sprite of kind None still reports edges, those of its whole frame.
  const Case cases[] = {
      {"sprite_rect_32", 32, 32, 0, 0, 1, gfx::ShapeKind::Box, 0, 0, 32, 32},
      {"sprite_button_circles", 64, 64, 32, 32, 1, gfx::ShapeKind::Ellipse, 0, 0, 64, 64},
      {"sprite_fg_test", 128, 128, 0, 0, 1, gfx::ShapeKind::None, 0, 0, 128, 128},
      {"sprite_bg_desert", 256, 256, 0, 0, 1, gfx::ShapeKind::None, 0, 0, 256, 256},
      {"sprite_test_box", 64, 64, 32, 32, 4, gfx::ShapeKind::Box, 8, 8, 56, 56},
      {"sprite_test_ball", 48, 48, 24, 24, 1, gfx::ShapeKind::Ellipse, 2, 2, 46, 46},
      {"sprite_test_pig", 96, 96, 48, 90, 2, gfx::ShapeKind::Box, 20, 30, 76, 92},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asked first because SpriteFind answers an unknown name with a placeholder instead of
    // failing, and the checks below would then report a row of wrong numbers.
    ASSERT_TRUE(gfx::SpriteExists(c.name));
    const gfx::SpriteInfo* s = gfx::SpriteGet(gfx::SpriteFind(c.name));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, c.name);
    EXPECT_EQ(s->width, c.w);
    EXPECT_EQ(s->height, c.h);
    EXPECT_EQ(s->xorigin, c.xo);
    EXPECT_EQ(s->yorigin, c.yo);
    EXPECT_EQ(s->frames, c.frames);
    EXPECT_EQ(s->shape.kind, c.kind);
    EXPECT_EQ(s->shape.left, c.l);
    EXPECT_EQ(s->shape.top, c.t);
    EXPECT_EQ(s->shape.right, c.r);
    EXPECT_EQ(s->shape.bottom, c.b);
    EXPECT_FALSE(s->placeholder);
  }
  // Floor tiles must be square: their width is the grid's tile size.
  for (const char* tile : {"sprite_bg_desert", "sprite_fg_test"}) {
    const gfx::SpriteInfo* s = gfx::SpriteGet(gfx::SpriteFind(tile));
    EXPECT_EQ(s->width, s->height) << tile;
  }
}

TEST(GfxSpriteMetrics, UnknownNameIsAPlaceholderLoggedOnce) {
  gfx::SpritesLoadManifest(kAssets);
  LogCapture log;
  const gfx::SpriteId a = gfx::SpriteFind("sprite_nobody_drew_this");
  const gfx::SpriteId b = gfx::SpriteFind("sprite_nobody_drew_this");
  EXPECT_EQ(a, b);
  ASSERT_NE(a, gfx::kNoSprite);
  const gfx::SpriteInfo* s = gfx::SpriteGet(a);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->placeholder);
  EXPECT_EQ(s->width, 64);
  EXPECT_EQ(s->height, 64);
  EXPECT_EQ(s->xorigin, 32);
  EXPECT_EQ(s->yorigin, 32);
  EXPECT_FALSE(gfx::SpriteExists("sprite_nobody_drew_this"));
  // The second find reuses the placeholder and SpriteExists logs nothing. The name belongs to this
  // test alone, as an earlier lookup elsewhere could have used up the one line.
  EXPECT_EQ(log.Count("sprite_nobody_drew_this"), 1);
  // Reading the manifest again keeps ids that callers hold.
  const gfx::SpriteId box = gfx::SpriteFind("sprite_test_box");
  gfx::SpritesLoadManifest(kAssets);
  EXPECT_EQ(gfx::SpriteFind("sprite_test_box"), box);
  // A placeholder keeps its id too, although no sheet has an entry for it.
  EXPECT_EQ(gfx::SpriteFind("sprite_nobody_drew_this"), a);

  EXPECT_EQ(gfx::SpriteFind(""), gfx::kNoSprite);
  EXPECT_EQ(gfx::SpriteGet(gfx::kNoSprite), nullptr);
  EXPECT_EQ(gfx::SpriteGet(1 << 30), nullptr);
}

// A handle named at run time reads as the sprite its name finds, from a buffer that may be gone;
// an empty handle names nothing and a reloaded sheet is read anew.
TEST(GfxSpriteMetrics, HandlesNamedAtRunTimeFindWhatTheNameFinds) {
  ASSERT_TRUE(gfx::SpritesLoadManifest(kAssets));
  struct Case {
    const char* what;
    std::string name;
  };
  // The first name has 15 characters and the second 27, so with libstdc++ one sits inside the
  // string object and the other on the heap.
  const Case cases[] = {
      {"a short name", "sprite_test_box"},
      {"past the short-string buffer", "sprite_station_table_larger"},
      {"unknown", "sprite_nobody_named_this_one"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    std::string scratch = c.name;
    const gfx::SpriteHandle h = gfx::SpriteHandle::Named(scratch);
    // Forty characters outgrow the longest name's 27, so the old buffer is given up, not just
    // overwritten.
    scratch.assign(40, 'x');  // the caller's text changes; the handle keeps its own
    // For the unknown name both sides are the same placeholder id; for the empty one both are
    // kNoSprite.
    EXPECT_EQ(h.Get(), gfx::SpriteFind(c.name)) << c.what;
    EXPECT_EQ(gfx::SpriteHandle::Named(c.name).Name(), h.Name()) << c.what << ": kept once";
    EXPECT_EQ(h.Empty(), c.name.empty()) << c.what;
    gfx::SpritesLoadManifest(kAssets);
    EXPECT_EQ(h.Get(), gfx::SpriteFind(c.name)) << c.what << " after a reload";
  }
  const gfx::SpriteHandle none;
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.Get(), gfx::kNoSprite);
}

TEST(GfxSpriteMetrics, EveryEntryHasArtOfTheManifestSize) {
  auto doc = nlohmann::ordered_json::parse(ReadAll(kAssets + "/sprites.json"));
  ASSERT_TRUE(doc.is_object());
  ASSERT_FALSE(doc.empty());
  if (std::filesystem::is_directory(kAssets + "/sprites.d")) {
    for (const auto& de : std::filesystem::directory_iterator(kAssets + "/sprites.d")) {
      if (de.path().extension() != ".json") continue;
      const auto part = nlohmann::ordered_json::parse(ReadAll(de.path().string()));
      ASSERT_TRUE(part.is_object()) << de.path();
      // An entry here replaces the main sheet's entry of the same name, so only the replacement's
      // art is measured.
      for (const auto& [name, e] : part.items()) doc[name] = e;
    }
  }
  // The opening tag is cut out first so that widths and heights of shapes inside the drawing are
  // not taken for the sheet's.
  const std::regex svgTag(R"(<svg\b[^>]*>)");
  // Only a bare number in double quotes matches: art that says "64px" fails the test.
  const std::regex widthAttr(R"re(\bwidth\s*=\s*"([0-9.]+)")re");
  const std::regex heightAttr(R"re(\bheight\s*=\s*"([0-9.]+)")re");
  for (const auto& [name, e] : doc.items()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(e.contains("art"));
    const std::string path = kAssets + "/" + e["art"].get<std::string>();
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    const std::string text = ReadAll(path);
    std::smatch tag, w, h;
    ASSERT_TRUE(std::regex_search(text, tag, svgTag));
    // The matches w and h keep iterators into this string, so it needs a name and must outlive
    // them.
    const std::string open = tag.str();
    ASSERT_TRUE(std::regex_search(open, w, widthAttr));
    ASSERT_TRUE(std::regex_search(open, h, heightAttr));
    const int frames = e.value("frames", 1);
    // Frames lie side by side: 4 frames of 64 need art 256 wide, while the height is that of one
    // frame.
    EXPECT_EQ(std::stod(w[1].str()), frames * e["width"].get<double>());
    EXPECT_EQ(std::stod(h[1].str()), e["height"].get<double>());
    if (e.contains("bbox")) {
      const auto& bb = e["bbox"];
      ASSERT_EQ(bb.size(), 4u);
      // The loader swaps an inverted box for the whole frame, so a mixed-up pair in a real sheet
      // is caught here.
      EXPECT_LT(bb[0].get<double>(), bb[2].get<double>());
      EXPECT_LT(bb[1].get<double>(), bb[3].get<double>());
    }
  }
}

// Gives each test a temporary folder to use as its assets folder, so broken sheets can be loaded
// without touching the real ones.
class GfxBadManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("fd_gfx_manifest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    // The loaded sprites are shared by the whole process; without this, later tests would start
    // from the broken sheet.
    gfx::SpritesLoadManifest(kAssets);
  }
  // The temporary stream closes at the end of the statement, so the text is on file before the
  // loader reads it. Each call replaces the previous text.
  void Write(const std::string& text) { std::ofstream(dir_ / "sprites.json") << text; }
  std::filesystem::path dir_;
};

TEST_F(GfxBadManifest, UnreadableOrCorruptFileFailsWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(gfx::SpritesLoadManifest((dir_ / "missing").string()));
  Write("{ \"sprite_x\": { \"width\": ");
  EXPECT_FALSE(gfx::SpritesLoadManifest(dir_.string()));
  // Well-formed JSON this time, but a list where the loader needs an object.
  Write("[1, 2, 3]");
  EXPECT_FALSE(gfx::SpritesLoadManifest(dir_.string()));
  EXPECT_GE(log.Count("sprites"), 3);
}

TEST_F(GfxBadManifest, BadFieldsGetSafeDefaults) {
  Write(R"({
    "sprite_bad_fields": {"width": "wide", "height": -3, "frames": 0, "shape": "star",
                          "bbox": [1, 2], "art": 7},
    "sprite_not_object": 12,
    "sprite_inverted_bbox": {"width": 10, "height": 10, "bbox": [9, 9, 1, 1]}
  })");
  LogCapture log;
  // Bad entries are mended or dropped one by one and do not fail the load.
  EXPECT_TRUE(gfx::SpritesLoadManifest(dir_.string()));
  const gfx::SpriteInfo* s = gfx::SpriteGet(gfx::SpriteFind("sprite_bad_fields"));
  ASSERT_NE(s, nullptr);
  // The default size of 64 by 64 is also a placeholder's, so this flag is what shows the entry
  // itself was read.
  EXPECT_FALSE(s->placeholder);
  EXPECT_EQ(s->width, 64);
  EXPECT_EQ(s->height, 64);
  EXPECT_EQ(s->frames, 1);
  EXPECT_EQ(s->shape.kind, gfx::ShapeKind::Box);
  EXPECT_EQ(s->shape.right, 64);
  EXPECT_FALSE(gfx::SpriteExists("sprite_not_object"));
  const gfx::SpriteInfo* inv = gfx::SpriteGet(gfx::SpriteFind("sprite_inverted_bbox"));
  EXPECT_EQ(inv->shape.left, 0);
  // Left 9 lies beyond right 1, so the box gives way to the whole frame, 0 to 10.
  EXPECT_EQ(inv->shape.right, 10);
  EXPECT_GE(log.Count("sprite_bad_fields"), 4);
  EXPECT_EQ(log.Count("sprite_not_object"), 1);
}

TEST_F(GfxBadManifest, SheetsInSpritesDAddToTheMainOneInNameOrder) {
  Write(R"({"sprite_main": {"width": 10, "height": 10}, "sprite_both": {"width": 1, "height": 1}})");
  std::filesystem::create_directories(dir_ / "sprites.d");
  // Written before a.json on purpose: the 30 here must win over a.json's 20 and the main sheet's 1
  // by name order, not by order of creation.
  std::ofstream(dir_ / "sprites.d" / "b.json") << R"({"sprite_both": {"width": 30, "height": 30}})";
  std::ofstream(dir_ / "sprites.d" / "a.json") << R"({"sprite_both": {"width": 20, "height": 20},
                                                     "sprite_part": {"width": 5, "height": 6}})";
  // A broken extra sheet costs one log line and is skipped; a broken main sheet fails the load.
  std::ofstream(dir_ / "sprites.d" / "c.json") << "[broken";
  std::ofstream(dir_ / "sprites.d" / "notes.txt") << "not a sheet";
  LogCapture log;
  EXPECT_TRUE(gfx::SpritesLoadManifest(dir_.string()));
  EXPECT_TRUE(gfx::SpriteExists("sprite_main"));
  EXPECT_EQ(gfx::SpriteGet(gfx::SpriteFind("sprite_part"))->height, 6);
  EXPECT_EQ(gfx::SpriteGet(gfx::SpriteFind("sprite_both"))->width, 30);
  EXPECT_EQ(log.Count("c.json"), 1);
}

}  // namespace

#include <SDL.h>
#include <SDL_image.h>

namespace {

TEST(GfxSpriteMetrics, ASpriteFromAPlayersImageFileIsMeasuredAndCentred) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fd_sprite_file";
  std::filesystem::create_directories(dir);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 24, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(IMG_SavePNG(s, (dir / "part.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  const gfx::SpriteId id = gfx::SpriteAddFromFile("test_player_part", (dir / "part.png").string());
  ASSERT_NE(id, gfx::kNoSprite);
  const gfx::SpriteInfo* info = gfx::SpriteGet(id);
  EXPECT_EQ(info->width, 40);
  EXPECT_EQ(info->height, 24);
  // The origin is the middle of the image: 40 / 2 and 24 / 2.
  EXPECT_DOUBLE_EQ(info->xorigin, 20);
  EXPECT_DOUBLE_EQ(info->yorigin, 12);
  EXPECT_TRUE(gfx::SpriteExists("test_player_part"));
  EXPECT_EQ(gfx::SpriteArtFile(id), std::filesystem::absolute(dir / "part.png").string());
  // The name ends in .png but the content is text, so the content decides, and the failed add must
  // leave no sprite behind.
  std::ofstream(dir / "not.png") << "text";
  EXPECT_EQ(gfx::SpriteAddFromFile("test_not_an_image", (dir / "not.png").string()), gfx::kNoSprite);
  EXPECT_FALSE(gfx::SpriteExists("test_not_an_image"));
  std::filesystem::remove_all(dir);
}

}  // namespace
