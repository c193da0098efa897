// The arena's dressing overlay on the real game: the slot ring, the paged grid and its pager,
// preview on focus, buying on the second choice with the coins that pay, and the two pricing
// helpers of the earlier game's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/equip.h"
#include "frame/config.h"
#include "frame/stats.h"
#include "legacy/item_select.h"
#include "tests/ui/game_ui_fixture.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"
#include "wardrobe/unlocks.h"

namespace fdtest {
namespace {

// The tests drive the dressing overlay as a player would: OpenRing puts the slot buttons around
// the fighter, OpenSlot presses one of them to build its grid, and Choose activates a cell. An
// unowned item is first previewed and asked about, and a second choice pays for it and writes it
// to the inventory. Because of that, many checks compare three places: the fighter's look, the
// saved inventory and the run's coins. Buttons take frames to appear and to leave, so Steps has to
// run between an action and the checks that depend on it. Changing the coins calls for
// ItemSelectSlot again before a button's availability is read.
class ItemSelectTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    // The base set-up has to run first, as it provides the world that is searched here. A failed
    // ASSERT in SetUp keeps the test body from running with a null chef_.
    chef_ = W().First<Player>();
    ASSERT_NE(chef_, nullptr);
  }
  void OpenRing() {
    ItemSelectOpen();
    Steps(4);  // the ring two frames on, and grown in
  }
  // Returns the first match that is not hidden, or null. Skipping hidden buttons matters after a
  // rebuild, when a leaving button may carry the same ID as its replacement.
  ItemSelectButton* Button(const std::string& id) {
    ItemSelectButton* found = nullptr;
    W().Each<ItemSelectButton>([&](ItemSelectButton& b) {
      if (!found && b.ID == id && !b.hide) found = &b;
    });
    return found;
  }
  std::vector<ItemSelectButton*> Grid() {
    std::vector<ItemSelectButton*> all;
    W().Each<ItemSelectButton>([&](ItemSelectButton& b) {
      if (b.paged && !b.hide) all.push_back(&b);  // the advert button is a cell too
    });
    return all;
  }
  // Opens the grid of the slot by a press on its ring button.
  void OpenSlot(const std::string& slot) {
    ItemSelectButton* b = Button(slot);
    // An ASSERT leaves only this helper, so the calling test goes on and should check what it
    // needs from the grid itself.
    ASSERT_NE(b, nullptr) << slot;
    b->ignore = 0;
    b->userAction = true;
    ItemSelectActivated(*b);
    Steps(2);
  }
  // The player's choice of a grid button (a press or the confirm key).
  void Choose(const std::string& id) {
    ItemSelectButton* b = Button(id);
    ASSERT_NE(b, nullptr) << id;
    b->userAction = true;
    ItemSelectActivated(*b);
  }
  int PageButtons(int page) {
    int n = 0;
    // Both conditions are needed: a button keeps its page number while another page is shown, and
    // then only visible tells that it is not on screen.
    for (ItemSelectButton* b : Grid()) n += b->visible && b->page == page;
    return n;
  }
  Player* chef_ = nullptr;
};

TEST_F(ItemSelectTest, TheRingStandsAroundTheFighterAndEachSlotOpensItsOwnGrid) {
  UseRelease(10);  // keys move the focus where there is no touch screen
  OpenRing();
  const char* order[] = {"pants", "head", "glasses", "neck"};
  // Lower than any position on the screen, so the first slot passes the left-to-right check.
  double lastX = -1e9;
  for (const char* slot : order) {
    ItemSelectButton* b = Button(slot);
    ASSERT_NE(b, nullptr) << slot;
    EXPECT_EQ(b->type, kTypeItemSlot);
    EXPECT_NEAR(std::hypot(b->x - chef_->basex, b->y - chef_->basey), kRingRadius, 0.5) << slot;
    EXPECT_GT(b->x, lastX) << "left to right: " << slot;
    lastX = b->x;
  }
  EXPECT_TRUE(Button("pants")->focused);
  EXPECT_EQ(Button("pants")->ItemId(), "cookOutfit") << "the ring shows what is worn";

  OpenSlot("head");
  ASSERT_FALSE(Grid().empty());
  for (ItemSelectButton* b : Grid()) {
    // The fixed cells carry no item record and so have no slot to compare.
    if (!b->item.is_object()) continue;
    EXPECT_EQ(engine::JsonString(b->item, "itemSLot"), "head") << b->ID;
  }
  EXPECT_TRUE(Button("head")->selected);
  EXPECT_FALSE(Button("pants")->selected);
  EXPECT_EQ(W().First<ItemSelectUI>()->slotSelected, "head");
  // The worn item is the one selected and focused, on its page.
  ItemSelectButton* worn = Button("cookHat");
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE(worn->selected);
  EXPECT_TRUE(worn->focused);
  EXPECT_TRUE(worn->visible);
  EXPECT_EQ(UiFindFocused(), worn) << "the keys move in the grid, not on the ring";
  EXPECT_EQ(Button("btnBack")->navCol, 0) << "a back button first, off the phone";
  Key(SDLK_RIGHT);
  ItemSelectButton* next = dynamic_cast<ItemSelectButton*>(UiFindFocused());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, worn);
  EXPECT_EQ(next->type, kTypeItemSelect);

  // Pressing the open slot again changes nothing.
  const std::size_t before = Grid().size();
  // The count taken just before would change if the second press closed the grid or added a second
  // set of cells.
  OpenSlot("head");
  EXPECT_EQ(Grid().size(), before);
}

TEST_F(ItemSelectTest, PagesHoldSixteenCellsAndThePagerWrapsBothWays) {
  OpenRing();
  OpenSlot("pants");
  // A slot of our own, filled to the page edges. The fixed buttons (none, and the advert once
  // one is ready) are counted in.
  ItemSelectSlot(*chef_, "testSlot");
  EXPECT_EQ(W().Count<ItemSelectPager>(), 0) << "no items: the fixed buttons, one page";
  // Counted afresh at every use, since the advert cell may turn up between two builds.
  auto fixedNow = [&] {
    int n = 0;
    for (ItemSelectButton* b : Grid()) n += !b->item.is_object();
    return n;
  };
  struct Case {
    int cells;
    int pages;
  };
  // Kept across the cases, so each one only adds the items still lacking and no item ID is used
  // twice.
  int made = 0;
  for (const Case& c : {Case{kGridCellsPerPage, 1}, Case{kGridCellsPerPage + 1, 2},
                        Case{2 * kGridCellsPerPage + 1, 3}}) {
    ItemSelectSlot(*chef_, "testSlot");
    // Items fill what the fixed cells leave. With one fixed cell and 16 wanted, 15 items are made.
    // The case of 17 then adds one more and the case of 33 another 16.
    for (; made < c.cells - fixedNow(); ++made)
      ItemCreate("testItem" + std::to_string(made), "sprite_head_cook_hat", 0, "testSlot",
                 "forest", 10);
    // The grid on screen was built before the new items existed, so it is built again to include
    // them.
    ItemSelectSlot(*chef_, "testSlot");
    ASSERT_EQ(static_cast<int>(Grid().size()), c.cells);
    ItemSelectPager* pager = W().First<ItemSelectPager>();
    if (c.pages == 1) {
      EXPECT_EQ(pager, nullptr) << c.cells << " cells";
      EXPECT_EQ(PageButtons(0), c.cells);
      continue;
    }
    ASSERT_NE(pager, nullptr) << c.cells << " cells";
    EXPECT_EQ(pager->pageCount, c.pages);
    EXPECT_EQ(pager->pageStr, "1/" + std::to_string(c.pages));
    EXPECT_EQ(PageButtons(0), kGridCellsPerPage);
    // Page numbers count from 0 while pageStr counts from 1, so -1 wraps to index pageCount - 1
    // and reads as "2/2" with two pages.
    ItemChangePage(-1);
    EXPECT_EQ(pager->pageStr, std::to_string(c.pages) + "/" + std::to_string(c.pages))
        << "back from the first page is the last";
    // The last page holds the remainder: 17 - 16 = 1 cell with two pages, 33 - 32 = 1 with three.
    EXPECT_EQ(PageButtons(c.pages - 1), c.cells - (c.pages - 1) * kGridCellsPerPage);
    EXPECT_EQ(PageButtons(0), 0);
    ItemChangePage(pager->page + 1);
    EXPECT_EQ(pager->pageStr, "1/" + std::to_string(c.pages)) << "on from the last is the first";
    // Each page's rows stand where page 0's do.
    const double top = Grid().front()->y;
    for (ItemSelectButton* b : Grid()) {
      EXPECT_GE(b->y, top - 0.5) << b->ID;
      // Three cell heights below the first row is the fourth and last row. Buttons of hidden pages
      // are checked too, so a page laid out below the one before it would fail.
      EXPECT_LE(b->y, top + 3 * kGridCell + 0.5) << b->ID;
    }
  }
}

TEST_F(ItemSelectTest, ThePagerTurnsByPressesThroughTheInterfaceLoop) {
  OpenRing();
  OpenSlot("pants");  // the table's outfits fill more than one page
  ItemSelectPager* pager = W().First<ItemSelectPager>();
  ASSERT_NE(pager, nullptr);
  // With only two pages, one turn forward and a turn back past the first would both end on page 1,
  // and the checks below could not tell them apart.
  ASSERT_GE(pager->pageCount, 3);
  Steps(1);
  Click(pager->x + 100, pager->y);
  EXPECT_EQ(pager->page, 1) << "right of the centre turns forward";
  // The first click goes from page 1 to 0 and the second wraps to the last. They land 40 px below
  // and above the centre line, which is still within reach of the arrow.
  Click(pager->x - 100, pager->y + 40);
  Click(pager->x - 100, pager->y - 40);
  EXPECT_EQ(pager->page, pager->pageCount - 1) << "left of it turns back, past the first";
  Click(pager->x + 200, pager->y);
  EXPECT_EQ(pager->page, pager->pageCount - 1) << "outside the arrows' reach nothing turns";
}

TEST_F(ItemSelectTest, FocusPreviewsWithoutSavingAndClosingDropsThePreview) {
  StatRunSet("coins", 500);
  OpenRing();
  OpenSlot("head");
  ItemSelectButton* hat = Button("tophat");
  ASSERT_NE(hat, nullptr);
  // Goes through the item's own record, so the test does not repeat sprite names. The record is
  // dereferenced unchecked, so the ID must exist.
  auto hatOf = [](const char* id) {
    return engine::gfx::SpriteFind(engine::JsonString(*ItemGetById(id), "itemSprite"));
  };
  // The focus below is given by a call and not by a key press, so the last input is set by hand.
  C().lastInput = kLastInputKeys;
  UiFocusItem(hat);
  EXPECT_EQ(chef_->hatSprite, hatOf("tophat")) << "previewed";
  EXPECT_EQ(InvItemId(0, "head"), "cookHat") << "not saved";
  EXPECT_TRUE(hat->confirmed) << "the focus asked, it did not buy";
  EXPECT_FALSE(ItemIsUnlockedById("tophat"));
  ItemSelectBack();
  // The hat returns to the saved item, which the preview never replaced.
  EXPECT_EQ(chef_->hatSprite, hatOf("cookHat"));
  EXPECT_TRUE(Button("head")->focused) << "back on the ring";
}

TEST_F(ItemSelectTest, AnUnownedItemIsBoughtOnTheSecondChoiceWithTheCoinsThatPay) {
  OpenRing();
  OpenSlot("pants");
  const std::string id = "vampDress";
  ASSERT_FALSE(ItemIsUnlockedById(id));
  // Read from the item's record, so the amounts below follow the table if the price changes.
  const double price = engine::JsonNumber(*ItemGetById(id), "itemPrice");
  ASSERT_GT(price, 0);

  // Lifetime coins do not pay: an item the run cannot pay is shown unavailable.
  StatRunSet("coins", price - 1);
  // Ten times the price in lifetime coins, so only the run's coins can be what makes the item
  // unavailable.
  StatTotalSet("coins", 10 * price);
  ItemSelectSlot(*chef_, "pants");
  Steps(2);
  ASSERT_NE(Button(id), nullptr);
  EXPECT_FALSE(Button(id)->available);
  // Choosing an unavailable item must neither unlock it nor take a coin.
  Choose(id);
  EXPECT_FALSE(ItemIsUnlockedById(id));
  EXPECT_DOUBLE_EQ(StatRun("coins"), price - 1);

  // Five more than the price, so exactly 5 must be left after the purchase. A second charge would
  // show.
  StatRunSet("coins", price + 5);
  ItemSelectSlot(*chef_, "pants");
  Steps(2);
  ItemSelectButton* b = Button(id);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->available);
  Choose(id);
  EXPECT_TRUE(b->confirmed) << "the first choice only asks";
  EXPECT_FALSE(ItemIsUnlockedById(id));
  EXPECT_DOUBLE_EQ(StatRun("coins"), price + 5);
  EXPECT_EQ(InvItemId(0, "pants"), "cookOutfit") << "a preview while it asks";

  // The first choice left the button confirmed, and that is what turns this same call into the
  // purchase.
  Choose(id);
  EXPECT_TRUE(ItemIsUnlockedById(id));
  EXPECT_DOUBLE_EQ(StatRun("coins"), 5);
  EXPECT_EQ(InvItemId(0, "pants"), id) << "bought and worn";
  EXPECT_TRUE(C().saveNeeded);
  Steps(12);
  EXPECT_TRUE(Grid().empty()) << "the choice closed the grid";
  EXPECT_EQ(Button("pants")->ItemId(), id) << "the ring shows the new outfit";
}

TEST_F(ItemSelectTest, APressOnAnUnfocusedItemIsOneChoice) {
  UseRelease(10);  // a press focuses as well where buttons take the keys' focus
  OpenRing();
  OpenSlot("pants");
  StatRunSet("coins", 500);
  ItemSelectSlot(*chef_, "pants");
  Steps(12);
  ItemSelectButton* b = Button("vampDress");
  ASSERT_NE(b, nullptr);
  // If the button already had the focus it could already be confirmed, and the first click would
  // then buy.
  ASSERT_FALSE(b->focused);
  // The item may be on a later page, and its page has to be showing for a click to reach it.
  ItemChangePage(b->page);
  Steps(1);
  Click(b->x, b->y);
  EXPECT_FALSE(ItemIsUnlockedById("vampDress")) << "the focus of the press does not choose too";
  EXPECT_TRUE(b->confirmed);
  Click(b->x, b->y);
  EXPECT_TRUE(ItemIsUnlockedById("vampDress"));
  // The price comes off once, although two clicks were made.
  EXPECT_DOUBLE_EQ(StatRun("coins"), 500 - engine::JsonNumber(*ItemGetById("vampDress"), "itemPrice"));
}

TEST_F(ItemSelectTest, TheNoneButtonEmptiesTheSlotAndTheOverlayGoesWhenHidden) {
  OpenRing();
  OpenSlot("head");
  // The empty choice takes effect at once, with no second choice, on the fighter and in the saved
  // inventory.
  Choose("itemNone");
  EXPECT_EQ(ItemIdInSlotOfChar(*chef_, "head"), "itemNone");
  EXPECT_EQ(InvItemId(0, "head"), "itemNone");
  Steps(12);
  EXPECT_TRUE(Grid().empty());
  // Hiding the overlay's root is enough: within 15 steps it is gone and has taken the ring's
  // buttons with it.
  W().First<ItemSelectUI>()->hide = true;
  Steps(15);
  EXPECT_EQ(W().Count<ItemSelectUI>(), 0);
  EXPECT_EQ(W().Count<ItemSelectButton>(), 0);
  ItemSelectOpen();
  Steps(4);
  OpenSlot("head");
  // Unlike hiding the root, this clears everything within the call, so no steps run before the
  // count.
  ItemSelectHideAll();
  EXPECT_EQ(W().Count<ItemSelectUI>() + W().Count<ItemSelectButton>() +
                W().Count<ItemSelectPager>(),
            0);
}

// A plain TEST, since the pricing helpers work on records alone and need no running game.
TEST(ItemPricing, BuffValuesAndPricesByLevelLeaveTheRecordAlone) {
  ItemBuffSetup("testDamage", "Damage", 100);
  ItemBuffSetup("testCrit", "Crit", 100, 1);  // a fixed buff: does not grow with the level
  struct Case {
    const char* prop;
    engine::Json base;
    int level;
    double value;
  };
  // A base of 10 grows to 15 at level 3 and stays 10 at level 0. The fixed buff stays 10 at level
  // 3, and a base value that is text counts as 0.
  for (const Case& c : {Case{"testDamage", 10, 3, 15}, Case{"testCrit", 10, 3, 10},
                        Case{"ability", "ability", 3, 0}, Case{"testDamage", 10, 0, 10}}) {
    const engine::Json buff = {{"itemProp", c.prop}, {"itemPropBaseValue", c.base}};
    EXPECT_DOUBLE_EQ(ItemBuffValue(buff, c.level), c.value) << c.prop << " at " << c.level;
  }
  engine::Json item = {{"itemId", "x"}, {"itemPrice", 40},
                       {"itemBuffs", {{{"itemProp", "testDamage"}, {"itemPropBaseValue", 1}}}}};
  // The price is the level plus the buffs' prices, here 2 + 120. The record's own itemPrice of 40
  // is not added.
  EXPECT_DOUBLE_EQ(ItemPrice(item, 2), 122);
  EXPECT_DOUBLE_EQ(ItemPrice(item, 2), 122) << "the same price at every call";
  // The computed price must not be written back into the item, so the record still says 40.
  EXPECT_EQ(item["itemPrice"], 40);
  item["itemBuffs"] = {{{"itemProp", "testCrit"}, {"itemPropBaseValue", 1}},
                       {{"itemProp", "unpriced"}, {"itemPropBaseValue", 1}}};
  // The fixed buff brings 110 where the growing one brought 120, and a property that was never set
  // up adds nothing.
  EXPECT_DOUBLE_EQ(ItemPrice(item, 2), 2 + 110);
  EXPECT_DOUBLE_EQ(ItemPrice(engine::Json{{"itemId", "y"}}, 4), 4) << "no buffs: its level";
}

}  // namespace
}  // namespace fdtest
