// The main menu's outfit menu: the wardrobe sheet on the first player, and closing it never
// brings up the earlier game's game-over menu.
#include <gtest/gtest.h>

#include "characters/chef.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/panel.h"
#include "ui/screens/item_sheet.h"
#include "ui/screens/outfit_menu.h"
#include "ui/screens/wardrobe_screen.h"

namespace fdtest {
namespace {

class OutfitMenuTest : public GameUiTest {};

TEST_F(OutfitMenuTest, TheSheetOpensOnTheFirstPlayerAndClosesWithoutTheGameOverMenu) {
  Player* chef = W().First<Player>();
  ASSERT_NE(chef, nullptr);
  MenuShowOutfitMenu();
  WidgetItems* sheet = WidgetGetCurrent();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->player.Get(), chef);
  EXPECT_EQ(sheet->ID, "outfits");
  EXPECT_TRUE(static_cast<bool>(sheet->onHide));
  Steps(30);
  WidgetHideItems(nullptr);
  Steps(60);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_EQ(MenuById("menuGameOver"), nullptr);
  EXPECT_EQ(MenuById("menuStatistics"), nullptr);
}

}  // namespace
}  // namespace fdtest
