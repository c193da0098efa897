// Animal kinds: the records, giving a character a kind, and storing the player's choice.
#include "characters/kinds.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "engine/gfx/sprite_info.h"
#include "frame/config.h"
#include "tests/engine/world_fixture.h"
#include "wardrobe/inventory.h"
#include "game/hooks_frame.h"

namespace {

// Builds a world in which the animal kinds are ready. The frame hooks go in first, then a Config
// is created, and only then does CharKindsInit run, so GetConfig and PigById have records to read.
// The tests then give characters a kind with CharSet and look at the rig sprites, the hand sprite
// and the stored inventory entry.
class KindsTest : public fdtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallFrameHooks();
    W().Create<Config>(0, 0);
    CharKindsInit();
  }
  std::string Name(engine::gfx::SpriteId id) {
    // An id without sprite info gives an empty name, so a missing sprite shows up as a failed
    // comparison and not as a null dereference.
    const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(id);
    return info ? info->name : "";
  }
};

TEST_F(KindsTest, ThreeKindsInCycleOrder) {
  const Config& c = *GetConfig();
  ASSERT_EQ(c.pigs.size(), 3u);
  const char* ids[] = {"pig", "bunny", "bear"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c.pigs[static_cast<std::size_t>(i)]["ID"], ids[i]);
    // A record's index must equal its place in the list.
    EXPECT_EQ(c.pigs[static_cast<std::size_t>(i)]["index"], i);
  }
  // An unknown id gives a null record, which a caller can test for.
  EXPECT_TRUE(PigById("wolf").is_null());
}

TEST_F(KindsTest, CharSetDressesTheRigAndTheHands) {
  struct Case {
    const char* ask;
    const char* kind;  // what the character ends as
    const char* body;
    const char* hands;
  };
  Character& ch = *W().Create<Character>(0, 0);
  // The rows share one character and run in order: "wolf" expects the bear left by the row before
  // it, while "itemNone" and the empty id both go back to the pig.
  const Case cases[] = {
      {"bear", "bear", "sprite_char_bear_body", "sprite_hands_bear_both"},
      {"wolf", "bear", "sprite_char_bear_body", "sprite_hands_bear_both"},  // unknown: no change
      {"itemNone", "pig", "sprite_char_1", "sprite_hands_pig_both"},
      {"bunny", "bunny", "sprite_char_bunny_body", "sprite_hands_bunny_both"},
      {"", "pig", "sprite_char_1", "sprite_hands_pig_both"},
  };
  for (const Case& c : cases) {
    CharSet(ch, c.ask);
    EXPECT_EQ(ch.charId, c.kind) << c.ask;
    EXPECT_EQ(Name(ch.bodySprite), c.body) << c.ask;
    EXPECT_STREQ(ch.bag.handSprite.Name(), c.hands) << c.ask;
  }
}

TEST_F(KindsTest, SavingStoresTheKindAsThePlayers) {
  Character& ch = *W().Create<Character>(0, 0);
  ch.index = 1;
  const Json before = InvItemId(1, "char");
  // Cleared so that a later true can only come from the saving call. CharSet without its third
  // argument must leave both the inventory entry and this flag alone.
  GetConfig()->saveNeeded = false;
  CharSet(ch, "bunny");
  EXPECT_EQ(InvItemId(1, "char"), before);
  EXPECT_FALSE(GetConfig()->saveNeeded);
  CharSet(ch, "bunny", true);
  EXPECT_EQ(InvItemId(1, "char"), "bunny");
  EXPECT_TRUE(GetConfig()->saveNeeded);
}

}  // namespace
