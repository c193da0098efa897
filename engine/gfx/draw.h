#pragma once
// Drawing. Coordinates are world pixels inside draw events (through the world view) and GUI
// pixels inside GUI draw events; the frame loop switches with UseWorldView / UseGuiLayer.
// Colours are 24-bit integers with blue in the high byte (0xBBGGRR), as the game stores them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/sprite_info.h"

namespace engine::gfx {

using Color = std::uint32_t;
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
inline constexpr Color MakeColor(int r, int g, int b) {
  return static_cast<Color>((b & 255) << 16 | (g & 255) << 8 | (r & 255));
}

struct InitOptions {
  bool headless = false;     // software renderer on an in-memory surface, no window
  int width = 1280, height = 720;
  std::string caption = "fennodrip";
  std::string assetsDir;     // folder holding sprites.json and sprites/
  bool resizable = true;
};

// Opens the window (or the headless surface), the renderer and the fonts, and loads the sprite
// manifest and art. False with a log line when no renderer can be made.
bool Init(const InitOptions& options);
void Shutdown();
bool IsReady();  // a renderer exists (false in pure logic tests: draw calls are then traced only)

// The drawing switch. Off, draw calls still run (and trace) but rasterise nothing, and frames
// are neither cleared nor presented; draws into a surface still happen, as a surface keeps its
// pixels. The world turns it off for frames it does not draw.
void SetRasterEnabled(bool on);
bool RasterEnabled();

// Frame: clears to the colour, draws, presents (window) or keeps the surface (headless).
void BeginFrame(Color clear = kBlack);
// How many frames begun before it a frame's picture may depend on (art sizes held that long
// settle): a run that draws only some frames draws these before each one it keeps.
constexpr int kFramesArtLooksBack = 4;
void EndFrame();
// The window loop presents at a time of its own choosing: with the present held, EndFrame
// leaves the finished frame to PresentHeld, which presents it (nothing when none waits).
void HoldPresent(bool on);
void PresentHeld();
void UseWorldView();
void UseGuiLayer();

// Window.
void SetCaption(const std::string& caption);
void SetFullscreen(bool on);
bool IsFullscreen();
void ResizeWindow(int w, int h);  // also SetWindowSize in view.h
// The last drawn frame. Headless that is the frame itself; in a window only a frame kept with
// KeepNextFrame (asked for before it is drawn) can be saved.
bool Screenshot(const std::string& pngPath);
void KeepNextFrame();

// Draw state.
enum class Blend { Normal, Add };
void SetColor(Color c);
Color GetColor();
void SetAlpha(double a);
double GetAlpha();
void SetBlend(Blend b);

// Sprites. frame is floored and wrapped into the sprite's frame count.
void DrawSprite(SpriteId s, double frame, double x, double y);
void DrawSpriteExt(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                   double angleDeg, Color tint, double alpha);
// Part and stretched draws put the region's top-left corner at (x, y); the origin is ignored.
void DrawSpritePart(SpriteId s, double frame, double left, double top, double w, double h,
                    double x, double y, double xscale = 1, double yscale = 1, Color tint = kWhite,
                    double alpha = 1);
void DrawSpriteStretched(SpriteId s, double frame, double x, double y, double w, double h,
                         Color tint = kWhite, double alpha = 1);
// Repeats the sprite from (x, y) over the whole of the current view, GUI layer or surface.
void DrawSpriteTiled(SpriteId s, double frame, double x, double y, double xscale = 1,
                     double yscale = 1, Color tint = kWhite, double alpha = 1);
// A sprite with the art of s, its pixels tinted and faded once: where the same tint or alpha is
// drawn every frame, drawing this one in white at alpha 1 skips the costly modulated copy. The
// same arguments give the same id.
SpriteId SpriteBaked(SpriteId s, Color tint, double alpha);
// The sprite's shape in one flat colour (hit flashes).
void DrawSpriteSilhouette(SpriteId s, double frame, double x, double y, double xscale,
                          double yscale, double angleDeg, Color color, double alpha);

// Shapes, in the current colour and alpha.
void DrawRect(double x1, double y1, double x2, double y2, bool outline);
void DrawRectColor(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3,
                   Color c4, bool outline);
void DrawRoundRect(double x1, double y1, double x2, double y2, double radius, bool outline);
void DrawCircle(double x, double y, double r, bool outline);
void DrawEllipse(double x1, double y1, double x2, double y2, bool outline);
void DrawLine(double x1, double y1, double x2, double y2, double width = 1);
void DrawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);

struct Vertex {
  double x, y;
  Color color;
  double alpha;
  double u, v;  // texture coordinates in 0..1 of the sprite frame
};
// Triangle strip; with a sprite the vertices are textured from that frame.
void DrawTriangleStrip(const std::vector<Vertex>& vertices, SpriteId texture = kNoSprite,
                       double frame = 0);

// Text. Fonts are added by file and size; font 0 is the default (DejaVu Sans).
using FontId = int;
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
FontId FontAdd(const std::string& ttfPath, int pointSize);
FontId FontFind(std::string_view name);  // "default", "bold", or a name given with FontAddNamed
FontId FontAddNamed(std::string_view name, const std::string& ttfPath, int pointSize);
void SetFont(FontId f);
void SetHAlign(HAlign h);
void SetVAlign(VAlign v);
void SetTextOutline(double widthPx, Color color);  // 0 turns it off
// "\n" breaks lines; wrapWidth <= 0 means no wrap; lineSep < 0 means the font's line height.
void DrawText(double x, double y, std::string_view text);
void DrawTextExt(double x, double y, std::string_view text, double lineSep, double wrapWidth,
                 double xscale = 1, double yscale = 1, double angleDeg = 0);
// Measuring works outside draw events and with no window.
double TextWidth(std::string_view text, FontId f = -1, double lineSep = -1, double wrapWidth = -1);
double TextHeight(std::string_view text, FontId f = -1, double lineSep = -1, double wrapWidth = -1);

// Off-screen surfaces. Ids >= 0; -1 on failure (logged). A freed or bad id is ignored.
int SurfaceCreate(int w, int h);
bool SurfaceExists(int id);
bool SurfaceSetTarget(int id);
void SurfaceResetTarget();
void SurfaceClear(int id, Color c, double alpha);
void DrawSurface(int id, double x, double y, double xscale = 1, double yscale = 1,
                 Color tint = kWhite, double alpha = 1);
void SurfaceFree(int id);
// A region of a surface as a new sprite; kNoSprite on failure.
SpriteId SpriteFromSurface(int surface, int x, int y, int w, int h, double xorigin,
                           double yorigin, const std::string& name = "");

// What the art cache has done since start: sheets rasterised from their SVG, sizes scaled
// from a kept rasterisation, sizes let go for room; and what it holds against its budget
// (which follows the target's size).
struct ArtCacheStats {
  std::uint64_t rasterised = 0, scaled = 0, evicted = 0;
  std::size_t heldBytes = 0, budgetBytes = 0;
};
ArtCacheStats ArtStats();

// Draw-call trace for tests.
struct TraceEntry {
  std::string kind;    // "sprite", "rect", "circle", "line", "triangle", "strip", "text", "surface"
  std::string sprite;  // sprite name, or "" for shapes
  int frame = 0;
  double x = 0, y = 0;
  std::string text;
  bool gui = false;
  double xscale = 1, yscale = 1;  // text only, as drawn
  double outlinePx = 0;           // text only: the outline it was drawn with
  Color outlineColor = 0;
};
void TraceEnable(bool on);
const std::vector<TraceEntry>& Trace();
void TraceClear();

}  // namespace engine::gfx
