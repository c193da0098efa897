// The workshop outfit editor on the real game: outfit folders in the data folder, the chef
// dressed in a preview that never reaches the saved outfits, slot images through the file
// chooser, publishing and the store's pages, folder names that would leave the folder, and a
// scroll that stays within the entries.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "characters/chef.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/files.h"
#include "engine/services/store.h"
#include "frame/config.h"
#include "legacy/workshop.h"
#include "legacy/xp_chain.h"
#include "tests/ui/game_ui_fixture.h"
#include "ui/panel.h"
#include "wardrobe/inventory.h"
#include "wardrobe/items.h"

namespace fdtest {
namespace {

namespace fs = std::filesystem;

// Writes a PNG of one solid colour and makes its parent folders first. A failed ASSERT returns
// from this helper only, so the calling test is marked as failed but runs on.
void WritePng(const fs::path& path, int w, int h) {
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
  ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Each test starts with the real game's chef and a copy of the saved outfits. Comparing against
// that copy at the end shows whether a preview leaked into the config.
class WorkshopTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    // Published items and opened pages are kept outside the fixture, and the tests count them from
    // zero.
    engine::store::Reset();
    chef_ = W().First<Player>();
    ASSERT_NE(chef_, nullptr);
    saved_ = C().inventories;
  }
  void TearDown() override {
    // The chooser is global and the tests' lambdas capture this fixture, so it has to be dropped
    // before the fixture dies.
    ImageChooserSet(nullptr);
    GameUiTest::TearDown();
  }
  fs::path Outfits() const { return dir_ / "workshop" / "outfits"; }
  // Names the sprite the chef wears in a slot, or gives "" when there is none. A slot other than
  // head, pants or neck is read as glasses.
  std::string Shown(const char* slot) {
    const engine::gfx::SpriteId id = std::string(slot) == "head"    ? chef_->hatSprite
                                     : std::string(slot) == "pants" ? chef_->pantsSprite
                                     : std::string(slot) == "neck"  ? chef_->neckSprite
                                                                    : chef_->glassSprite;
    const engine::gfx::SpriteInfo* info = engine::gfx::SpriteGet(id);
    return info ? info->name : "";
  }
  // Returns the first element with this ID, or null. The slot narrows the search for OutfitItem
  // only; for other types it is ignored.
  template <typename T>
  T* Find(const std::string& id, const std::string& slot = "") {
    T* found = nullptr;
    W().Each<T>([&](T& e) {
      if (found || e.ID != id) return;
      // Only OutfitItem is sure to have outfitSlot, so the test must be compiled out for other
      // types; a plain if would still need the member to exist.
      if constexpr (std::is_same_v<T, OutfitItem>)
        if (!slot.empty() && e.outfitSlot != slot) return;
      found = &e;
    });
    return found;
  }
  Player* chef_ = nullptr;
  Json saved_;
};

TEST_F(WorkshopTest, FolderNamesThatLeaveTheOutfitsFolderAreRefused) {
  EXPECT_EQ(SlotFilename("head"), "head.png");
  EXPECT_EQ(OutfitId("myHat", "neck"), "myHat-neck");
  const std::optional<std::string> ok = OutfitPath("myHat", "head");
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::path(*ok), Outfits() / "myHat" / "head.png");
  EXPECT_EQ(fs::path(*OutfitInfoPath("myHat")), Outfits() / "myHat" / "info.txt");
  // Covers the empty name, dot names, hidden names, both kinds of slash and an absolute path. The
  // last matters because joining an absolute path with the / operator of fs::path discards the
  // folder before it.
  for (const char* bad : {"", "..", ".", ".hidden", "a/b", "..\\up", "a\\b", "/etc"}) {
    EXPECT_FALSE(OutfitDirPath(bad)) << bad;
    EXPECT_FALSE(OutfitPath(bad, "head")) << bad;
    EXPECT_FALSE(OutfitFolderNameOk(bad)) << bad;
  }
  // On disk: only plain folder names are listed, files are not folders.
  fs::create_directories(Outfits() / "plain");
  fs::create_directories(Outfits() / ".secret");
  engine::FileWriteText((Outfits() / "notAFolder").string(), "x");
  WorkshopRefresh();
  EXPECT_EQ(GetWorkshop().outfitDirs, std::vector<std::string>{"plain"});
  MenuShowEditOutfit("../../escape", true);
  EXPECT_FALSE(fs::exists(dir_ / ".." / "escape")) << "nothing is made outside";
  EXPECT_TRUE(GetWorkshop().workingDir.empty());
}

TEST_F(WorkshopTest, APngPerSlotDressesEveryChefAndLeavingKeepsEverySavedOutfit) {
  for (const char* slot : {"head", "pants", "neck", "glasses"})
    WritePng(Outfits() / "full" / SlotFilename(slot), 64, 64);
  // Taken before the workshop opens, since leaving must bring back this value.
  const double zoom = Cam().zoomTo;
  MenuShowOutfitWorkshop("full");
  EXPECT_EQ(GetWorkshop().outfitItemCount, 4);
  for (const char* slot : {"head", "pants", "neck", "glasses"}) {
    const WorkshopOutfit* o = OutfitInSlot("full", slot);
    ASSERT_NE(o, nullptr) << slot;
    // The chef must wear the sprite loaded from the folder for that slot, which is compared by
    // name.
    EXPECT_EQ(Shown(slot), engine::gfx::SpriteGet(o->sprite)->name) << slot;
    OutfitItem* b = Find<OutfitItem>("outfitItem", slot);
    ASSERT_NE(b, nullptr) << slot;
    EXPECT_NE(b->image, engine::gfx::kNoSprite);
    EXPECT_NE(b->subButton.Get(), nullptr) << "a filled slot has its remove button";
  }
  EXPECT_EQ(C().inventories, saved_) << "a preview saves nothing";
  Steps(5);

  // The list holds references to general UI elements, some of which may be empty, hence the null
  // check and the cast.
  MenuItem* leave = nullptr;
  for (auto& r : GetWorkshop().items)
    if (r && r->ID == "exit") leave = dynamic_cast<MenuItem*>(r.Get());
  ASSERT_NE(leave, nullptr);
  WorkshopItemClicked(*leave);
  EXPECT_EQ(C().inventories, saved_);
  // With the preview gone the chef is back in the default hat and outfit, whose sprites are looked
  // up in the item table.
  EXPECT_EQ(Shown("head"), engine::JsonString(*ItemGetById("cookHat"), "itemSprite"));
  EXPECT_EQ(Shown("pants"), engine::JsonString(*ItemGetById("cookOutfit"), "itemSprite"));
  // Counts cannot be negative, so a sum of 0 means that neither the panel nor a slot entry is
  // left.
  EXPECT_EQ(W().Count<WidgetOutfitShop>() + W().Count<OutfitItem>(), 0);
  EXPECT_DOUBLE_EQ(Cam().zoomTo, zoom) << "the view as it was";
  // The data file written since holds the same outfits.
  C().saveNeeded = true;
  Steps(3);
  // The write may still be queued, so it is flushed before the file is read back.
  engine::FileWritesFlush();
  const auto text = engine::FileReadText(DataFile());
  ASSERT_TRUE(text);
  EXPECT_EQ(engine::JsonParse(*text)->at("inventories"), saved_);
}

TEST_F(WorkshopTest, TheChooserFillsASlotAndTheRemoveButtonEmptiesIt) {
  fs::create_directories(Outfits() / "mine");
  WritePng(dir_ / "picked.png", 96, 48);
  // 300 by 300 is over the size limit, while the 96 by 48 image above is accepted, so an image
  // need not be square.
  WritePng(dir_ / "huge.png", 300, 300);
  MenuShowOutfitWorkshop("mine");
  EXPECT_EQ(GetWorkshop().outfitItemCount, 0);
  OutfitItem* head = Find<OutfitItem>("outfitItem", "head");
  ASSERT_NE(head, nullptr);

  WorkshopItemClicked(*head);  // no chooser: nothing chosen
  EXPECT_EQ(GetWorkshop().outfitItemCount, 0);
  // Stands in for the file dialog: it ignores its three texts and returns a fixed path.
  ImageChooserSet([this](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>((dir_ / "huge.png").string());
  });
  WorkshopItemClicked(*head);
  EXPECT_FALSE(fs::exists(Outfits() / "mine" / "head.png")) << "too large";
  ImageChooserSet([this](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>((dir_ / "picked.png").string());
  });
  // The same slot entry is clicked again after the refusal, so a refused image must leave it
  // usable.
  WorkshopItemClicked(*head);
  EXPECT_TRUE(fs::exists(Outfits() / "mine" / "head.png"));
  EXPECT_EQ(GetWorkshop().outfitItemCount, 1);
  EXPECT_EQ(Shown("head"), engine::gfx::SpriteGet(OutfitInSlot("mine", "head")->sprite)->name);

  // Looked up only now, because a slot gets its remove button when it is filled.
  OutfitItem* remove = Find<OutfitItem>("removeItem", "head");
  ASSERT_NE(remove, nullptr);
  WorkshopItemClicked(*remove);
  EXPECT_FALSE(fs::exists(Outfits() / "mine" / "head.png"));
  EXPECT_EQ(GetWorkshop().outfitItemCount, 0);
  EXPECT_EQ(Shown("head"), "") << "the slot shows nothing now";
  EXPECT_EQ(C().inventories, saved_);
}

TEST_F(WorkshopTest, PublishAndTheStorePagesGoToTheStandIn) {
  WritePng(Outfits() / "shared" / "head.png", 32, 32);
  MenuShowOutfitWorkshop();
  // Searches the workshop's own entries first and then any menu item in the world. The ASSERT
  // leaves only the lambda, so a missing id fails the test without stopping it.
  auto click = [&](const std::string& id) {
    UiElement* e = nullptr;
    for (auto& r : GetWorkshop().items)
      if (r && r->ID == id) e = r.Get();
    if (!e) e = Find<MenuItem>(id);
    ASSERT_NE(e, nullptr) << id;
    WorkshopItemClicked(*e);
  };
  click("viewSteam");
  EXPECT_TRUE(engine::store::OverlayPages().empty()) << "nothing published yet";
  click("newOutfit");
  EXPECT_TRUE(GetWorkshop().workingDir.empty()) << "a new outfit does nothing";
  // One outfit folder exists, so this entry can only be "shared".
  click("editItem");
  EXPECT_EQ(GetWorkshop().workingDir, "shared");
  EXPECT_TRUE(Find<MenuItem>("editItem")->selected);
  click("publish");
  ASSERT_EQ(engine::store::WorkshopPublished().size(), 1u);
  EXPECT_EQ(fs::path(engine::store::WorkshopPublished()[0].folder), Outfits() / "shared");
  // Publishing stores the id in the workshop state, which is what lets viewSteam open a page from
  // here on.
  const std::uint64_t id = GetWorkshop().workingSteamId;
  EXPECT_EQ(id, engine::store::WorkshopPublished()[0].id);
  click("viewSteam");
  click("template");
  EXPECT_TRUE(WorkshopEntry("steamShop"));
  // One page each from viewSteam, template and steamShop. The viewSteam click before publishing
  // added none, so the item's page comes first.
  ASSERT_EQ(engine::store::OverlayPages().size(), 3u);
  EXPECT_NE(engine::store::OverlayPages()[0].find(std::to_string(id)), std::string::npos);
  MenuItem* entry = Find<MenuItem>("editItem");
  entry->enabled = false;
  EXPECT_FALSE(WorkshopItemClicked(*entry)) << "a disabled entry does nothing";
}

TEST_F(WorkshopTest, TheEntryColumnScrollsWithinItsEntries) {
  // Thirty folders make the column longer than the view, so that there is something to scroll.
  for (int i = 0; i < 30; ++i) fs::create_directories(Outfits() / ("outfit" + std::to_string(i)));
  MenuShowOutfitWorkshop();
  WidgetOutfitShop* panel = W().First<WidgetOutfitShop>();
  ASSERT_NE(panel, nullptr);
  // The panel must be at rest before a point on it is turned into window coordinates, or the mouse
  // would miss it.
  Steps(60);  // slid in
  double wx = 0, wy = 0;
  engine::gfx::WorldToWindow(panel->x + 100, panel->y + 300, wx, wy);
  // Each notch gets its own input frame and world step, with the mouse placed over the panel
  // again. The closing BeginFrame ends the last notch's frame.
  auto wheel = [&](int delta, int notches) {
    for (int i = 0; i < notches; ++i) {
      engine::input::BeginFrame();
      engine::input::InjectMouseMove(wx, wy);
      engine::input::InjectWheel(delta);
      W().Step();
    }
    engine::input::BeginFrame();
  };
  // Far more notches than the list needs, so the limit decides where it stops. Scrolling down
  // makes scrolly negative, with ScrollMin as its lowest value.
  wheel(-1, 200);
  EXPECT_LT(panel->scrolly, 0);
  EXPECT_NEAR(panel->scrolly, panel->ScrollMin(), 20) << "as far as the last entry (the view still eases)";
  UiElement* last = panel->items.back().Get();
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->y, engine::gfx::View().viewY + engine::gfx::View().viewH) << "the last entry shows";
  wheel(1, 200);
  EXPECT_DOUBLE_EQ(panel->scrolly, 0) << "and never above the first";
}

}  // namespace
}  // namespace fdtest
