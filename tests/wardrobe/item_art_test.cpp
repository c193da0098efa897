// The cosmetic items' art fits the rig: every slot's canvas puts its anchor at the origin, and
// the items whose frames are picked by number have them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/gfx/sprite_info.h"

namespace {

namespace gfx = engine::gfx;

nlohmann::ordered_json ItemSheet() {
  std::ifstream in(FD_SOURCE_DIR "/assets/sprites.d/items.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::ordered_json::parse(ss.str(), nullptr, false);
}

TEST(WardrobeItemArt, EverySlotDrawsAboutItsRigAnchor) {
  ASSERT_TRUE(gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets"));
  const auto sheet = ItemSheet();
  ASSERT_TRUE(sheet.is_object());
  struct Canvas {
    int w, h;
    double xo, yo;
  };
  // Head items hang above the body centre; outfits and neck pieces sit on it; glasses on the
  // eye centre (a moustache's canvas reaches further down, under the snout).
  const std::map<std::string, Canvas> bySlot = {{"head", {128, 160, 64, 120}},
                                                {"pants", {128, 128, 64, 64}},
                                                {"neck", {128, 128, 64, 64}},
                                                {"glasses", {96, 64, 48, 32}}};
  std::map<std::string, int> count;
  for (const auto& [name, entry] : sheet.items()) {
    SCOPED_TRACE(name);
    const gfx::SpriteInfo* s = gfx::SpriteGet(gfx::SpriteFind(name));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->placeholder);
    const std::string slot = name.substr(7, name.find('_', 7) - 7);
    if (slot == "icon") continue;
    ASSERT_TRUE(bySlot.count(slot));
    ++count[slot];
    const Canvas& c = bySlot.at(slot);
    EXPECT_EQ(s->width, c.w);
    EXPECT_EQ(s->xorigin, c.xo);
    EXPECT_EQ(s->yorigin, c.yo);
    if (slot == "glasses")
      EXPECT_GE(s->height, c.h);
    else
      EXPECT_EQ(s->height, c.h);
    EXPECT_EQ(s->shape.kind, gfx::ShapeKind::None);  // outfits never collide
  }
  EXPECT_EQ(count["head"], 56);
  EXPECT_EQ(count["pants"], 42);
  EXPECT_EQ(count["glasses"], 23);
  EXPECT_EQ(count["neck"], 22);
}

TEST(WardrobeItemArt, FramesPickedByNumberExist) {
  ASSERT_TRUE(gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets"));
  struct Case {
    const char* name;
    int minFrames;
  };
  // The ponytail's icon is its frame 30; the siren and the lights animate.
  for (const Case& c : {Case{"sprite_head_ponytail", 31}, Case{"sprite_head_police_siren", 2},
                        Case{"sprite_neck_christmas_lights", 2}}) {
    SCOPED_TRACE(c.name);
    const gfx::SpriteInfo* s = gfx::SpriteGet(gfx::SpriteFind(c.name));
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->frames, c.minFrames);
  }
  const gfx::SpriteInfo* icon = gfx::SpriteGet(gfx::SpriteFind("sprite_icon_pacifier"));
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->placeholder);
  EXPECT_EQ(icon->xorigin, icon->width / 2.0);
  EXPECT_EQ(icon->yorigin, icon->height / 2.0);
}

}  // namespace
