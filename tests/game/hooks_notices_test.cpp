// The game's install registers the interface's listeners once per process: a fuzz input or a
// benchmark that installs again adds no second copy.
#include "game/hooks_notices.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "frame/stats.h"
#include "game/boot.h"
#include "progress/tasks.h"

namespace {

TEST(NoticeInstall, InstallingAgainAddsNoListener) {
  InstallNoticeListeners();
  TasksHookInstall();
  const std::size_t count = NoticeListenerCount();
  for (int i = 0; i < 3; ++i) {
    InstallNoticeListeners();
    TasksHookInstall();
    GameInstall();
  }
  EXPECT_EQ(NoticeListenerCount(), count);
  engine::ResetWorld();  // the rooms the installs added
}

}  // namespace
