// The read-only files read at start (string table, sprite manifest and sheets, sound bank) go
// through the bounded JSON parser: a value nested deeper than the limit is refused whole with a
// log line, where it once overflowed the stack; and their numbers are held to what can be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "frame/strings.h"
#include "tests/engine/io_test_util.h"

namespace {

// {"a": [[[...]]], <siblings>}: deep enough to blow the stack of a recursive walk.
std::string DeepThenSiblings(const std::string& siblings, int depth = 200000) {
  return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "," + siblings + "}";
}

struct Loader {
  const char* name;
  std::string siblings;                          // a good entry after the deep value
  std::function<bool(const std::string&)> read;  // true when the text was read as a whole
};

TEST(LoadersBounded, ADeepValueIsRefusedWholeWithALogLine) {
  const std::vector<Loader> loaders = {
      {"strings", R"("b": "text")",
       [](const std::string& text) {
         const auto table = StringsFromText(text, "test");
         return table.contains("b");
       }},
      {"sprites", R"("sprite_b": {"width": 10, "height": 10})",
       [](const std::string& text) {
         std::vector<engine::gfx::ManifestSprite> out;
         return engine::gfx::SpritesParseManifest(text, "test", out);
       }},
      {"sounds", R"("x": 1, "sounds": {"b": {"tones": [{"duration": 10}]}})",
       [](const std::string& text) {
         // Through the mixer, as the game reads its bank.
         fdtest::TempDir dir;
         engine::FileWriteText(dir / "sounds.json", text);
         const bool ok = engine::audio::Init(dir.Path(), true) && engine::audio::SoundExists("b");
         engine::audio::Shutdown();
         return ok;
       }},
  };
  for (const Loader& l : loaders) {
    fdtest::LogCatcher log;
    // Just inside the limit the file reads; past it, and far past it, it is refused.
    EXPECT_TRUE(l.read(DeepThenSiblings(l.siblings, engine::kJsonMaxDepth - 1))) << l.name;
    EXPECT_FALSE(l.read(DeepThenSiblings(l.siblings, engine::kJsonMaxDepth + 1))) << l.name;
    EXPECT_FALSE(l.read(DeepThenSiblings(l.siblings))) << l.name;
    EXPECT_TRUE(log.Saw("nested deeper than")) << l.name;
  }
}

TEST(LoadersBounded, ADeepSpriteSheetLeavesTheOtherSheetsLoaded) {
  fdtest::TempDir dir;
  ASSERT_TRUE(engine::FileWriteText(dir / "sprites.json",
                                    R"({"sprite_main": {"width": 20, "height": 30}})"));
  std::filesystem::create_directory(dir / "sprites.d");
  ASSERT_TRUE(engine::FileWriteText(dir / "sprites.d/a_deep.json",
                                    DeepThenSiblings(R"("sprite_deep": {"width": 5})")));
  ASSERT_TRUE(engine::FileWriteText(dir / "sprites.d/b_good.json",
                                    R"({"sprite_sheet": {"width": 7, "height": 8}})"));
  EXPECT_TRUE(engine::gfx::SpritesLoadManifest(dir.Path()));
  EXPECT_TRUE(engine::gfx::SpriteExists("sprite_main"));
  EXPECT_TRUE(engine::gfx::SpriteExists("sprite_sheet"));
  EXPECT_FALSE(engine::gfx::SpriteExists("sprite_deep"));
  engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
}

TEST(LoadersBounded, SpriteNumbersOutOfRangeFallBack) {
  const char* text = R"({
    "huge": {"width": 1e300, "height": 2147483648, "frames": 1e300, "xorigin": 1e308,
             "yorigin": -1e308, "bbox": [-1e308, 0, 1e308, 10]},
    "edge": {"width": 16384, "height": 1, "frames": 4096, "xorigin": -65536, "yorigin": 65536},
    "over": {"width": 16385, "height": 10, "frames": 4097}
  })";
  fdtest::LogCatcher log;
  std::vector<engine::gfx::ManifestSprite> out;
  ASSERT_TRUE(engine::gfx::SpritesParseManifest(text, "test", out));
  ASSERT_EQ(out.size(), 3u);
  const engine::gfx::SpriteInfo& huge = out[0].info;
  EXPECT_EQ(huge.width, 64);
  EXPECT_EQ(huge.height, 64);
  EXPECT_EQ(huge.frames, 1);
  EXPECT_EQ(huge.xorigin, 0);
  EXPECT_EQ(huge.yorigin, 0);
  EXPECT_EQ(huge.shape.left, 0);  // the bbox fell back to the frame
  EXPECT_EQ(huge.shape.right, 64);
  const engine::gfx::SpriteInfo& edge = out[1].info;
  EXPECT_EQ(edge.width, 16384);
  EXPECT_EQ(edge.height, 1);
  EXPECT_EQ(edge.frames, 4096);
  EXPECT_EQ(edge.xorigin, -65536);
  EXPECT_EQ(edge.yorigin, 65536);
  EXPECT_EQ(out[2].info.width, 64);
  EXPECT_EQ(out[2].info.frames, 1);
  EXPECT_TRUE(log.Saw("'huge.width' is out of range"));
}

}  // namespace
