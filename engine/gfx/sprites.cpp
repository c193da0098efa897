// Sprite art and the sprite draw calls. Art is rasterised at the size it is drawn on screen
// (scale factors in small steps), mirrored once per direction, and kept by that size, so that
// nearly every draw is a plain 1:1 copy: the software renderer's cheapest path.
#include <SDL_image.h>
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/gfx/blend.h"
#include "engine/gfx/render.h"
#include "engine/io/files.h"

namespace engine::gfx {
namespace detail {
namespace {

using Flags = std::uint16_t;
constexpr Flags kFlipX = 1, kFlipY = 2, kFlat = 4;
// Quarter turns counterclockwise (1 or 3, in two bits), and pixels kept in memory rather than
// as a texture (art turned by any angle at draw time).
constexpr Flags kTurnShift = 3, kTurnMask = 3 << kTurnShift, kKeep = 32;
// How the copy is modulated and blended. A texture whose modulation or blending is switched
// on and off from copy to copy costs SDL an allocation at every switch, so art drawn both
// plain and tinted has a texture for each.
constexpr Flags kTinted = 64, kFaded = 128, kBlended = 256, kAdded = 512;
// Squashed or stretched (scaled unevenly): scaled from one even rasterisation rather than
// rasterised at every pair of sizes a squash animation passes through.
constexpr Flags kSquashed = 1024;
// Art turned by other angles is turned here into one reused texture of at most this side;
// SDL's own turning makes temporary surfaces at every copy.
constexpr int kTurnSide = 512;
// Art of at most this side at 720 lines (so many times it in a taller target, where the same
// particles are drawn larger) turned at draw time is turned by steps of this many degrees, each
// kept to be drawn again: in this many slots at 720 lines, fewer where each holds more, so that
// the slots together hold about the same.
constexpr int kSmallTurnSide = 32;
constexpr double kSmallTurnStepDeg = 2;
constexpr std::size_t kSmallTurnSlots = 512;
constexpr std::size_t kSmallTurnMinSlots = 64;
constexpr std::size_t kSmallTurnWays = 4;
// Steps of the drawn scale: 32 to an octave, so a stepped draw is at most about 1 % off.
constexpr double kStepsPerOctave = 32;
// A stepped size may be this many pixels off the asked one; more and the exact size is made.
constexpr double kStepSlackPx = 2;
// Largest texture side we make; bigger draws are scaled from it.
constexpr int kMaxSide = 4096;
// All sized art together (sheets, the rasterisations they are scaled from, SDL's copies of
// them) is held to this many frames' worth of the target's pixels: what a frame shows grows
// with the window, and so may what is kept of it. Beyond it what holds the most room longest
// unused goes.
constexpr double kBudgetScreens = 1.5;
// Smaller windows still keep what a busy frame draws and the sizes it passes through (below
// this the late map's art made fresh heap blocks every frame).
constexpr std::size_t kMinBudgetPixels = 12u << 20;
// Sizes kept per sprite (squashed and stretched art has many), and the share of the budget
// one sprite may hold; beyond either the least recently drawn one goes.
constexpr std::size_t kMaxVariants = 512;
constexpr double kMaxSpriteShare = 0.5;
// Art turned at draw time, kept apart, may hold this share of the budget (small art's turn
// slots besides); the sheets keep to what the turns leave.
constexpr double kTurnsShare = 0.15;
// Frames at least this large of a sheet of several are held one frame at a time, as drawn: the
// stick's ring and knob are each one frame of a large sheet, and whole sheets of them at every
// size the pulse passes through pushed the rest of the art out of a 4K window's cache.
constexpr int kOneFrameMinPixels = 256 * 256;

struct Variant {
  // The software renderer copies most art straight from `direct`; the texture is made the
  // first time SDL has to draw it (tinted, scaled, turned).
  mutable SDL_Texture* tex = nullptr;
  SDL_Surface* pixels = nullptr;  // kKeep: the sheet itself
  SDL_Surface* direct = nullptr;  // the art's pixels in the frame's byte order
  int keyW = 0, keyH = 0;  // the unturned frame size it was asked for
  int w = 0, h = 0;  // one frame, in texture pixels (turned a quarter: the turned frame)
  int onlyFrame = -1;  // the one frame of the sheet it holds, or -1: every frame
  Flags flags = 0;
  std::vector<bool> opaque;  // per frame: every pixel fully opaque
  // Per frame and row (frame f's row y at f * h + y): where the pixels that are not fully
  // clear begin and end in the frame, as low and high 16 bits.
  std::vector<std::uint32_t> spans;
  std::uint64_t lastUse = 0;
  std::uint64_t serial = 0;  // never reused: keys what was made from this art
  std::size_t held = 0;      // pixels it holds, SDL's copy included
  unsigned long drawnIn = 0;  // the frame begun when it was last drawn
  mutable unsigned long queuedIn = 0;  // DeferMark() of its last waiting copy
};

struct SpriteTex {
  // Run-time sprites (from a surface) keep the texture they were made with.
  SDL_Texture* tex = nullptr;
  SDL_Texture* white = nullptr;
  int texW = 0, texH = 0;
  bool runtime = false;

  int generation = -1;
  bool loaded = false;   // art read (or found missing)
  std::string svg;       // the SVG text, rasterised per size
  SDL_Surface* bitmap = nullptr;  // PNG art, scaled per size
  // Off-step sizes (stretched art whose size moves) are scaled from a stepped rasterisation
  // kept here, rather than each read from the SVG anew.
  SDL_Surface* master = nullptr;
  int masterW = 0, masterH = 0;
  std::uint64_t masterUse = 0;
  unsigned long masterFrame = 0;
  std::vector<Variant> variants;
  // Exact sizes asked for (up to four a frame) in each of the last frames begun, by frame
  // number: one asked for again within kFramesArtLooksBack frames is settled and gets its own
  // art. Only those frames count, so a picture is the same whatever was drawn before them.
  struct FrameSizes {
    unsigned long frame = 0;
    std::array<std::pair<int, int>, 4> sizes{};
    std::size_t count = 0;
    bool Has(std::pair<int, int> size) const {
      return std::find(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(count), size) !=
             sizes.begin() + static_cast<std::ptrdiff_t>(count);
    }
  };
  std::array<FrameSizes, kFramesArtLooksBack + 1> exactSeen{};
  bool quarterTurns = false;  // drawn turned by a quarter at some size
  // Art that is one opaque colour all over (the white square stretched into panels, curtains
  // and blackouts) is copied from one row of that colour at any size, rather than made at
  // every size it is drawn: a full-screen sheet of one colour is a large block made for nothing.
  enum class Flat : std::uint8_t { Unknown, Yes, No } flat = Flat::Unknown;
  Uint32 flatPixel = 0;         // the colour, in the frame's byte order
  std::vector<Uint32> flatRow;  // a frame's width of it: waiting copies read it
  unsigned long flatQueuedIn = 0;
};

struct Baked {
  SpriteId id = kNoSprite, base = kNoSprite;
  std::string baseName;
  Color tint = kWhite;
  Uint8 alpha = 255;
  int generation = -1;
};

struct Cache {
  std::vector<SpriteTex> sprites;
  std::vector<Baked> baked;
  std::size_t pixels = 0;  // held by every variant and master
  ArtCacheStats stats;
  std::uint64_t clock = 0;
  // kTurnSide squares, one per blend mode, for art turned at draw time: the tint and fade go
  // into the pixels, as a texture whose modulation changes from copy to copy costs an
  // allocation in SDL at each change.
  std::array<SDL_Texture*, 2> turned{};
  // Art turned lately, by the exact draw: much of what turns (a tilted table, a still
  // customer's lean) is drawn the same frame after frame.
  struct Turn {
    std::uint64_t serial = 0;  // the art's Variant
    int frame = 0;
    double angle = 0, pu = 0, pv = 0;
    Uint32 tint = 0;
    bool fits = false;
    int bw = 0, bh = 0;
    double qx = 0, qy = 0;
    std::vector<Uint32> pixels;
    std::uint64_t lastUse = 0;
    mutable unsigned long queuedIn = 0;  // DeferMark() of its last waiting copy
  };
  std::vector<Turn> turns;
  std::size_t turnPixels = 0;
  // Small art turned by steps, by the hash of the turn (see TurnedArt), and the room its slots
  // keep.
  std::vector<Turn> smallTurns;
  std::size_t smallTurnPixels = 0;
  std::uint64_t turnClock = 0;
  std::uint64_t serials = 0;
};

Cache& C() {
  static auto& cache = *new Cache;
  return cache;
}

std::size_t VariantPixels(const Variant& v, int frames) {
  return static_cast<std::size_t>(v.w) * static_cast<std::size_t>(v.h) *
         static_cast<std::size_t>(frames);
}

std::size_t SurfacePixels(const SDL_Surface* s) {
  return s ? static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) : 0;
}

std::size_t BudgetPixels() {
  const RenderState& r = R();
  const double screen = static_cast<double>(std::max(r.outW, 1)) * std::max(r.outH, 1);
  return std::max(kMinBudgetPixels, static_cast<std::size_t>(kBudgetScreens * screen));
}

void Release(std::size_t pixels) { C().pixels -= std::min(C().pixels, pixels); }

// A tint's bytes in the order of the art's pixels (alpha last either way).
SDL_Color InArtOrder(SDL_Color c) {
  const Uint32 format = R().artFormat;
  if (format == SDL_PIXELFORMAT_RGBA32) return c;
  static SDL_PixelFormat* pf = nullptr;
  if (!pf || pf->format != format) {
    if (pf) SDL_FreeFormat(pf);
    pf = SDL_AllocFormat(format);
  }
  if (!pf) return c;
  const Uint32 pixel = SDL_MapRGBA(pf, c.r, c.g, c.b, c.a);
  SDL_Color out;
  std::memcpy(&out, &pixel, sizeof out);
  return out;
}

bool HasArt(const Variant& v) { return v.tex || v.pixels || v.direct; }

SDL_Texture* TextureOf(const Variant& v) {
  if (!v.tex && v.direct && R().renderer) {
    v.tex = SDL_CreateTextureFromSurface(R().renderer, v.direct);
    // SDL's software texture is a second copy of the pixels.
    if (v.tex) {
      const std::size_t more = SurfacePixels(v.direct);
      const_cast<Variant&>(v).held += more;
      C().pixels += more;
    }
  }
  return v.tex;
}

void FreeVariant(Variant& v) {
  FlushBeforeReuse(v.queuedIn);
  Release(v.held);
  v.held = 0;
  if (v.tex) SDL_DestroyTexture(v.tex);
  if (v.pixels) SDL_FreeSurface(v.pixels);
  if (v.direct) SDL_FreeSurface(v.direct);
  v.tex = nullptr;
  v.pixels = nullptr;
  v.direct = nullptr;
}

void FreeMaster(SpriteTex& t) {
  if (!t.master) return;
  Release(SurfacePixels(t.master));
  SDL_FreeSurface(t.master);
  t.master = nullptr;
  t.masterW = t.masterH = 0;
}

void FreeOne(SpriteTex& t) {
  FlushBeforeReuse(t.flatQueuedIn);
  Release(t.flatRow.size());
  for (Variant& v : t.variants) FreeVariant(v);
  if (t.tex) SDL_DestroyTexture(t.tex);
  if (t.white) SDL_DestroyTexture(t.white);
  if (t.bitmap) SDL_FreeSurface(t.bitmap);
  FreeMaster(t);
  t = SpriteTex{};
}

bool EndsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

SpriteTex* Slot(SpriteId id) {
  if (id < 0 || id >= SpriteCount()) return nullptr;
  std::vector<SpriteTex>& all = C().sprites;
  if (static_cast<std::size_t>(id) >= all.size()) all.resize(static_cast<std::size_t>(id) + 1);
  SpriteTex& t = all[static_cast<std::size_t>(id)];
  // A reread manifest may have changed the art.
  if (!t.runtime && t.generation != SpritesGeneration()) {
    FreeOne(t);
    t.generation = SpritesGeneration();
  }
  return &t;
}

// Reads the art file once: SVG text kept for rasterising, PNG pixels kept for scaling.
void LoadSource(SpriteId id, const SpriteInfo& info, SpriteTex& t) {
  if (t.loaded) return;
  t.loaded = true;
  const std::string& art = SpriteArtFile(id);
  if (art.empty()) {
    LogOnce("sprite-noart:" + info.name, "sprites: '" + info.name + "' has no art; placeholder");
    return;
  }
  const std::string path = art.front() == '/' ? art : SpritesAssetsDir() + "/" + art;
  if (EndsWith(path, ".svg")) {
    if (auto text = FileReadText(path)) {
      t.svg = std::move(*text);
      return;
    }
    LogOnce("sprite-badart:" + info.name,
            "sprites: cannot read " + path + "; '" + info.name + "' is a placeholder");
    return;
  }
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded) {
    t.bitmap = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  if (!t.bitmap)
    LogOnce("sprite-badart:" + info.name, "sprites: cannot load " + path + " (" + IMG_GetError() +
                                              "); '" + info.name + "' is a placeholder");
}

// An RGBA surface of exactly w x h (out of any size), or nullptr.
SDL_Surface* ExactSize(SDL_Surface* s, int w, int h) {
  if (!s) return nullptr;
  if (s->w == w && s->h == h) return s;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out && SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
    SDL_FillRect(out, nullptr, 0);
    SDL_BlitScaled(s, nullptr, out, nullptr);
  }
  SDL_FreeSurface(s);
  return out;
}

// The drawn scale in steps of kStepsPerOctave, to the nearest step or the next one up.
double Stepped(double factor, bool up = false) {
  const double steps = std::log2(factor) * kStepsPerOctave;
  return std::exp2((up ? std::ceil(steps - 1e-9) : std::round(steps)) / kStepsPerOctave);
}

int StepUp(int sprite, int px) {
  return std::clamp(static_cast<int>(std::ceil(sprite * Stepped(static_cast<double>(px) / sprite, true) - 1e-6)),
                    px, kMaxSide);
}

// How a size is made: rasterised at it, or scaled from a rasterisation at the steps just
// above it, or from an even one at the half octave above its larger scale (the same for a
// whole squash animation).
enum class Via { kDirect, kStepAbove, kEvenAbove };

SDL_Surface* Rasterise(SpriteId id, const SpriteInfo& info, SpriteTex& t, int w, int h, Via via,
                       int onlyFrame = -1, bool* alone = nullptr);

// Frames of w x h scaled from a rasterisation above them; frame onlyFrame alone when it is given
// (and `alone` then says so).
SDL_Surface* FromMaster(SpriteId id, const SpriteInfo& info, SpriteTex& t, int w, int h, Via via,
                        int onlyFrame, bool* alone) {
  int mw = StepUp(info.width, w), mh = StepUp(info.height, h);
  if (via == Via::kEvenAbove) {
    const double larger = std::max(static_cast<double>(w) / info.width,
                                   static_cast<double>(h) / info.height);
    // Half octaves: no axis is then scaled down by more than about two, which linear
    // scaling does without losing thin lines.
    const double even = std::exp2(std::ceil(std::log2(larger) * 2 - 1e-9) / 2);
    mw = std::clamp(static_cast<int>(std::lround(info.width * even)), w, kMaxSide);
    mh = std::clamp(static_cast<int>(std::lround(info.height * even)), h, kMaxSide);
  }
  if (!t.master || t.masterW != mw || t.masterH != mh) {
    FreeMaster(t);
    t.master = Rasterise(id, info, t, mw, mh, Via::kDirect);
    t.masterW = mw;
    t.masterH = mh;
    C().pixels += SurfacePixels(t.master);
  }
  if (!t.master) return nullptr;
  t.masterUse = C().clock;
  t.masterFrame = R().framesBegun;
  ++C().stats.scaled;
  const int frames = std::max(1, info.frames);
  const bool one = alone && onlyFrame >= 0 && onlyFrame < frames && frames > 1 && R().frameAlone;
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, one ? w : w * frames, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect from{onlyFrame * mw, 0, mw, mh};
  if (out && SDL_SoftStretchLinear(t.master, one ? &from : nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  if (one) *alone = out != nullptr;
  return out;
}

// The value of the attribute `name` in the tag (`at`, `size` inside the text), or npos.
std::size_t AttributeValue(std::string_view text, std::size_t at, std::size_t size,
                           std::string_view name) {
  const std::string_view tag = text.substr(at, size);
  for (std::size_t p = tag.find(name); p != std::string_view::npos; p = tag.find(name, p + 1)) {
    const std::size_t eq = p + name.size();
    if (p == 0 || !std::isspace(static_cast<unsigned char>(tag[p - 1])) || eq + 1 >= tag.size() ||
        tag[eq] != '=' || (tag[eq + 1] != '"' && tag[eq + 1] != '\''))
      continue;
    return at + eq + 2;
  }
  return std::string_view::npos;
}

// The SVG of a sheet of `frames` frames side by side cut down to frame f alone: its root's
// width and view box narrowed to the frame. False (nothing written) when the root is not the
// plain kind that allows it.
bool OneFrameSvg(const std::string& svg, int frames, int f, std::string& out) {
  const std::size_t open = svg.find("<svg");
  const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return false;
  const std::size_t size = close - open;
  const std::size_t width = AttributeValue(svg, open, size, "width");
  const std::size_t box = AttributeValue(svg, open, size, "viewBox");
  if (width == std::string::npos || box == std::string::npos) return false;
  char* end = nullptr;
  const double px = std::strtod(svg.c_str() + width, &end);
  const std::size_t widthEnd = static_cast<std::size_t>(end - svg.c_str());
  double v[4];
  const char* read = svg.c_str() + box;
  for (double& n : v) {
    n = std::strtod(read, &end);
    if (end == read) return false;
    read = end;
    while (*read == ',' || std::isspace(static_cast<unsigned char>(*read))) ++read;
  }
  const std::size_t boxEnd = static_cast<std::size_t>(end - svg.c_str());
  if (!(px > 0) || !(v[2] > 0) || !(v[3] > 0) || widthEnd > box) return false;
  char w[32], b[128];
  std::snprintf(w, sizeof w, "%.9g", px / frames);
  const double frameBox = v[2] / frames;
  std::snprintf(b, sizeof b, "%.9g %.9g %.9g %.9g", v[0] + frameBox * f, v[1], frameBox, v[3]);
  out.assign(svg, 0, width);
  out.append(w);
  out.append(svg, widthEnd, box - widthEnd);
  out.append(b);
  out.append(svg, boxEnd, std::string::npos);
  return true;
}

// The whole sheet (frames side by side) as an RGBA surface of frames*w x h, or nullptr. Asked
// for one frame of SVG art drawn at its size, it may give that frame alone (w x h), saying so
// in `alone`: a large sheet is not made whole for one frame of it.
SDL_Surface* Rasterise(SpriteId id, const SpriteInfo& info, SpriteTex& t, int w, int h, Via via,
                       int onlyFrame, bool* alone) {
  LoadSource(id, info, t);
  int sheetW = w * std::max(1, info.frames);
  if (!t.svg.empty()) {
    if (via != Via::kDirect) return FromMaster(id, info, t, w, h, via, onlyFrame, alone);
    static std::string one;  // kept: its room is reused by the next frame cut out
    const bool cut = alone && onlyFrame >= 0 && info.frames > 1 && R().frameAlone &&
                     OneFrameSvg(t.svg, info.frames, onlyFrame, one);
    const std::string& text = cut ? one : t.svg;
    if (cut) sheetW = w;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, sheetW, h) : nullptr;
    if (alone) *alone = cut && raw;
    ++C().stats.rasterised;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
      LogOnce("sprite-badsvg:" + info.name, "sprites: cannot rasterise '" + info.name + "' (" +
                                                IMG_GetError() + "); placeholder");
      return nullptr;
    }
    // Most often already in RGBA order: no copy then.
    if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return ExactSize(raw, sheetW, h);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return ExactSize(rgba, sheetW, h);
  }
  if (t.bitmap) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(t.bitmap, SDL_PIXELFORMAT_RGBA32, 0);
    return ExactSize(copy, sheetW, h);
  }
  return nullptr;
}

const Baked* BakedOf(SpriteId id) {
  for (Baked& b : C().baked)
    if (b.id == id) {
      if (b.generation != SpritesGeneration()) {
        b.base = SpriteFind(b.baseName);
        b.generation = SpritesGeneration();
      }
      return &b;
    }
  return nullptr;
}

// Mirrors each frame of the sheet in place, flattens to white, or bakes a tint and fade.
void Transform(SDL_Surface* s, int frameW, Flags flags, const Baked* bake) {
  SDL_LockSurface(s);
  auto* base = static_cast<Uint8*>(s->pixels);
  if (flags & kFlipX) {
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int f = 0; f + frameW <= s->w; f += frameW) std::reverse(row + f, row + f + frameW);
    }
  }
  if (flags & kFlipY) {
    for (int y = 0; y < s->h / 2; ++y) {
      auto* a = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch);
      auto* b =
          reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(s->h - 1 - y) * s->pitch);
      std::swap_ranges(a, a + s->w, b);
    }
  }
  if (bake || (flags & kFlat)) {
    const SDL_Color k = ToSdl(bake ? bake->tint : kWhite, 1);
    const int alpha = bake ? bake->alpha : 255;
    for (int y = 0; y < s->h; ++y) {
      Uint8* p = base + static_cast<std::ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < s->w; ++x, p += 4) {
        if (flags & kFlat) {
          p[0] = p[1] = p[2] = 255;
        } else {
          p[0] = static_cast<Uint8>(p[0] * k.r / 255);
          p[1] = static_cast<Uint8>(p[1] * k.g / 255);
          p[2] = static_cast<Uint8>(p[2] * k.b / 255);
        }
        p[3] = static_cast<Uint8>(p[3] * alpha / 255);
      }
    }
  }
  SDL_UnlockSurface(s);
}

// Each frame of the sheet turned by quarter turns counterclockwise on screen (1 or 3): a new
// sheet of frames h x w, or nullptr.
SDL_Surface* TurnQuarters(SDL_Surface* s, int frameW, int frames, int quarters) {
  const int w = frameW, h = s->h;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, h * frames, w, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  SDL_LockSurface(s);
  SDL_LockSurface(out);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < w; ++y) {
      auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * out->pitch) + f * h;
      for (int x = 0; x < h; ++x) {
        // Screen y grows downwards: a quarter turn counterclockwise takes (u, v) to (v, w-1-u).
        const int u = quarters == 1 ? w - 1 - y : y, v = quarters == 1 ? x : h - 1 - x;
        dst[x] = *(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(v) * s->pitch) +
                   f * w + u);
      }
    }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(s);
  return out;
}

void FrameOpacity(SDL_Surface* s, int frameW, int frames, std::vector<bool>& out) {
  out.assign(static_cast<std::size_t>(frames), true);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 255) out[static_cast<std::size_t>(std::min(frames - 1, x / frameW))] = false;
  }
  SDL_UnlockSurface(s);
}

void RowSpans(SDL_Surface* s, int frameW, int frames, std::vector<std::uint32_t>& out) {
  out.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(s->h), 0);
  if (frameW > 0xFFFF) {
    out.clear();
    return;
  }
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int f = 0; f < frames; ++f) {
      const Uint32* p = row + static_cast<std::ptrdiff_t>(f) * frameW;
      int lo = 0, hi = frameW;
      while (lo < hi && (p[lo] >> 24) == 0) ++lo;
      while (hi > lo && (p[hi - 1] >> 24) == 0) --hi;
      out[static_cast<std::size_t>(f) * static_cast<std::size_t>(s->h) + static_cast<std::size_t>(y)] =
          static_cast<std::uint32_t>(lo) | static_cast<std::uint32_t>(hi) << 16;
    }
  }
  SDL_UnlockSurface(s);
}

// Frees art until the cache fits its budget, less what turned art holds; what this frame drew
// goes last (it is likely drawn again at once), and the sprite's newest variant stays.
void EvictBeyondBudget(SpriteId keep) {
  Cache& c = C();
  const std::size_t turned = c.turnPixels + c.smallTurnPixels;
  const std::size_t budget = BudgetPixels() - std::min(BudgetPixels(), turned);
  const unsigned long now = R().framesBegun;
  while (c.pixels > budget) {
    SpriteTex* owner = nullptr;
    std::size_t ix = 0;
    bool master = false;
    int rank = 2;  // 1: drawn this frame
    double worst = -1;
    // Of the art not drawn this frame, the most room held longest unused goes first: small
    // sizes that come round again (a particle growing) stay, where a large one long unused
    // makes room for many of them.
    auto consider = [&](SpriteTex& t, std::size_t j, bool isMaster, int r, std::uint64_t use,
                        std::size_t held) {
      const double score = static_cast<double>(c.clock - use + 1) * static_cast<double>(held + 1);
      if (r < rank || (r == rank && score > worst)) {
        owner = &t;
        ix = j;
        master = isMaster;
        rank = r;
        worst = score;
      }
    };
    for (std::size_t i = 0; i < c.sprites.size(); ++i) {
      SpriteTex& t = c.sprites[i];
      const bool kept = static_cast<SpriteId>(i) == keep;
      for (std::size_t j = 0; j < t.variants.size(); ++j) {
        const Variant& v = t.variants[j];
        if (kept && j + 1 == t.variants.size()) continue;
        consider(t, j, false, v.drawnIn == now ? 1 : 0, v.lastUse, v.held);
      }
      if (t.master && !kept)
        consider(t, 0, true, t.masterFrame == now ? 1 : 0, t.masterUse, SurfacePixels(t.master));
    }
    if (!owner) return;
    ++c.stats.evicted;
    if (master) {
      FreeMaster(*owner);
      continue;
    }
    FreeVariant(owner->variants[ix]);
    owner->variants.erase(owner->variants.begin() + static_cast<std::ptrdiff_t>(ix));
  }
}

}  // namespace

SpriteId BakedBase(SpriteId id) {
  const Baked* b = BakedOf(id);
  return b ? b->base : id;
}

namespace {

// Files the variant of `flags` made from the sheet `s` (taken over) under the sprite.
void AddVariant(SpriteId id, SpriteTex& t, const SpriteInfo& info, const Baked* bake,
                SDL_Surface* s, int w, int h, Flags flags, int onlyFrame = -1) {
  Cache& c = C();
  const int frames = onlyFrame >= 0 ? 1 : std::max(1, info.frames);
  Variant v;
  v.onlyFrame = onlyFrame;
  v.serial = ++c.serials;
  v.keyW = v.w = w;
  v.keyH = v.h = h;
  v.flags = flags;
  v.lastUse = c.clock;
  v.drawnIn = R().framesBegun;
  const int quarters = (flags & kTurnMask) >> kTurnShift;
  if (s && quarters) {
    Transform(s, w, flags, bake);
    SDL_Surface* turned = TurnQuarters(s, w, frames, quarters);
    SDL_FreeSurface(s);
    s = turned;
    v.w = h;
    v.h = w;
  } else if (s) {
    Transform(s, w, flags, bake);
  }
  if (s) {
    FrameOpacity(s, v.w, frames, v.opaque);
    // In the frame's byte order: SDL's blitter then takes its fast path too.
    if (R().artFormat != SDL_PIXELFORMAT_RGBA32) {
      SDL_Surface* art = SDL_ConvertSurfaceFormat(s, R().artFormat, 0);
      SDL_FreeSurface(s);
      s = art;
    }
    if (flags & kKeep) {
      v.pixels = s;
    } else if (R().software) {
      v.direct = s;
      // Alpha in the top byte whatever the byte order of the colours.
      RowSpans(s, v.w, frames, v.spans);
    } else if (s) {
      v.tex = SDL_CreateTextureFromSurface(R().renderer, s);
      SDL_FreeSurface(s);
    }
  }
  if (!HasArt(v)) LogOnce("sprite-notex:" + info.name, "sprites: no art for '" + info.name + "'");
  v.held = HasArt(v) ? VariantPixels(v, frames) : 0;
  const auto spriteLimit = static_cast<std::size_t>(kMaxSpriteShare * static_cast<double>(BudgetPixels()));
  std::size_t mine = v.held;
  for (const Variant& o : t.variants) mine += o.held;
  while (!t.variants.empty() && (t.variants.size() >= kMaxVariants || mine > spriteLimit)) {
    auto old = std::min_element(
        t.variants.begin(), t.variants.end(),
        [](const Variant& a, const Variant& b) { return a.lastUse < b.lastUse; });
    mine -= old->held;
    FreeVariant(*old);
    t.variants.erase(old);
    ++c.stats.evicted;
  }
  c.pixels += v.held;
  t.variants.push_back(std::move(v));
  EvictBeyondBudget(id);
}

Variant* FindVariant(SpriteTex& t, int w, int h, Flags flags, int onlyFrame = -1) {
  for (Variant& v : t.variants)
    if (v.keyW == w && v.keyH == h && v.flags == flags && v.onlyFrame == onlyFrame) return &v;
  return nullptr;
}

// Frame f of a sheet of frames w x h as a surface of its own; the sheet is freed.
SDL_Surface* CropFrame(SDL_Surface* sheet, int f, int w, int h) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (out) {
    SDL_Rect from{f * w, 0, w, h};
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(sheet, &from, out, nullptr) != 0) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
  }
  SDL_FreeSurface(sheet);
  return out;
}

// Whether every pixel of an RGBA sheet is one opaque colour, which `pixel` is given.
bool OneOpaqueColour(SDL_Surface* s, Uint32& pixel) {
  if (!s || s->w <= 0 || s->h <= 0 || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  SDL_LockSurface(s);
  const auto* base = static_cast<const Uint8*>(s->pixels);
  std::memcpy(&pixel, base, 4);
  bool same = base[3] == 255;
  for (int y = 0; same && y < s->h; ++y) {
    const Uint8* row = base + static_cast<std::ptrdiff_t>(y) * s->pitch;
    same = std::memcmp(row, base, 4) == 0;
    for (int x = 1; same && x < s->w; ++x) same = std::memcmp(row + x * 4, row, 4) == 0;
  }
  SDL_UnlockSurface(s);
  return same;
}

// A frame's longer side when art that is one colour at its own size is looked at again: an
// edge that falls inside a pixel shows only when drawn larger.
constexpr int kFlatCheckSide = 512;

// Settles, once, whether a sprite's art is one opaque colour all over (see SpriteTex::flat).
bool FlatArt(SpriteId id, const SpriteInfo& info, SpriteTex& t) {
  if (t.flat != SpriteTex::Flat::Unknown) return t.flat == SpriteTex::Flat::Yes;
  t.flat = SpriteTex::Flat::No;
  if (t.runtime || info.placeholder || !R().renderer || BakedOf(id)) return false;
  const int w = std::max(1, info.width), h = std::max(1, info.height);
  Uint32 own = 0, large = 0;
  SDL_Surface* s = Rasterise(id, info, t, w, h, Via::kDirect);
  bool flat = OneOpaqueColour(s, own);
  SDL_FreeSurface(s);
  const double up = static_cast<double>(kFlatCheckSide) / std::max(w, h);
  if (flat && up > 1) {
    s = Rasterise(id, info, t, static_cast<int>(std::lround(w * up)),
                  static_cast<int>(std::lround(h * up)), Via::kDirect);
    flat = OneOpaqueColour(s, large) && large == own;
    SDL_FreeSurface(s);
  }
  if (!flat) return false;
  // In the frame's byte order, converted as art made at a size is.
  SDL_Surface* one = SDL_CreateRGBSurfaceWithFormatFrom(&own, 1, 1, 32, 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* art = one ? SDL_ConvertSurfaceFormat(one, R().artFormat, 0) : nullptr;
  if (art) std::memcpy(&t.flatPixel, art->pixels, 4);
  SDL_FreeSurface(art);
  SDL_FreeSurface(one);
  if (!art) return false;
  t.flat = SpriteTex::Flat::Yes;
  return true;
}

// Art this small drawn by quarter turns (sparks flying the four ways) gets every turn of a
// new size at once, from one rasterisation: the other turns of the size are soon asked for.
constexpr int kTurnsTogetherSide = 32;

}  // namespace

// The sheet of a sprite with frames of w x h texture pixels, mirrored or white as flagged;
// made on first use. Nullptr when the sprite has no art (placeholder). Given the frame to be
// drawn, large frames of a sheet of several come one frame alone (see the variant's onlyFrame).
const Variant* SizedArt(SpriteId id, int w, int h, Flags flags, bool onStep, int frame = -1) {
  SpriteTex* t = Slot(id);
  const SpriteInfo* info = SpriteGet(id);
  if (!t || !info || info->placeholder || !R().renderer || t->runtime) return nullptr;
  const int only = frame >= 0 && frame < info->frames && info->frames > 1 &&
                           !(flags & (kTurnMask | kKeep)) && w * h >= kOneFrameMinPixels
                       ? frame
                       : -1;
  Cache& c = C();
  ++c.clock;
  if (Variant* v = FindVariant(*t, w, h, flags, only)) {
    v->lastUse = c.clock;
    v->drawnIn = R().framesBegun;
    return HasArt(*v) ? v : nullptr;
  }
  const Baked* bake = BakedOf(id);
  const Via via = (flags & kSquashed) ? Via::kEvenAbove : onStep ? Via::kDirect : Via::kStepAbove;
  SDL_Surface* s = nullptr;
  bool alone = false;  // s is the one frame only
  if (bake) {
    const SpriteInfo* baseInfo = SpriteGet(bake->base);
    SpriteTex* bt = Slot(bake->base);
    if (baseInfo && bt && !baseInfo->placeholder && !bt->runtime &&
        baseInfo->frames == info->frames)
      s = Rasterise(bake->base, *baseInfo, *bt, w, h, via, only, &alone);
  } else {
    s = Rasterise(id, *info, *t, w, h, via, only, &alone);
  }
  if (flags & kTurnMask) t->quarterTurns = true;
  if (s && only >= 0) {
    AddVariant(id, *t, *info, bake, alone ? s : CropFrame(s, only, w, h), w, h, flags, only);
    const Variant& made = t->variants.back();
    return HasArt(made) ? &made : nullptr;
  }
  if (s && t->quarterTurns && (flags & (kTurnMask | kKeep)) && w <= kTurnsTogetherSide &&
      h <= kTurnsTogetherSide) {
    // The same draw at 0, 90, 180 and 270 degrees and at any other angle.
    const Flags mirror = flags & (kFlipX | kFlipY);
    const Flags shared = flags & kFlat;
    const Flags mod = flags & (kTinted | kFaded | kBlended | kAdded);
    const Flags turns[] = {
        static_cast<Flags>(shared | mod | mirror),
        static_cast<Flags>(shared | mod | (mirror ^ (kFlipX | kFlipY))),
        static_cast<Flags>(shared | mod | mirror | 1 << kTurnShift),
        static_cast<Flags>(shared | mod | mirror | 3 << kTurnShift),
        static_cast<Flags>(shared | mirror | kKeep),
    };
    for (Flags sibling : turns) {
      if (sibling == flags || FindVariant(*t, w, h, sibling)) continue;
      if (SDL_Surface* copy = SDL_DuplicateSurface(s)) AddVariant(id, *t, *info, bake, copy, w, h, sibling);
    }
  }
  AddVariant(id, *t, *info, bake, s, w, h, flags);
  const Variant& made = t->variants.back();
  return HasArt(made) ? &made : nullptr;
}

SDL_Texture* WhiteTexture(SDL_Surface* src) {
  if (!src || !R().renderer) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return nullptr;
  Transform(copy, copy->w, kFlat, nullptr);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(R().renderer, copy);
  SDL_FreeSurface(copy);
  return tex;
}

SDL_Texture* SpriteTexture(SpriteId id, bool white, int& texW, int& texH) {
  SpriteTex* t = Slot(id);
  const SpriteInfo* info = SpriteGet(id);
  if (!t || !info || info->placeholder || !R().renderer) return nullptr;
  if (t->runtime) {
    texW = t->texW;
    texH = t->texH;
    return white ? t->white : t->tex;
  }
  const Variant* v = SizedArt(id, std::max(1, info->width), std::max(1, info->height),
                              white ? kFlat : 0, true);
  if (!v) return nullptr;
  texW = v->w * std::max(1, info->frames);
  texH = v->h;
  return TextureOf(*v);
}

void SpriteTexturesSet(SpriteId id, SDL_Texture* tex, SDL_Texture* white) {
  SpriteTex* t = Slot(id);
  if (!t) {
    if (tex) SDL_DestroyTexture(tex);
    if (white) SDL_DestroyTexture(white);
    return;
  }
  FreeOne(*t);
  t->tex = tex;
  t->white = white;
  t->loaded = true;
  t->runtime = true;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &t->texW, &t->texH);
}

void SpriteTexturesLoadAll() {
  // Reads the art files up front; rasterising waits for the size each sprite is drawn at.
  for (SpriteId id = 0; id < SpriteCount(); ++id) {
    const SpriteInfo* info = SpriteGet(id);
    SpriteTex* t = Slot(id);
    if (info && t && !info->placeholder && !t->runtime && !SpriteArtFile(id).empty())
      LoadSource(id, *info, *t);
  }
}

void SpriteTexturesFree() {
  FlushDeferred();
  Cache& c = C();
  for (SpriteTex& t : c.sprites) FreeOne(t);
  std::vector<SpriteTex>().swap(c.sprites);
  c.pixels = 0;
  for (SDL_Texture*& t : c.turned) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  std::vector<Cache::Turn>().swap(c.turns);
  c.turnPixels = 0;
  std::vector<Cache::Turn>().swap(c.smallTurns);
  c.smallTurnPixels = 0;
}

}  // namespace detail

using namespace detail;

namespace {

int WrapFrame(double frame, int frames) {
  if (!std::isfinite(frame) || frames <= 1) return 0;
  double f = std::fmod(std::floor(frame), frames);
  if (f < 0) f += frames;
  return static_cast<int>(f);
}

// Texture pixels for `sprite` sprite pixels drawn `drawn` screen pixels wide; onStep tells
// whether that is a stepped size (else it is the exact one).
int TexturePixels(int sprite, double drawn, bool exact, bool& onStep) {
  const double factor = drawn / sprite;
  int px = static_cast<int>(std::lround(drawn));
  const int stepped = static_cast<int>(std::lround(sprite * Stepped(factor)));
  if (!exact && std::abs(stepped - drawn) <= kStepSlackPx) px = stepped;
  px = std::clamp(px, 1, kMaxSide);
  onStep = onStep && (px == stepped || px == sprite);
  return px;
}

// Whether an exact size of a sprite was asked for in each of the `frames` frames just before
// this one.
bool HeldFor(SpriteId s, int w, int h, unsigned long frames) {
  SpriteTex* t = Slot(s);
  if (!t) return false;
  const unsigned long now = R().framesBegun;
  const std::size_t n = t->exactSeen.size();
  if (frames >= n || frames > now) return false;
  for (unsigned long back = 1; back <= frames; ++back) {
    const auto& seen = t->exactSeen[(now - back) % n];
    if (seen.frame != now - back || !seen.Has({w, h})) return false;
  }
  return true;
}

// Whether an exact size of a sprite was asked for in the few frames before this one (and notes
// it for this one).
bool Settled(SpriteId s, int w, int h) {
  SpriteTex* t = Slot(s);
  if (!t) return false;
  const unsigned long now = R().framesBegun;
  const std::size_t n = t->exactSeen.size();
  const std::pair<int, int> size{w, h};
  bool settled = false;
  for (unsigned long back = 1; back < n && back <= now; ++back) {
    const auto& seen = t->exactSeen[(now - back) % n];
    settled = settled || (seen.frame == now - back && seen.Has(size));
  }
  auto& mine = t->exactSeen[now % n];
  if (mine.frame != now) mine = {now, {}, 0};
  if (!mine.Has(size) && mine.count < mine.sizes.size()) mine.sizes[mine.count++] = size;
  return settled;
}

const bool kWideTurns = __builtin_cpu_supports("avx2");

// Eight pixels of a turned row at once, where every texel they sample lies inside the frame
// (false, with nothing written, where one does not): the sums of the one-pixel path below and
// the same float reciprocal, so both give the same bytes.
__attribute__((target("avx2"))) bool TurnEight(const std::uint32_t* base, int pitchPx, int w, int h,
                                               std::int32_t U, std::int32_t du, std::int32_t V,
                                               std::int32_t dv, const std::uint32_t mod[4],
                                               Uint32* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i us =
      _mm256_add_epi32(_mm256_set1_epi32(U), _mm256_mullo_epi32(lane, _mm256_set1_epi32(du)));
  const __m256i vs =
      _mm256_add_epi32(_mm256_set1_epi32(V), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dv)));
  const __m256i u0 = _mm256_srai_epi32(us, 16), v0 = _mm256_srai_epi32(vs, 16);
  const __m256i outside =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(zero, u0),
                                      _mm256_cmpgt_epi32(u0, _mm256_set1_epi32(w - 2))),
                      _mm256_or_si256(_mm256_cmpgt_epi32(zero, v0),
                                      _mm256_cmpgt_epi32(v0, _mm256_set1_epi32(h - 2))));
  if (!_mm256_testz_si256(outside, outside)) return false;
  const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(v0, _mm256_set1_epi32(pitchPx)), u0);
  const auto* b = reinterpret_cast<const int*>(base);
  const __m256i t[4] = {_mm256_i32gather_epi32(b, at, 4), _mm256_i32gather_epi32(b + 1, at, 4),
                        _mm256_i32gather_epi32(b + pitchPx, at, 4),
                        _mm256_i32gather_epi32(b + pitchPx + 1, at, 4)};
  const __m256i alphas = _mm256_srli_epi32(
      _mm256_or_si256(_mm256_or_si256(t[0], t[1]), _mm256_or_si256(t[2], t[3])), 24);
  auto* dst = reinterpret_cast<__m256i*>(out);
  if (_mm256_testz_si256(alphas, alphas)) {
    _mm256_storeu_si256(dst, zero);  // clear all round: the art's empty margins
    return true;
  }
  const __m256i byte = _mm256_set1_epi32(255), full = _mm256_set1_epi32(256);
  const __m256i fu = _mm256_and_si256(_mm256_srli_epi32(us, 8), byte);
  const __m256i fv = _mm256_and_si256(_mm256_srli_epi32(vs, 8), byte);
  const __m256i gu = _mm256_sub_epi32(full, fu), gv = _mm256_sub_epi32(full, fv);
  const __m256i wt[4] = {_mm256_srli_epi32(_mm256_mullo_epi32(gu, gv), 8),
                         _mm256_srli_epi32(_mm256_mullo_epi32(fu, gv), 8),
                         _mm256_srli_epi32(_mm256_mullo_epi32(gu, fv), 8),
                         _mm256_srli_epi32(_mm256_mullo_epi32(fu, fv), 8)};
  __m256i acc[4] = {zero, zero, zero, zero};
  for (int k = 0; k < 4; ++k) {
    const __m256i wa = _mm256_mullo_epi32(wt[k], _mm256_srli_epi32(t[k], 24));
    for (int c = 0; c < 3; ++c)
      acc[c] = _mm256_add_epi32(
          acc[c], _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(t[k], 8 * c), byte)));
    acc[3] = _mm256_add_epi32(acc[3], wa);
  }
  const __m256 weight = _mm256_cvtepi32_ps(acc[3]);
  __m256 inv = _mm256_rcp_ps(weight);
  inv = _mm256_mul_ps(inv, _mm256_sub_ps(_mm256_set1_ps(2.0f), _mm256_mul_ps(weight, inv)));
  const __m256 half = _mm256_set1_ps(0.5f);
  const __m256i one = _mm256_set1_epi32(1);
  __m256i pixel = zero;
  for (int c = 0; c < 4; ++c) {
    __m256i v = c < 3 ? _mm256_cvttps_epi32(
                            _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(acc[c]), inv), half))
                      : _mm256_srli_epi32(_mm256_add_epi32(acc[3], _mm256_set1_epi32(128)), 8);
    v = _mm256_min_epi32(v, byte);
    if (mod[c] != 255) {
      // x * mod / 255 rounded down, exact below 65536.
      const __m256i x = _mm256_mullo_epi32(v, _mm256_set1_epi32(static_cast<int>(mod[c])));
      v = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(x, one), _mm256_srli_epi32(x, 8)), 8);
    }
    pixel = _mm256_or_si256(pixel, _mm256_slli_epi32(v, 8 * c));
  }
  // No weight at all: clear.
  pixel = _mm256_andnot_si256(_mm256_cmpeq_epi32(acc[3], zero), pixel);
  _mm256_storeu_si256(dst, pixel);
  return true;
}

// Narrows [lo, hi) to the steps i where the 16.16 position at + i * step lies in texels -1 to
// size - 1, as the sampling below tests it.
void TurnSpan(std::int64_t at, std::int64_t step, int size, int& lo, int& hi) {
  const std::int64_t first = -65536 - at, last = std::int64_t{size} * 65536 - 1 - at;
  // step * i >= first and step * i <= last.
  const auto floorDiv = [](std::int64_t n, std::int64_t d) {
    return n / d - (n % d != 0 && (n < 0) != (d < 0));
  };
  if (step == 0) {
    if (first > 0 || last < 0) hi = lo;
    return;
  }
  // Inclusive bounds; ceil(n / d) is -floor(-n / d).
  const std::int64_t from = step > 0 ? -floorDiv(-first, step) : -floorDiv(-last, step);
  const std::int64_t to = step > 0 ? floorDiv(last, step) : floorDiv(first, step);
  lo = static_cast<int>(std::clamp<std::int64_t>(from, lo, hi));
  hi = static_cast<int>(std::clamp<std::int64_t>(to + 1, lo, hi));
}

// Turns frame f of a kept sheet about (pu, pv), in its pixels, by angleDeg counterclockwise on
// screen into buf, sampled bilinearly with alpha weighting. Answers the box's size and where
// the pivot lands in it; false when it would not fit the reused texture.
bool TurnFrame(const SDL_Surface* sheet, int f, int w, int h, double pu, double pv, double angleDeg,
               SDL_Color tint, std::vector<Uint32>& buf, int& bw, int& bh, double& qx, double& qy) {
  const double a = angleDeg * kDegToRad, co = std::cos(a), si = std::sin(a);
  // On screen (y down) counterclockwise: (x, y) -> (x cos + y sin, -x sin + y cos).
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto& [cx, cy] : {std::pair{-pu, -pv}, {w - pu, -pv}, {w - pu, h - pv}, {-pu, h - pv}}) {
    const double X = cx * co + cy * si, Y = -cx * si + cy * co;
    x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
  }
  const int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
  bw = static_cast<int>(std::ceil(x1)) - ix0;
  bh = static_cast<int>(std::ceil(y1)) - iy0;
  if (bw <= 0 || bh <= 0 || bw > kTurnSide || bh > kTurnSide) return false;
  qx = -ix0;
  qy = -iy0;
  buf.resize(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
  const auto* base = static_cast<const Uint8*>(sheet->pixels) + static_cast<std::ptrdiff_t>(f) * w * 4;
  const int pitch = sheet->pitch;
  // Source position in 16.16 fixed point, stepped along rows and columns.
  constexpr double kOne = 65536;
  const auto fix = [](double v) { return static_cast<std::int32_t>(std::lround(v * kOne)); };
  const std::int32_t du = fix(co), dv = fix(si);
  const std::uint32_t mod[4] = {tint.r, tint.g, tint.b, tint.a};
  const auto* base32 = reinterpret_cast<const std::uint32_t*>(base);
  // One pixel of a row at the 16.16 position (U, V) in the frame.
  const auto pixel = [&](std::int32_t U, std::int32_t V) -> Uint32 {
    const int u0 = U >> 16, v0 = V >> 16;
    if (u0 < -1 || v0 < -1 || u0 >= w || v0 >= h) return 0u;
    const std::uint32_t fu = (static_cast<std::uint32_t>(U) >> 8) & 255,
                        fv = (static_cast<std::uint32_t>(V) >> 8) & 255;
    const std::uint32_t wt[4] = {((256 - fu) * (256 - fv)) >> 8, (fu * (256 - fv)) >> 8,
                                 ((256 - fu) * fv) >> 8, (fu * fv) >> 8};
    std::uint32_t acc[4] = {0, 0, 0, 0};
    if (u0 >= 0 && v0 >= 0 && u0 + 1 < w && v0 + 1 < h) {
      // Inside: all four texels there.
      const Uint8* row0 = base + static_cast<std::ptrdiff_t>(v0) * pitch + u0 * 4;
      const Uint8* t[4] = {row0, row0 + 4, row0 + pitch, row0 + pitch + 4};
      // Clear all round: the art's empty margins.
      if ((t[0][3] | t[1][3] | t[2][3] | t[3][3]) == 0) return 0u;
      for (int k = 0; k < 4; ++k) {
        const std::uint32_t wa = wt[k] * t[k][3];
        acc[0] += wa * t[k][0];
        acc[1] += wa * t[k][1];
        acc[2] += wa * t[k][2];
        acc[3] += wa;
      }
    } else {
      for (int k = 0; k < 4; ++k) {
        const int u = u0 + (k & 1), v = v0 + (k >> 1);
        if (static_cast<unsigned>(u) >= static_cast<unsigned>(w) ||
            static_cast<unsigned>(v) >= static_cast<unsigned>(h))
          continue;
        const Uint8* t = base + static_cast<std::ptrdiff_t>(v) * pitch + u * 4;
        const std::uint32_t wa = wt[k] * t[3];
        acc[0] += wa * t[0];
        acc[1] += wa * t[1];
        acc[2] += wa * t[2];
        acc[3] += wa;
      }
    }
    if (acc[3] == 0) return 0u;
    // Colours weighted by their alpha, so clear texels lend no colour to the edge; by the
    // weight's reciprocal, found without a division (an estimate and a Newton step).
    const float weight = static_cast<float>(acc[3]);
    float inv = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(weight)));
    inv *= 2.0f - weight * inv;  // one Newton step: to within a few parts in 10^7
    Uint8 rgba[4];
    for (int k = 0; k < 3; ++k) {
      // The sums stay below 2^24: exact as floats.
      const auto v = static_cast<std::uint32_t>(static_cast<float>(acc[k]) * inv + 0.5f);
      rgba[k] = static_cast<Uint8>(std::min<std::uint32_t>(255, v) * mod[k] / 255);
    }
    rgba[3] = static_cast<Uint8>(std::min<std::uint32_t>(255, (acc[3] + 128) >> 8) * mod[3] / 255);
    Uint32 px;
    std::memcpy(&px, rgba, 4);
    return px;
  };
  for (int j = 0; j < bh; ++j) {
    Uint32* out = buf.data() + static_cast<std::size_t>(j) * bw;
    const double X = ix0 + 0.5, Y = iy0 + j + 0.5;
    // Back to the frame: the inverse turn, then to texel centres.
    std::int32_t U = fix(X * co - Y * si + pu - 0.5), V = fix(X * si + Y * co + pv - 0.5);
    // Only the row's run inside the frame (texel -1 to the last) samples anything; the rest
    // of the box (most of it, for long thin art turned near a diagonal) is clear.
    int lo = 0, hi = bw;
    TurnSpan(U, du, w, lo, hi);
    TurnSpan(V, dv, h, lo, hi);
    if (lo >= hi) lo = hi = 0;
    std::fill(out, out + lo, 0u);
    std::fill(out + hi, out + bw, 0u);
    U += lo * du;
    V += lo * dv;
    int i = lo;
    if (kWideTurns) {
      for (; i + 8 <= hi; i += 8, U += 8 * du, V += 8 * dv)
        if (!TurnEight(base32, pitch / 4, w, h, U, du, V, dv, mod, out + i))
          for (int k = 0; k < 8; ++k) out[i + k] = pixel(U + k * du, V + k * dv);
    }
    for (; i < hi; ++i, U += du, V += dv) out[i] = pixel(U, V);
  }
  return true;
}

// Region `src` of a sheet copied 1:1 with its top-left at (dx, dy) into the frame, blended
// unless opaque, tinted and faded by `c` unless white: what SDL's software renderer does with
// the same copy, without its per-pixel dispatch.
void DirectCopy(const void* pixels, int pitch, const SDL_Rect& src, int dx, int dy, bool opaque,
                SDL_Surface* frame, unsigned long& queuedIn, SDL_Color c = {255, 255, 255, 255},
                const std::uint32_t* spans = nullptr, int frameLeft = 0) {
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  opaque = opaque && plain;
  const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
  const int x1 = std::min(dx + src.w, frame->w), y1 = std::min(dy + src.h, frame->h);
  if (x1 <= x0 || y1 <= y0) return;
  if (!opaque || !CoverOpaque(x0, y0, x1, y1)) QueueClear();
  RenderState::Deferred d;
  d.from = static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(src.y + y0 - dy) * pitch +
           static_cast<std::ptrdiff_t>(src.x + x0 - dx) * 4;
  d.pitch = pitch;
  d.x0 = x0;
  d.y0 = y0;
  d.x1 = x1;
  d.y1 = y1;
  using Kind = RenderState::Deferred::Kind;
  d.kind = !plain ? Kind::Modulate : opaque ? Kind::Opaque : Kind::Blend;
  const SDL_Color k = InArtOrder(c);
  d.mod[0] = k.r;
  d.mod[1] = k.g;
  d.mod[2] = k.b;
  d.mod[3] = k.a;
  if (spans && d.kind != Kind::Opaque) {
    d.spans = spans + (src.y + y0 - dy);
    d.spanX = src.x + x0 - dx - frameLeft;
  }
  QueueCopy(d);
  queuedIn = DeferMark();
}

// Frame f's row spans of a variant, or nullptr.
const std::uint32_t* FrameSpans(const Variant& v, int f) {
  const std::size_t at = static_cast<std::size_t>(f) * static_cast<std::size_t>(v.h);
  return at + static_cast<std::size_t>(v.h) <= v.spans.size() ? v.spans.data() + at : nullptr;
}

// Makes `t` frame f of the sheet turned by `angle`, keyed so the same turn finds it again.
void TurnInto(Cache::Turn& t, const Variant& v, int f, double pu, double pv, double angle,
              SDL_Color tint, Uint32 tintKey) {
  FlushBeforeReuse(t.queuedIn);
  t.serial = v.serial;
  t.frame = f;
  t.angle = angle;
  t.pu = pu;
  t.pv = pv;
  t.tint = tintKey;
  SDL_LockSurface(v.pixels);
  t.fits = TurnFrame(v.pixels, f, v.w, v.h, pu, pv, angle, tint, t.pixels, t.bw, t.bh, t.qx, t.qy);
  SDL_UnlockSurface(v.pixels);
}

// Frame f of a kept sheet turned as TurnFrame does, from the recent turns when the very same
// turn was made lately.
const Cache::Turn& TurnedArt(const Variant& v, int f, double pu, double pv, double angle,
                             SDL_Color tint) {
  constexpr std::size_t kKeptTurns = 64;
  Cache& c = C();
  Uint32 tintKey = 0;
  std::memcpy(&tintKey, &tint, sizeof tintKey);
  ++c.turnClock;
  const int small = kSmallTurnSide * std::max(1, static_cast<int>(std::lround(R().outH / 720.0)));
  if (v.w <= small && v.h <= small) {
    // Small art (particles) turns to a new angle nearly every frame, too little to show a
    // step: it is turned by whole steps and each step kept, in slots chosen by the turn's
    // hash. A slot's pixels depend on its key alone, never on what was drawn before.
    double turn = std::fmod(angle, 360.0);
    if (turn < 0) turn += 360;
    const long step = std::lround(turn / kSmallTurnStepDeg) % std::lround(360 / kSmallTurnStepDeg);
    angle = static_cast<double>(step) * kSmallTurnStepDeg;
    if (c.smallTurns.empty()) {
      // Every slot gets room for the largest turn of small art (its diagonal, rounded out on
      // both sides) at once, so a slot first used in play allocates nothing.
      constexpr std::size_t kBaseBox = 2 + (kSmallTurnSide * 1415 + 999) / 1000;
      const std::size_t box = 2 + (static_cast<std::size_t>(small) * 1415 + 999) / 1000;
      const std::size_t slots = std::clamp(kSmallTurnSlots * kBaseBox * kBaseBox / (box * box),
                                           kSmallTurnMinSlots, kSmallTurnSlots) /
                                kSmallTurnWays * kSmallTurnWays;
      c.smallTurns.resize(slots);
      for (Cache::Turn& t : c.smallTurns) t.pixels.reserve(box * box);
      c.smallTurnPixels = slots * box * box;
    }
    std::uint64_t h = v.serial * 0x9E3779B97F4A7C15ull;
    for (std::uint64_t part :
         {static_cast<std::uint64_t>(f), static_cast<std::uint64_t>(step), std::uint64_t{tintKey},
          std::bit_cast<std::uint64_t>(pu), std::bit_cast<std::uint64_t>(pv)})
      h = (h ^ part) * 0x100000001B3ull;
    // A few slots to a hash: a turn takes one whose copy is not waiting to be drawn, where it
    // can, so that a busy frame's many turns rarely make the waiting copies be drawn early.
    const std::size_t ways = kSmallTurnWays;
    const std::size_t sets = c.smallTurns.size() / ways;
    Cache::Turn* set = c.smallTurns.data() + ((h >> 20) % sets) * ways;
    const unsigned long waiting = DeferMark();
    Cache::Turn* victim = nullptr;
    for (std::size_t k = 0; k < ways; ++k) {
      Cache::Turn& t = set[k];
      if (t.lastUse != 0 && t.serial == v.serial && t.frame == f && t.angle == angle &&
          t.pu == pu && t.pv == pv && t.tint == tintKey) {
        t.lastUse = c.turnClock;
        return t;
      }
      const bool free = t.queuedIn != waiting;
      if (!victim || (free && victim->queuedIn == waiting) ||
          (free == (victim->queuedIn != waiting) && t.lastUse < victim->lastUse))
        victim = &t;
    }
    Cache::Turn& t = *victim;
    TurnInto(t, v, f, pu, pv, angle, tint, tintKey);
    t.lastUse = c.turnClock;
    return t;
  }
  Cache::Turn* slot = nullptr;
  for (Cache::Turn& t : c.turns) {
    if (t.serial == v.serial && t.frame == f && t.angle == angle && t.pu == pu && t.pv == pv &&
        t.tint == tintKey) {
      t.lastUse = c.turnClock;
      return t;
    }
    if (!slot || t.lastUse < slot->lastUse) slot = &t;
  }
  if (c.turns.size() < kKeptTurns) {
    if (c.turns.capacity() < kKeptTurns) c.turns.reserve(kKeptTurns);
    slot = &c.turns.emplace_back();
  }
  Cache::Turn& t = *slot;
  t.lastUse = c.turnClock;
  TurnInto(t, v, f, pu, pv, angle, tint, tintKey);
  // Turns of a large window are large: together they keep to a share of the art budget, the
  // least recently drawn letting go of their pixels first.
  const auto cap = static_cast<std::size_t>(kTurnsShare * static_cast<double>(BudgetPixels()));
  std::size_t held = 0;
  for (const Cache::Turn& k : c.turns) held += k.pixels.capacity();
  while (held > cap) {
    Cache::Turn* old = nullptr;
    for (Cache::Turn& k : c.turns)
      if (&k != &t && k.pixels.capacity() > 0 && (!old || k.lastUse < old->lastUse)) old = &k;
    if (!old) break;
    held -= old->pixels.capacity();
    FlushBeforeReuse(old->queuedIn);
    std::vector<Uint32>().swap(old->pixels);
    old->serial = 0;  // matches no art
  }
  c.turnPixels = held;
  return t;
}

// A whole frame turned by angleDeg: a quarter turn from art turned once, any other angle turned
// here into a reused texture (SDL's own turning makes temporary surfaces at every copy). False
// where it cannot (a part, or too large), for SDL to turn it.
bool TurnedDraw(SpriteId s, const SpriteInfo& info, int frame, double x, double y, double ox,
                double oy, double xs, double ys, double angle, int kw, int kh, Flags flags,
                bool onStep, SDL_Color c, double dw, double dh) {
  RenderState& r = R();
  // The stepped size must be the drawn one, as copies here are 1:1.
  if (std::abs(kw - dw) > kStepSlackPx + 1 || std::abs(kh - dh) > kStepSlackPx + 1) return false;
  // The pivot in the frame's texture pixels, mirrored as the frame is.
  const double pu = (xs < 0 ? info.width - ox : ox) * kw / info.width;
  const double pv = (ys < 0 ? info.height - oy : oy) * kh / info.height;
  const double px = Sx(x), py = Sy(y);
  double turn = std::fmod(angle, 360.0);
  if (turn < 0) turn += 360;
  if (turn == 90 || turn == 270) {
    const int q = turn == 90 ? 1 : 3;
    const Variant* v = SizedArt(s, kw, kh, static_cast<Flags>(flags | q << kTurnShift), onStep);
    if (!v || !HasArt(*v)) return false;
    // Where the pivot lands in the turned frame.
    const double qx = q == 1 ? pv : kh - pv, qy = q == 1 ? kw - pu : pu;
    const SDL_Rect src{frame * v->w, 0, v->w, v->h};
    const SDL_FRect dst{static_cast<float>(std::floor(px - qx + 0.5)),
                        static_cast<float>(std::floor(py - qy + 0.5)), static_cast<float>(v->w),
                        static_cast<float>(v->h)};
    const bool opaque = static_cast<std::size_t>(frame) < v->opaque.size() &&
                        v->opaque[static_cast<std::size_t>(frame)];
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    if (r.blend == Blend::Normal && v->direct) {
      if (SDL_Surface* frameSurface = DirectTarget()) {
        DirectCopy(v->direct->pixels, v->direct->pitch, src, static_cast<int>(dst.x),
                   static_cast<int>(dst.y), opaque, frameSurface, v->queuedIn, c,
                   FrameSpans(*v, frame), frame * v->w);
        return true;
      }
    }
    SDL_Texture* tex = TextureOf(*v);
    if (!tex) return false;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(
        tex, plain && opaque && r.blend == Blend::Normal ? SDL_BLENDMODE_NONE : SdlBlend());
    ClearIfPending();
    SDL_RenderCopyF(r.renderer, tex, &src, &dst);
    return true;
  }
  const Variant* v = SizedArt(s, kw, kh, static_cast<Flags>((flags & ~(kTinted | kFaded | kBlended | kAdded)) | kKeep), onStep);
  if (!v || !v->pixels) return false;
  Cache& cache = C();
  SDL_Texture*& turned = cache.turned[r.blend == Blend::Add ? 1 : 0];
  if (!turned) {
    // Static: updating a streaming texture costs SDL allocations at every update.
    turned = SDL_CreateTexture(r.renderer, r.artFormat, SDL_TEXTUREACCESS_STATIC, kTurnSide,
                               kTurnSide);
    if (!turned) return false;
    SDL_SetTextureBlendMode(turned, SdlBlend());
  }
  const Cache::Turn& t = TurnedArt(*v, frame, pu, pv, angle, InArtOrder(c));
  if (!t.fits) return false;
  const int bw = t.bw, bh = t.bh;
  const double qx = t.qx, qy = t.qy;
  const SDL_Rect area{0, 0, bw, bh};
  const int atX = static_cast<int>(std::floor(px - qx + 0.5)),
            atY = static_cast<int>(std::floor(py - qy + 0.5));
  if (r.blend == Blend::Normal) {
    if (SDL_Surface* frameSurface = DirectTarget()) {
      DirectCopy(t.pixels.data(), bw * 4, area, atX, atY, false, frameSurface, t.queuedIn);
      return true;
    }
  }
  // Updating the texture first draws whatever earlier copy of it is still queued.
  if (SDL_UpdateTexture(turned, &area, t.pixels.data(), bw * 4) != 0) return false;
  const SDL_FRect dst{static_cast<float>(atX), static_cast<float>(atY), static_cast<float>(bw),
                      static_cast<float>(bh)};
  ClearIfPending();
  SDL_RenderCopyF(r.renderer, turned, &area, &dst);
  return true;
}

// Art of one opaque colour drawn unturned in the normal blend, landing on the very pixels the
// art made at kw x kh would (mirrored as flagged; through SDL's scaled copy where that would
// not be 1:1), copied from a row of its colour. False where it must go the usual way (SDL
// would blend a tinted scaled copy its own way; no straight copies).
bool FlatDraw(SpriteTex& t, const SpriteInfo& info, double sl, double st, double sw, double sh,
              int kw, int kh, Flags flags, double px, double py, double cx, double cy, double dw,
              double dh, bool exact, bool quantised, bool stretch, SDL_Color c) {
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  int x = 0, y = 0, w = 0, h = 0;
  bool scaled = stretch;
  if (!stretch) {
    // The region and the place it lands as Blit works them out for art of kw x kh.
    const double tx = static_cast<double>(kw) / info.width, ty = static_cast<double>(kh) / info.height;
    int left = static_cast<int>(std::lround(sl * tx)), right = static_cast<int>(std::lround((sl + sw) * tx));
    int top = static_cast<int>(std::lround(st * ty)), bottom = static_cast<int>(std::lround((st + sh) * ty));
    if (flags & kFlipX) {
      const int l = kw - right;
      right = kw - left;
      left = l;
    }
    if (flags & kFlipY) {
      const int b = kh - bottom;
      bottom = kh - top;
      top = b;
    }
    left = std::clamp(left, 0, kw - 1);
    top = std::clamp(top, 0, kh - 1);
    right = std::clamp(right, left + 1, kw);
    bottom = std::clamp(bottom, top + 1, kh);
    w = right - left;
    h = bottom - top;
    const double kx = w / dw, ky = h / dh;
    const double slack = exact ? 1.5 : kStepSlackPx + 1;
    scaled = !quantised && (std::abs(w - dw) > slack || std::abs(h - dh) > slack);
    x = static_cast<int>(static_cast<float>(std::floor(px - cx * kx + 0.5)));
    y = static_cast<int>(static_cast<float>(std::floor(py - cy * ky + 0.5)));
  }
  if (scaled) {
    if (!plain) return false;
    // SDL's software copy keeps the whole pixels of its float rectangle.
    x = static_cast<int>(static_cast<float>(px - cx));
    y = static_cast<int>(static_cast<float>(py - cy));
    w = static_cast<int>(static_cast<float>(dw));
    h = static_cast<int>(static_cast<float>(dh));
  }
  SDL_Surface* frame = DirectTarget();
  if (!frame) return false;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, frame->w), y1 = std::min(y + h, frame->h);
  if (x1 <= x0 || y1 <= y0) return true;
  if (t.flatRow.size() < static_cast<std::size_t>(frame->w)) {
    FlushBeforeReuse(t.flatQueuedIn);
    Release(t.flatRow.size());
    t.flatRow.assign(static_cast<std::size_t>(std::max(frame->w, kMaxSide)), t.flatPixel);
    C().pixels += t.flatRow.size();
  }
  // Every row of the copy reads the same row of the colour.
  DirectCopy(t.flatRow.data(), 0, SDL_Rect{0, 0, x1 - x0, y1 - y0}, x0, y0, true, frame,
             t.flatQueuedIn, c);
  return true;
}

// Draws the region (sl, st, sw, sh) of a frame, in sprite pixels, so that its point (ox, oy)
// lands on (x, y); scales mirror when negative, the angle turns counterclockwise. An exact draw
// keeps its size to the pixel (parts, stretched and tiled art); others may round it to a step.
void Blit(SpriteId s, const SpriteInfo& info, int frame, double sl, double st, double sw, double sh,
          double x, double y, double ox, double oy, double xs, double ys, double angle, Color tint,
          double alpha, bool white, bool exact) {
  RenderState& r = R();
  if (!std::isfinite(xs) || !std::isfinite(ys) || !std::isfinite(angle) || !std::isfinite(x) ||
      !std::isfinite(y)) {
    RejectDraw("a sprite");
    return;
  }
  // Half a turn about the origin is a mirror both ways, and a whole turn is none: no rotation.
  if (angle != 0) {
    const double turn = std::fmod(angle, 360.0);
    if (turn == 0) {
      angle = 0;
    } else if (std::abs(turn) == 180) {
      angle = 0;
      xs = -xs;
      ys = -ys;
    }
  }
  // Fully faded shows nothing in any blend mode.
  if (sw <= 0 || sh <= 0 || xs == 0 || ys == 0 || AlphaByte(alpha) == 0) return;
  const double ax = std::abs(xs) * r.scaleX, ay = std::abs(ys) * r.scaleY;
  // The exact rectangle on screen, before any step.
  const double cx = (xs < 0 ? sw - ox : ox) * ax, cy = (ys < 0 ? sh - oy : oy) * ay;
  const double dw = sw * ax, dh = sh * ay;
  const double px = Sx(x), py = Sy(y);
  if (!DrawableBox(px - cx, py - cy, dw, dh, angle, px, py)) return;

  SpriteTex* slot = Slot(s);
  if (slot && slot->runtime) {
    // Made at run time: one texture, scaled and flipped by SDL.
    SDL_Texture* tex = white ? slot->white : slot->tex;
    if (!tex) return;
    const double fx = static_cast<double>(slot->texW) / (info.frames * info.width);
    const double fy = static_cast<double>(slot->texH) / info.height;
    const SDL_Rect src{static_cast<int>(std::lround((frame * info.width + sl) * fx)),
                       static_cast<int>(std::lround(st * fy)),
                       std::max(1, static_cast<int>(std::lround(sw * fx))),
                       std::max(1, static_cast<int>(std::lround(sh * fy)))};
    const SDL_FRect dst{static_cast<float>(px - cx), static_cast<float>(py - cy),
                        static_cast<float>(dw), static_cast<float>(dh)};
    const SDL_Color c = ToSdl(tint, alpha);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, SdlBlend());
    const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
    const SDL_FPoint center{static_cast<float>(cx), static_cast<float>(cy)};
    ClearIfPending();
    SDL_RenderCopyExF(r.renderer, tex, &src, &dst, -angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // Texture size of one frame: the whole frame drawn at this scale.
  bool onStep = true;
  int kw = TexturePixels(info.width, info.width * ax, exact, onStep);
  int kh = TexturePixels(info.height, info.height * ay, exact, onStep);
  // A size that moves from frame to frame (a pulse, a grow-in, a zoom) is drawn at the steps
  // just above it, 1:1 about its anchor: a few rasterisations for the whole animation rather
  // than one per frame, and never smaller than asked, so tiles still meet. A size that holds
  // for two frames gets art of its own size (a slow pulse passes its turning points a pixel a
  // frame).
  bool quantised = false;
  if (!exact && !onStep && angle == 0 && (!Settled(s, kw, kh) || !HeldFor(s, kw, kh, 2))) {
    kw = StepUp(info.width, kw);
    kh = StepUp(info.height, kh);
    onStep = quantised = true;
  }
  const SDL_Color c = ToSdl(tint, alpha);
  const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  const Flags flags = static_cast<Flags>(
      (xs < 0 ? kFlipX : 0) | (ys < 0 ? kFlipY : 0) | (white ? kFlat : 0) |
      (c.r != 255 || c.g != 255 || c.b != 255 ? kTinted : 0) | (c.a != 255 ? kFaded : 0) |
      (r.blend == Blend::Add ? kAdded : (plain ? 0 : kBlended)));
  const Variant* v = nullptr;
  bool stretch = false;
  // Large art is first looked at for being one colour; what is found stands for every size.
  const bool flat = angle == 0 && !white && r.blend == Blend::Normal && r.flatArt && slot &&
                    slot->flat != SpriteTex::Flat::No &&
                    (slot->flat == SpriteTex::Flat::Yes || kw * kh >= kOneFrameMinPixels) &&
                    FlatArt(s, info, *slot);
  if (exact && !onStep && plain && r.blend == Blend::Normal && angle == 0 && !Settled(s, kw, kh)) {
    // Opaque art whose exact size moves (fills stretched to what the view shows): scaled from
    // its stepped size, which needs no blending, rather than a texture per size. Once the size
    // holds still it gets art of its own, copied 1:1 (SDL's scaled copies allocate).
    stretch = flat;
    const int sx = std::clamp(static_cast<int>(std::lround(info.width * Stepped(ax))), 1, kMaxSide);
    const int sy = std::clamp(static_cast<int>(std::lround(info.height * Stepped(ay))), 1, kMaxSide);
    const Variant* stepped = flat ? nullptr : SizedArt(s, sx, sy, flags, true);
    if (stepped && static_cast<std::size_t>(frame) < stepped->opaque.size() &&
        stepped->opaque[static_cast<std::size_t>(frame)]) {
      v = stepped;
      stretch = true;
    }
  }
  if (flat && FlatDraw(*slot, info, sl, st, sw, sh, kw, kh, flags, px, py, cx, cy, dw, dh, exact,
                       quantised, stretch, c))
    return;
  const bool whole = sl == 0 && st == 0 && sw == info.width && sh == info.height;
  if (!v && angle != 0 && whole && TurnedDraw(s, info, frame, x, y, ox, oy, xs, ys, angle, kw, kh, flags,
                                     onStep, c, dw, dh))
    return;
  // Scaled unevenly by half a step or more (a squash or stretch that moves): from one even
  // rasterisation, as the pairs of sizes such an animation passes through are many.
  const bool squashed =
      !exact && angle == 0 && onStep &&
      std::abs(std::log2(static_cast<double>(kw) * info.height / (static_cast<double>(kh) * info.width))) *
              kStepsPerOctave >= 0.5;
  if (!v)
    v = SizedArt(s, kw, kh, squashed ? static_cast<Flags>(flags | kSquashed) : flags, onStep, frame);
  if (!v || !HasArt(*v)) {
    DrawPlaceholderBox(x, y, -ox * xs, -oy * ys, (sw - ox) * xs, (sh - oy) * ys, angle);
    return;
  }
  // The region in texture pixels; a mirrored frame holds it mirrored.
  const double tx = static_cast<double>(v->w) / info.width, ty = static_cast<double>(v->h) / info.height;
  int left = static_cast<int>(std::lround(sl * tx)), right = static_cast<int>(std::lround((sl + sw) * tx));
  int top = static_cast<int>(std::lround(st * ty)), bottom = static_cast<int>(std::lround((st + sh) * ty));
  if (flags & kFlipX) {
    const int l = v->w - right;
    right = v->w - left;
    left = l;
  }
  if (flags & kFlipY) {
    const int t = v->h - bottom;
    bottom = v->h - top;
    top = t;
  }
  left = std::clamp(left, 0, v->w - 1);
  top = std::clamp(top, 0, v->h - 1);
  right = std::clamp(right, left + 1, v->w);
  bottom = std::clamp(bottom, top + 1, v->h);
  // Art of the one frame holds it first.
  const int held = v->onlyFrame >= 0 ? 0 : frame;
  const SDL_Rect src{held * v->w + left, top, right - left, bottom - top};

  const bool opaque = static_cast<std::size_t>(held) < v->opaque.size() &&
                      v->opaque[static_cast<std::size_t>(held)];
  // Where the stepped size differs from the asked one, the anchor keeps its place.
  const double kx = src.w / dw, ky = src.h / dh;
  // Exact draws keep their size to the rounding of the region; stepped ones may be a step off.
  const double slack = exact ? 1.5 : kStepSlackPx + 1;
  const bool oneToOne =
      !stretch && (quantised || (std::abs(src.w - dw) <= slack && std::abs(src.h - dh) <= slack));
  const float atX = static_cast<float>(std::floor(px - cx * kx + 0.5)),
              atY = static_cast<float>(std::floor(py - cy * ky + 0.5));
  if (angle == 0 && oneToOne && r.blend == Blend::Normal && v->direct) {
    if (SDL_Surface* frameSurface = DirectTarget()) {
      DirectCopy(v->direct->pixels, v->direct->pitch, src, static_cast<int>(atX),
                 static_cast<int>(atY), opaque, frameSurface, v->queuedIn, c,
                 FrameSpans(*v, held), held * v->w);
      return;
    }
  }
  SDL_Texture* tex = TextureOf(*v);
  if (!tex) return;
  ClearIfPending();
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  // Opaque art over anything is a plain copy: no blending needed.
  SDL_SetTextureBlendMode(
      tex, plain && opaque && r.blend == Blend::Normal ? SDL_BLENDMODE_NONE : SdlBlend());
  if (angle == 0) {
    if (oneToOne) {
      const SDL_FRect dst{atX, atY, static_cast<float>(src.w), static_cast<float>(src.h)};
      SDL_RenderCopyF(r.renderer, tex, &src, &dst);
    } else {
      const SDL_FRect dst{static_cast<float>(px - cx), static_cast<float>(py - cy),
                          static_cast<float>(dw), static_cast<float>(dh)};
      SDL_RenderCopyF(r.renderer, tex, &src, &dst);
    }
    return;
  }
  const double w = oneToOne ? src.w : dw, h = oneToOne ? src.h : dh;
  const double ccx = oneToOne ? cx * kx : cx, ccy = oneToOne ? cy * ky : cy;
  const SDL_FRect dst{static_cast<float>(px - ccx), static_cast<float>(py - ccy),
                      static_cast<float>(w), static_cast<float>(h)};
  const SDL_FPoint center{static_cast<float>(ccx), static_cast<float>(ccy)};
  // SDL turns clockwise.
  SDL_RenderCopyExF(r.renderer, tex, &src, &dst, -angle, &center, SDL_FLIP_NONE);
}

}  // namespace

void DrawSprite(SpriteId s, double frame, double x, double y) {
  DrawSpriteExt(s, frame, x, y, 1, 1, 0, kWhite, R().alpha);
}

void DrawSpriteExt(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                   double angleDeg, Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Drawing()) return;
  Blit(s, *info, f, 0, 0, info->width, info->height, x, y, info->xorigin, info->yorigin, xscale,
       yscale, angleDeg, tint, alpha, false, false);
}

void DrawSpritePart(SpriteId s, double frame, double left, double top, double w, double h, double x,
                    double y, double xscale, double yscale, Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Drawing()) return;
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(w) || !std::isfinite(h)) {
    RejectDraw("a sprite part");
    return;
  }
  // Keep the region inside the frame; a cut on the left or top moves the drawing with it.
  double l = std::max(0.0, left), t = std::max(0.0, top);
  const double r = std::min<double>(info->width, left + w),
               b = std::min<double>(info->height, top + h);
  if (r <= l || b <= t) return;
  x += (l - left) * xscale;
  y += (t - top) * yscale;
  Blit(s, *info, f, l, t, r - l, b - t, x, y, 0, 0, xscale, yscale, 0, tint, alpha, false, true);
}

void DrawSpriteStretched(SpriteId s, double frame, double x, double y, double w, double h,
                         Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Drawing()) return;
  Blit(s, *info, f, 0, 0, info->width, info->height, x, y, 0, 0, w / info->width, h / info->height,
       0, tint, alpha, false, true);
}

void DrawSpriteTiled(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                     Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Drawing() || xscale == 0 || yscale == 0) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(xscale) || !std::isfinite(yscale)) {
    RejectDraw("a tiled sprite");
    return;
  }
  const RenderState& r = R();
  const double tw = info->width * std::abs(xscale), th = info->height * std::abs(yscale);
  // Left and top edges of the tile drawn at (x, y).
  const double ex =
      x - (xscale < 0 ? info->width - info->xorigin : info->xorigin) * std::abs(xscale);
  const double ey =
      y - (yscale < 0 ? info->height - info->yorigin : info->yorigin) * std::abs(yscale);
  const double c0 = std::floor((r.areaX - ex) / tw), c1 = std::ceil((r.areaX + r.areaW - ex) / tw);
  const double r0 = std::floor((r.areaY - ey) / th), r1 = std::ceil((r.areaY + r.areaH - ey) / th);
  // A tile smaller than a pixel would draw forever.
  constexpr double kMaxTiles = 20000;
  if ((c1 - c0) * (r1 - r0) > kMaxTiles) {
    LogOnce("sprite-tiles:" + info->name, "sprites: '" + info->name + "' tiles too small to fill");
    return;
  }
  for (double row = r0; row < r1; ++row)
    for (double col = c0; col < c1; ++col)
      Blit(s, *info, f, 0, 0, info->width, info->height, x + col * tw, y + row * th, info->xorigin,
           info->yorigin, xscale, yscale, 0, tint, alpha, false, true);
}

void DrawSpriteSilhouette(SpriteId s, double frame, double x, double y, double xscale,
                          double yscale, double angleDeg, Color color, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Drawing()) return;
  Blit(s, *info, f, 0, 0, info->width, info->height, x, y, info->xorigin, info->yorigin, xscale,
       yscale, angleDeg, color, alpha, true, false);
}

ArtCacheStats ArtStats() {
  ArtCacheStats out = C().stats;
  out.heldBytes = (C().pixels + C().turnPixels + C().smallTurnPixels) * 4;
  out.budgetBytes = BudgetPixels() * 4;
  return out;
}

SpriteId SpriteBaked(SpriteId s, Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  if (!info) return kNoSprite;
  tint &= 0xFFFFFF;
  const Uint8 a = AlphaByte(std::isfinite(alpha) ? alpha : 1);
  if (tint == kWhite && a == 255) return s;
  Cache& c = C();
  for (const Baked& b : c.baked)
    if (b.base == s && b.tint == tint && b.alpha == a && b.generation == SpritesGeneration())
      return b.id;
  // Art and metrics of the base; only the pixels differ.
  char tag[32];
  std::snprintf(tag, sizeof tag, "#%06x.%02x", static_cast<unsigned>(tint), a);
  SpriteInfo baked = *info;
  baked.name = info->name + tag;
  Baked b;
  b.base = s;
  b.baseName = info->name;
  b.tint = tint;
  b.alpha = a;
  b.generation = SpritesGeneration();
  b.id = SpriteAdd(baked);
  if (b.id == kNoSprite) return s;
  for (Baked& old : c.baked)
    if (old.id == b.id) {
      old = b;
      return b.id;
    }
  c.baked.push_back(b);
  return b.id;
}

void DrawTriangleStrip(const std::vector<Vertex>& vertices, SpriteId texture, double frame) {
  const SpriteInfo* info = SpriteGet(texture);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing())
    TraceAdd("strip", texture, f, vertices.empty() ? 0 : vertices[0].x,
             vertices.empty() ? 0 : vertices[0].y);
  if (!Drawing() || vertices.size() < 3) return;
  int texW = 0, texH = 0;
  SDL_Texture* tex = info ? SpriteTexture(texture, false, texW, texH) : nullptr;
  RenderState& r = R();
  // Texture coordinates of the frame inside the whole sheet.
  const double u0 = info ? static_cast<double>(f) / info->frames : 0;
  const double du = info ? 1.0 / info->frames : 1;
  for (const Vertex& v : vertices)
    r.verts.push_back(SDL_Vertex{{Sx(v.x), Sy(v.y)},
                                 ToSdl(v.color, v.alpha),
                                 {static_cast<float>(u0 + v.u * du), static_cast<float>(v.v)}});
  const int n = static_cast<int>(vertices.size());
  for (int i = 0; i + 2 < n; ++i) {
    r.indices.push_back(i);
    r.indices.push_back(i + 1);
    r.indices.push_back(i + 2);
  }
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  FlushGeometry(tex);
}

}  // namespace engine::gfx
