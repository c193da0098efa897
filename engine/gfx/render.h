#pragma once
// Shared state of the drawing files (render, sprites, text, surfaces). Not for the game: it
// talks to engine/gfx/draw.h.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/work_pool.h"
#include "engine/gfx/draw.h"

namespace engine::gfx::detail {

enum class Layer { World, Gui, Surface };

struct RenderState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* headlessSurface = nullptr;  // the frame itself when headless
  bool headless = false;
  bool fullscreen = false;
  int windowedW = 0, windowedH = 0;  // the window's size before it went full screen
  bool ownsVideo = false;  // Init started SDL's video subsystem
  bool ownsImg = false;
  int outW = 0, outH = 0;  // renderer output in pixels

  Color color = kWhite;
  double alpha = 1;
  Blend blend = Blend::Normal;

  // Every coordinate is mapped as (v - off) * scale before it reaches SDL.
  Layer layer = Layer::World;
  Layer layerBeforeSurface = Layer::World;
  double offX = 0, offY = 0, scaleX = 1, scaleY = 1;
  // What the current layer covers, in its own units (tiled sprites fill it).
  double areaX = 0, areaY = 0, areaW = 1280, areaH = 720;
  int targetSurface = -1;

  // The drawing switch: off, draw calls rasterise nothing (except into a surface, which keeps
  // its pixels from frame to frame) and the frame is neither cleared nor read back.
  bool raster = true;
  bool keepNextFrame = false;  // window: read the next frame back for a screenshot
  bool holdPresent = false;    // window: PresentHeld presents the finished frame
  // Frames begun: art choices that look back look only at the few frames begun just before.
  unsigned long framesBegun = 0;
  // The software renderer draws into a surface we can reach: plain 1:1 art is copied and
  // blended straight into it (SDL's blitter does it a pixel at a time). Art is made in
  // artFormat, the frame's own byte order with alpha in the top byte.
  bool software = false;
  Uint32 artFormat = SDL_PIXELFORMAT_RGBA32;
  SDL_Surface* direct = nullptr;  // this frame's target for straight copies, or nullptr
  // With straight copies the frame's clear waits for the first draw that needs it; rows the
  // opaque art covered from the left edge up to coveredTo are left alone then.
  bool clearPending = false;
  Uint32 clearPixel = 0;
  std::vector<int> coveredTo;
  // Straight copies wait here and are done band by band at the next flush: every layer of art
  // over a band's rows is drawn while those rows are in the cache, rather than each layer
  // passing over the whole frame (a large window's frame is far larger than the cache).
  struct Deferred {
    const Uint8* from = nullptr;  // the source pixel for (x0, y0)
    int pitch = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    enum class Kind : Uint8 { Opaque, Blend, Modulate, Clear } kind = Kind::Blend;
    std::uint8_t mod[4] = {255, 255, 255, 255};
    // Per source row from y0 on, where its pixels that are not fully clear begin and end
    // (low and high 16 bits, from the source's x spanX), or nullptr: the whole row.
    const std::uint32_t* spans = nullptr;
    int spanX = 0;
  };
  std::vector<Deferred> deferred;
  unsigned long flushes = 0;
  // Bands of a large flush are shared with a few threads. drawWorkers: how many (-1: from the
  // machine, or FD_DRAW_THREADS); tests set it to compare with one thread.
  int drawWorkers = -1;
  std::unique_ptr<WorkPool> pool;
  bool presentWaiting = false;
  int targetW = 1280, targetH = 720;  // what the renderer draws into now, in pixels

  bool tracing = false;
  std::vector<TraceEntry> trace;

  // Untextured shapes of one colour are filled straight into the software frame (tests switch
  // it off to compare with SDL's own filling).
  bool fastShapes = true;
  // Art of one opaque colour is copied from a row of that colour, at no size of its own (tests
  // switch it off to compare with the art made at the size).
  bool flatArt = true;
  // One frame of a large SVG sheet is rasterised alone, not cut from the whole sheet (tests
  // switch it off to compare).
  bool frameAlone = true;
  std::vector<SDL_Vertex> verts;  // reused by every geometry call
  std::vector<int> indices;
  std::vector<Uint8> frameCopy;  // window mode: the last frame, for Screenshot
  int frameCopyW = 0, frameCopyH = 0;
};

RenderState& R();

// Draw threads besides the game's: FD_DRAW_THREADS (a total count, 1 to 16) when it is one,
// else the machine's share (logged once when the setting is not a count).
int DrawWorkersFor(const char* setting, int machineWorkers);

inline bool Ready() { return R().renderer != nullptr; }
inline bool Tracing() { return R().tracing; }
// A draw reaches SDL: a renderer exists and the switch is on, or a surface is the target.
inline bool Drawing() { return R().renderer && (R().raster || R().targetSurface >= 0); }
// Logs, once, a draw refused for coordinates no target could show (not finite or absurd).
void RejectDraw(const char* what);
// False when a box on screen (left, top, w, h in target pixels, turned by angleDeg about the
// pivot) cannot be drawn: refused when absurd, culled when wholly outside the target.
bool DrawableBox(double left, double top, double w, double h, double angleDeg, double pivotX,
                 double pivotY);
void TraceAdd(const char* kind, SpriteId sprite, int frame, double x, double y,
              std::string_view text = {});

inline float Sx(double x) { return static_cast<float>((x - R().offX) * R().scaleX); }
inline float Sy(double y) { return static_cast<float>((y - R().offY) * R().scaleY); }

inline SDL_Color ToSdl(Color c, double alpha) {
  const double a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  return SDL_Color{static_cast<Uint8>(c & 255), static_cast<Uint8>((c >> 8) & 255),
                   static_cast<Uint8>((c >> 16) & 255), static_cast<Uint8>(a * 255 + 0.5)};
}
inline Uint8 AlphaByte(double alpha) { return ToSdl(0, alpha).a; }
SDL_BlendMode SdlBlend();

// The frame's pixels for a straight copy (software renderer, drawing to the frame itself), with
// whatever SDL still has queued drawn first; nullptr when copies must go through SDL.
SDL_Surface* DirectTarget();
// Every draw through SDL to the frame first does the frame's waiting clear and the copies
// still waiting.
void ClearIfPending();
// The waiting clear joins the waiting copies (a copy that needs it cleared below it follows).
void QueueClear();
void QueueCopy(const RenderState::Deferred& copy);
// Does the waiting copies now, in bands of the frame's rows.
void FlushDeferred();
// Art read by a waiting copy notes this mark; before its pixels change or go,
// FlushBeforeReuse(mark) does the copies that still read them.
inline unsigned long DeferMark() { return R().flushes + 1; }
inline void FlushBeforeReuse(unsigned long mark) {
  if (mark == R().flushes + 1) FlushDeferred();
}
// Opaque art about to be copied over x0..x1 x y0..y1 (inside the frame) while the clear waits:
// true when it extends the covered runs (the clear then skips it), false when the clear must
// happen first.
bool CoverOpaque(int x0, int y0, int x1, int y1);
// Re-applies the transform of the current layer (after a change of view or target).
void ApplyLayer();
// Geometry of R().verts (and R().indices when not empty), untextured or textured; the indices
// in calls of at most indicesPerCall when that is above 0.
void FlushGeometry(SDL_Texture* texture, int indicesPerCall = 0);
void FillRectScreen(float x, float y, float w, float h, SDL_Color c);
// Placeholder look: a magenta box with a cross, in layer units: the box spans left..right and
// top..bottom about the pivot (px, py) and turns about it.
void DrawPlaceholderBox(double px, double py, double left, double top, double right, double bottom,
                        double angleDeg);
void TextEnsureFonts();

// Sprite art, loaded on first use and kept until Shutdown or a manifest reload.
SDL_Texture* SpriteTexture(SpriteId id, bool white, int& texW, int& texH);
void SpriteTexturesSet(SpriteId id, SDL_Texture* tex, SDL_Texture* white);
void SpriteTexturesLoadAll();
void SpriteTexturesFree();
// The sprite a baked one was made from (itself for any other): traces name the art drawn.
SpriteId BakedBase(SpriteId id);
// A white copy of an RGBA surface's shape (silhouettes of run-time sprites).
SDL_Texture* WhiteTexture(SDL_Surface* src);

void TextFree();  // cached text and fonts
void SurfacesFree();
int SurfaceWidth(int id);
int SurfaceHeight(int id);
SDL_Texture* SurfaceTexture(int id);

}  // namespace engine::gfx::detail
