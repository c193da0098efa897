// The earlier game's screens over the fight test room, drawn at 1280 x 720: each one as a
// player opens it with the room's developer keys.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/headless.h"
#include "engine/engine.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "game/boot.h"
#include "legacy/cards.h"
#include "legacy/leaderboard.h"
#include "legacy/mission_panel.h"
#include "legacy/mod_widget.h"
#include "legacy/shop_counter.h"
#include "legacy/special_reward.h"
#include "legacy/steam.h"
#include "legacy/test_room.h"
#include "legacy/tutorial.h"
#include "legacy/widget_grid.h"
#include "progress/onboarding.h"
#include "progress/tasks.h"

namespace {

// Shared body of the benchmarks below: hands RoomFrames the fight test room, the release, a test
// that holds once the world has a FightTestRun, and the action that opens the screen. An empty
// open means the bare room.
void FightRoomFrames(benchmark::State& state, int release, const std::function<void()>& open) {
  fdbench::RoomFrames(
      state, release, kFightTestRoom,
      [] { return engine::GetWorld().First<FightTestRun>() != nullptr; }, open);
}

// The room with nothing opened over it, as a base to compare the other screens with.
void BM_FightRoomDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, nullptr);
}
void BM_FightRoomMissionPanelDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, [] {
    // The benchmark library may call a benchmark function several times in one process, so the
    // mission is created and started only when it is not there already.
    if (!MissionById("tutorial")) {
      MissionCreate("tutorial");
      MissionStart("tutorial");
    }
    MissionPanelShow();
  });
}
void BM_FightRoomTutorialDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, [] { TutorialStart(); });
}
void BM_FightRoomCoinDealDrawn(benchmark::State& state) {
  // The button is created directly in the world, where the other benchmarks call a function that
  // opens their screen.
  FightRoomFrames(state, kReleasePhone,
                  [] { engine::GetWorld().Create<SpecialRewardButton>(0, 0); });
}
void BM_FightRoomLeaderboardDrawn(benchmark::State& state) {
  // The one screen here run under the desktop store release; the others use the phone release.
  FightRoomFrames(state, kReleaseDesktopStore, [] {
    // Forty rows already in falling order of points, from 9000 for Player 0 to 5100 for Player 39.
    engine::Json rows = engine::Json::array();
    for (int i = 0; i < 40; ++i)
      rows.push_back({{"name", "Player " + std::to_string(i)}, {"points", 9000 - i * 100}});
    // The rows are set before the download is asked for, and the board is shown last. The player
    // is Player 17, the 18th row with 7300 points, so their own entry lies in the middle of the
    // list.
    SteamLeaderboardSet({{"player", "Player 17"}, {"rows", rows}});
    SteamLeaderboardDownload();
    LeaderboardShow();
  });
}
void BM_FightRoomModWidgetDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, [] { ModWidgetsShow(); });
}
void BM_FightRoomShopDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, [] { ShopCountersShow(); });
}
void BM_FightRoomCardsDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, [] { CardsShowDemo(); });
}
void BM_FightRoomWidgetGridDrawn(benchmark::State& state) {
  FightRoomFrames(state, kReleasePhone, [] { WidgetGridShowDemo(); });
}
// Benchmarks run in the order they are registered here unless told otherwise, the bare room first.
BENCHMARK(BM_FightRoomDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomMissionPanelDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomTutorialDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomCoinDealDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomLeaderboardDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomModWidgetDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomShopDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomCardsDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FightRoomWidgetGridDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
