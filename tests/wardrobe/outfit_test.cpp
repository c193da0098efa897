// Which face parts show under an outfit.
#include <gtest/gtest.h>

#include "characters/character.h"
#include "tests/engine/world_fixture.h"
#include "characters/equip.h"

namespace {

class OutfitTest : public fdtest::WorldTest {};

TEST_F(OutfitTest, HatsAndGlassesHideTheFaceTheyCover) {
  struct Case {
    int hatSprite, hatDepth, glassSprite, glassDepth, eyeSprite, earSprite;
    bool hat, ears, snout, eyes, glasses;
  };
  const Case cases[] = {
      {-1, -1, -1, 0, 5, 6, /*hat*/ false, true, true, true, false},
      {7, 2, -1, 0, 5, 6, true, true, false, false, false},    // a hat pulled over the face
      {7, -3, -1, 0, 5, 6, true, true, false, true, false},    // a mask over the snout
      {7, -5, -1, 0, 5, 6, true, true, false, true, false},
      {-1, -1, 8, -1, 5, 6, false, true, true, false, true},   // glasses over the eyes
      {-1, -1, 8, -2, 5, 6, false, true, false, true, true},   // glasses over the snout
      {-1, -1, -1, 0, -1, -1, false, false, true, false, false},  // a kind with no eyes or ears
  };
  for (const Case& c : cases) {
    Character& ch = *W().Create<Character>(0, 0);
    ch.hatSprite = c.hatSprite;
    ch.hatDepth = c.hatDepth;
    ch.glassSprite = c.glassSprite;
    ch.glassDepth = c.glassDepth;
    ch.eyeSprite = c.eyeSprite;
    ch.earSprite = c.earSprite;
    RigUpdateOutfit(ch);
    EXPECT_EQ(ch.hasHat, c.hat) << c.hatDepth << " " << c.glassDepth;
    EXPECT_EQ(ch.drawEars, c.ears) << c.hatDepth << " " << c.glassDepth;
    EXPECT_EQ(ch.drawSnout, c.snout) << c.hatDepth << " " << c.glassDepth;
    EXPECT_EQ(ch.drawEyes, c.eyes) << c.hatDepth << " " << c.glassDepth;
    EXPECT_EQ(ch.hasGlasses, c.glasses) << c.hatDepth << " " << c.glassDepth;
  }
}

}  // namespace
