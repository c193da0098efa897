// Sprite art (loaded from the manifest's SVG or PNG files) and the sprite draw calls.
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/render.h"

namespace engine::gfx {
namespace detail {
namespace {

struct SpriteTex {
  SDL_Texture* tex = nullptr;
  SDL_Texture* white = nullptr;
  int texW = 0, texH = 0;
  int generation = -1;
  bool tried = false, whiteTried = false;
  bool runtime = false;  // made from a surface: no file to reload
};

std::vector<SpriteTex>& Textures() {
  static auto& textures = *new std::vector<SpriteTex>;
  return textures;
}

void FreeOne(SpriteTex& t) {
  if (t.tex) SDL_DestroyTexture(t.tex);
  if (t.white) SDL_DestroyTexture(t.white);
  t = SpriteTex{};
}

bool EndsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// The art of a manifest sprite as an RGBA surface, or nullptr (logged once).
SDL_Surface* LoadArt(SpriteId id, const SpriteInfo& info) {
  const std::string& art = SpriteArtFile(id);
  if (art.empty()) {
    LogOnce("sprite-noart:" + info.name, "sprites: '" + info.name + "' has no art; placeholder");
    return nullptr;
  }
  const std::string path = SpritesAssetsDir() + "/" + art;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* loaded = nullptr;
  if (rw) {
    // SVG is rasterised at the sprite's own size: frames side by side.
    loaded = EndsWith(path, ".svg") ? IMG_LoadSizedSVG_RW(rw, info.frames * info.width, info.height)
                                    : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  if (!loaded) {
    LogOnce("sprite-badart:" + info.name, "sprites: cannot load " + path + " (" + IMG_GetError() +
                                              "); '" + info.name + "' is a placeholder");
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba && (rgba->w != info.frames * info.width || rgba->h != info.height))
    LogOnce("sprite-size:" + info.name, "sprites: " + path + " is " + std::to_string(rgba->w) +
                                            " x " + std::to_string(rgba->h) + ", not " +
                                            std::to_string(info.frames * info.width) + " x " +
                                            std::to_string(info.height) + "; scaled to fit");
  return rgba;
}

SpriteTex* Slot(SpriteId id) {
  if (id < 0 || id >= SpriteCount()) return nullptr;
  std::vector<SpriteTex>& all = Textures();
  if (static_cast<std::size_t>(id) >= all.size()) all.resize(static_cast<std::size_t>(id) + 1);
  SpriteTex& t = all[static_cast<std::size_t>(id)];
  // A reread manifest may have changed the art.
  if (!t.runtime && t.generation != SpritesGeneration()) {
    FreeOne(t);
    t.generation = SpritesGeneration();
  }
  return &t;
}

}  // namespace

SDL_Texture* WhiteTexture(SDL_Surface* src) {
  if (!src || !R().renderer) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) return nullptr;
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; ++y) {
    Uint8* row = static_cast<Uint8*>(copy->pixels) + static_cast<std::ptrdiff_t>(y) * copy->pitch;
    for (int x = 0; x < copy->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
  }
  SDL_UnlockSurface(copy);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(R().renderer, copy);
  SDL_FreeSurface(copy);
  return tex;
}

SDL_Texture* SpriteTexture(SpriteId id, bool white, int& texW, int& texH) {
  SpriteTex* t = Slot(id);
  const SpriteInfo* info = SpriteGet(id);
  if (!t || !info || info->placeholder || !R().renderer) return nullptr;
  if (!t->tried) {
    t->tried = true;
    if (SDL_Surface* s = LoadArt(id, *info)) {
      t->tex = SDL_CreateTextureFromSurface(R().renderer, s);
      t->texW = s->w;
      t->texH = s->h;
      SDL_FreeSurface(s);
    }
  }
  if (white && !t->whiteTried && t->tex && !t->runtime) {
    t->whiteTried = true;
    if (SDL_Surface* s = LoadArt(id, *info)) {
      t->white = WhiteTexture(s);
      SDL_FreeSurface(s);
    }
  }
  texW = t->texW;
  texH = t->texH;
  return white ? t->white : t->tex;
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
  t->tried = t->whiteTried = true;
  t->runtime = true;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &t->texW, &t->texH);
}

void SpriteTexturesLoadAll() {
  int w, h;
  for (SpriteId id = 0; id < SpriteCount(); ++id)
    if (!SpriteArtFile(id).empty()) SpriteTexture(id, false, w, h);
}

void SpriteTexturesFree() {
  for (SpriteTex& t : Textures()) FreeOne(t);
  std::vector<SpriteTex>().swap(Textures());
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

// Draws the region (sl, st, sw, sh) of a frame, in sprite pixels, so that its point (ox, oy)
// lands on (x, y); scales mirror when negative, the angle turns counterclockwise.
void Blit(SpriteId s, const SpriteInfo& info, int frame, double sl, double st, double sw, double sh,
          double x, double y, double ox, double oy, double xs, double ys, double angle, Color tint,
          double alpha, bool white) {
  RenderState& r = R();
  int texW = 0, texH = 0;
  SDL_Texture* tex = SpriteTexture(s, white, texW, texH);
  if (!tex) {
    DrawPlaceholderBox(x, y, -ox * xs, -oy * ys, (sw - ox) * xs, (sh - oy) * ys, angle);
    return;
  }
  if (sw <= 0 || sh <= 0 || xs == 0 || ys == 0) return;
  // The art may not be exactly the manifest size: map sprite pixels to texture pixels.
  const double fx = static_cast<double>(texW) / (info.frames * info.width);
  const double fy = static_cast<double>(texH) / info.height;
  const SDL_Rect src{static_cast<int>(std::lround((frame * info.width + sl) * fx)),
                     static_cast<int>(std::lround(st * fy)),
                     std::max(1, static_cast<int>(std::lround(sw * fx))),
                     std::max(1, static_cast<int>(std::lround(sh * fy)))};
  const double ax = std::abs(xs) * r.scaleX, ay = std::abs(ys) * r.scaleY;
  const float cx = static_cast<float>((xs < 0 ? sw - ox : ox) * ax);
  const float cy = static_cast<float>((ys < 0 ? sh - oy : oy) * ay);
  const SDL_FRect dst{Sx(x) - cx, Sy(y) - cy, static_cast<float>(sw * ax),
                      static_cast<float>(sh * ay)};
  const SDL_Color c = ToSdl(tint, alpha);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_SetTextureBlendMode(tex, SdlBlend());
  const int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
  if (angle == 0 && flip == 0) {
    SDL_RenderCopyF(r.renderer, tex, &src, &dst);
  } else {
    const SDL_FPoint center{cx, cy};
    // SDL turns clockwise.
    SDL_RenderCopyExF(r.renderer, tex, &src, &dst, -angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
  }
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
  if (!info || !Ready()) return;
  Blit(s, *info, f, 0, 0, info->width, info->height, x, y, info->xorigin, info->yorigin, xscale,
       yscale, angleDeg, tint, alpha, false);
}

void DrawSpritePart(SpriteId s, double frame, double left, double top, double w, double h, double x,
                    double y, double xscale, double yscale, Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Ready()) return;
  // Keep the region inside the frame; a cut on the left or top moves the drawing with it.
  double l = std::max(0.0, left), t = std::max(0.0, top);
  const double r = std::min<double>(info->width, left + w),
               b = std::min<double>(info->height, top + h);
  if (r <= l || b <= t) return;
  x += (l - left) * xscale;
  y += (t - top) * yscale;
  Blit(s, *info, f, l, t, r - l, b - t, x, y, 0, 0, xscale, yscale, 0, tint, alpha, false);
}

void DrawSpriteStretched(SpriteId s, double frame, double x, double y, double w, double h,
                         Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Ready()) return;
  Blit(s, *info, f, 0, 0, info->width, info->height, x, y, 0, 0, w / info->width, h / info->height,
       0, tint, alpha, false);
}

void DrawSpriteTiled(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                     Color tint, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Ready() || xscale == 0 || yscale == 0) return;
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
           info->yorigin, xscale, yscale, 0, tint, alpha, false);
}

void DrawSpriteSilhouette(SpriteId s, double frame, double x, double y, double xscale,
                          double yscale, double angleDeg, Color color, double alpha) {
  const SpriteInfo* info = SpriteGet(s);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing()) TraceAdd("sprite", s, f, x, y);
  if (!info || !Ready()) return;
  Blit(s, *info, f, 0, 0, info->width, info->height, x, y, info->xorigin, info->yorigin, xscale,
       yscale, angleDeg, color, alpha, true);
}

void DrawTriangleStrip(const std::vector<Vertex>& vertices, SpriteId texture, double frame) {
  const SpriteInfo* info = SpriteGet(texture);
  const int f = info ? WrapFrame(frame, info->frames) : 0;
  if (Tracing())
    TraceAdd("strip", texture, f, vertices.empty() ? 0 : vertices[0].x,
             vertices.empty() ? 0 : vertices[0].y);
  if (!Ready() || vertices.size() < 3) return;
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
