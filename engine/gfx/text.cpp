// Fonts, text layout (lines, wrap, alignment) and a small cache of rendered lines.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/gfx/font_handle.h"
#include "engine/gfx/render.h"
#include "engine/gfx/text_glyphs.h"

namespace engine::gfx {
namespace {

using namespace detail;

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// About 60 px from line to line at scale 1, digits about 32 px wide.
constexpr int kBasePointSize = 50;
// Lines are kept per drawn size too, so room for a few sizes of each.
constexpr std::size_t kCacheSize = 512;
// Lines made from glyph rasters (numbers) come and go with the values they show: this many
// are kept, and a new one takes over the texture of one not drawn lately.
constexpr std::size_t kComposedLines = 64;
constexpr std::uint64_t kRecentUses = 1024;  // lines drawn since: "lately"
// What numbers, prices, timers and counters are written with.
constexpr std::string_view kComposableCandidates = "0123456789 $+-x.,:/%";
// Drawn sizes in steps, 16 to an octave: text whose scale moves reuses a few rasterisations.
constexpr double kSizeStepsPerOctave = 16;
constexpr int kMinPointSize = 4, kMaxPointSize = 400;
constexpr std::uint8_t kFlipX = 1, kFlipY = 2;
// With no TrueType at all, measures are a fixed guess per character.
constexpr double kEstimateCharWidth = 0.55;
constexpr double kEstimateLineHeight = 1.18;

struct Font {
  std::string path;
  int size = kBasePointSize;
  TTF_Font* font = nullptr;
  TTF_Font* outline = nullptr;  // a second copy with the outline set
  int outlinePx = 0;
  // A third copy rasterises lines at the size they are drawn; the first two keep the metrics.
  TTF_Font* raster = nullptr;
  int rasterPt = 0, rasterOutlinePx = 0;
  bool tried = false, outlineTried = false, rasterTried = false;
  GlyphMask composable{};  // checked against SDL_ttf on first use
  bool composableTried = false;
  GlyphSet* measures = nullptr;  // its glyphs at its own size: what widths are made of
};

// One font at one point size and outline, for lines composed from its glyphs.
struct FontGlyphs {
  FontId font = 0;
  int pointSize = 0, outlinePx = 0;
  GlyphSet set;
  FontGlyphs(FontId f, int pt, int px) : font(f), pointSize(pt), outlinePx(px), set(px) {}
};

struct CachedLine {
  std::uint64_t hash = 0;
  int font = -1, outlinePx = 0;
  Color color = kWhite;
  int pointSize = 0;
  std::uint8_t flips = 0;  // mirrored once here rather than at every copy
  bool composed = false;   // from glyph rasters: its texture is handed on to a later line
  std::string text;
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;          // the texture, drawn 1:1 where it fits the asked size
  int baseW = 0, baseH = 0;  // the line's box at the font's own size: what layout uses
  std::uint64_t lastUse = 0;
};

// Measured widths, one slot per hash: shaping a line allocates inside SDL_ttf, and the same
// lines are laid out every frame.
struct MeasuredWidth {
  std::uint64_t hash = 0;
  FontId font = -1;
  std::string text;
  double width = 0;
};
constexpr std::size_t kWidthSlots = 256;

struct Line {
  std::string_view text;
  double width = 0;
};

struct TextState {
  std::vector<Font> fonts;
  std::map<std::string, FontId, std::less<>> names;
  int namesGeneration = 0;  // moves on with every name bound, for FontHandle
  FontId current = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double outlinePx = 0;
  Color outlineColor = kBlack;
  bool ownsTtf = false, ttfFailed = false;
  std::vector<CachedLine> cache;
  std::size_t composedLines = 0;
  std::uint64_t useClock = 0;
  std::vector<std::unique_ptr<FontGlyphs>> glyphs;
  std::vector<Uint32> pixels;  // a composed line, reused
  std::vector<Line> lines;  // reused by every layout
  std::string scratch;      // NUL-terminated copy for SDL_ttf
  std::vector<MeasuredWidth> widths = std::vector<MeasuredWidth>(kWidthSlots);
};

TextState& S() {
  static TextState& s = *new TextState;  // outlives exit, like the fonts it holds
  if (s.fonts.empty()) {
    s.fonts.push_back({std::string(kFontDir) + "DejaVuSans.ttf", kBasePointSize});
    s.fonts.push_back({std::string(kFontDir) + "DejaVuSans-Bold.ttf", kBasePointSize});
    s.names.emplace("default", 0);
    s.names.emplace("font_main", 0);
    s.names.emplace("bold", 1);
  }
  return s;
}

bool TtfUp() {
  TextState& s = S();
  if (TTF_WasInit() > 0) return true;
  if (s.ttfFailed) return false;
  if (TTF_Init() != 0) {
    s.ttfFailed = true;
    LogLine(std::string("gfx: no TrueType (") + TTF_GetError() + "); text is measured by guess");
    return false;
  }
  s.ownsTtf = true;
  return true;
}

FontId Valid(FontId f) {
  const TextState& s = S();
  return f >= 0 && static_cast<std::size_t>(f) < s.fonts.size() ? f : 0;
}

TTF_Font* Open(FontId id) {
  Font& f = S().fonts[static_cast<std::size_t>(Valid(id))];
  if (!f.tried) {
    f.tried = true;
    if (TtfUp()) {
      f.font = TTF_OpenFont(f.path.c_str(), f.size);
      if (!f.font) LogLine("gfx: cannot open font " + f.path + ": " + TTF_GetError());
    }
  }
  return f.font;
}

TTF_Font* OpenOutline(FontId id, int px) {
  Font& f = S().fonts[static_cast<std::size_t>(Valid(id))];
  if (!f.outlineTried) {
    f.outlineTried = true;
    if (TtfUp()) f.outline = TTF_OpenFont(f.path.c_str(), f.size);
  }
  if (f.outline && f.outlinePx != px) {
    TTF_SetFontOutline(f.outline, px);
    f.outlinePx = px;
  }
  return f.outline;
}

// The font at pointSize with an outline of px (0 for none), for rasterising a line.
TTF_Font* OpenRaster(FontId id, int pointSize, int px) {
  Font& f = S().fonts[static_cast<std::size_t>(Valid(id))];
  if (!f.rasterTried) {
    f.rasterTried = true;
    if (TtfUp()) f.raster = TTF_OpenFont(f.path.c_str(), f.size);
    f.rasterPt = f.size;
  }
  if (!f.raster) return nullptr;
  if (f.rasterPt != pointSize) {
    if (TTF_SetFontSize(f.raster, pointSize) != 0) return nullptr;
    f.rasterPt = pointSize;
    f.rasterOutlinePx = -1;  // a new size forgets the outline's glyphs
  }
  if (f.rasterOutlinePx != px) {
    TTF_SetFontOutline(f.raster, px);
    f.rasterOutlinePx = px;
  }
  return f.raster;
}

// Whether text is all glyphs the font sets by their advances alone: such lines are measured
// and drawn from per-glyph metrics and rasters.
bool Composable(FontId id, std::string_view text) {
  Font& f = S().fonts[static_cast<std::size_t>(Valid(id))];
  if (!f.composableTried) {
    f.composableTried = true;
    if (TTF_Font* t = Open(id)) f.composable = ComposableGlyphs(t, kComposableCandidates);
  }
  return AllIn(f.composable, text);
}

bool SpaceComposes(FontId id) {
  return S().fonts[static_cast<std::size_t>(Valid(id))].composable[' '];
}

GlyphSet& Glyphs(FontId font, int pointSize, int outlinePx) {
  std::vector<std::unique_ptr<FontGlyphs>>& all = S().glyphs;
  for (const std::unique_ptr<FontGlyphs>& g : all)
    if (g->font == font && g->pointSize == pointSize && g->outlinePx == outlinePx) return g->set;
  all.push_back(std::make_unique<FontGlyphs>(font, pointSize, outlinePx));
  return all.back()->set;
}

const char* CStr(std::string_view text) {
  std::string& b = S().scratch;
  b.assign(text.data(), text.size());
  return b.c_str();
}

std::uint64_t Hash(FontId font, int outlinePx, Color color, int pointSize, std::uint8_t flips,
                   std::string_view text);

double Width(FontId id, std::string_view text) {
  if (text.empty()) return 0;
  if (TTF_Font* f = Open(id)) {
    if (Composable(id, text)) {
      Font& font = S().fonts[static_cast<std::size_t>(Valid(id))];
      if (!font.measures) font.measures = &Glyphs(id, font.size, 0);
      GlyphSet& g = *font.measures;
      if (g.HasMetrics(text) || g.LoadMetrics(f, text)) return g.Box(text).w;
    }
    const std::uint64_t h = Hash(id, 0, 0, 0, 0, text);
    MeasuredWidth& slot = S().widths[h % kWidthSlots];
    if (slot.hash == h && slot.font == id && slot.text == text) return slot.width;
    int w = 0, hgt = 0;
    if (TTF_SizeUTF8(f, CStr(text), &w, &hgt) == 0) {
      slot.hash = h;
      slot.font = id;
      slot.text.assign(text.data(), text.size());
      slot.width = w;
      return w;
    }
  }
  std::size_t chars = 0;  // UTF-8 lead bytes
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return kEstimateCharWidth * S().fonts[static_cast<std::size_t>(Valid(id))].size * chars;
}

double LineHeight(FontId id, double lineSep) {
  if (lineSep >= 0) return lineSep;
  if (TTF_Font* f = Open(id)) return TTF_FontLineSkip(f);
  return std::round(kEstimateLineHeight * S().fonts[static_cast<std::size_t>(Valid(id))].size);
}

// Splits at "\n", then at spaces so that no line is wider than wrapWidth (a single word
// wider than that keeps a line of its own).
const std::vector<Line>& Layout(FontId font, std::string_view text, double wrapWidth) {
  std::vector<Line>& lines = S().lines;
  lines.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    std::string_view para =
        text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    double w = Width(font, para);
    if (wrapWidth <= 0 || w <= wrapWidth) {
      lines.push_back({para, w});
    } else {
      std::size_t lineStart = 0;
      while (lineStart < para.size()) {
        std::size_t end = lineStart, best = std::string_view::npos;
        double bestW = 0;
        while (end <= para.size()) {
          std::size_t next = para.find(' ', end);
          if (next == std::string_view::npos) next = para.size();
          const double cw = Width(font, para.substr(lineStart, next - lineStart));
          if (cw > wrapWidth && best != std::string_view::npos) break;
          best = next;
          bestW = cw;
          if (cw > wrapWidth || next == para.size()) break;
          end = next + 1;
        }
        lines.push_back({para.substr(lineStart, best - lineStart), bestW});
        lineStart = best;
        while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

std::uint64_t Hash(FontId font, int outlinePx, Color color, int pointSize, std::uint8_t flips,
                   std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(font));
  mix(static_cast<std::uint64_t>(outlinePx));
  mix(static_cast<std::uint64_t>(pointSize));
  mix(flips);
  mix(color);
  for (unsigned char c : text) mix(c);
  return h;
}

// Mirrors 32-bit pixels in place.
void Mirror(void* pixels, int w, int h, int pitch, std::uint8_t flips) {
  auto* base = static_cast<Uint8*>(pixels);
  auto row = [&](int y) {
    return reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * pitch);
  };
  if (flips & kFlipX)
    for (int y = 0; y < h; ++y) std::reverse(row(y), row(y) + w);
  if (flips & kFlipY)
    for (int y = 0; y < h / 2; ++y) std::swap_ranges(row(y), row(y) + w, row(h - 1 - y));
}

void Mirror(SDL_Surface* surf, std::uint8_t flips) {
  if (!flips || surf->format->BytesPerPixel != 4 || SDL_LockSurface(surf) != 0) return;
  Mirror(surf->pixels, surf->w, surf->h, surf->pitch, flips);
  SDL_UnlockSurface(surf);
}

// The point size a line is rasterised at when drawn at `scale` screen pixels per text unit.
int PointSizeFor(FontId font, double scale) {
  const int size = S().fonts[static_cast<std::size_t>(Valid(font))].size;
  if (!std::isfinite(scale) || scale <= 0) return size;
  const double steps = std::round(std::log2(scale) * kSizeStepsPerOctave);
  const long pt = std::lround(size * std::exp2(steps / kSizeStepsPerOctave));
  return static_cast<int>(std::clamp<long>(pt, kMinPointSize, kMaxPointSize));
}

// A slot for a new line. A composed line first takes over the texture of one of its size
// not drawn lately, so numbers that keep changing stop making textures; composed lines are
// also held to a number of their own.
CachedLine* TakeSlot(bool composed, int texW, int texH) {
  TextState& s = S();
  if (s.cache.capacity() < kCacheSize) s.cache.reserve(kCacheSize);
  auto retire = [&s](CachedLine& c, bool keepTexture) {
    if (c.tex && !keepTexture) {
      SDL_DestroyTexture(c.tex);
      c.tex = nullptr;
    }
    if (c.composed) --s.composedLines;
    c.composed = false;
    return &c;
  };
  if (composed) {
    CachedLine *same = nullptr, *oldest = nullptr;
    for (CachedLine& c : s.cache) {
      if (!c.composed) continue;
      if (!oldest || c.lastUse < oldest->lastUse) oldest = &c;
      if (c.tex && c.w == texW && c.h == texH && c.lastUse + kRecentUses < s.useClock &&
          (!same || c.lastUse < same->lastUse))
        same = &c;
    }
    if (same) return retire(*same, true);
    if (oldest && s.composedLines >= kComposedLines) return retire(*oldest, false);
  }
  if (s.cache.size() < kCacheSize) return &s.cache.emplace_back();
  CachedLine& lru = *std::min_element(
      s.cache.begin(), s.cache.end(),
      [](const CachedLine& a, const CachedLine& b) { return a.lastUse < b.lastUse; });
  return retire(lru, false);
}

// text drawn from its glyphs' rasters into S().pixels, with its box at the font's own size.
bool Compose(FontId font, int outlinePx, Color color, int pointSize, int px,
             std::string_view text, int& baseW, int& baseH, LineBox& box) {
  const int size = S().fonts[static_cast<std::size_t>(Valid(font))].size;
  GlyphSet& base = Glyphs(font, size, outlinePx);
  if (!base.HasMetrics(text) &&
      !base.LoadMetrics(outlinePx > 0 ? OpenOutline(font, outlinePx) : Open(font), text))
    return false;
  const LineBox b = base.Box(text);
  baseW = b.w;
  baseH = b.h;
  GlyphSet& raster = Glyphs(font, pointSize, px);
  if (!raster.HasMetrics(text) || !raster.HasRasters(text)) {
    TTF_Font* f = OpenRaster(font, pointSize, px);
    if (!f || !raster.LoadRasters(f, text, SpaceComposes(font))) return false;
  }
  raster.Compose(text, ToSdl(color, 1), S().pixels, box);
  return true;
}

// One line rendered in its colour at a point size, mirrored as flagged, from the cache. The
// colour is baked in rather than a colour mod because unmodulated copies take SDL's fast path.
// outlinePx is at the font's own size.
const CachedLine* Rendered(FontId font, int outlinePx, Color color, int pointSize,
                           std::uint8_t flips, std::string_view text) {
  TextState& s = S();
  const std::uint64_t h = Hash(font, outlinePx, color, pointSize, flips, text);
  ++s.useClock;
  for (CachedLine& c : s.cache)
    if (c.hash == h && c.font == font && c.outlinePx == outlinePx && c.color == color &&
        c.pointSize == pointSize && c.flips == flips && c.text == text) {
      c.lastUse = s.useClock;
      return c.tex ? &c : nullptr;
    }
  if (!R().renderer) return nullptr;
  const int size = S().fonts[static_cast<std::size_t>(Valid(font))].size;
  const int px = outlinePx > 0
                     ? std::max(1, static_cast<int>(std::lround(outlinePx * double(pointSize) / size)))
                     : 0;
  int baseW = 0, baseH = 0;
  LineBox box;
  const bool composed = Composable(font, text) &&
                        Compose(font, outlinePx, color, pointSize, px, text, baseW, baseH, box);
  TTF_Font* f = nullptr;
  if (!composed) {
    TTF_Font* metrics = outlinePx > 0 ? OpenOutline(font, outlinePx) : Open(font);
    if (!metrics) return nullptr;
    if (TTF_SizeUTF8(metrics, CStr(text), &baseW, &baseH) != 0) return nullptr;
    f = OpenRaster(font, pointSize, px);
    if (!f) return nullptr;
  }
  CachedLine* slot = TakeSlot(composed, box.w, box.h);
  slot->hash = h;
  slot->font = font;
  slot->outlinePx = outlinePx;
  slot->color = color;
  slot->pointSize = pointSize;
  slot->flips = flips;
  slot->text.assign(text.data(), text.size());
  slot->baseW = baseW;
  slot->baseH = baseH;
  slot->lastUse = s.useClock;
  if (composed) {
    slot->composed = true;
    ++s.composedLines;
    if (box.w <= 0 || box.h <= 0) {
      if (slot->tex) SDL_DestroyTexture(slot->tex);
      slot->tex = nullptr;
      return nullptr;
    }
    Mirror(s.pixels.data(), box.w, box.h, box.w * 4, flips);
    if (!slot->tex) {
      slot->tex = SDL_CreateTexture(R().renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, box.w, box.h);
      if (slot->tex) SDL_SetTextureBlendMode(slot->tex, SDL_BLENDMODE_BLEND);
    }
    if (slot->tex && SDL_UpdateTexture(slot->tex, nullptr, s.pixels.data(), box.w * 4) != 0) {
      SDL_DestroyTexture(slot->tex);
      slot->tex = nullptr;
    }
    slot->w = box.w;
    slot->h = box.h;
    return slot->tex ? slot : nullptr;
  }
  slot->tex = nullptr;
  slot->w = slot->h = 0;
  const SDL_Color k = ToSdl(color, 1);
  if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, CStr(text), k)) {
    Mirror(surf, flips);
    slot->tex = SDL_CreateTextureFromSurface(R().renderer, surf);
    slot->w = surf->w;
    slot->h = surf->h;
    SDL_FreeSurface(surf);
  } else {
    LogOnce("text-render:" + slot->text, std::string("gfx: cannot draw text: ") + TTF_GetError());
  }
  return slot->tex ? slot : nullptr;
}

// Draws a line box of (baseW, baseH) text units whose top-left is (lx, ly) from the anchor,
// scaled and turned about the anchor. The texture, already mirrored and near the drawn size,
// is copied 1:1 where it fits the box to a couple of pixels.
void DrawLineTexture(const CachedLine& line, double ax, double ay, double lx, double ly, double xs,
                     double ys, double angle, double alpha) {
  const RenderState& r = R();
  const double x0 = std::min(lx * xs, (lx + line.baseW) * xs),
               y0 = std::min(ly * ys, (ly + line.baseH) * ys);
  const double left = Sx(ax) + x0 * r.scaleX, top = Sy(ay) + y0 * r.scaleY;
  const double w = line.baseW * std::abs(xs) * r.scaleX, h = line.baseH * std::abs(ys) * r.scaleY;
  if (!DrawableBox(left, top, w, h, angle, Sx(ax), Sy(ay))) return;
  SDL_SetTextureAlphaMod(line.tex, AlphaByte(alpha));
  SDL_SetTextureBlendMode(line.tex, SdlBlend());
  auto fits = [](int tex, double want) { return std::abs(tex - want) <= std::max(2.0, 0.04 * want); };
  SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w),
                static_cast<float>(h)};
  if (fits(line.w, w) && fits(line.h, h)) {
    dst = SDL_FRect{static_cast<float>(std::floor(left + (w - line.w) / 2 + 0.5)),
                    static_cast<float>(std::floor(top + (h - line.h) / 2 + 0.5)),
                    static_cast<float>(line.w), static_cast<float>(line.h)};
  }
  detail::ClearIfPending();
  if (angle == 0) {
    SDL_RenderCopyF(r.renderer, line.tex, nullptr, &dst);
    return;
  }
  const SDL_FPoint center{Sx(ax) - dst.x, Sy(ay) - dst.y};
  SDL_RenderCopyExF(r.renderer, line.tex, nullptr, &dst, -angle, &center, SDL_FLIP_NONE);
}

}  // namespace

namespace detail {

void TextEnsureFonts() {
  Open(0);
  Open(1);
}

void TextFree() {
  TextState& s = S();
  for (CachedLine& c : s.cache)
    if (c.tex) SDL_DestroyTexture(c.tex);
  std::vector<CachedLine>().swap(s.cache);
  s.composedLines = 0;
  s.glyphs.clear();
  GlyphRastersFree();
  for (MeasuredWidth& m : s.widths) m = MeasuredWidth{};
  for (Font& f : s.fonts) {
    if (f.font) TTF_CloseFont(f.font);
    if (f.outline) TTF_CloseFont(f.outline);
    if (f.raster) TTF_CloseFont(f.raster);
    f.font = f.outline = f.raster = nullptr;
    f.tried = f.outlineTried = f.rasterTried = false;
    f.outlinePx = f.rasterPt = f.rasterOutlinePx = 0;
    f.composable.reset();
    f.composableTried = false;
    f.measures = nullptr;
  }
  if (s.ownsTtf) TTF_Quit();
  s.ownsTtf = s.ttfFailed = false;
}

}  // namespace detail

FontId FontAdd(const std::string& ttfPath, int pointSize) {
  TextState& s = S();
  if (pointSize <= 0) {
    LogLine("gfx: font " + ttfPath + " needs a positive size; using the default font");
    return 0;
  }
  Font f;
  f.path = ttfPath;
  f.size = pointSize;
  if (TtfUp()) {
    f.tried = true;
    f.font = TTF_OpenFont(ttfPath.c_str(), pointSize);
    if (!f.font) {
      LogLine("gfx: cannot open font " + ttfPath + ": " + TTF_GetError());
      return -1;
    }
  }
  s.fonts.push_back(std::move(f));
  return static_cast<FontId>(s.fonts.size() - 1);
}

FontId FontFind(std::string_view name) {
  TextState& s = S();
  if (auto it = s.names.find(name); it != s.names.end()) return it->second;
  LogOnce("font-missing:" + std::string(name),
          "gfx: no font named '" + std::string(name) + "'; using the default");
  return 0;
}

FontId FontAddNamed(std::string_view name, const std::string& ttfPath, int pointSize) {
  const FontId id = FontAdd(ttfPath, pointSize);
  if (id >= 0) {
    S().names.insert_or_assign(std::string(name), id);
    ++S().namesGeneration;
  }
  return id;
}

int FontNamesGeneration() { return S().namesGeneration; }

void SetFont(FontId f) {
  TextState& s = S();
  if (f < 0 || static_cast<std::size_t>(f) >= s.fonts.size()) {
    LogOnce("font-bad:" + std::to_string(f),
            "gfx: no font " + std::to_string(f) + "; using the default");
    f = 0;
  }
  s.current = f;
}

void SetHAlign(HAlign h) { S().halign = h; }
void SetVAlign(VAlign v) { S().valign = v; }

void SetTextOutline(double widthPx, Color color) {
  S().outlinePx = std::isfinite(widthPx) ? std::max(0.0, widthPx) : 0;
  S().outlineColor = color;
}

void DrawText(double x, double y, std::string_view text) { DrawTextExt(x, y, text, -1, -1); }

void DrawTextExt(double x, double y, std::string_view text, double lineSep, double wrapWidth,
                 double xscale, double yscale, double angleDeg) {
  if (Tracing()) {
    std::vector<TraceEntry>& trace = R().trace;
    const std::size_t before = trace.size();
    TraceAdd("text", kNoSprite, 0, x, y, text);
    if (trace.size() > before) {
      trace.back().xscale = xscale;
      trace.back().yscale = yscale;
      trace.back().outlinePx = S().outlinePx;
      trace.back().outlineColor = S().outlineColor;
    }
  }
  if (!Drawing() || text.empty()) return;
  TextState& s = S();
  const FontId font = s.current;
  const double lineH = LineHeight(font, lineSep);
  const std::vector<Line>& lines = Layout(font, text, wrapWidth);
  const double total = lineH * static_cast<double>(lines.size());
  double top = 0;
  if (s.valign == VAlign::Middle) top = -total / 2;
  if (s.valign == VAlign::Bottom) top = -total;
  const int outline = static_cast<int>(std::lround(s.outlinePx));
  const Color color = R().color;
  const double alpha = R().alpha;
  // Rasterised at the size it is drawn, mirrored once.
  const int pt = PointSizeFor(font, std::abs(yscale) * R().scaleY);
  const std::uint8_t flips =
      static_cast<std::uint8_t>((xscale < 0 ? kFlipX : 0) | (yscale < 0 ? kFlipY : 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.text.empty()) continue;
    double left = 0;
    if (s.halign == HAlign::Center) left = -line.width / 2;
    if (s.halign == HAlign::Right) left = -line.width;
    const double ly = top + lineH * static_cast<double>(i);
    if (outline > 0)
      if (const CachedLine* o = Rendered(font, outline, s.outlineColor, pt, flips, line.text))
        DrawLineTexture(*o, x, y, left - outline, ly - outline, xscale, yscale, angleDeg, alpha);
    if (const CachedLine* c = Rendered(font, 0, color, pt, flips, line.text))
      DrawLineTexture(*c, x, y, left, ly, xscale, yscale, angleDeg, alpha);
  }
}

double TextWidth(std::string_view text, FontId f, double lineSep, double wrapWidth) {
  const FontId font = f < 0 ? S().current : Valid(f);
  double w = 0;
  for (const Line& line : Layout(font, text, wrapWidth)) w = std::max(w, line.width);
  return w;
}

double TextHeight(std::string_view text, FontId f, double lineSep, double wrapWidth) {
  const FontId font = f < 0 ? S().current : Valid(f);
  return LineHeight(font, lineSep) * static_cast<double>(Layout(font, text, wrapWidth).size());
}

}  // namespace engine::gfx
