#include "tests/fuzz/fuzz_targets.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"
#include "engine/gfx/view.h"
#include "engine/input/input.h"
#include "engine/input/script.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/msgpack_io.h"
#include "engine/io/paths.h"
#include "engine/io/writer.h"
#include "game/boot.h"
#include "frame/config.h"
#include "frame/game_save.h"
#include "frame/pool.h"
#include "frame/strings.h"

namespace fdfuzz {
namespace {

namespace fs = std::filesystem;

// A property every input must keep; a broken one aborts like a sanitizer report would.
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One data folder for the whole process, emptied before every game run.
const std::string& FuzzDataDir() {
  // Never destroyed: the exit hook that removes the folder still reads it.
  static const std::string& dir = *[] {
    fs::path d = fs::temp_directory_path() / ("fd_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(FuzzDataDir(), ec);
    });
    return new std::string(d.string());
  }();
  return dir;
}

void ClearGame() {
  engine::ResetWorld();
  CacheClear();
  engine::Async().TakeAll();
}

// The game started on a data folder holding `file` with the input bytes, as a new launch
// finds it: every read of that file at start runs, then a few frames and a state dump.
void LaunchWith(const std::string& file, const std::uint8_t* data, std::size_t size, int frames) {
  const std::string& dir = FuzzDataDir();
  // The last input's game may still have a write of this file pending, which would land over
  // the new input.
  engine::FileWritesFlush();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  engine::SetDataDir(dir);
  static const bool manifest = engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
  (void)manifest;
  Check(engine::FileWriteBinary(engine::DataPath(file), {data, size}), "input file written");
  ClearGame();
  engine::GameClock().UseFixed(engine::DateTime{});
  GameInstall();
  engine::World& world = engine::GetWorld();
  world.Start();
  for (int i = 0; i < frames && !world.EndRequested(); ++i) world.Step();
  const std::string dump = engine::JsonDump(world.Dump());
  Check(!dump.empty(), "the state dump is written");
}

}  // namespace

void QuietLog(bool quiet) {
  if (quiet)
    engine::SetLogSink([](std::string_view) {});
  else
    engine::SetLogSink(nullptr);
}

void GameSaveRestore(const std::uint8_t* data, std::size_t size) {
  // Long enough for the level controller to read the save and restore its map.
  LaunchWith(kGameSaveFile, data, size, 8);
  ClearGame();
}

void DataFileLoad(const std::uint8_t* data, std::size_t size) {
  LaunchWith("fennodrip.json", data, size, 2);
  // A file the game cannot read is kept aside whole before anything replaces it.
  const std::optional<engine::Json> parsed = engine::JsonParse(Text(data, size), nullptr);
  if (!parsed || !parsed->is_object()) {
    const std::optional<std::string> bad =
        engine::FileReadText(engine::DataPath("fennodrip.json.bad"));
    Check(bad && *bad == Text(data, size), "an unusable data file is kept as .bad");
  }
  ClearGame();
}

void StringTable(const std::uint8_t* data, std::size_t size) {
  const nlohmann::ordered_json table = StringsFromText(Text(data, size), "fuzz input");
  Check(table.is_object(), "the table is an object");
  for (const auto& [key, value] : table.items()) {
    Check(value.is_string(), "every text is a string");
    const std::string text = StringByKey(table, key);
    (void)TextFormat(text, {StrArg(key), StrArg(1.5), StrArg(value)});
  }
}

void SpriteManifest(const std::uint8_t* data, std::size_t size) {
  std::vector<engine::gfx::ManifestSprite> sprites;
  engine::gfx::SpritesParseManifest(Text(data, size), "fuzz input", sprites);
  for (const engine::gfx::ManifestSprite& m : sprites) {
    const engine::gfx::SpriteInfo& s = m.info;
    Check(s.width >= 1 && s.width <= 16384 && s.height >= 1 && s.height <= 16384,
          "sprite sides within 1..16384");
    Check(s.frames >= 1 && s.frames <= 4096, "frames within 1..4096");
    Check(std::isfinite(s.xorigin) && std::isfinite(s.yorigin), "origins finite");
    Check(std::isfinite(s.shape.left) && std::isfinite(s.shape.top) &&
              std::isfinite(s.shape.right) && std::isfinite(s.shape.bottom),
          "collision shape finite");
  }
}

void SoundBank(const std::uint8_t* data, std::size_t size) {
  std::vector<engine::audio::NamedSound> bank;
  std::string error;
  if (!engine::audio::ParseSoundBank(Text(data, size), bank, error)) return;
  for (const engine::audio::NamedSound& snd : bank) {
    const double seconds = engine::audio::SoundDescSeconds(snd.desc);
    Check(std::isfinite(seconds) && seconds >= 0 && seconds <= 300, "a sound lasts 0..300 s");
    // Synthesis is the slow part; short sounds are enough to reach every branch of it.
    if (engine::audio::SoundDescFrames(snd.desc) > 4096 || snd.desc.tones.size() > 64) continue;
    std::vector<std::int16_t> pcm, pitched;
    engine::audio::Synthesize(snd.desc, pcm);
    Check(pcm.size() == engine::audio::SoundDescFrames(snd.desc) * 2, "stereo frames");
    engine::audio::ResamplePitch(pcm, 1.5, pitched);
  }
}

void InputScript(const std::uint8_t* data, std::size_t size) {
  std::vector<engine::input::ScriptEvent> events;
  std::string error;
  if (!engine::input::ParseInputScript(Text(data, size), events, error)) {
    Check(error.rfind("input script line ", 0) == 0, "a bad line is named");
    return;
  }
  engine::input::Reset();
  engine::gfx::SetWindowSize(1280, 720);
  engine::gfx::SetWorldView(0, 0, 1280, 720);
  engine::gfx::SetGuiSize(1280, 720);
  int frame = -1;
  for (const engine::input::ScriptEvent& ev : events) {
    if (ev.frame != frame) {
      engine::input::BeginFrame();
      frame = ev.frame;
    }
    engine::input::ApplyScriptEvent(ev);
    const engine::gfx::ViewState& v = engine::gfx::View();
    Check(v.windowW >= 64 && v.windowW <= 16384 && v.windowH >= 64 && v.windowH <= 16384,
          "window within 64..16384");
    Check(std::isfinite(engine::input::MouseWorldX()) && std::isfinite(engine::input::MouseGuiY()),
          "mouse position finite");
    for (int i = 0; i < engine::input::kMaxPointers; ++i) {
      Check(std::isfinite(engine::input::PointerGuiX(i)) &&
                std::isfinite(engine::input::PointerWorldY(i)),
            "pointer position finite");
    }
  }
  engine::input::Reset();
  engine::Async().TakeAll();  // pad connections queue an event each
  engine::gfx::SetWindowSize(1280, 720);
}

void MsgpackFrames(const std::uint8_t* data, std::size_t size) {
  // The input as one value, as a peer's message body would come.
  std::string error;
  (void)engine::JsonFromMsgpack({data, size}, &error);
  if (size == 0) return;
  // And as a stream: the first byte sets the size of the pieces it arrives in.
  const std::size_t piece = data[0] % 64 + 1;
  engine::FrameReader reader;
  for (std::size_t at = 1; at < size; at += piece) {
    reader.Feed({data + at, std::min(piece, size - at)});
    while (std::optional<std::vector<std::uint8_t>> payload = reader.Next()) {
      Check(payload->size() <= engine::kMaxFrameBytes, "a payload within the frame limit");
      std::optional<engine::Json> value = engine::JsonFromMsgpack(*payload, &error);
      if (!value) continue;
      // What was read can be sent back and read again.
      const std::vector<std::uint8_t> again = engine::MsgpackFromJson(*value);
      Check(engine::JsonFromMsgpack(again, &error).has_value(), "a decoded value packs again");
      if (again.size() > engine::kMaxFrameBytes) continue;
      std::vector<std::uint8_t> framed;
      engine::FramePack(framed, again);
      engine::FrameReader echo;
      echo.Feed(framed);
      std::optional<std::vector<std::uint8_t>> back = echo.Next();
      Check(back && *back == again, "a framed payload comes back whole");
      (void)engine::JsonDump(*value);
    }
    if (reader.Failed()) break;
  }
}

std::span<const Target> Targets() {
  static const Target kTargets[] = {
      {"game_save", GameSaveRestore}, {"data_file", DataFileLoad},
      {"strings", StringTable},       {"sprites", SpriteManifest},
      {"sounds", SoundBank},          {"input_script", InputScript},
      {"msgpack", MsgpackFrames},
  };
  return kTargets;
}

}  // namespace fdfuzz
