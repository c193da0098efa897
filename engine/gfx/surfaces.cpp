// Off-screen surfaces: render-target textures, and sprites read back from them.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/render.h"

namespace engine::gfx {
namespace detail {
namespace {

// Keeps render-target textures in one vector and names each by its index. Lookups go through Find,
// which turns a bad or freed id into a null that callers check before they touch SDL. Drawing into
// a surface switches both the SDL target and the layer held in RenderState, and SurfaceResetTarget
// undoes the two together. Creating, clearing and reading pixels back borrow the SDL target for a
// moment and put the previous one back, leaving that state alone.
struct Surface {
  SDL_Texture* tex = nullptr;
  int w = 0, h = 0;
};

// Allocated once and never deleted, so no destructor runs at exit; the textures go only through
// SurfacesFree or SurfaceFree.
std::vector<Surface>& Surfaces() {
  static auto& all = *new std::vector<Surface>;
  return all;
}

// A freed slot stays in the vector with a null texture, so negative, out-of-range and freed ids
// all give nullptr. The pointer is good only until SurfaceCreate grows the vector.
Surface* Find(int id) {
  std::vector<Surface>& all = Surfaces();
  if (id < 0 || static_cast<std::size_t>(id) >= all.size()) return nullptr;
  Surface& s = all[static_cast<std::size_t>(id)];
  return s.tex ? &s : nullptr;
}

}  // namespace

// Swapping with an empty vector drops the slots too, so numbering starts again at 0 and ids from
// before must not be kept.
void SurfacesFree() {
  for (Surface& s : Surfaces())
    if (s.tex) SDL_DestroyTexture(s.tex);
  std::vector<Surface>().swap(Surfaces());
}

// A missing surface measures 1 rather than 0, so dividing by the result stays defined.
int SurfaceWidth(int id) {
  const Surface* s = Find(id);
  return s ? s->w : 1;
}

int SurfaceHeight(int id) {
  const Surface* s = Find(id);
  return s ? s->h : 1;
}

SDL_Texture* SurfaceTexture(int id) {
  const Surface* s = Find(id);
  return s ? s->tex : nullptr;
}

}  // namespace detail

using namespace detail;

namespace {

// Points the renderer at a surface (or the frame for -1) without touching the layer.
bool Target(int id) {
  RenderState& r = R();
  if (!r.renderer) return false;
  SDL_Texture* tex = id >= 0 ? SurfaceTexture(id) : nullptr;
  // SDL takes a null texture to mean the default target, so without this test a dead id would send
  // drawing to the frame.
  if (id >= 0 && !tex) return false;
  if (SDL_SetRenderTarget(r.renderer, tex) != 0) {
    LogOnce("surface-target", std::string("gfx: cannot draw into a surface: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

int SurfaceCreate(int w, int h) {
  RenderState& r = R();
  if (!r.renderer) {
    LogLine("gfx: no renderer, so no surface of " + std::to_string(w) + " x " + std::to_string(h));
    return -1;
  }
  constexpr int kMaxSide = 8192;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    LogLine("gfx: no surface of " + std::to_string(w) + " x " + std::to_string(h));
    return -1;
  }
  SDL_Texture* tex =
      SDL_CreateTexture(r.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!tex) {
    LogLine(std::string("gfx: cannot make a surface: ") + SDL_GetError());
    return -1;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // Starts transparent, as a fresh surface should.
  SDL_Texture* before = SDL_GetRenderTarget(r.renderer);
  SDL_SetRenderTarget(r.renderer, tex);
  SDL_SetRenderDrawColor(r.renderer, 0, 0, 0, 0);
  SDL_RenderClear(r.renderer);
  SDL_SetRenderTarget(r.renderer, before);
  // The id is the slot's index: the first surface is 0, the next 1. Slots are never erased singly,
  // as that would shift later ids.
  Surfaces().push_back({tex, w, h});
  return static_cast<int>(Surfaces().size() - 1);
}

bool SurfaceExists(int id) { return SurfaceTexture(id) != nullptr; }

bool SurfaceSetTarget(int id) {
  RenderState& r = R();
  if (!SurfaceExists(id)) {
    LogOnce("surface-bad-target:" + std::to_string(id),
            "gfx: no surface " + std::to_string(id) + " to draw into");
    return false;
  }
  if (!Target(id)) return false;
  // Saved only when coming from the frame. Going from surface 2 straight to 5 keeps the layer
  // saved before 2; saving again would store Layer::Surface, and the reset would restore that.
  if (r.targetSurface < 0) r.layerBeforeSurface = r.layer;
  r.targetSurface = id;
  r.layer = Layer::Surface;
  ApplyLayer();
  return true;
}

// Targets do not nest: one call returns to the frame however many surfaces were set in turn.
void SurfaceResetTarget() {
  RenderState& r = R();
  if (r.targetSurface < 0) return;
  Target(-1);
  r.targetSurface = -1;
  r.layer = r.layerBeforeSurface;
  ApplyLayer();
}

// A render clear ignores blending, so the colour and alpha replace what was there, and alpha 0
// makes the surface transparent.
void SurfaceClear(int id, Color c, double alpha) {
  RenderState& r = R();
  if (!SurfaceExists(id)) return;
  SDL_Texture* before = SDL_GetRenderTarget(r.renderer);
  SDL_SetRenderTarget(r.renderer, SurfaceTexture(id));
  const SDL_Color k = ToSdl(c, alpha);
  SDL_SetRenderDrawColor(r.renderer, k.r, k.g, k.b, k.a);
  SDL_RenderClear(r.renderer);
  SDL_SetRenderTarget(r.renderer, before);
}

void DrawSurface(int id, double x, double y, double xscale, double yscale, Color tint,
                 double alpha) {
  if (Tracing()) TraceAdd("surface", kNoSprite, id, x, y);
  SDL_Texture* tex = SurfaceTexture(id);
  if (!tex || id == R().targetSurface || !Drawing()) return;  // a surface cannot draw into itself
  RenderState& r = R();
  const double w = SurfaceWidth(id) * xscale * r.scaleX, h = SurfaceHeight(id) * yscale * r.scaleY;
  // A negative scale extends the box left of or above the anchor. With Sx(x) = 100 and w = -64,
  // left is 36 and the box spans 36 to 100; the flip flags then mirror the picture inside it.
  const double left = Sx(x) + std::min(0.0, w), top = Sy(y) + std::min(0.0, h);
  if (!DrawableBox(left, top, std::abs(w), std::abs(h), 0, 0, 0)) return;
  const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top),
                      static_cast<float>(std::abs(w)), static_cast<float>(std::abs(h))};
  const SDL_Color k = ToSdl(tint, alpha);
  // Mods and blend mode stick to the texture, so each draw sets all of them instead of inheriting
  // the last draw's.
  SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(tex, k.a);
  SDL_SetTextureBlendMode(tex, SdlBlend());
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  ClearIfPending();
  if (flip == 0)
    SDL_RenderCopyF(r.renderer, tex, nullptr, &dst);
  else
    SDL_RenderCopyExF(r.renderer, tex, nullptr, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SurfaceFree(int id) {
  RenderState& r = R();
  if (!SurfaceExists(id)) return;
  // Leaves the surface while its texture still exists, so neither the renderer nor targetSurface
  // goes on referring to a destroyed one.
  if (r.targetSurface == id) SurfaceResetTarget();
  Surface& s = Surfaces()[static_cast<std::size_t>(id)];
  SDL_DestroyTexture(s.tex);
  s = Surface{};  // ids are not reused, so a stale id stays harmless
}

SpriteId SpriteFromSurface(int surface, int x, int y, int w, int h, double xorigin, double yorigin,
                           const std::string& name) {
  RenderState& r = R();
  if (!SurfaceExists(surface)) {
    LogLine("gfx: no surface " + std::to_string(surface) + " to make a sprite from");
    return kNoSprite;
  }
  const int sw = SurfaceWidth(surface), sh = SurfaceHeight(surface);
  // The region may touch the far edge: on a surface 64 wide, x = 48 with w = 16 passes and w = 17
  // is refused.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > sw || y + h > sh) {
    LogLine("gfx: the region " + std::to_string(x) + "," + std::to_string(y) + " " +
            std::to_string(w) + " x " + std::to_string(h) + " is not inside surface " +
            std::to_string(surface));
    return kNoSprite;
  }
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!pixels) {
    LogLine(std::string("gfx: no memory for a sprite: ") + SDL_GetError());
    return kNoSprite;
  }
  SDL_Texture* before = SDL_GetRenderTarget(r.renderer);
  // SDL reads pixels from the current target, so the surface has to be bound first.
  SDL_SetRenderTarget(r.renderer, SurfaceTexture(surface));
  const SDL_Rect rect{x, y, w, h};
  const int read = SDL_RenderReadPixels(r.renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels->pixels,
                                        pixels->pitch);
  // Restored before the result is checked, so a failed read also leaves the target as it was.
  SDL_SetRenderTarget(r.renderer, before);
  if (read != 0) {
    LogLine(std::string("gfx: cannot read surface pixels: ") + SDL_GetError());
    SDL_FreeSurface(pixels);
    return kNoSprite;
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r.renderer, pixels);
  // Built from the same pixels, so it must come before they are freed. Only a missing main texture
  // stops the sprite.
  SDL_Texture* white = WhiteTexture(pixels);
  SDL_FreeSurface(pixels);
  if (!tex) {
    LogLine(std::string("gfx: cannot make a sprite texture: ") + SDL_GetError());
    if (white) SDL_DestroyTexture(white);
    return kNoSprite;
  }
  static int made = 0;
  SpriteInfo info;
  info.name = name.empty() ? "surface_sprite_" + std::to_string(made++) : name;
  info.width = w;
  info.height = h;
  info.xorigin = xorigin;
  info.yorigin = yorigin;
  info.frames = 1;
  info.shape = {ShapeKind::Box, 0, 0, static_cast<double>(w), static_cast<double>(h)};
  const SpriteId id = SpriteAdd(info);
  // The sprite holds its own copy of the pixels, so clearing or freeing the surface later does not
  // change it.
  SpriteTexturesSet(id, tex, white);
  return id;
}

}  // namespace engine::gfx
