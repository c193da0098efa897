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
#include "engine/gfx/particles.h"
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
#include "frame/file_guard.h"
#include "frame/game.h"
#include "frame/game_save.h"
#include "frame/pool.h"
#include "frame/settings.h"
#include "frame/strings.h"
#include "kitchen/map_save.h"
#include "kitchen/station.h"
#include "legacy/dailies.h"
#include "progress/onboarding.h"
#include "ui/popup.h"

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

// One data folder for the whole process, emptied before every input. In memory where the
// system has one, so the loaders' safe writes (temporary file, fsync, rename) cost no disk.
const std::string& FuzzDataDir() {
  // Never destroyed: the exit hook that removes the folder still reads it.
  static const std::string& dir = *[] {
    std::error_code shm;
    const fs::path base =
        fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("fd_fuzz_" + std::to_string(::getpid()));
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

// Empties the data folder, once no write of the last input can still land in it.
void EmptyDataDir() {
  engine::FileWritesFlush();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(FuzzDataDir(), ec))
    fs::remove_all(entry.path(), ec);
  engine::SetDataDir(FuzzDataDir());
}

// A strings folder of a few texts for the booted game: every data-file load applies its
// language again, and with the whole English table that alone costs more than the rest of the
// load. The string tables have a target of their own.
const std::string& SmallStringsDir() {
  static const std::string& dir = *[] {
    const fs::path d = fs::path(FuzzDataDir() + "_strings");
    fs::create_directories(d);
    Check(engine::FileWriteText(
              (d / "english.json").string(),
              R"({"net_disconnected": "Disconnected", "item_cookHat": "Cook's hat"})"),
          "the small strings table is written");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(SmallStringsDir(), ec);
    });
    return new std::string(d.string());
  }();
  return dir;
}

// Booted again after this many inputs, so that what inputs leave in the game cannot pile up.
constexpr int kInputsPerBoot = 2000;

// The game as a launch on an empty data folder leaves it once its first map is laid out, and
// what the data file's loader changes in it, as it was then.
struct Booted {
  bool ready = false;
  int inputs = 0;
  int boots = 0;  // counts every boot of the process
  Json cfg, unlocks, items, statsBest, statsTotal, inventories;
};

Booted& TheBoot() {
  static Booted boot;
  return boot;
}

// The strings folder the program had before the first boot; put back by Reset().
std::optional<std::string>& StringsDirBefore() {
  static std::optional<std::string> dir;
  return dir;
}

// The loaders run in this one game per input (a whole launch per input is a hundred times
// slower).
Booted& GameReady() {
  Booted& b = TheBoot();
  if (b.ready && GetConfig() && GetGame() && ++b.inputs < kInputsPerBoot) return b;
  const int boots = b.boots + 1;
  b = Booted();
  b.boots = boots;
  EmptyDataDir();
  static const bool manifest = engine::gfx::SpritesLoadManifest(FD_SOURCE_DIR "/assets");
  (void)manifest;
  ClearGame();
  engine::GameClock().UseFixed(engine::DateTime{});
  if (!StringsDirBefore()) StringsDirBefore() = engine::Options().stringsDir;
  engine::Options().stringsDir = SmallStringsDir();
  GameInstall();
  engine::World& world = engine::GetWorld();
  world.Start();
  for (int i = 0; i < 200 && world.Count<Station>() == 0 && !world.EndRequested(); ++i)
    world.Step();
  Config* c = GetConfig();
  Check(c && GetGame(), "the game boots");
  b.cfg = c->cfg;
  b.unlocks = c->unlocks;
  b.items = c->items;
  b.statsBest = c->statsBest;
  b.statsTotal = c->statsTotal;
  b.inventories = c->inventories;
  b.ready = true;
  return b;
}

// Back to the booted game's player data, as the next launch would start before its load.
// The item table changes only with an unlock, which is marked in the unlocks: looked at only
// then, as it is by far the biggest, and then only the records that changed are copied back.
void RestorePlayerData(const Booted& b) {
  Config& c = *GetConfig();
  if (c.unlocks != b.unlocks) {
    c.unlocks = b.unlocks;
    if (c.items.is_array() && b.items.is_array() && c.items.size() == b.items.size()) {
      for (std::size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i] != b.items[i]) c.items[i] = b.items[i];
    } else {
      c.items = b.items;
    }
  }
  for (auto [field, saved] :
       {std::pair{&c.cfg, &b.cfg}, std::pair{&c.statsBest, &b.statsBest},
        std::pair{&c.statsTotal, &b.statsTotal}, std::pair{&c.inventories, &b.inventories}}) {
    if (*field != *saved) *field = *saved;
  }
}

void WriteInput(const std::string& file, const std::uint8_t* data, std::size_t size) {
  Check(engine::FileWriteBinary(engine::DataPath(file), {data, size}), "input file written");
}

// The data file as the game writes it now; none when it wrote nothing.
std::optional<std::string> SavedDataFile() {
  const long before = engine::FileWritesDone();
  if (!DataSave()) return std::nullopt;
  engine::FileWritesFlush();
  if (engine::FileWritesDone() == before) return std::nullopt;
  return engine::FileReadText(engine::DataPath(GetConfig()->dataFile));
}

// What the game writes reads back as the same: load, save, load in a fresh start, save.
void CheckDataRoundTrip(const Booted& boot) {
  const std::optional<std::string> first = SavedDataFile();
  if (!first) return;
  RestorePlayerData(boot);
  DataLoad();
  const std::optional<std::string> second = SavedDataFile();
  if (!second || *second != *first) {
    std::fprintf(stderr, "first write:\n%s\nsecond write:\n%s\n", first->c_str(),
                 second ? second->c_str() : "(none)");
    Check(false, "the data file reads back as it was written");
  }
}

}  // namespace

void Reset() {
  if (TheBoot().ready) ClearGame();
  const int boots = TheBoot().boots;
  TheBoot() = Booted();
  TheBoot().boots = boots;
  if (StringsDirBefore()) engine::Options().stringsDir = *StringsDirBefore();
  StringsDirBefore().reset();
}

void QuietLog(bool quiet) {
  if (quiet)
    engine::SetLogSink([](std::string_view) {});
  else
    engine::SetLogSink(nullptr);
}

void GameSaveRestore(const std::uint8_t* data, std::size_t size) {
  GameReady();
  EmptyDataDir();
  // A launch starts with no particles; left in, the last inputs' bursts would fill the systems
  // and every later frame would move all of them.
  engine::gfx::ParticlesClearAll();
  WriteInput(kGameSaveFile, data, size);
  // The map cleared and restored from the save, as a game start does; then a restored map
  // lives a frame.
  GameDestroy();
  engine::World& world = engine::GetWorld();
  if (GameLoad()) {
    world.Step();
    if (world.EndRequested()) {
      TheBoot().ready = false;
      return;
    }
  }
  // And it goes within the input, its records with it: an input that ends holding more than
  // it found is run again by libFuzzer with a leak scan of the whole heap, which costs more
  // than the rest of the input.
  GameDestroy();
  if (Game* g = GetGame()) g->maps = Json::object();
  world.FreeDestroyed();
}

void DataFileLoad(const std::uint8_t* data, std::size_t size) {
  const Booted& boot = GameReady();
  EmptyDataDir();
  WriteInput(GetConfig()->dataFile, data, size);
  RestorePlayerData(boot);
  DataLoad();
  // A file the game cannot read is kept aside whole before anything replaces it. The loader
  // reads the text up to its first zero byte, and so does this test of it.
  const std::string input(Text(data, size));
  const std::optional<engine::Json> parsed = engine::JsonParse(OwnFileTextPart(input), nullptr);
  if (!parsed || !parsed->is_object()) {
    const std::optional<std::string> bad =
        engine::FileReadText(engine::DataPath(GetConfig()->dataFile + ".bad"));
    Check(bad && *bad == input, "an unusable data file is kept as .bad");
  }
  // A file read as nothing leaves the fresh start's data, whose round trip is checked once
  // per boot.
  static int checkedBoot = -1;
  if (parsed && parsed->is_object()) {
    CheckDataRoundTrip(boot);
  } else if (checkedBoot != boot.boots) {
    checkedBoot = boot.boots;
    CheckDataRoundTrip(boot);
  }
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

void MissionsFile(const std::uint8_t* data, std::size_t size) {
  GameReady();
  EmptyDataDir();
  WriteInput("missions.json", data, size);
  MissionsGet().clear();
  DailiesLoad();
  // At most one current day, a day of the series, in a known state.
  int dailies = 0;
  for (const MissionRecord& m : MissionsGet()) {
    if (m.ID.get() != MISSION_DAILY) continue;
    ++dailies;
    const int index = m.index.getInt(), state = m.state.getInt();
    Check(index >= 0 && index <= kDailyLastIndex, "a taken daily is a day of the series");
    Check(state >= kMissionActive && state <= kMissionWaiting, "a taken daily has a state");
    Check(std::isfinite(DailySecondsLeft(m)), "a taken daily's wait is a number");
  }
  Check(dailies <= 1, "one current day at most");
  // A file the game cannot read is kept aside whole before anything replaces it.
  const std::string_view text = Text(data, size);
  const std::optional<engine::Json> parsed = engine::JsonParse(text, nullptr);
  if (!text.empty() && (!parsed || !parsed->is_array())) {
    const std::optional<std::string> bad =
        engine::FileReadText(engine::DataPath("missions.json.bad"));
    Check(bad && *bad == std::string(reinterpret_cast<const char*>(data), size),
          "an unusable missions file is kept as .bad");
  }
  // Whatever a mission holds, its record writes back the text it was read from, as found and
  // as the loader checks it.
  if (parsed && parsed->is_array())
    for (const engine::Json& m : *parsed) {
      Check(engine::JsonDump(MissionToJson(MissionFromJson(m))) == engine::JsonDump(m),
            "a mission's record writes back what it read");
      const engine::Json valid = MissionValidateJson(m);
      Check(engine::JsonDump(MissionToJson(MissionFromJson(valid))) == engine::JsonDump(valid),
            "a checked mission's record writes back what it read");
    }
  // The main menu's card and the pop-up over whatever was taken; then they go.
  DailyShowCurrent();
  DialogShowDailies();
  engine::World& world = engine::GetWorld();
  world.Step();
  DailyItemsDestroy();
  std::vector<MenuPopup*> popups;
  world.Each<MenuPopup>([&](MenuPopup& p) { popups.push_back(&p); });
  for (MenuPopup* p : popups) world.Destroy(p);
  if (world.EndRequested()) TheBoot().ready = false;
  MissionsGet().clear();
  engine::FileWritesFlush();
}

std::span<const Target> Targets() {
  static const Target kTargets[] = {
      {"game_save", GameSaveRestore}, {"data_file", DataFileLoad},
      {"strings", StringTable},       {"sprites", SpriteManifest},
      {"sounds", SoundBank},          {"input_script", InputScript},
      {"msgpack", MsgpackFrames},     {"missions", MissionsFile},
  };
  return kTargets;
}

}  // namespace fdfuzz
