// The cosmetic item table as the game builds it at start: its totals by slot, price and depth,
// the rows other code names, and the record helpers every item goes through.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/io/json.h"
#include "frame/config.h"
#include "frame/strings.h"
#include "tests/frame/game_fixture.h"
#include "ui/element.h"
#include "wardrobe/item_table.h"
#include "ui/count_bubble.h"
#include "wardrobe/items.h"

namespace {

using Counts = std::map<std::string, std::map<double, int>>;  // slot -> value -> items

// Fixture whose table is filled by the boot in SetUp, so a test body can go straight to C().items,
// C().itemIds and the lookups. CountBy turns the records into a two-level map that a test compares
// whole, which makes an unexpected extra value fail as surely as a wrong count.
class ItemTable : public fdtest::GameTest {
 protected:
  // GoogleTest runs this anew before each test body. The base fixture is set up first, then the
  // boot, and the tests read the records that are there afterwards.
  void SetUp() override {
    GameTest::SetUp();
    Boot(1);
  }
  // Counts the records per slot by what `key` gives.
  template <class Key>
  Counts CountBy(Key key, bool (*keep)(const Json&) = nullptr) {
    // Both map levels are filled through operator[], so a slot or value appears once a record has
    // it, starting from 0. A slot without records is missing altogether, and at() on it throws.
    // With no keep function all records count.
    Counts out;
    for (const Json& item : C().items)
      if (!keep || keep(item)) ++out[engine::JsonString(item, "itemSLot")][key(item)];
    return out;
  }
};

// Whole and fractional numbers both come out as double here, so 30 and 30.0 land on the same map
// key in CountBy.
double Price(const Json& item) { return item["itemPrice"].get<double>(); }
double Depth(const Json& item) { return item["itemDepth"].get<double>(); }

TEST_F(ItemTable, EveryTotalHolds) {
  // The two lists must stay the same length, as a record and its id are added together. 143 is
  // also the sum of the slots below: 56 head, 42 pants, 23 glasses and 22 neck.
  ASSERT_EQ(C().items.size(), 143u);
  ASSERT_EQ(C().itemIds.size(), 143u);
  // Slots with the price families of the phone release: 0 free, 1 an advert, else coins.
  const Counts families = CountBy([](const Json& i) { return Price(i) > 1 ? 2.0 : Price(i); });
  // The key folds prices above 1 into 2: a 30 coin hat counts under 2, an advert item keeps 1, a
  // free one 0. A stray price such as 0.5 would get a key of its own and break the equality.
  EXPECT_EQ(families.at("head"), (std::map<double, int>{{0, 3}, {1, 15}, {2, 38}}));
  EXPECT_EQ(families.at("pants"), (std::map<double, int>{{0, 3}, {1, 8}, {2, 31}}));
  EXPECT_EQ(families.at("glasses"), (std::map<double, int>{{0, 1}, {1, 3}, {2, 19}}));
  EXPECT_EQ(families.at("neck"), (std::map<double, int>{{0, 3}, {1, 5}, {2, 14}}));
  EXPECT_EQ(families.size(), 4u) << "no other slot";

  // Depth is counted over all records, so the numbers of a slot add up to its size again: 4 + 5 +
  // 13 + 33 + 1 = 56 for the head.
  const Counts depths = CountBy(Depth);
  EXPECT_EQ(depths.at("head"), (std::map<double, int>{{-4, 4}, {-2, 5}, {-1, 13}, {0, 33}, {1, 1}}));
  EXPECT_EQ(depths.at("pants"), (std::map<double, int>{{-1, 9}, {0, 33}}));
  EXPECT_EQ(depths.at("glasses"), (std::map<double, int>{{-2, 2}, {-1, 13}, {0, 7}, {1, 1}}));
  EXPECT_EQ(depths.at("neck"), (std::map<double, int>{{-1, 2}, {0, 20}}));

  // Free and advert items are filtered out first, so these counts add up to family 2 above, for
  // example 19 for the glasses: 5 + 2 + 3 + 6 + 3.
  const Counts coins = CountBy(Price, [](const Json& i) { return Price(i) > 1; });
  EXPECT_EQ(coins.at("head"), (std::map<double, int>{{10, 2}, {20, 5}, {25, 4}, {30, 9}, {40, 3},
                                                     {50, 10}, {60, 2}, {70, 1}, {100, 2}}));
  EXPECT_EQ(coins.at("pants"),
            (std::map<double, int>{{20, 1}, {25, 2}, {30, 4}, {40, 1}, {50, 19}, {60, 1}, {100, 3}}));
  EXPECT_EQ(coins.at("glasses"), (std::map<double, int>{{10, 5}, {20, 2}, {25, 3}, {30, 6}, {50, 3}}));
  EXPECT_EQ(coins.at("neck"),
            (std::map<double, int>{{10, 1}, {20, 6}, {25, 1}, {30, 3}, {40, 1}, {50, 1}, {100, 1}}));

  // The coins an advert item costs where no advert plays, by slot.
  Counts adverts;
  // The built record of an advert item holds 1 as its price, so the coin amount has to be read
  // from the source rows instead.
  for (const ItemRow& row : ItemTableRows())
    if (row.kind == PriceKind::Advert) ++adverts[row.slot][row.price];
  // The counts add up to the advert family of the slot: 3 + 1 + 1 = 5 for the neck, and 8 for the
  // pants below.
  EXPECT_EQ(adverts["neck"], (std::map<double, int>{{20, 3}, {25, 1}, {30, 1}}));
  EXPECT_EQ(adverts["pants"], (std::map<double, int>{{25, 1}, {30, 2}, {50, 2}, {80, 1}, {100, 2}}));
  std::map<double, int> all;
  // Adding the slots together lets the total cover head and glasses too: the sum is 31, which is
  // 15 + 8 + 3 + 5 from the advert families.
  for (const auto& [slot, byPrice] : adverts)
    for (const auto& [price, n] : byPrice) all[price] += n;
  EXPECT_EQ(all, (std::map<double, int>{{20, 3}, {25, 5}, {30, 9}, {50, 7}, {60, 4}, {80, 1}, {100, 2}}));
  // The total for 60 coins is also 4, so no other slot has an advert item at that price.
  EXPECT_EQ(adverts["head"][60], 4);
}

TEST_F(ItemTable, NamedRowsAreAsGiven) {
  struct Row {
    const char* id;
    const char* slot;
    double price, depth, anim;
  };
  const Row rows[] = {
      {"cookHat", "head", 30, 0, 0},           {"cookOutfit", "pants", 50, -1, 0},
      {"santaHat", "head", 25, -1, 0},         {"santaCoat", "pants", 1, 0, 0},
      {"itemHappyEyes", "glasses", 10, -1, 0}, {"itemSleepyEyes", "glasses", 10, -1, 0},
      {"eyesDollars", "glasses", 10, -1, 0},   {"policeSiren", "head", 1, 0, 0.15},
      {"itemChristmasLights", "neck", 100, 0, 0.03},
      // Free from the start.
      {"itemPumpkinHat", "head", 0, 0, 0},     {"itemPumpkinSuit", "pants", 0, 0, 0},
      {"vrGlasses", "glasses", 0, -1, 0},      {"champBelt", "neck", 0, 0, 0},
      {"sharkCostume", "pants", 0, 0, 0},      {"pacifier", "neck", 0, -1, 0},
      {"spaceHelmet", "head", 0, 1, 0},        {"spaceSuit", "pants", 0, 0, 0},
      {"itemCamera", "neck", 0, 0, 0},         {"itemGradCap", "head", 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const Json* item = ItemGetById(r.id);
    // An assertion that ends the test, because the lines after it dereference the pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["itemSLot"], r.slot);
    EXPECT_EQ(Price(*item), r.price);
    EXPECT_EQ(Depth(*item), r.depth);
    // The comparison is exact, so 0.15 and 0.03 must reach the record as doubles; a detour through
    // float would fail here.
    EXPECT_EQ((*item)["itemAnimation"].get<double>(), r.anim);
  }
  // The rows above already name two animated items, policeSiren and itemChristmasLights, so a
  // total of 2 rules out a third.
  int animated = 0;
  for (const Json& item : C().items) animated += item["itemAnimation"].get<double>() != 0;
  EXPECT_EQ(animated, 2);

  // The depth families by the items they name.
  const std::map<std::string, std::pair<std::set<std::string>, double>> families = {
      {"head", {{"santaHat", "elfHat", "itemHoboHat", "policeHat", "farmHat", "propellerHat",
                 "aviatorHat"}, -1}},
      {"head over the ears", {{"beerHat", "itemHelmet", "itemWarmHat"}, -2}},
      {"head hiding the ears", {{"eggHat", "cardboardHat", "headMonster"}, -4}},
      {"eyes", {{"itemCatEyes", "itemCuteEyes", "bruisedEye", "heartGlasses", "vrGlasses",
                 "sleepMask"}, -1}},
      {"masks", {{"skullFace"}, -2}},
      {"glasses", {{"itemMonocle", "nerdGlasses", "itemEyePatch", "itemAviators"}, 0}},
      {"over all", {{"itemBlackMask"}, 1}},
  };
  // The family name serves the failure message alone. Lookup goes by id, and the second half of
  // the pair is the depth shared by its members.
  for (const auto& [family, members] : families)
    for (const std::string& id : members.first) {
      const Json* item = ItemGetById(id);
      ASSERT_NE(item, nullptr) << id;
      EXPECT_EQ(Depth(*item), members.second) << family << ": " << id;
    }

  // Halloween opens the table, winter closes it.
  const std::vector<std::string> first = {"neckBatTie", "headMonster", "skullFace",
                                          "vampHair", "vampDress", "itemVampTeeth",
                                          "itemPumpkinHat", "itemPumpkinSuit", "mummyWrap"};
  // Order matters as well as presence: a row put in among the first nine shifts the ids behind it.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(C().itemIds[i], first[i]);
  // Indices 140 to 142 are the last three of 143, so a row added or removed earlier in the table
  // moves them and shows up here.
  EXPECT_EQ(C().itemIds[140], "santaHat");
  EXPECT_EQ(C().itemIds[141], "elfHat");
  EXPECT_EQ(C().itemIds[142], "elfCoat");
}

TEST_F(ItemTable, WiggleAndIcons) {
  std::set<std::string> still;
  // ItemProp also gives 0 for a property that is missing, so a record without property 15 would
  // join this set and upset the count of 12.
  for (const Json& item : C().items)
    if (ItemProp(item, 15) == 0) still.insert(engine::JsonString(item, "itemId"));
  EXPECT_EQ(still.size(), 12u);
  for (const std::string& id : still) EXPECT_EQ((*ItemGetById(id))["itemSLot"], "head") << id;
  for (const char* id : {"hunterWig", "itemAfro", "itemSlickWig", "itemBuns", "itemHorns"})
    EXPECT_TRUE(still.count(id)) << id;
  EXPECT_EQ(ItemProp(*ItemGetById("cookHat"), 15), 1);
  EXPECT_EQ(ItemProp(*ItemGetById("itemHelmet"), 15), 1) << "helmets bob";

  // Four icons are set apart; the rest show frame 0 of their own sprite.
  std::map<std::string, std::tuple<std::string, int, double>> icons;
  // A record is kept when it differs in at least one of three ways: another sprite for the icon, a
  // frame other than 0, or a scale other than 1. The pacifier gets in by its sprite, sharkCostume
  // by its scale of 0.7.
  for (const Json& item : C().items) {
    const bool own = item["itemIconSet"] == item["itemSprite"];
    if (!own || item["itemIcon"] != 0 || item["itemIconScale"] != 1)
      icons[item["itemId"]] = {item["itemIconSet"], item["itemIcon"], item["itemIconScale"]};
  }
  ASSERT_EQ(icons.size(), 4u);
  EXPECT_EQ(icons.at("pacifier"), std::make_tuple(std::string("sprite_icon_pacifier"), 0, 1.0));
  EXPECT_EQ(std::get<2>(icons.at("sharkCostume")), 0.7);
  int small = 0, posed = 0;
  // The four are sorted by frame and scale: two pants at frame 0 and 0.7, one head item at frame
  // 30 and 0.9, and the pacifier, which fits neither. A matching icon in the wrong slot adds 0 and
  // leaves the count short.
  for (const auto& [id, icon] : icons) {
    const Json& item = *ItemGetById(id);
    if (std::get<2>(icon) == 0.7 && std::get<1>(icon) == 0) small += item["itemSLot"] == "pants";
    if (std::get<1>(icon) == 30 && std::get<2>(icon) == 0.9) posed += item["itemSLot"] == "head";
  }
  EXPECT_EQ(small, 2);
  EXPECT_EQ(posed, 1);
}

TEST_F(ItemTable, IdsOtherCodeNamesExistAndTitlesComeFromTheStrings) {
  // Customers' outfits, workers' outfits, the chef's defaults, the winter set, the faces, the
  // banner test.
  for (const char* id :
       {"tophat", "itemJacket", "itemMonocle", "itemGoldChain", "nerdGlasses", "itemHoboHat",
        "hardhat", "itemCuteEyes", "heartGlasses", "itemAviators", "itemHotdog", "itemAfro",
        "policeSiren", "itemKingsCrown", "itemHatWig", "policeHat", "santaHat", "elfCoat",
        "itemMankini", "tavikOutfit", "tavikHair", "itemSwimTrunks", "itemSlickWig",
        "itemSailorHat", "itemSailorJacket", "farmHat", "suspenderPants", "itemCapRed",
        "itemMoustache", "farmEar", "farmDress", "itemPrisonHat", "cookHat", "cookOutfit",
        "santaCoat", "itemHappyEyes", "itemSleepyEyes", "eyesDollars", "aviatorHat",
        "propellerHat", "pacifier"})
    EXPECT_NE(ItemGetById(id), nullptr) << id;
  EXPECT_EQ(ItemGetById("weaponSantaBag"), nullptr) << "the winter set's third member";
  // An unknown id gives null, not an empty record, so callers have to test the result before using
  // it.
  EXPECT_EQ(ItemGetById("itemNone"), nullptr);

  std::set<std::string> untitled;
  // A title equal to the id counts as untitled; otherwise it must be what Str returns for that id.
  // The set's size then keeps a newly untitled item from slipping through.
  for (const Json& item : C().items) {
    const std::string id = item["itemId"];
    if (item["itemTitle"] == id) untitled.insert(id);
    else EXPECT_EQ(item["itemTitle"], Str(id)) << id;
  }
  EXPECT_EQ(untitled.size(), 5u);
  for (const char* id : {"itemHappyEyes", "itemSleepyEyes", "eyesDollars"})
    EXPECT_TRUE(untitled.count(id)) << id;
  // Spelled out because the loop above compares with Str and would still pass if the string itself
  // changed.
  EXPECT_EQ((*ItemGetById("cookHat"))["itemTitle"], "Cook Hat");
  EXPECT_EQ((*ItemGetById("cookOutfit"))["itemTitle"], "Cook Outfit");
  EXPECT_EQ((*ItemGetById("santaHat"))["itemTitle"], "Santa's Hat");
  EXPECT_EQ((*ItemGetById("santaCoat"))["itemTitle"], "Santa's Coat");
}

TEST_F(ItemTable, ARecordIsBuiltWhole_AndASecondIdIsRefused) {
  Json* rec = ItemCreate("testHat", "sprite_head_cook_hat", -1, "head", "levelAll", 30, -2);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ((*rec)["itemTitle"], "testHat");
  EXPECT_EQ((*rec)["itemPrice"], (*rec)["itemBasePrice"]);
  EXPECT_EQ(ItemProp(*rec, 15), 1);
  EXPECT_EQ((*rec)["itemDepth"], -2);
  EXPECT_EQ(C().itemIds.back(), "testHat");
  // The lookup returns the address of the record inside C().items, not a copy. Writing through it
  // changes the table, and it should not be held while records are added, since the container may
  // move them.
  EXPECT_EQ(ItemGetById("testHat"), &C().items.back());

  // The second record of an id would leave the registries disagreeing: it is left out.
  EXPECT_EQ(ItemCreate("cookHat", "sprite_head_tophat", -1, "head", "levelAll", 5), nullptr);
  // 143 from the boot plus testHat. The refused cookHat must leave both lists alone, not just one.
  EXPECT_EQ(C().items.size(), 144u);
  EXPECT_EQ(C().itemIds.size(), 144u);
  // The first record wins: it keeps its own sprite and its price of 30, with nothing taken from
  // the refused call's tophat sprite and price of 5.
  EXPECT_EQ((*ItemGetById("cookHat"))["itemSprite"], "sprite_head_cook_hat");
  EXPECT_EQ((*ItemGetById("cookHat"))["itemPrice"], 30);
}

TEST_F(ItemTable, RecordHelpers) {
  // A value that is not an object, here the number -1, reads as having no properties instead of
  // throwing.
  EXPECT_EQ(ItemProp(Json(-1), 15), 0);
  EXPECT_EQ(ItemProp(*ItemGetById("cookHat"), 99), 0) << "a missing property";
  Json pseudo = ItemCreateEmpty("glasses");
  ItemAddProperty(pseudo, 15, 0);
  EXPECT_FALSE(pseudo.contains("itemProperties"));
  EXPECT_EQ(pseudo["itemIcon"], 3);
  EXPECT_EQ(ItemCreateAd()["itemPrice"], 50);

  struct Slot {
    const char* slot;
    int frame;
  };
  for (const Slot& s : {Slot{"pants", 0}, Slot{"head", 1}, Slot{"neck", 2}, Slot{"glasses", 3},
                        Slot{"weapon1", 4}, Slot{"weapon2", 4}, Slot{"nade", 5}, Slot{"itemNone", -1}})
    EXPECT_EQ(ItemGetSlotIcon(s.slot), s.frame) << s.slot;

  // Releases 4 and 6 turn a coin price into the advert price 1, while 3 and 10 keep the 30. The
  // loop leaves the release at 10 for the rest of this test.
  for (int release : {3, 4, 6, 10}) {
    C().release = release;
    EXPECT_EQ(PriceAd(30), release == 4 || release == 6 ? 1 : 30) << release;
  }

  auto* badge = W().Create<UiElement>(0, 0);
  EXPECT_TRUE(ItemShowBubble(badge, 1, 3, 3));
  EXPECT_TRUE(badge->showBubble);
  EXPECT_EQ(badge->bubbleText, "3");
  // Colours are stored with red in the low byte, so #FF9B00 becomes 0x009BFF, its bytes in
  // reverse.
  EXPECT_EQ(badge->bubbleColor, 0x009BFF) << "#FF9B00";
  EXPECT_TRUE(ItemShowBubble(badge, 0, 3, 2));
  // The same badge is used again, so this also shows that the "3" of the call before is cleared.
  EXPECT_EQ(badge->bubbleText, "");
  EXPECT_EQ(badge->bubbleBorder, 0x217867) << "#677821";
  EXPECT_TRUE(ItemShowBubble(badge, 0)) << "no count counts as one";
  // A count of 0 returns false and also hides the bubble that the calls before had switched on.
  EXPECT_FALSE(ItemShowBubble(badge, 0, 0));
  EXPECT_FALSE(badge->showBubble);
  // A null element is answered with false, so a caller may pass one on.
  EXPECT_FALSE(ItemShowBubble(nullptr, 0, 3));
  // Raised by hand, as the bubble is hidden by now; otherwise the last check would hold even if
  // the call did nothing.
  badge->showBubble = true;
  EXPECT_EQ(ItemShowItemBubbles(*badge, "cookHat"), ItemMark::None) << "nothing is ever new";
  EXPECT_FALSE(badge->showBubble);
}

}  // namespace
