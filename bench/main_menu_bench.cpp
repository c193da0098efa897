// The main-menu room's screens drawn at 1280 x 720 on the desktop store build: the menu itself,
// the level select, the wardrobe sheet opened from Outfits and the workshop editor.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/headless.h"
#include "engine/engine.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "game/boot.h"
#include "legacy/level_select.h"
#include "legacy/workshop.h"
#include "ui/screens/main_menu.h"
#include "ui/screens/outfit_menu.h"

namespace {

void MainRoomFrames(benchmark::State& state, const std::function<void()>& open) {
  fdbench::RoomFrames(
      state, kReleaseDesktopStore, "RoomMain",
      [] { return engine::GetWorld().First<MainScreenUI>() != nullptr; }, open);
}

void BM_MainMenuDrawn(benchmark::State& state) { MainRoomFrames(state, nullptr); }
void BM_MainMenuLevelSelectDrawn(benchmark::State& state) {
  MainRoomFrames(state, [] { MenuShowLevelSelect(); });
}
void BM_MainMenuOutfitsDrawn(benchmark::State& state) {
  MainRoomFrames(state, [] { MenuShowOutfitMenu(); });
}
void BM_MainMenuWorkshopDrawn(benchmark::State& state) {
  MainRoomFrames(state, [] { MenuShowOutfitWorkshop(); });
}
BENCHMARK(BM_MainMenuDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuLevelSelectDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuOutfitsDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuWorkshopDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
