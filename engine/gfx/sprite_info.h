#pragma once
// Sprite metrics from assets/sprites.json. Loaded without a renderer, so logic that reads a
// sprite's size or frame count, or tests overlap, works headless and in tests.
#include <string>
#include <string_view>
#include <vector>

namespace engine::gfx {

using SpriteId = int;
constexpr SpriteId kNoSprite = -1;

enum class ShapeKind { Box, Ellipse, None };

struct CollisionShape {
  ShapeKind kind = ShapeKind::Box;
  // In sprite pixels, relative to the sprite's top-left corner (not the origin).
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteInfo {
  std::string name;
  int width = 0, height = 0;  // one frame
  double xorigin = 0, yorigin = 0;
  int frames = 1;
  CollisionShape shape;
  bool placeholder = false;  // the name had no entry: drawn as a visible box
};

struct ManifestSprite {
  SpriteInfo info;
  std::string art;  // relative to the assets folder
};
// The entries of one manifest file's text (bad entries are skipped with a log line); false
// when the text is not a JSON object. `where` names the file in log lines.
bool SpritesParseManifest(std::string_view text, const std::string& where,
                          std::vector<ManifestSprite>& out);

// Reads the manifest (assets/sprites.json); false with a log line when it cannot be read.
// Safe to call again (tests); keeps sprites made at run time.
bool SpritesLoadManifest(const std::string& assetsDir);
// The id of a name. A name with no entry is logged once and gets a 64 x 64 placeholder,
// so callers never get kNoSprite for a non-empty name.
SpriteId SpriteFind(std::string_view name);
// Nullptr for kNoSprite or an id out of range.
const SpriteInfo* SpriteGet(SpriteId id);
bool SpriteExists(std::string_view name);  // true only for manifest or run-time sprites

// A sprite made at run time (from a surface); an existing run-time or placeholder entry of the
// same name is replaced in place, so ids held by callers stay valid.
SpriteId SpriteAdd(const SpriteInfo& info);
// A run-time sprite drawn from an image file outside the assets (a PNG the player chose),
// measured now; its origin is the image's centre. kNoSprite with a log line when the file is
// no image. An existing entry of the name is replaced in place.
SpriteId SpriteAddFromFile(const std::string& name, const std::string& path);
int SpriteCount();
// The art file of a manifest sprite relative to the assets folder; "" for run-time sprites.
const std::string& SpriteArtFile(SpriteId id);
// The folder the manifest was last read from.
const std::string& SpritesAssetsDir();
// Bumped whenever the manifest is read again, so loaded art can be refreshed.
int SpritesGeneration();

}  // namespace engine::gfx
