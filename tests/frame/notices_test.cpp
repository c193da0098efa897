// Change notices: every listener hears each change once, the views before what reacts, in a
// fixed order however they registered; registering again adds no second copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/stats.h"

namespace {

std::vector<std::string> gHeard;

void Heard(const char* who, const Notice& n) {
  std::string line = who;
  line += ':';
  if (n.key) line += *n.key;
  line += ':';
  line += std::to_string(static_cast<int>(n.amount));
  gHeard.push_back(line);
}
void ViewA(const Notice& n) { Heard("viewA", n); }
void ViewB(const Notice& n) { Heard("viewB", n); }
void Reaction(const Notice& n) { Heard("reaction", n); }
void LateComer(const Notice& n) { Heard("late", n); }
void Recruiter(const Notice& n) {
  Heard("recruiter", n);
  NoticeListen(&LateComer);
}

// Only what these tests registered is heard: other listeners of the process stay registered
// but the notices here carry a key nobody else knows.
class Notices : public ::testing::Test {
 protected:
  void SetUp() override { gHeard.clear(); }
  void TearDown() override {
    for (NoticeListener l : {&ViewA, &ViewB, &Reaction, &LateComer, &Recruiter}) NoticeUnlisten(l);
  }
  static std::vector<std::string> Post(double amount = 2) {
    static const std::string kKey = "noticeTest";
    gHeard.clear();
    NoticePost({NoticeKind::kStat, &kKey, amount});
    return gHeard;
  }
};

using Lines = std::vector<std::string>;

TEST_F(Notices, ViewsHearInTheirOrderThenReactionsEachOncePerChange) {
  NoticeListen(&Reaction, NoticePlace::kReaction);  // first to register, still last to hear
  NoticeListen(&ViewA);
  NoticeListen(&ViewB);
  EXPECT_EQ(Post(), (Lines{"viewA:noticeTest:2", "viewB:noticeTest:2", "reaction:noticeTest:2"}));
  // A stat change from its owner is one notice.
  gHeard.clear();
  StatChange("noticeTest", 3);
  EXPECT_EQ(gHeard, (Lines{"viewA:noticeTest:3", "viewB:noticeTest:3", "reaction:noticeTest:3"}));
}

TEST_F(Notices, RegisteringAgainAddsNoSecondCopyNorMovesOne) {
  NoticeListen(&ViewA);
  NoticeListen(&ViewB);
  NoticeListen(&Reaction, NoticePlace::kReaction);
  const std::size_t count = NoticeListenerCount();
  NoticeListen(&ViewB);
  NoticeListen(&Reaction, NoticePlace::kReaction);
  NoticeListen(&ViewA);
  EXPECT_EQ(NoticeListenerCount(), count);
  EXPECT_EQ(Post(), (Lines{"viewA:noticeTest:2", "viewB:noticeTest:2", "reaction:noticeTest:2"}));
  NoticeUnlisten(&ViewA);
  EXPECT_EQ(NoticeListenerCount(), count - 1);
  EXPECT_EQ(Post(), (Lines{"viewB:noticeTest:2", "reaction:noticeTest:2"}));
  NoticeUnlisten(&ViewA);  // not in the list: nothing happens
  EXPECT_EQ(NoticeListenerCount(), count - 1);
}

TEST_F(Notices, AListenerRegisteredMidNoticeHearsFromTheNextOne) {
  NoticeListen(&Recruiter);
  NoticeListen(&Reaction, NoticePlace::kReaction);
  EXPECT_EQ(Post(), (Lines{"recruiter:noticeTest:2", "reaction:noticeTest:2"}));
  EXPECT_EQ(Post(),
            (Lines{"recruiter:noticeTest:2", "late:noticeTest:2", "reaction:noticeTest:2"}));
}

template <int N>
void Numbered(const Notice&) {}

TEST_F(Notices, AFullListDropsTheNextListenerAndKeepsTheOthers) {
  NoticeListen(&ViewA);
  NoticeListener extra[] = {&Numbered<0>, &Numbered<1>, &Numbered<2>,  &Numbered<3>,
                            &Numbered<4>, &Numbered<5>, &Numbered<6>,  &Numbered<7>,
                            &Numbered<8>, &Numbered<9>, &Numbered<10>, &Numbered<11>};
  for (NoticeListener l : extra) NoticeListen(l);
  NoticeListen(&Reaction, NoticePlace::kReaction);  // dropped once the list is full
  EXPECT_EQ(Post(), (Lines{"viewA:noticeTest:2"}));
  for (NoticeListener l : extra) NoticeUnlisten(l);
  NoticeListen(&Reaction, NoticePlace::kReaction);
  EXPECT_EQ(Post(), (Lines{"viewA:noticeTest:2", "reaction:noticeTest:2"}));
}

}  // namespace
