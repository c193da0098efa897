// The wardrobe screen in a running game, driven through the interface's input loop as a person's
// taps reach it: the slot lists, the choices, the target arrows, scrolling and closing.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_keycode.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/rig.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "frame/ads.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/release.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "kitchen/coins.h"
#include "tests/frame/game_fixture.h"
#include "ui/confirm.h"
#include "ui/hud.h"
#include "ui/panel.h"
#include "characters/equip.h"
#include "ui/screens/free_unlock.h"
#include "ui/screens/wardrobe_popups.h"
#include "ui/popup.h"
#include "ui/screens/item_sheet.h"
#include "wardrobe/items.h"
#include "wardrobe/shop.h"
#include "wardrobe/slot_queries.h"
#include "wardrobe/unlocks.h"
#include "ui/screens/wardrobe_screen.h"

namespace {

namespace in = engine::input;

class WardrobeTest : public fdtest::GameTest {
 protected:
  // A running forest game with its chef.
  void Play() {
    Boot(3);
    for (int i = 0; i < 400 && !(GetGame() && GetGame()->mapId == "forest" && W().First<Player>());
         ++i)
      Frames(1);
    ASSERT_NE(W().First<Player>(), nullptr);
    Frames(5);
    ASSERT_TRUE(GameRunning());
  }
  // Frames as the main loop runs them, the asynchronous replies (adverts) delivered between.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      in::BeginFrame();
      W().Step();
      std::vector<engine::AsyncEvent> events = engine::Async().TakeAll();
      W().DeliverAsync(events);
    }
    in::BeginFrame();
  }
  // A press and a release at the world point, then the interface's rest after an activation.
  void Tap(double x, double y) {
    double wx = 0, wy = 0;
    engine::gfx::WorldToWindow(x, y, wx, wy);
    in::BeginFrame();
    in::InjectMouseMove(wx, wy);
    in::InjectMouseButton(0, true, wx, wy);
    W().Step();
    in::BeginFrame();
    in::InjectMouseButton(0, false, wx, wy);
    W().Step();
    Frames(12);
  }
  void TapCell(const std::string& itemId) {
    ItemItem* b = Cell(itemId);
    ASSERT_NE(b, nullptr) << itemId;
    Tap(b->x, b->y);
  }
  void Open() {
    OutfitButtonClicked();
    Frames(30);  // slid in
    ASSERT_NE(WidgetGetCurrent(), nullptr);
  }
  ItemItem* Cell(const std::string& itemId) {
    ItemItem* found = nullptr;
    W().Each<ItemItem>([&](ItemItem& b) {
      if (!found && !b.listBreak && (b.itemId == itemId || b.ID == itemId)) found = &b;
    });
    return found;
  }
  std::vector<std::string> ListedIds() {
    std::vector<std::string> ids;
    for (auto& r : WidgetGetCurrent()->items) {
      auto* b = dynamic_cast<ItemItem*>(r.Get());
      if (b && !b->listBreak) ids.push_back(b->ID == "rewardedAd" ? b->ID : b->itemId);
    }
    return ids;
  }
  // Walks the chef onto the wardrobe spot until it opens the sheet; the spot, or nullptr.
  Shop* OpenAtSpot() {
    Shop* spot = W().First<Shop>();
    if (!spot) return nullptr;
    // Bring the camera and the chef to it.
    Player& chef = Chef();
    for (int i = 0; i < 300 && !spot->active; ++i) {
      chef.x = spot->x + 400;
      chef.y = spot->y + 50;
      Frames(1);
    }
    EXPECT_TRUE(spot->ready);
    EXPECT_TRUE(spot->active);
    chef.x = spot->x;
    chef.y = spot->y + spot->zyOff;
    Frames(2);
    return WidgetGetCurrent() ? spot : nullptr;
  }
  Menu* ShownPause() {
    Menu* found = nullptr;
    W().Each<Menu>([&](Menu& m) {
      if (!found && !m.hide && m.ID == "menuPause") found = &m;
    });
    return found;
  }
  void PressP() {
    in::BeginFrame();
    in::InjectKey(SDLK_p, true);
    W().Step();
    in::BeginFrame();
    in::InjectKey(SDLK_p, false);
    W().Step();
    Frames(1);
  }
  static void SetCoins(double n) { CoinsChange(n - StatRun("coins")); }
  Player& Chef() { return *PlayerByIndex(0); }
  std::string Worn(const std::string& slot) { return ItemIdInSlotOfChar(Chef(), slot); }
};

TEST_F(WardrobeTest, OpensOnTheHeadListOwnedFirstWithTheWornItemMarked) {
  Play();
  Open();
  WidgetItems& sheet = *WidgetGetCurrent();
  ASSERT_TRUE(sheet.filter.has_value());
  EXPECT_EQ(*sheet.filter, "head");
  EXPECT_EQ(GetGame()->context, kContextShop);
  EXPECT_TRUE(GamePaused());
  const std::vector<std::string> ids = ListedIds();
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.front(), "itemNone");
  // After the fixed cells: owned, then buyable, then locked, each in table order.
  std::vector<std::string> expected;
  for (Json* rec : ItemsBySlotForList("head")) expected.push_back(engine::JsonString(*rec, "itemId"));
  std::vector<std::string> listed(ids.begin() + (ids[1] == "rewardedAd" ? 2 : 1), ids.end());
  EXPECT_EQ(listed, expected);
  bool seenBuyable = false;
  for (const std::string& id : listed) {
    const ItemItem* b = Cell(id);
    if (!b->itemOwned) seenBuyable = true;
    EXPECT_FALSE(seenBuyable && b->itemOwned) << id << " owned after a buyable one";
  }
  // The worn head item (or the empty cell) is marked and selected, nothing else.
  const std::string worn = Worn("head").empty() ? "itemNone" : Worn("head");
  ASSERT_NE(Cell(worn), nullptr);
  W().Each<ItemItem>([&](ItemItem& b) {
    if (b.listBreak || b.ID == "rewardedAd") return;
    EXPECT_EQ(b.equipped, b.itemId == worn) << b.itemId;
  });
}

TEST_F(WardrobeTest, ChoicesThroughTheInputLoop) {
  Play();
  Open();
  // Wear an owned item: dressed at the first tap, counted for the focus and the release.
  const double changes = StatRun("outfitsChanged");
  TapCell("itemPumpkinHat");
  EXPECT_EQ(Worn("head"), "itemPumpkinHat");
  EXPECT_TRUE(Cell("itemPumpkinHat")->equipped);
  EXPECT_EQ(StatRun("outfitsChanged") - changes, 2);

  // A priced item: the first tap arms it with a bubble, the second pays and dresses.
  SetCoins(50);
  TapCell("tophat");
  EXPECT_TRUE(Cell("tophat")->confirm);
  EXPECT_TRUE(ItemHasPop(*Cell("tophat")));
  EXPECT_EQ(StatRun("coins"), 50);
  TapCell("tophat");
  EXPECT_EQ(StatRun("coins"), 0);  // the price equal to the coins leaves none
  EXPECT_TRUE(ItemIsOwned(*ItemGetById("tophat")));
  EXPECT_EQ(Worn("head"), "tophat");

  // Too poor: no arming, a shake and the red coin flash.
  SetCoins(10);
  WardrobeCoinBg() = CoinBg{};
  TapCell("vampHair");
  EXPECT_FALSE(Cell("vampHair")->confirm);
  EXPECT_FALSE(ItemHasPop(*Cell("vampHair")));
  EXPECT_GT(WardrobeCoinBg().flashTimes, 0);
  EXPECT_FALSE(ItemIsOwned(*ItemGetById("vampHair")));

  // Coins spent between arming and paying: nothing changes hands.
  SetCoins(60);
  TapCell("vampHair");
  ASSERT_TRUE(Cell("vampHair")->confirm);
  SetCoins(10);
  TapCell("vampHair");
  EXPECT_FALSE(ItemIsOwned(*ItemGetById("vampHair")));
  EXPECT_EQ(StatRun("coins"), 10);
  EXPECT_EQ(Worn("head"), "tophat");

  // Tapping another cell disarms the first.
  SetCoins(200);
  TapCell("vampHair");
  ASSERT_TRUE(Cell("vampHair")->confirm);
  TapCell("itemHoboHat");
  Frames(10);
  EXPECT_FALSE(Cell("vampHair")->confirm);
  EXPECT_TRUE(Cell("itemHoboHat")->confirm);

  // The empty cell takes the hat off.
  TapCell("itemNone");
  EXPECT_EQ(Worn("head"), "itemNone");
  EXPECT_TRUE(Cell("itemNone")->equipped);

  // A locked item only says why and shakes.
  Json* locked = ItemGetById("itemPrisonHat");
  ASSERT_NE(locked, nullptr);
  (*locked)["itemLocked"] = true;
  (*locked)["itemLockString"] = "Not yet";
  WidgetShowItems(*WidgetGetCurrent(), "glasses");
  WidgetShowItems(*WidgetGetCurrent(), "head");
  Frames(20);
  TapCell("itemPrisonHat");
  EXPECT_TRUE(ItemHasPop(*Cell("itemPrisonHat")));
  EXPECT_FALSE(ItemIsOwned(*locked));
  EXPECT_EQ(Worn("head"), "itemNone");
}

TEST_F(WardrobeTest, AnAdvertItemIsGrantedAfterItsAdvert) {
  Play();
  Open();
  // An advert item priced 1, as where adverts carry the wardrobe.
  Json* rec = ItemGetById("propellerHat");
  ASSERT_NE(rec, nullptr);
  (*rec)["itemPrice"] = 1;
  WidgetShowItems(*WidgetGetCurrent(), "glasses");
  WidgetShowItems(*WidgetGetCurrent(), "head");
  Frames(20);
  // Bring it into view by the wheel when it lies below.
  ASSERT_NE(Cell("propellerHat"), nullptr);
  for (int i = 0; i < 20 && Cell("propellerHat")->y > GetCamera()->vBottom - 100; ++i) {
    in::BeginFrame();
    in::InjectWheel(-1);
    W().Step();
    Frames(20);
  }
  TapCell("propellerHat");
  EXPECT_TRUE(Cell("propellerHat")->confirm);
  ASSERT_TRUE(AdsHasRewardedVideo());
  TapCell("propellerHat");
  // The stand-in advert plays for a moment and reports its reward.
  for (int i = 0; i < 600 && !ItemIsOwned(*rec); ++i) Frames(1);
  EXPECT_TRUE(ItemIsOwned(*rec));
  EXPECT_EQ(Worn("head"), "propellerHat");
}

TEST_F(WardrobeTest, TheArrowsSwitchTheTargetAndTheChoiceFollowsIt) {
  Play();
  Open();
  WidgetItems& sheet = *WidgetGetCurrent();
  const int n = static_cast<int>(sheet.options.size());
  ASSERT_GE(n, 1);
  Character* first = sheet.Target();
  WidgetChangeTarget(sheet, 1);
  EXPECT_EQ(sheet.optionIndex, n > 1 ? 1 : 0);
  WidgetChangeTarget(sheet, -1);
  EXPECT_EQ(sheet.Target(), first);
  WidgetChangeTarget(sheet, -1);
  EXPECT_EQ(sheet.optionIndex, n - 1);
  // A press right of the target switches forward through the input loop's frame.
  WidgetChangeTarget(sheet, 1);
  Character* t = sheet.Target();
  Tap(t->x + 120, t->y);
  EXPECT_EQ(sheet.optionIndex, n > 1 ? 1 : 0);
}

TEST_F(WardrobeTest, ClosingRestoresWhatEachOpenerFound) {
  Play();
  // From the HUD: a running game resumes and the sheet is gone.
  Open();
  WidgetHideItems(nullptr);
  Frames(2);
  EXPECT_TRUE(GameRunning());
  EXPECT_EQ(GetGame()->context, kContextGame);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);

  // From the pause menu: the game stays paused and the sheet slides away.
  GamePauseSilent();
  ASSERT_TRUE(GamePaused());
  Open();
  WidgetHideItems(nullptr);
  Frames(60);
  EXPECT_TRUE(GamePaused());
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  GameUnpause(true);
  Frames(2);

  // The close tab closes it too, and Back (Escape) does.
  Open();
  UiElement* close = nullptr;
  W().Each<CloseButton>([&](CloseButton& b) { close = &b; });
  ASSERT_NE(close, nullptr);
  Tap(close->x, close->y);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_TRUE(GameRunning());
}

TEST_F(WardrobeTest, TheSpotOpensForEveryPlayerAndRestsAfterClosing) {
  Play();
  Shop* spot = OpenAtSpot();
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(spot->used);
  EXPECT_TRUE(WidgetGetCurrent()->allPlayers);
  EXPECT_EQ(WidgetGetCurrent()->hookTo.Get(), spot);
  WidgetHideItems(nullptr);
  Frames(2);
  EXPECT_FALSE(spot->used);
  EXPECT_FALSE(spot->active);
  // Standing on it does not reopen it while it rests.
  Frames(30);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_GT(spot->openIn, 0);
}

TEST_F(WardrobeTest, PressingPOverTheWardrobeBringsBackWhatItSaved) {
  Play();
  // Opened from the HUD: P resumes the game the wardrobe found.
  Open();
  PressP();
  EXPECT_TRUE(GameRunning());
  EXPECT_EQ(GetGame()->context, kContextGame);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_EQ(MenuById("menuPause"), nullptr);

  // Opened from the pause menu: P goes back to the pause menu, still paused.
  GamePause();
  Frames(60);
  Menu* pause = ShownPause();
  ASSERT_NE(pause, nullptr);
  UiElement* outfits = nullptr;
  for (const auto& ref : pause->items)
    if (ref.Get() && ref.Get()->ID == "btnItemSelectMenu") outfits = ref.Get();
  ASSERT_NE(outfits, nullptr);
  Tap(outfits->x, outfits->y);
  ASSERT_NE(WidgetGetCurrent(), nullptr);
  EXPECT_EQ(WidgetGetCurrent()->prevState, "gamePaused");
  PressP();
  EXPECT_TRUE(GamePaused());
  EXPECT_EQ(GetGame()->context, kContextGame);
  EXPECT_NE(ShownPause(), nullptr) << "the pause menu is shown again";
  Frames(60);
  EXPECT_EQ(WidgetGetCurrent(), nullptr) << "the sheet slid away";
  EXPECT_TRUE(GamePaused());
  PressP();
  EXPECT_TRUE(GameRunning());

  // Opened by the spot: P lets the spot rest as closing it does.
  Shop* spot = OpenAtSpot();
  ASSERT_NE(spot, nullptr);
  ASSERT_TRUE(spot->used);
  PressP();
  EXPECT_TRUE(GameRunning());
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_FALSE(spot->used);
  EXPECT_GT(spot->openIn, 0);
}

TEST_F(WardrobeTest, NoPlayerZeroOpensNothing) {
  Play();
  W().Destroy(&Chef());
  Frames(1);
  OutfitButtonClicked();
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_TRUE(GameRunning());
}

TEST_F(WardrobeTest, TabsBuildTheirSlotAndTheListScrollsByWheelAndDrag) {
  Play();
  Open();
  WidgetItems& sheet = *WidgetGetCurrent();
  EXPECT_FALSE(WidgetShowItems(sheet, "head"));  // already shown
  GroupItem* eyes = nullptr;
  W().Each<GroupItem>([&](GroupItem& g) {
    if (g.value == "glasses") eyes = &g;
  });
  ASSERT_NE(eyes, nullptr);
  Tap(eyes->x, eyes->y);
  ASSERT_TRUE(sheet.filter.has_value());
  EXPECT_EQ(*sheet.filter, "glasses");
  WidgetShowItems(sheet, "head");
  Frames(5);
  ASSERT_LT(sheet.scrollMax, 0) << "the head list is longer than the view";
  in::BeginFrame();
  in::InjectWheel(-1);
  W().Step();
  EXPECT_DOUBLE_EQ(sheet.scrollTarget, -79);
  Frames(60);
  EXPECT_NEAR(sheet.scroll, -79, 1);
  // A drag up the list scrolls it on; 5 pixels or less would not.
  const double x = (sheet.left + sheet.right) / 2, y = (sheet.top + sheet.bottom) / 2;
  auto at = [](double px, double py) {
    double wx = 0, wy = 0;
    engine::gfx::WorldToWindow(px, py, wx, wy);
    in::InjectMouseMove(wx, wy);
    return std::pair{wx, wy};
  };
  in::BeginFrame();
  auto [wx, wy] = at(x, y);
  in::InjectMouseButton(0, true, wx, wy);
  W().Step();
  for (int i = 1; i <= 10; ++i) {
    in::BeginFrame();
    at(x, y - 20 * i);
    W().Step();
  }
  in::BeginFrame();
  in::InjectMouseButton(0, false, wx, wy);
  W().Step();
  EXPECT_LT(sheet.scrollTarget, -79 - 100);
}

TEST_F(WardrobeTest, TheWeaponSelectOpensOnMeleeWithItsAdviceAndNoAdvertCell) {
  Play();
  WidgetShowWeaponSelect(nullptr, &Chef());
  Frames(5);
  WidgetItems* sheet = WidgetGetCurrent();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->ID, "weapons");
  ASSERT_TRUE(sheet->filter.has_value());
  EXPECT_EQ(*sheet->filter, "weapon1");
  EXPECT_EQ(sheet->infoText, Str("info_shop_melee"));
  EXPECT_TRUE(ListedIds().empty());  // no empty choice, no advert cell, no weapon items
  EXPECT_TRUE(GameRunning());        // it pauses nothing
  WidgetShowItems(*sheet, "nade");
  EXPECT_EQ(ListedIds(), std::vector<std::string>{"itemNone"});
  std::vector<std::string> tabs;
  for (auto& r : sheet->groups) tabs.push_back(r->ID == "btnClose" ? "close" : r->title);
  std::vector<std::string> expected{Str("label_melee"), Str("label_ranged"), Str("label_grenade")};
  if (!IsMobile() && !IsMobileWeb()) expected.push_back("close");
  EXPECT_EQ(tabs, expected);
}

}  // namespace

namespace {

// The HUD's coin band in the wardrobe turns red when an item is too dear, then green again.
TEST_F(WardrobeTest, ATooPoorChoiceFlashesTheCoinCounterOnScreen) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::gfx::InitOptions o;
  o.headless = true;
  o.assetsDir = FD_SOURCE_DIR "/assets";
  ASSERT_TRUE(engine::gfx::Init(o));
  Play();
  Open();
  SetCoins(10);
  const HudRecord& hud = Hud();
  ASSERT_TRUE(hud.coinBg) << "the wardrobe shows the coin band";
  EXPECT_EQ(hud.coinFlash.coinBgColor, hud.coinFlash.coinBgDef);
  // A pixel of the band right of the counter, in the shot.
  auto bandPixel = [&](const std::string& name) {
    const std::string shot = (dir_ / name).string();
    EXPECT_TRUE(engine::gfx::Screenshot(shot));
    if (const char* keep = std::getenv("FD_KEEP_SHOT"))
      std::filesystem::copy_file(shot, std::string(keep) + "." + name,
                                 std::filesystem::copy_options::overwrite_existing);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    EXPECT_NE(loaded, nullptr);
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const double w = (hud.coins().width + 64) * 0.8 + hud.coins().rectScale * 32 + 40;
    double wx = 0, wy = 0;
    engine::gfx::GuiToWindow(-20 + w - 40, hud.top + 24, wx, wy);
    const int px = static_cast<int>(wx * img->w / 1280), py = static_cast<int>(wy * img->h / 720);
    const auto* q = static_cast<const Uint8*>(img->pixels) + py * img->pitch + px * 4;
    std::vector<int> rgb{q[0], q[1], q[2]};
    SDL_FreeSurface(img);
    return rgb;
  };
  TapCell("vampHair");  // 50 coins; 10 in hand
  ASSERT_FALSE(ItemIsOwned(*ItemGetById("vampHair")));
  // The flash alternates every 10 frames; the tap's own frames may have passed one phase.
  bool sawRed = false;
  for (int i = 0; i < 4 && !sawRed; ++i) {
    if (hud.coinFlash.coinBgColor == 0x3737C8) {
      const auto red = bandPixel("flash.png");
      EXPECT_GT(red[0], red[1] + 80) << "red while flashing";
      sawRed = true;
    }
    Frames(10);
  }
  EXPECT_TRUE(sawRed);
  Frames(60);
  EXPECT_EQ(hud.coinFlash.flashTimes, 0);
  EXPECT_EQ(hud.coinFlash.coinBgColor, hud.coinFlash.coinBgDef);
  const auto green = bandPixel("calm.png");
  EXPECT_GT(green[1], green[0] + 20) << "green again";
  EXPECT_LT(green[2], 60);
  engine::gfx::Shutdown();
}

TEST_F(WardrobeTest, TheFreeUnlockChooserDressesEveryPlayerInTheChosenItemOnce) {
  Play();
  const std::vector<std::string> offered{"itemHoboHat", "tophat", "asianHat"};
  MenuPopup* p = PopupShowFreeUnlock({"itemHoboHat", "noSuchItem", "tophat", "asianHat"});
  ASSERT_NE(p, nullptr);
  engine::Ref<MenuPopup> popup(p);
  EXPECT_EQ(p->ID, "freeItem");
  EXPECT_EQ(p->title, Str("label_free_item"));
  std::vector<ItemItem*> cards;
  for (const auto& r : p->items) cards.push_back(dynamic_cast<ItemItem*>(r.Get()));
  ASSERT_EQ(cards.size(), 3u) << "an id without a record gets no card";
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(cards[i], nullptr);
    EXPECT_EQ(cards[i]->itemId, offered[i]);
    EXPECT_EQ(cards[i]->index, i);
    EXPECT_FALSE(cards[i]->visible) << "hidden until the pop-up arrives";
  }
  // Arrived, the cards pop in one after another; with no choice the chooser stays.
  for (int i = 0; i < 300 && !p->inPosition; ++i) Frames(1);
  ASSERT_TRUE(p->inPosition);
  Frames(9);
  EXPECT_TRUE(cards[0]->visible);
  EXPECT_FALSE(cards[1]->visible);
  Frames(16);
  for (ItemItem* c : cards) EXPECT_TRUE(c->visible);
  Frames(200);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(p->hide);

  int banners = 0;
  W().Each<PopupUnlock>([&](PopupUnlock&) { ++banners; });
  Tap(cards[1]->x, cards[1]->y);  // the tap's rest frames outlast the closing frames
  EXPECT_TRUE(ItemIsOwned(*ItemGetById("tophat")));
  EXPECT_FALSE(ItemIsOwned(*ItemGetById("itemHoboHat")));
  EXPECT_FALSE(ItemIsOwned(*ItemGetById("asianHat")));
  int dressed = 0;
  W().Each<Player>([&](Player& pl) {
    ++dressed;
    EXPECT_EQ(ItemIdInSlotOfChar(pl, "head"), "tophat");
  });
  EXPECT_GT(dressed, 0);
  std::vector<std::string> shown;
  W().Each<PopupUnlock>([&](PopupUnlock& b) { shown.push_back(engine::JsonString(b.data, "itemId")); });
  EXPECT_EQ(static_cast<int>(shown.size()) - banners, 1) << "one banner";
  EXPECT_EQ(shown.back(), "tophat");
  ASSERT_TRUE(popup);
  EXPECT_TRUE(p->hide) << "closing five frames after the choice";
  Frames(200);
  EXPECT_FALSE(popup);
  int left = 0;
  W().Each<ItemItem>([&](ItemItem& c) { left += c.popup ? 1 : 0; });
  EXPECT_EQ(left, 0);
}

TEST_F(WardrobeTest, ASecondTapWhileTheChooserClosesDoesNothing) {
  Play();
  MenuPopup* p = PopupShowFreeUnlock({"itemHoboHat", "tophat"});
  for (int i = 0; i < 300 && !p->inPosition; ++i) Frames(1);
  Frames(30);
  ItemItem* first = dynamic_cast<ItemItem*>(p->items[0].Get());
  ItemItem* second = dynamic_cast<ItemItem*>(p->items[1].Get());
  ASSERT_TRUE(first && second);
  double wx = 0, wy = 0;
  engine::gfx::WorldToWindow(first->x, first->y, wx, wy);
  in::BeginFrame();
  in::InjectMouseMove(wx, wy);
  in::InjectMouseButton(0, true, wx, wy);
  W().Step();
  in::BeginFrame();
  in::InjectMouseButton(0, false, wx, wy);
  W().Step();
  EXPECT_TRUE(ItemIsOwned(*ItemGetById("itemHoboHat")));
  EXPECT_GT(p->hideIn, 0) << "counting down its five frames";
  EXPECT_FALSE(p->hide);
  EXPECT_FALSE(first->interactive);
  EXPECT_FALSE(second->interactive);
  // Within the closing frames: a tap on the other card, and the callback called directly.
  engine::gfx::WorldToWindow(second->x, second->y, wx, wy);
  in::BeginFrame();
  in::InjectMouseMove(wx, wy);
  in::InjectMouseButton(0, true, wx, wy);
  W().Step();
  FreeUnlockChosen(*second);
  EXPECT_FALSE(ItemIsOwned(*ItemGetById("tophat")));
  W().Each<Player>([](Player& pl) { EXPECT_EQ(ItemIdInSlotOfChar(pl, "head"), "itemHoboHat"); });
}

}  // namespace

namespace {

// The wardrobe loop: a chef on the spot while the game is paused, then Resume, then the
// wardrobe's back. The spot opens only in play, rests after any close, and back goes back to
// where the wardrobe was opened from.
TEST_F(WardrobeTest, TheSpotOpensOnlyInPlayAndRestsAfterEveryClose) {
  in::Reset();  // no button left held by an earlier run
  Play();
  Shop* spot = W().First<Shop>();
  ASSERT_NE(spot, nullptr);
  Player& chef = Chef();
  auto away = [&] {
    chef.x = spot->x + 400;
    chef.y = spot->y + 50;
  };
  auto onIt = [&] {
    chef.x = spot->x;
    chef.y = spot->y + spot->zyOff;
  };
  for (int i = 0; i < 300 && !spot->ready; ++i) {
    away();
    Frames(1);
  }
  ASSERT_TRUE(spot->ready);
  spot->openIn = 0;  // its first rest over
  spot->active = true;
  GamePause();
  Frames(60);
  ASSERT_NE(ShownPause(), nullptr);
  onIt();
  Frames(5);
  EXPECT_EQ(WidgetGetCurrent(), nullptr) << "a paused game opens no wardrobe";
  EXPECT_NE(ShownPause(), nullptr);

  // Resume: the waiting spot opens at once, for the running game.
  UiElement* resume = nullptr;
  for (const auto& ref : ShownPause()->items)
    if (ref.Get() && ref.Get()->ID == "btnResume") resume = ref.Get();
  ASSERT_NE(resume, nullptr);
  Tap(resume->x, resume->y);
  onIt();
  Frames(2);
  WidgetItems* sheet = WidgetGetCurrent();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->prevState, "gameRunning");
  Frames(30);  // the back button slides in

  // Its back button, pressed through the input loop, returns to the game, not the pause menu.
  OutfitBackButton* back = W().First<OutfitBackButton>();
  ASSERT_NE(back, nullptr);
  Tap(back->x, back->y);
  onIt();
  Frames(60);
  EXPECT_TRUE(GameRunning());
  EXPECT_EQ(ShownPause(), nullptr);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_FALSE(spot->used);
  EXPECT_GT(spot->openIn, 0) << "the spot rests";
  onIt();
  Frames(30);
  EXPECT_EQ(WidgetGetCurrent(), nullptr) << "standing on a resting spot opens nothing";

  // Closed by a screen opening over it, the spot rests too.
  spot->openIn = 0;
  spot->active = true;
  onIt();
  Frames(2);
  ASSERT_NE(WidgetGetCurrent(), nullptr);
  ASSERT_TRUE(spot->used);
  MenuHideAll();
  Frames(2);
  EXPECT_EQ(WidgetGetCurrent(), nullptr);
  EXPECT_FALSE(spot->used);
  EXPECT_FALSE(spot->active);
  EXPECT_GT(spot->openIn, 0);
}

}  // namespace

namespace {

// One press, one receiver: a press on the back button closes the wardrobe and nothing drawn
// below it (a panel's button, the darkened sheet, the game) sees that press.
TEST_F(WardrobeTest, APressOnTheBackButtonReachesOnlyTheBackButton) {
  in::Reset();
  Play();
  Open();
  OutfitBackButton* back = W().First<OutfitBackButton>();
  ASSERT_NE(back, nullptr);
  int below = 0;
  auto* under = W().Create<UiElement>(back->x, back->y);
  under->ID = "under";
  under->depth = back->depth + 10;  // drawn before the back button
  under->callback = [&below](UiElement&) { ++below; };
  Frames(2);
  ASSERT_TRUE(under->Contains(back->x, back->y));
  Tap(back->x, back->y);
  EXPECT_EQ(below, 0) << "the element under the back button took the press too";
  EXPECT_EQ(WidgetGetCurrent(), nullptr) << "the back button closed the wardrobe";
  EXPECT_TRUE(GameRunning());
}

// "Purchase?" stands inside its pill, whatever the width of the word.
TEST_F(WardrobeTest, TheConfirmationPillIsWiderThanItsText) {
  in::Reset();
  Play();
  Open();
  SetCoins(50);
  TapCell("tophat");
  ConfirmPop* pop = W().First<ConfirmPop>();
  ASSERT_NE(pop, nullptr);
  Frames(30);  // grown to full size
  Json dump;
  pop->DumpFields(dump);
  const double w = dump["rect"][2].get<double>() - dump["rect"][0].get<double>();
  EXPECT_GE(w, dump["textWidth"].get<double>() + 20) << pop->text;
}

}  // namespace
