#pragma once
// Lines of numbers and the like, measured and rasterised from per-glyph metrics and rasters
// the way SDL_ttf lays a line out itself: a counter's every new value then costs no shaping,
// no glyph rendering and no heap allocation. Only for characters a font sets with nothing but
// their advances between them (ComposableGlyphs checks that against SDL_ttf).
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::gfx::detail {

using GlyphMask = std::bitset<128>;

// The characters of `candidates` whose lines, alone and in every pair, SDL_ttf measures as the
// glyphs' own metrics and advances say. The font as it is now (no outline is best).
GlyphMask ComposableGlyphs(TTF_Font* font, std::string_view candidates);
bool AllIn(const GlyphMask& mask, std::string_view text);

// A line's box as TTF_SizeUTF8 gives it, and where its pen starts in TTF_RenderUTF8_Blended's
// surface.
struct LineBox {
  int w = 0, h = 0, xstart = 0, ystart = 0;
};

// One font in one state (point size and outline): its glyphs' metrics and alpha rasters,
// loaded on first sight of each glyph.
class GlyphSet {
 public:
  explicit GlyphSet(int outlinePx) : outline_(outlinePx) {}
  int Outline() const { return outline_; }

  bool HasMetrics(std::string_view text) const;
  // font must be in this set's state; false when SDL_ttf has no metrics for a glyph.
  bool LoadMetrics(TTF_Font* font, std::string_view text);
  LineBox Box(std::string_view text) const;  // every glyph's metrics loaded

  bool HasRasters(std::string_view text) const;
  // Rasterises the missing glyphs in one line of their own, spaced apart where the space sets
  // with nothing but its advance, and cuts each out.
  bool LoadRasters(TTF_Font* font, std::string_view text, bool spaceComposes);
  // The line as TTF_RenderUTF8_Blended makes it (ARGB8888, the colour in every pixel, the
  // glyphs' alpha OR-ed together), into pixels (box.w * box.h, reused).
  void Compose(std::string_view text, SDL_Color color, std::vector<Uint32>& pixels,
               LineBox& box) const;

 private:
  struct Metric {
    int left = 0, width = 0, top = 0, rows = 0, advance = 0;
    bool loaded = false;
  };
  // A glyph's ink, placed from the pen (x) and from the line's ystart (y).
  struct Raster {
    int x = 0, y = 0, w = 0, h = 0;
    std::size_t at = 0;  // into the store all sets share
    bool loaded = false;
  };
  bool LoadRastersOneByOne(TTF_Font* font, std::string_view chars);
  bool CutFrom(SDL_Surface* surf, std::string_view line, std::string_view chars);

  int outline_ = 0;
  int ascent_ = 0, height_ = 0;
  bool fontMetrics_ = false;
  std::array<Metric, 128> metrics_{};
  std::array<Raster, 128> rasters_{};
};

// Frees the glyph rasters of every set: only once no set is used again.
void GlyphRastersFree();

}  // namespace engine::gfx::detail
