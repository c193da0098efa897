// One frame of a joiner in an online game, as the socket hands over its host's messages in
// 64 KiB pieces: with nothing arriving, with an outfit of six slots, and with a megabyte
// outfit (62,500 entries), which is skipped unread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "bench/headless.h"
#include "characters/chef.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/msgpack_io.h"
#include "game/boot.h"
#include "frame/pool.h"
#include "legacy/net_messages.h"
#include "legacy/network.h"

namespace {

constexpr const char* kMe = "11111111-1111-1111-1111-111111111111";
constexpr const char* kHost = "22222222-2222-2222-2222-222222222222";
constexpr std::size_t kPiece = 64 * 1024;  // what one socket read hands over

// A booted game whose Network takes messages as a joiner of kHost's game.
bool StartJoiner(benchmark::State& state) {
  engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
  fdbench::UseTempDataDir();
  ReleaseChoose(kReleasePhone);
  engine::ResetWorld();
  CacheClear();
  engine::World& w = engine::GetWorld();
  w.SetDrawEnabled(false);
  GameInstall();
  w.Start();
  for (int i = 0; i < 600 && !w.First<Player>(); ++i) w.Step();
  Network* net = GetNetwork();
  if (!net || !w.First<Player>()) {
    state.SkipWithError("the game did not start");
    return false;
  }
  net->live = true;
  net->ID = kMe;
  net->uuid = kMe;
  net->hostId = kHost;
  net->isHost = false;
  return true;
}

std::vector<std::uint8_t> CosmeticsFrame(std::size_t entries) {
  Json outfit = Json::object();
  // Appended without key lookups, which would take seconds on a map this size.
  auto& list = static_cast<Json::object_t::Container&>(outfit.get_ref<Json::object_t&>());
  for (std::size_t i = 0; i < entries; ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "k%05zu", i);
    list.emplace_back(key, "itemNone");
  }
  std::vector<std::uint8_t> frame;
  engine::FramePack(frame, engine::MsgpackFromJson({{"cmd", "cosmetics"},
                                                    {"clientId", kHost},
                                                    {"index", 0},
                                                    {"outfit", outfit},
                                                    {"sender", kHost}}));
  return frame;
}

void JoinerFrames(benchmark::State& state, std::size_t entries) {
  if (!StartJoiner(state)) return;
  const std::vector<std::uint8_t> frame =
      entries ? CosmeticsFrame(entries) : std::vector<std::uint8_t>();
  engine::SetLogSink([](std::string_view) {});
  for (auto _ : state) {
    const std::span<const std::uint8_t> bytes(frame);
    for (std::size_t at = 0; at < bytes.size(); at += kPiece)
      NetParse(bytes.subspan(at, std::min(kPiece, bytes.size() - at)), -1);
    engine::GetWorld().Step();
  }
  engine::SetLogSink(nullptr);
  state.counters["message_bytes"] = static_cast<double>(frame.size());
  engine::ResetWorld();
  CacheClear();
}

void BM_JoinerFrame(benchmark::State& state) { JoinerFrames(state, 0); }
void BM_JoinerFrameWithAnOutfit(benchmark::State& state) { JoinerFrames(state, 6); }
void BM_JoinerFrameWithAMegabyteOutfit(benchmark::State& state) { JoinerFrames(state, 62500); }

BENCHMARK(BM_JoinerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JoinerFrameWithAnOutfit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JoinerFrameWithAMegabyteOutfit)->Unit(benchmark::kMicrosecond);

}  // namespace
