// The info bar: one band at a time, a repeated text does not stack, a bar rises, stays and
// sinks away, and the phone build shows none.
#include "ui/info_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/game.h"
#include "tests/frame/game_fixture.h"

namespace {

// Steps info bars by calling OnDrawEnd by hand, so one pass stands for one drawn frame and nothing
// has to be rendered. The fixture starts at release 10, and the last test switches the release to
// compare builds. Bars are looked up in the world again whenever needed, because a show call can
// add one and a pass can destroy one.
class InfoBarTest : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Boot(2);
    UseRelease(10);
  }
  std::vector<InfoBar*> Bars() {
    std::vector<InfoBar*> out;
    W().Each<InfoBar>([&](InfoBar& b) { out.push_back(&b); });
    return out;
  }
  // The list is built afresh for each pass, so a bar destroyed in one pass is not called in the
  // next.
  void DrawEnds(int n) {
    for (int i = 0; i < n; ++i)
      for (InfoBar* b : Bars()) b->OnDrawEnd();
  }
};

TEST_F(InfoBarTest, OneBandAtATime) {
  InfoBarShow("Friends can join you now!", 120);
  DrawEnds(10);
  InfoBarShow("Friends can join you now!", 120);
  ASSERT_EQ(Bars().size(), 1u);
  // 120 less 10 passes; a restarted bar would read 120.
  EXPECT_EQ(Bars()[0]->time, 110);  // kept its time

  // A new text sends the showing bar away while the new one rises.
  InfoBar* old = Bars()[0];
  const double oldDepth = old->depth;
  InfoBarShow("New player joined!");
  ASSERT_EQ(Bars().size(), 2u);
  EXPECT_TRUE(old->hide);
  // One deeper puts the old bar behind the new one, since lower depths are drawn on top.
  EXPECT_EQ(old->depth, oldDepth + 1);
  InfoBar* fresh = Bars()[1];
  EXPECT_FALSE(fresh->hide);
  // Offset shrinks as a bar rises and grows as it sinks.
  const double oldOffset = old->offset, freshOffset = fresh->offset;
  DrawEnds(5);
  EXPECT_GT(old->offset, oldOffset);
  EXPECT_LT(old->alpha, 1);
  EXPECT_LT(fresh->offset, freshOffset);
}

TEST_F(InfoBarTest, WithAnIconOnlyWhileRunningAndARepeatRestartsIt) {
  GameSetState("gamePaused", true);
  EXPECT_EQ(InfoBarShowWithIcon("Boost!", engine::gfx::kNoSprite, 0, 0, 60), nullptr);
  EXPECT_TRUE(Bars().empty());
  GameSetState("gameRunning");
  EXPECT_EQ(InfoBarShowWithIcon("Boost!", engine::gfx::kNoSprite, 0, 0, 60), nullptr);
  DrawEnds(20);
  // The first call while running returned null although it made the bar; the repeat returns that
  // bar, with its time back at 60 after 20 passes.
  InfoBar* again = InfoBarShowWithIcon("Boost!", engine::gfx::kNoSprite, 0, 0, 60);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->time, 60);
  EXPECT_EQ(Bars().size(), 1u);
  InfoBarShowMsg(0);
  InfoBarShowMsg(nullptr);
  EXPECT_EQ(Bars().size(), 1u);
}

TEST_F(InfoBarTest, ABarLeavesOnItsLastFrameAndIsGoneOnceItHasSunk) {
  InfoBarShow("Hello", 120);
  InfoBar* bar = Bars()[0];
  DrawEnds(119);
  EXPECT_FALSE(bar->hide);
  DrawEnds(1);
  EXPECT_TRUE(bar->hide);
  engine::Ref<InfoBar> ref(bar);
  // The bar's height is the text plus padding above and below; sinking stops short of 1.5 heights.
  const double hh = engine::gfx::TextHeight("Hello") + 2 * bar->padd;
  int passes = 0;
  // The cap ends the loop if the bar never goes.
  while (ref.Get() && passes < 1000) {
    EXPECT_LE(ref.Get()->offset, 1.5 * hh + 1e-9);
    DrawEnds(1);
    ++passes;
  }
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_GT(passes, 10);
}

TEST_F(InfoBarTest, ThePhoneBuildShowsNoBand) {
  GameSetState("gameRunning");
  const engine::Json msg = {{"text", "Mod on"}, {"icon", 0}, {"angle", 0}};
  struct Case {
    int release;
    std::size_t bars;
  };
  // Three different texts, so none is taken for a repeat.
  for (const Case c : {Case{6, 0}, Case{10, 3}, Case{0, 3}}) {
    SCOPED_TRACE(c.release);
    W().Each<InfoBar>([&](InfoBar& b) { W().Destroy(&b); });
    UseRelease(c.release);
    InfoBarShow("Disconnected...");
    InfoBarShowWithIcon("Boost!", engine::gfx::kNoSprite, 0, 0, 60);
    InfoBarShowMsg(msg);
    EXPECT_EQ(Bars().size(), c.bars);
  }
  // A bar made some other way leaves at its first pass, before it draws.
  UseRelease(6);
  engine::Ref<InfoBar> made(W().Create<InfoBar>(0, 0));
  made.Get()->text = "Hello";
  DrawEnds(1);
  EXPECT_EQ(made.Get(), nullptr);
}

}  // namespace
