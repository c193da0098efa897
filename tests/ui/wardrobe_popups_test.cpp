// Unlock banners queue one after another, size themselves to their title, arrive, hold and
// leave; text banners and the centred text pops.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <array>
#include <string>
#include <vector>

#include "frame/camera.h"
#include "tests/frame/game_fixture.h"
#include "frame/pop_text.h"
#include "wardrobe/items.h"
#include "ui/screens/wardrobe_popups.h"
#include "ui/screens/unlock_row.h"
#include "wardrobe/unlocks.h"

namespace {

class Popups : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(3);
  }
};

TEST_F(Popups, BannersMadeTogetherComeOneAfterAnother) {
  std::array<PopupUnlock*, 3> banners{};
  const char* ids[] = {"tophat", "itemAfro", "santaCoat"};
  for (int i = 0; i < 3; ++i) {
    banners[i] = PopUnlockItem(ids[i]);
    ASSERT_NE(banners[i], nullptr);
  }
  // Each banner waits 70 frames more than the one before it, counting itself: 1 + 70 * 1 = 71, 1 +
  // 70 * 2 = 141, 1 + 70 * 3 = 211.
  EXPECT_EQ(banners[0]->mDelay, 71);
  EXPECT_EQ(banners[1]->mDelay, 141);
  EXPECT_EQ(banners[2]->mDelay, 211);
  EXPECT_LT(banners[2]->depth, banners[0]->depth) << "later ones lie in front";

  // -1 means not seen yet, so the loop stores the first frame at which each event shows and later
  // frames leave it alone.
  std::array<int, 3> shown{-1, -1, -1}, arrived{-1, -1, -1};
  std::array<engine::Ref<PopupUnlock>, 3> refs{banners[0], banners[1], banners[2]};
  for (int frame = 1; frame <= 700; ++frame) {
    Steps(1);
    for (int i = 0; i < 3; ++i) {
      // A banner is destroyed after it has left; its emptied reference is skipped here, where the
      // raw pointer in banners would dangle.
      if (!refs[i]) continue;
      if (shown[i] < 0 && refs[i]->mDelay == 0) shown[i] = frame;
      if (arrived[i] < 0 && refs[i]->iconBumped) arrived[i] = frame;
    }
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(arrived[i], shown[i]);
    EXPECT_FALSE(refs[i]) << "gone once it has slid back up";
  }
  for (int i = 1; i < 3; ++i) EXPECT_GT(shown[i], arrived[i - 1]) << "the one before is holding";
  EXPECT_EQ(W().Count<ParticleCircle>(), 0) << "the sparkles go with their banner";
}

TEST_F(Popups, ABannerArrivesHoldsAndLeaves) {
  PopupUnlock* b = PopUnlockItem("tophat");
  ASSERT_NE(b, nullptr);
  Steps(2);
  EXPECT_EQ(b->title, (*ItemGetById("tophat"))["itemTitle"]);
  EXPECT_STREQ(b->iconSet.Name(), "sprite_head_tophat");
  const Camera* cam = GetCamera();
  ASSERT_NE(cam, nullptr);
  while (!b->iconBumped) Steps(1);
  EXPECT_NEAR(b->y, cam->vTop + 192, 1);
  EXPECT_EQ(b->tShake, 14);
  EXPECT_NE(W().Count<ParticleCircle>(), 0);
  // The frame of arrival counts as the first of the hold: 1 + 88 frames keep the banner up, and
  // the next one, the 90th, sets hide.
  Steps(88);
  EXPECT_FALSE(b->hide);
  Steps(1);
  EXPECT_TRUE(b->hide) << "90 frames of hold";
  EXPECT_EQ(b->depth, -800);
}

TEST_F(Popups, WidthFollowsTheTitle) {
  struct Case {
    std::string title;
    double width;  // 0: wider than the count of characters gives
  };
  // By count alone the width is 160 + 20 per character: 160 + 20 * 12 = 400 and 160 + 20 * 20 =
  // 560. The 13 wide letters would get 160 + 20 * 13 = 420, the bound their measured text has to
  // exceed below.
  const Case cases[] = {{std::string(12, 'i'), 400}, {std::string(20, 'i'), 560},
                        {"Wwwwwwwwwwwww", 0}};
  for (const Case& c : cases) {
    const std::string id = "test" + std::to_string(c.title.size()) + c.title.substr(0, 1);
    // The record, with its title replaced, has to be ready before the banner is asked for: an id
    // without a record gives nullptr, as the check after the loop shows.
    ItemCreate(id, "sprite_head_tophat", -1, "head", "levelAll", 30);
    (*ItemGetById(id))["itemTitle"] = c.title;
    PopupUnlock* b = PopUnlockItem(id);
    Steps(1);
    if (c.width > 0) {
      EXPECT_EQ(b->width, c.width) << c.title;
    } else {
      EXPECT_GT(b->width, 420) << "a wide title keeps within the box";
      EXPECT_GE(b->width, 128 + 0.9 * engine::gfx::TextWidth(c.title, engine::gfx::FontFind("bold")));
    }
  }
  EXPECT_EQ(PopUnlockItem("weaponSantaBag"), nullptr);
  // The banners of the three cases are still alive, so a count of 3 proves that the refused id
  // created none.
  EXPECT_EQ(W().Count<PopupUnlock>(), 3);
}

TEST_F(Popups, UnlockingWithABannerShowsOne) {
  ItemUnlock("itemTuxedo", true);
  ASSERT_EQ(W().Count<PopupUnlock>(), 1);
  ItemUnlock("weaponSantaBag", true);
  EXPECT_EQ(W().Count<PopupUnlock>(), 1) << "no record, no banner";
  // The unlock itself is written to the config even for an id without a record; just the banner
  // depends on one.
  EXPECT_EQ(GetConfig()->unlocks["weaponSantaBag"], 1);
}

TEST_F(Popups, MissionRewardsEachGetABanner) {
  const Json mission = Json::parse(R"({"title":"First steps","rewards":[
    {"type":1,"value":50},{"type":2,"value":"itemScarf"},{"type":3,"value":0}]})");
  PopMissionCompleted(MissionFromJson(mission));
  std::vector<PopupUnlock*> banners;
  // The checks below rely on the visit following the order of the rewards. The pointers outlast
  // the two steps, as the shortest delay is 50 frames.
  W().Each<PopupUnlock>([&](PopupUnlock& b) { banners.push_back(&b); });
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0]->title, "+50 coins");
  EXPECT_STREQ(banners[0]->iconSet.Name(), "sprite_boost_icons");
  EXPECT_EQ(banners[0]->grantSound, "snd_coin_drop2");
  EXPECT_EQ(banners[0]->mDelay, 50);
  EXPECT_EQ(banners[0]->label, "MISSION REWARD");
  EXPECT_EQ(banners[1]->mDelay, 90);
  EXPECT_EQ(banners[1]->data["itemId"], "itemScarf");
  EXPECT_EQ(banners[2]->label, "MISSION COMPLETED");
  EXPECT_STREQ(banners[2]->iconSet.Name(), "sprite_checkmark");
  Steps(2);
  EXPECT_EQ(banners[1]->title, (*ItemGetById("itemScarf"))["itemTitle"]);
  PopMissionCompleted(MissionFromJson(Json::parse(R"({"rewards":[]})")));
  EXPECT_EQ(W().Count<PopupUnlock>(), 3);
}

TEST_F(Popups, TextBannersAndQuickNotices) {
  PopupText* info = PopQuickInfo("Saved", "");
  EXPECT_EQ(info->mDelay, 1);
  EXPECT_TRUE(info->grantSound.empty());
  EXPECT_FALSE(info->showParts);
  Steps(1);
  EXPECT_EQ(info->mDelay, 0);
  PopupText* msg = PopMessage("Connected", "Server 1");
  // The factor 2 counts the quick notice, still on screen, and this message: 10 + 140 = 150
  // frames.
  EXPECT_EQ(msg->mDelay, 10 + 70 * 2);
  EXPECT_EQ(msg->grantSound, "snd_swords");
  while (!info->iconBumped) Steps(1);
  EXPECT_EQ(W().Count<ParticleCircle>(), 0) << "text banners do not sparkle";
}

TEST_F(Popups, ANewCentredPopSendsTheLastAway) {
  PopDmgText* first = PopUnlock("Performance mode");
  EXPECT_TRUE(first->center);
  EXPECT_EQ(first->mDelay, 300);
  EXPECT_EQ(first->scaleMax, 1.5);
  EXPECT_FALSE(first->pop);
  EXPECT_EQ(first->depth, -999);
  PopDmgText* top = PopUnlockTop("Wave 2", 1, 3);
  EXPECT_TRUE(first->hide);
  EXPECT_TRUE(top->showOnTop);
  EXPECT_TRUE(top->showWaves);
  EXPECT_EQ(top->mDelay, 360);
  PopDmgText* second = PopUnlock("Again");
  EXPECT_FALSE(top->hide) << "a top pop is neither centred nor sticky";
  EXPECT_FALSE(second->hide);
  PopDmgText* boost = ShowBoostPopup("runeDamage", 125);
  // 125 seconds hold two full minutes; the 5 left over are not shown.
  EXPECT_EQ(boost->subTitle, "2 minutes");
  EXPECT_TRUE(boost->rune);
  EXPECT_EQ(boost->txt, "+0% all damage");
}

TEST_F(Popups, AnUnlockRowFillsAfterItsWaitAndBumpsOnceMet) {
  struct Case {
    double percent;
    bool unlocked;
    int framesToFill;  // after the wait
    bool bumps;
  };
  // Both bars gain 0.02 a frame on average: 0.5 / 25 and 1 / 50. progress runs up to percent,
  // while progRatio is the share of that way covered and so ends at 1 in both cases.
  for (const Case& c : {Case{0.5, false, 25, false}, Case{1, true, 50, true}}) {
    SCOPED_TRACE(c.percent);
    auto* row = W().Create<StatUnlockItem>(640, 360);
    row->item.percent = c.percent;
    row->item.unlocked = c.unlocked;
    row->hasItem = true;
    EXPECT_EQ(row->depth, -999999);
    // Direct calls, without stepping the world, make each call exactly one frame of the row's wait
    // or fill.
    for (int i = 0; i < 30; ++i) StatUnlockItemAdvance(*row);
    EXPECT_EQ(row->progress, 0) << "still waiting";
    // Stops one frame short, after 24 or 49, so that the next call has to finish the bar and, for
    // the unlocked row, bump it.
    for (int i = 0; i < c.framesToFill - 1; ++i) StatUnlockItemAdvance(*row);
    EXPECT_LT(row->progRatio, 1);
    EXPECT_FALSE(row->bumped);
    StatUnlockItemAdvance(*row);
    EXPECT_NEAR(row->progress, c.percent, 1e-9);
    EXPECT_NEAR(row->progRatio, 1, 1e-9);
    EXPECT_EQ(row->bumped, c.bumps);
    EXPECT_EQ(row->bumpScale, c.bumps ? 1 : 0);
    for (int i = 0; i < 20; ++i) StatUnlockItemAdvance(*row);
    EXPECT_EQ(row->bumpScale, 0) << "the bump eases away";
    EXPECT_NEAR(row->progress, c.percent, 1e-9);
  }
}

}  // namespace

namespace {

// Drawn: the white box with its pink rim, the label and title, the icon at the left.
TEST_F(Popups, ABannerDrawsItsBoxTitleAndIcon) {
  // SDL reads this variable when its video starts, so it is set before Init. The 0 leaves a driver
  // already chosen in the environment in place.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::gfx::InitOptions o;
  o.headless = true;
  o.assetsDir = FD_SOURCE_DIR "/assets";
  ASSERT_TRUE(engine::gfx::Init(o));
  PopupUnlock* b = PopUnlockItem("itemKingsCrown");
  ASSERT_NE(b, nullptr);
  while (!b->iconBumped) Steps(1);
  Steps(2);
  const std::string shot = (dir_ / "banner.png").string();
  ASSERT_TRUE(engine::gfx::Screenshot(shot));
  if (const char* keep = std::getenv("FD_KEEP_SHOT"))
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
  engine::gfx::Shutdown();
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr);
  // RGBA32 fixes the byte order as red, green, blue, alpha on any platform, which p[0] to p[2]
  // below rely on.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const Camera* cam = GetCamera();
  // A world point of the banner to a pixel of the shot.
  auto white = [&](double wx, double wy) {
    // Scaling by image size over camera size fits any resolution of the shot: a point a quarter
    // across the view lands a quarter across the image. The point must lie inside the view, as the
    // index is not clamped.
    const int px = static_cast<int>((wx - cam->vLeft) * img->w / cam->vWidth);
    const int py = static_cast<int>((wy - cam->vTop) * img->h / cam->vHeight);
    const auto* p = static_cast<const Uint8*>(img->pixels) + py * img->pitch + px * 4;
    return p[0] > 245 && p[1] > 245 && p[2] > 245;
  };
  EXPECT_TRUE(white(b->right - 24, b->y)) << "the box's white fill";
  EXPECT_TRUE(white(b->left + 200, b->bott - 14)) << "under the title";
  EXPECT_FALSE(white(b->right + 24, b->y)) << "the ground beside it";
  SDL_FreeSurface(img);
}

}  // namespace
