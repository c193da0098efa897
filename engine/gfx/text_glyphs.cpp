#include "engine/gfx/text_glyphs.h"

#include <algorithm>
#include <climits>
#include <string>

namespace engine::gfx::detail {
namespace {

// Room kept either side of a glyph's box when it is cut out of a line: the outline's reach
// past the box and the antialiasing.
constexpr int kCutMargin = 2;

// Every set's glyph rasters in one store, grown seldom.
constexpr std::size_t kArenaStart = std::size_t{1} << 20;
std::vector<Uint8>& Arena() {
  static std::vector<Uint8>& a = *new std::vector<Uint8>;  // outlives exit, like the fonts
  if (a.capacity() < kArenaStart) a.reserve(kArenaStart);
  return a;
}

bool Ascii(char c) { return static_cast<unsigned char>(c) < 128; }
std::size_t Index(char c) { return static_cast<unsigned char>(c); }

}  // namespace

bool AllIn(const GlyphMask& mask, std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!Ascii(c) || !mask[Index(c)]) return false;
  return true;
}

GlyphMask ComposableGlyphs(TTF_Font* font, std::string_view candidates) {
  GlyphMask out;
  if (!font) return out;
  GlyphSet set(TTF_GetFontOutline(font));
  for (char c : candidates)
    if (Ascii(c) && c != 0 && set.LoadMetrics(font, std::string_view(&c, 1))) out.set(Index(c));
  auto agrees = [&](std::string_view text) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return false;
    const LineBox b = set.Box(text);
    return b.w == w && b.h == h;
  };
  GlyphMask bad;
  for (char a : candidates) {
    if (!Ascii(a) || !out[Index(a)]) continue;
    if (!agrees(std::string_view(&a, 1))) bad.set(Index(a));
    for (char b : candidates) {
      if (!Ascii(b) || !out[Index(b)]) continue;
      const char pair[2] = {a, b};
      if (!agrees(std::string_view(pair, 2))) {
        bad.set(Index(a));
        bad.set(Index(b));
      }
    }
  }
  return out & ~bad;
}

bool GlyphSet::HasMetrics(std::string_view text) const {
  if (!fontMetrics_) return false;
  for (char c : text)
    if (!Ascii(c) || !metrics_[Index(c)].loaded) return false;
  return true;
}

bool GlyphSet::LoadMetrics(TTF_Font* font, std::string_view text) {
  if (!font || TTF_GetFontOutline(font) != outline_) return false;
  if (!fontMetrics_) {
    ascent_ = TTF_FontAscent(font) - 2 * outline_;  // it answers with the outline twice over
    height_ = TTF_FontHeight(font);
    fontMetrics_ = true;
  }
  for (char c : text) {
    if (!Ascii(c)) return false;
    Metric& m = metrics_[Index(c)];
    if (m.loaded) continue;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(Index(c)), &minx, &maxx, &miny, &maxy,
                           &advance) != 0)
      return false;
    // Back to the glyph's own box: the metrics carry the outline on their upper bounds.
    m.left = minx;
    m.width = maxx - minx - 2 * outline_;
    m.top = maxy - 2 * outline_;
    m.rows = m.top - miny;
    m.advance = advance;
    m.loaded = true;
  }
  return true;
}

// TTF_SizeUTF8's sum: each glyph's box from its pen position, the pen's end, the outline
// around it all, and the start that keeps a box reaching left of the pen inside.
LineBox GlyphSet::Box(std::string_view text) const {
  int pen = 0, minx = 0, maxx = 0, miny = 0, maxy = height_;
  for (char c : text) {
    const Metric& m = metrics_[Index(c)];
    const int x = pen + m.left, y = ascent_ - m.top;
    minx = std::min(minx, x);
    maxx = std::max(maxx, x + m.width);
    miny = std::min(miny, y);
    maxy = std::max(maxy, y + m.rows);
    pen += m.advance;
  }
  maxx = std::max(maxx, pen);
  LineBox b;
  b.w = maxx - minx;
  if (b.w != 0) b.w += 2 * outline_;
  b.h = maxy - miny + 2 * outline_;
  b.xstart = std::max(0, -minx) + outline_;
  b.ystart = std::max(0, -miny) + outline_;
  return b;
}

bool GlyphSet::HasRasters(std::string_view text) const {
  for (char c : text)
    if (!Ascii(c) || !rasters_[Index(c)].loaded) return false;
  return true;
}

bool GlyphSet::LoadRasters(TTF_Font* font, std::string_view text, bool spaceComposes) {
  if (!font || TTF_GetFontOutline(font) != outline_) return false;
  std::string chars;  // the missing glyphs, each once
  for (char c : text) {
    if (!Ascii(c)) return false;
    if (rasters_[Index(c)].loaded || chars.find(c) != std::string::npos) continue;
    if (c == ' ') {
      // The separator below: no ink, or a line of its own.
      if (!LoadMetrics(font, " ")) return false;
      const Metric& m = metrics_[Index(c)];
      if (m.width <= 0 || m.rows <= 0) {
        rasters_[Index(c)] = Raster{};
        rasters_[Index(c)].loaded = true;
        continue;
      }
    }
    chars += c;
  }
  if (chars.empty()) return LoadMetrics(font, text);
  if (chars.size() == 1 || !spaceComposes || chars.find(' ') != std::string::npos)
    return LoadRastersOneByOne(font, chars) && LoadMetrics(font, text);
  // One line for them all, spaced wide enough for no two cuts to overlap (a space is about a
  // fifth of the line height). Rasterised first, its glyphs' metrics then come from SDL_ttf's
  // cache rather than from loading each glyph twice.
  const int height = std::max(1, TTF_FontHeight(font));
  const int gap = 2 * outline_ + 2 * kCutMargin + height / 4;
  const int spaces = std::max(1, (gap * 5 + height - 1) / height);
  std::string line;
  for (char c : chars) {
    if (!line.empty()) line.append(static_cast<std::size_t>(spaces), ' ');
    line += c;
  }
  SDL_Surface* surf = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  bool cut = surf && LoadMetrics(font, line);
  if (cut) {
    // The cuts apart after all?
    int pen = 0, prevEnd = INT_MIN;
    for (char c : line) {
      const Metric& m = metrics_[Index(c)];
      if (c != ' ') {
        cut = cut && pen + m.left - outline_ - kCutMargin >= prevEnd;
        prevEnd = pen + m.left + m.width + outline_ + kCutMargin;
      }
      pen += m.advance;
    }
  }
  cut = cut && CutFrom(surf, line, chars);
  SDL_FreeSurface(surf);
  return (cut || LoadRastersOneByOne(font, chars)) && LoadMetrics(font, text);
}

bool GlyphSet::LoadRastersOneByOne(TTF_Font* font, std::string_view chars) {
  for (char c : chars) {
    if (rasters_[Index(c)].loaded) continue;
    const char one[2] = {c, 0};
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, one, SDL_Color{255, 255, 255, 255});
    const bool cut = surf && LoadMetrics(font, std::string_view(one, 1)) &&
                     CutFrom(surf, std::string_view(one, 1), std::string_view(one, 1));
    SDL_FreeSurface(surf);
    if (!cut) return false;
  }
  return true;
}

// Each of chars' glyphs cut out of surf, SDL_ttf's raster of line, trimmed to its ink.
bool GlyphSet::CutFrom(SDL_Surface* surf, std::string_view line, std::string_view chars) {
  if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const LineBox b = Box(line);
  if (surf->w != b.w || surf->h != b.h) return false;  // not laid out the way we lay it out
  if (SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) != 0) return false;
  auto alpha = [surf](int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * surf->pitch);
    return static_cast<Uint8>(row[x] >> 24);
  };
  int pen = 0;
  for (char c : line) {
    const Metric& m = metrics_[Index(c)];
    Raster& r = rasters_[Index(c)];
    if (!r.loaded && chars.find(c) != std::string_view::npos) {
      const int x0 = std::max(0, b.xstart + pen + m.left - outline_ - kCutMargin);
      const int x1 = std::min(b.w, b.xstart + pen + m.left + m.width + outline_ + kCutMargin);
      int ix0 = INT_MAX, ix1 = INT_MIN, iy0 = INT_MAX, iy1 = INT_MIN;
      for (int y = 0; y < b.h; ++y)
        for (int x = x0; x < x1; ++x)
          if (alpha(x, y)) {
            ix0 = std::min(ix0, x);
            ix1 = std::max(ix1, x + 1);
            iy0 = std::min(iy0, y);
            iy1 = std::max(iy1, y + 1);
          }
      r = Raster{};
      if (ix0 < ix1) {
        r.x = ix0 - (b.xstart + pen);
        r.y = iy0 - b.ystart;
        r.w = ix1 - ix0;
        r.h = iy1 - iy0;
        std::vector<Uint8>& arena = Arena();
        r.at = arena.size();
        for (int y = iy0; y < iy1; ++y)
          for (int x = ix0; x < ix1; ++x) arena.push_back(alpha(x, y));
      }
      r.loaded = true;
    }
    pen += m.advance;
  }
  if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
  return true;
}

void GlyphSet::Compose(std::string_view text, SDL_Color color, std::vector<Uint32>& pixels,
                       LineBox& box) const {
  box = Box(text);
  const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
  pixels.assign(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h), rgb);
  const std::vector<Uint8>& arena = Arena();
  int pen = 0;
  for (char c : text) {
    const Raster& r = rasters_[Index(c)];
    const int ox = box.xstart + pen + r.x, oy = box.ystart + r.y;
    for (int y = 0; y < r.h; ++y) {
      const int py = oy + y;
      if (py < 0 || py >= box.h) continue;
      const Uint8* src = arena.data() + r.at + static_cast<std::size_t>(y) * r.w;
      Uint32* row = pixels.data() + static_cast<std::size_t>(py) * box.w;
      for (int x = 0; x < r.w; ++x) {
        const int px = ox + x;
        if (px >= 0 && px < box.w) row[px] |= Uint32{src[x]} << 24;
      }
    }
    pen += metrics_[Index(c)].advance;
  }
}

void GlyphRastersFree() { std::vector<Uint8>().swap(Arena()); }

}  // namespace engine::gfx::detail
