/*
 * Keeps one table of sprite metrics addressed by integer id. Manifest text goes through
 * SpritesParseManifest and ParseEntry into checked entries, and these, like run-time sprites and
 * placeholders, are stored by Put, the one place where ids are given out. Entries are replaced but
 * never removed, so an id stays valid for the program's life. SpritesLoadManifest sets the assets
 * folder and bumps the generation, which handles and loaded art compare with their own to see that
 * they are out of date.
 */
#include "engine/gfx/sprite_info.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine::gfx {
namespace {

struct Entry {
  SpriteInfo info;
  std::string art;  // relative to the assets folder; "" for run-time sprites and placeholders
  bool fromManifest = false;
};

struct Table {
  std::vector<Entry> entries;
  // Maps a name to its index in entries, which is the sprite's id; the transparent comparison lets
  // a string_view be looked up without building a string.
  std::map<std::string, SpriteId, std::less<>> byName;
  std::string assetsDir;
  int generation = 0;
};

Table& T() {
  static Table& table = *new Table;
  return table;
}

// SpriteArtFile returns a reference, so its answer for an id out of range needs a string that
// outlives the call.
const std::string kEmpty;

// A known name has its whole entry overwritten under the old id; a new one gets the next index, so
// with 3 entries stored it becomes id 3.
SpriteId Put(Entry entry) {
  Table& t = T();
  auto it = t.byName.find(entry.info.name);
  if (it != t.byName.end()) {
    t.entries[static_cast<std::size_t>(it->second)] = std::move(entry);
    return it->second;
  }
  const SpriteId id = static_cast<SpriteId>(t.entries.size());
  // The name is copied into the map before the entry is moved away; after the move it could be
  // empty.
  t.byName.emplace(entry.info.name, id);
  t.entries.push_back(std::move(entry));
  return id;
}

// Sizes, frame counts and offsets past these are a broken manifest, not art: the renderer would
// be asked for textures it cannot make, and the casts to int would overflow.
constexpr double kMaxSpriteSide = 16384;
constexpr double kMaxSpriteFrames = 4096;
constexpr double kMaxSpriteOffset = 65536;

// A number field within lo..hi, or the fallback with a log line when it is there but is not
// such a number.
double Number(const Json& obj, const char* key, double fallback, const std::string& sprite,
              double lo, double hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) {
    LogLine("sprites.json: '" + sprite + "." + key + "' is not a number; using " +
            std::to_string(fallback));
    return fallback;
  }
  const double v = it->get<double>();
  // Written as a negation so that NaN, for which both comparisons are false, is refused too.
  if (!(v >= lo && v <= hi)) {
    LogLine("sprites.json: '" + sprite + "." + key + "' is out of range; using " +
            std::to_string(fallback));
    return fallback;
  }
  return v;
}

std::optional<Entry> ParseEntry(const std::string& name, const Json& v) {
  if (!v.is_object()) {
    LogLine("sprites.json: entry '" + name + "' is not an object; skipped");
    return std::nullopt;
  }
  Entry e;
  SpriteInfo& s = e.info;
  s.name = name;
  s.width = static_cast<int>(Number(v, "width", 64, name, 0, kMaxSpriteSide));
  s.height = static_cast<int>(Number(v, "height", 64, name, 0, kMaxSpriteSide));
  // The cast drops fractions, so a width of 0.5 passes the range check and arrives here as 0; both
  // sides then become 64, even if the height was good.
  if (s.width <= 0 || s.height <= 0) {
    LogLine("sprites.json: '" + name + "' has no positive size; using 64 x 64");
    s.width = s.height = 64;
  }
  s.xorigin = Number(v, "xorigin", 0, name, -kMaxSpriteOffset, kMaxSpriteOffset);
  s.yorigin = Number(v, "yorigin", 0, name, -kMaxSpriteOffset, kMaxSpriteOffset);
  s.frames = static_cast<int>(Number(v, "frames", 1, name, 0, kMaxSpriteFrames));
  if (s.frames < 1) {
    LogLine("sprites.json: '" + name + "' has fewer than 1 frame; using 1");
    s.frames = 1;
  }
  // The whole frame is the default; "shape" changes only the kind and "bbox" only the edges, so an
  // ellipse without a bbox fills the frame.
  s.shape = {ShapeKind::Box, 0, 0, static_cast<double>(s.width), static_cast<double>(s.height)};
  if (auto it = v.find("shape"); it != v.end()) {
    const std::string kind = it->is_string() ? it->get<std::string>() : "";
    if (kind == "box")
      s.shape.kind = ShapeKind::Box;
    else if (kind == "ellipse")
      s.shape.kind = ShapeKind::Ellipse;
    else if (kind == "none")
      s.shape.kind = ShapeKind::None;
    else
      LogLine("sprites.json: '" + name + "' has an unknown shape; using box");
  }
  if (auto it = v.find("bbox"); it != v.end()) {
    bool ok = it->is_array() && it->size() == 4;
    for (std::size_t i = 0; ok && i < 4; ++i) {
      ok = (*it)[i].is_number() && std::abs((*it)[i].get<double>()) <= kMaxSpriteOffset;
    }
    // Taken whole or not at all: [4, 2, 4, 30] has no width, so the frame's edges stay.
    if (ok && (*it)[2].get<double>() > (*it)[0].get<double>() &&
        (*it)[3].get<double>() > (*it)[1].get<double>()) {
      s.shape.left = (*it)[0].get<double>();
      s.shape.top = (*it)[1].get<double>();
      s.shape.right = (*it)[2].get<double>();
      s.shape.bottom = (*it)[3].get<double>();
    } else {
      LogLine("sprites.json: '" + name +
              "' bbox is not [left, top, right, bottom]; using the frame");
    }
  }
  if (auto it = v.find("art"); it != v.end()) {
    if (it->is_string())
      e.art = it->get<std::string>();
    else
      LogLine("sprites.json: '" + name + "' art is not a file name");
  }
  e.fromManifest = true;
  return e;
}

}  // namespace

namespace {

// One manifest file's entries into the table; false when the file is unusable.
bool LoadManifestFile(const std::string& path, bool required) {
  std::optional<std::string> text = FileReadText(path);
  if (!text) {
    if (required) LogLine("sprites: cannot read " + path + "; every sprite is a placeholder");
    return false;
  }
  std::vector<ManifestSprite> sprites;
  // Parsing finishes before the first Put, so an unusable file changes nothing in the table.
  if (!SpritesParseManifest(*text, path, sprites)) return false;
  for (ManifestSprite& m : sprites) {
    Entry e;
    e.info = std::move(m.info);
    e.art = std::move(m.art);
    e.fromManifest = true;
    // A later file's entry wins over an earlier one of the same name, and a placeholder handed out
    // before loading gets its real metrics under the same id.
    Put(std::move(e));
  }
  return true;
}

}  // namespace

bool SpritesParseManifest(std::string_view text, const std::string& where,
                          std::vector<ManifestSprite>& out) {
  out.clear();
  std::string why;
  std::optional<Json> doc = JsonParse(text, &why);
  if (!doc || !doc->is_object()) {
    LogLine("sprites: " + where + " is not a JSON object" +
            (doc ? std::string() : " (" + why + ")") + "; its sprites are placeholders");
    return false;
  }
  for (auto& [name, value] : doc->items()) {
    if (name.empty()) continue;
    if (std::optional<Entry> e = ParseEntry(name, value)) {
      out.push_back(ManifestSprite{std::move(e->info), std::move(e->art)});
    }
  }
  return true;
}

bool SpritesLoadManifest(const std::string& assetsDir) {
  Table& t = T();
  t.assetsDir = assetsDir;
  // Bumped even when the read below fails, since the folder may have changed: handles look their
  // names up again and art is reloaded. Names missing from the new manifest keep their old
  // entries.
  ++t.generation;
  const bool ok = LoadManifestFile(assetsDir + "/sprites.json", true);
  // Each concern keeps its own sheet in sprites.d/, read in name order after the main one.
  std::vector<std::string> parts;
  std::error_code ec;
  for (const auto& de : std::filesystem::directory_iterator(assetsDir + "/sprites.d", ec)) {
    if (de.is_regular_file(ec) && de.path().extension() == ".json") parts.push_back(de.path().string());
  }
  // Directory order is unspecified; sorting fixes which file wins for a repeated name.
  std::sort(parts.begin(), parts.end());
  for (const std::string& part : parts) LoadManifestFile(part, true);
  return ok;
}

SpriteId SpriteFind(std::string_view name) {
  if (name.empty()) return kNoSprite;
  Table& t = T();
  if (auto it = t.byName.find(name); it != t.byName.end()) return it->second;
  const std::string key(name);
  LogOnce("sprite-missing:" + key, "sprites: no sprite named '" + key + "'; drawing a placeholder");
  Entry e;
  e.info.name = key;
  e.info.width = e.info.height = 64;
  e.info.xorigin = e.info.yorigin = 32;
  e.info.shape = {ShapeKind::Box, 0, 0, 64, 64};
  e.info.placeholder = true;
  return Put(std::move(e));
}

// The pointer leads into the vector, so storing a new sprite, even through SpriteFind of an
// unknown name, can invalidate it: use it at once or copy what it points to.
const SpriteInfo* SpriteGet(SpriteId id) {
  const Table& t = T();
  if (id < 0 || static_cast<std::size_t>(id) >= t.entries.size()) return nullptr;
  return &t.entries[static_cast<std::size_t>(id)].info;
}

bool SpriteExists(std::string_view name) {
  const Table& t = T();
  auto it = t.byName.find(name);
  return it != t.byName.end() && !t.entries[static_cast<std::size_t>(it->second)].info.placeholder;
}

SpriteId SpriteAdd(const SpriteInfo& info) {
  if (info.name.empty()) {
    LogLine("sprites: a run-time sprite needs a name");
    return kNoSprite;
  }
  // The entry starts with no art, so replacing a manifest sprite also drops its art file name.
  Entry e;
  e.info = info;
  e.info.placeholder = false;
  if (e.info.frames < 1) e.info.frames = 1;
  return Put(std::move(e));
}

SpriteId SpriteAddFromFile(const std::string& name, const std::string& path) {
  SDL_Surface* image = IMG_Load(path.c_str());
  if (!image) {
    LogLine("sprites: " + path + " is not an image (" + IMG_GetError() + "); no sprite '" + name +
            "'");
    return kNoSprite;
  }
  Entry e;
  e.info.name = name;
  e.info.width = image->w;
  e.info.height = image->h;
  e.info.xorigin = image->w / 2.0;
  e.info.yorigin = image->h / 2.0;
  e.info.shape = {ShapeKind::Box, 0, 0, static_cast<double>(image->w),
                  static_cast<double>(image->h)};
  SDL_FreeSurface(image);
  if (name.empty()) return kNoSprite;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  e.art = ec ? path : full.string();  // absolute: read from where it is, not from the assets
  return Put(std::move(e));
}

int SpriteCount() { return static_cast<int>(T().entries.size()); }

const std::string& SpriteArtFile(SpriteId id) {
  const Table& t = T();
  if (id < 0 || static_cast<std::size_t>(id) >= t.entries.size()) return kEmpty;
  return t.entries[static_cast<std::size_t>(id)].art;
}

const std::string& SpritesAssetsDir() { return T().assetsDir; }

// Starts at 0, and adding sprites leaves it alone as ids do not move; a SpriteHandle starts at -1,
// so its first Get looks the name up.
int SpritesGeneration() { return T().generation; }

}  // namespace engine::gfx
