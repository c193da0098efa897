// Mode tables: ModSet replaces one key and leaves the rest; Mod reads it back.
#include <gtest/gtest.h>

#include "frame/game.h"

namespace {

TEST(ModSet, ReplacesOneKeyAndKeepsTheOthers) {
  Json table = {{"mId", "general"}, {"lives", 3}};
  ModSet(table, "lives", 5);
  EXPECT_EQ(Mod(table, "lives"), 5);
  EXPECT_EQ(Mod(table, "mId"), "general");
  ModSet(table, "speed", 2, true);  // saving is not possible; the value is still set
  EXPECT_EQ(Mod(table, "speed"), 2);
}

TEST(ModSet, NonTableBecomesATable) {
  Json table;  // null
  ModSet(table, "lives", 1);
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(Mod(table, "lives"), 1);
}

}  // namespace
