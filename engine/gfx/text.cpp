// Fonts, text layout (lines, wrap, alignment) and a small cache of rendered lines.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/gfx/render.h"

namespace engine::gfx {
namespace {

using namespace detail;

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// About 60 px from line to line at scale 1, digits about 32 px wide.
constexpr int kBasePointSize = 50;
constexpr std::size_t kCacheSize = 256;
// With no TrueType at all, measures are a fixed guess per character.
constexpr double kEstimateCharWidth = 0.55;
constexpr double kEstimateLineHeight = 1.18;

struct Font {
  std::string path;
  int size = kBasePointSize;
  TTF_Font* font = nullptr;
  TTF_Font* outline = nullptr;  // a second copy with the outline set
  int outlinePx = 0;
  bool tried = false, outlineTried = false;
};

struct CachedLine {
  std::uint64_t hash = 0;
  int font = -1, outlinePx = 0;
  Color color = kWhite;
  std::string text;
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
  std::uint64_t lastUse = 0;
};

struct Line {
  std::string_view text;
  double width = 0;
};

struct TextState {
  std::vector<Font> fonts;
  std::map<std::string, FontId, std::less<>> names;
  FontId current = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double outlinePx = 0;
  Color outlineColor = kBlack;
  bool ownsTtf = false, ttfFailed = false;
  std::vector<CachedLine> cache;
  std::uint64_t useClock = 0;
  std::vector<Line> lines;  // reused by every layout
  std::string scratch;      // NUL-terminated copy for SDL_ttf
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

const char* CStr(std::string_view text) {
  std::string& b = S().scratch;
  b.assign(text.data(), text.size());
  return b.c_str();
}

double Width(FontId id, std::string_view text) {
  if (text.empty()) return 0;
  if (TTF_Font* f = Open(id)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, CStr(text), &w, &h) == 0) return w;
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

std::uint64_t Hash(FontId font, int outlinePx, Color color, std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(font));
  mix(static_cast<std::uint64_t>(outlinePx));
  mix(color);
  for (unsigned char c : text) mix(c);
  return h;
}

// One line rendered in its colour, from the cache. The colour is baked in rather than a colour
// mod because unmodulated copies take SDL's fast path.
const CachedLine* Rendered(FontId font, int outlinePx, Color color, std::string_view text) {
  TextState& s = S();
  const std::uint64_t h = Hash(font, outlinePx, color, text);
  ++s.useClock;
  for (CachedLine& c : s.cache)
    if (c.hash == h && c.font == font && c.outlinePx == outlinePx && c.color == color &&
        c.text == text) {
      c.lastUse = s.useClock;
      return c.tex ? &c : nullptr;
    }
  TTF_Font* f = outlinePx > 0 ? OpenOutline(font, outlinePx) : Open(font);
  if (!f || !R().renderer) return nullptr;
  CachedLine* slot = nullptr;
  if (s.cache.size() < kCacheSize) {
    slot = &s.cache.emplace_back();
  } else {
    slot = &*std::min_element(
        s.cache.begin(), s.cache.end(),
        [](const CachedLine& a, const CachedLine& b) { return a.lastUse < b.lastUse; });
    if (slot->tex) SDL_DestroyTexture(slot->tex);
  }
  *slot = CachedLine{h, font, outlinePx, color, std::string(text), nullptr, 0, 0, s.useClock};
  const SDL_Color k = ToSdl(color, 1);
  if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, CStr(text), k)) {
    slot->tex = SDL_CreateTextureFromSurface(R().renderer, surf);
    slot->w = surf->w;
    slot->h = surf->h;
    SDL_FreeSurface(surf);
  } else {
    LogOnce("text-render:" + slot->text, std::string("gfx: cannot draw text: ") + TTF_GetError());
  }
  return slot->tex ? slot : nullptr;
}

// Draws a line box of (w, h) text units whose top-left is (lx, ly) from the anchor, scaled and
// turned about the anchor.
void DrawLineTexture(const CachedLine& line, double ax, double ay, double lx, double ly, double xs,
                     double ys, double angle, double alpha) {
  const RenderState& r = R();
  const double x0 = std::min(lx * xs, (lx + line.w) * xs),
               y0 = std::min(ly * ys, (ly + line.h) * ys);
  const float left = static_cast<float>(Sx(ax) + x0 * r.scaleX);
  const float top = static_cast<float>(Sy(ay) + y0 * r.scaleY);
  const SDL_FRect dst{left, top, static_cast<float>(line.w * std::abs(xs) * r.scaleX),
                      static_cast<float>(line.h * std::abs(ys) * r.scaleY)};
  if (!DrawableBox(dst.x, dst.y, dst.w, dst.h, angle, Sx(ax), Sy(ay))) return;
  SDL_SetTextureAlphaMod(line.tex, AlphaByte(alpha));
  SDL_SetTextureBlendMode(line.tex, SdlBlend());
  const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
  if (angle == 0 && flip == 0) {
    SDL_RenderCopyF(r.renderer, line.tex, nullptr, &dst);
    return;
  }
  const SDL_FPoint center{Sx(ax) - left, Sy(ay) - top};
  SDL_RenderCopyExF(r.renderer, line.tex, nullptr, &dst, -angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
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
  for (Font& f : s.fonts) {
    if (f.font) TTF_CloseFont(f.font);
    if (f.outline) TTF_CloseFont(f.outline);
    f.font = f.outline = nullptr;
    f.tried = f.outlineTried = false;
    f.outlinePx = 0;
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
  if (id >= 0) S().names.insert_or_assign(std::string(name), id);
  return id;
}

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
  if (Tracing()) TraceAdd("text", kNoSprite, 0, x, y, text);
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
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.text.empty()) continue;
    double left = 0;
    if (s.halign == HAlign::Center) left = -line.width / 2;
    if (s.halign == HAlign::Right) left = -line.width;
    const double ly = top + lineH * static_cast<double>(i);
    if (outline > 0)
      if (const CachedLine* o = Rendered(font, outline, s.outlineColor, line.text))
        DrawLineTexture(*o, x, y, left - outline, ly - outline, xscale, yscale, angleDeg, alpha);
    if (const CachedLine* c = Rendered(font, 0, color, line.text))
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
