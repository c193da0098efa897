// Saving and loading a save-sized record (~1 MB): the atomic file write and the parse.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/json.h"

namespace {

using engine::Json;

// A restaurant after a long run: many stations, each with queues, upgrades and a log.
Json SaveLikeRecord() {
  Json save = {{"version", 12}, {"day", 184}, {"coins", 98234.75}, {"chef", "Fenno"}};
  Json stations = Json::array();
  for (int i = 0; i < 3300; ++i) {
    Json queue = Json::array();
    // Neighbouring stations share dishes, and the names wrap after 57: station 56 queues dish_56,
    // then dish_0 to dish_4.
    for (int q = 0; q < 6; ++q)
      queue.push_back({{"dish", "dish_" + std::to_string((i + q) % 57)}, {"t", q * 1.5 + i}});
    stations.push_back({{"id", i},
                        {"kind", i % 3 == 0 ? "stove" : (i % 3 == 1 ? "oven" : "grill")},
                        {"x", i * 16.0},
                        {"y", (i % 40) * 24.5},
                        {"heat", 0.125 * (i % 9)},
                        {"broken", i % 17 == 0},
                        {"upgrades", Json::array({i % 4, i % 5, i % 7})},
                        {"queue", queue},
                        {"note", "station " + std::to_string(i) + " by the window"}});
  }
  save["stations"] = std::move(stations);
  return save;
}

// Built on the first call and shared by both benchmarks, which call it ahead of their timed loops
// so that building the record stays out of the figures.
const Json& Record() {
  static const Json record = SaveLikeRecord();
  return record;
}

struct ScratchDir {
  std::string path;
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fd-json-bench-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself, so pattern then holds the real name. On
    // failure path stays empty, which the destructor checks before removing anything.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void BM_JsonSaveFile(benchmark::State& state) {
  // Static because the library may call this function several times while settling the iteration
  // count: the runs share one folder, removed at program exit.
  static ScratchDir dir;
  const std::string file = dir.path + "/save.json";
  const Json& record = Record();
  for (auto _ : state) {
    if (!engine::JsonSaveFile(file, record)) state.SkipWithError("save failed");
  }
  // Every iteration writes the same record to the same file, so one size read after the loop,
  // times the iterations, gives the total bytes.
  std::error_code ec;
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(file, ec));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_JsonSaveFile)->Unit(benchmark::kMillisecond);

void BM_JsonParse(benchmark::State& state) {
  // Dumped once before the loop, so only parsing is timed, along with freeing each parsed value as
  // its iteration ends.
  const std::string text = engine::JsonDump(Record());
  for (auto _ : state) {
    auto parsed = engine::JsonParse(text);
    if (!parsed) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
