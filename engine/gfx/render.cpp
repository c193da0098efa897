// The renderer, frames, window, draw state, shapes and the trace.
#include "engine/gfx/render.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/gfx/blend.h"
#include "engine/gfx/renderer_choice.h"
#include "engine/gfx/view.h"
#include "engine/io/paths.h"

namespace engine::gfx {
namespace detail {

RenderState& R() {
  // Never destroyed: no teardown order at exit, and open handles stay reachable.
  static RenderState& state = *new RenderState;
  return state;
}

SDL_BlendMode SdlBlend() {
  return R().blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void TraceAdd(const char* kind, SpriteId sprite, int frame, double x, double y,
              std::string_view text) {
  RenderState& r = R();
  // A test that forgets to switch the trace off should not eat the memory.
  constexpr std::size_t kMaxTrace = 1'000'000;
  if (r.trace.size() >= kMaxTrace) {
    LogOnce("gfx-trace-full", "gfx: the draw trace is full; later calls are not recorded");
    return;
  }
  TraceEntry e;
  e.kind = kind;
  if (const SpriteInfo* info = SpriteGet(BakedBase(sprite))) e.sprite = info->name;
  e.frame = frame;
  e.x = x;
  e.y = y;
  e.text = text;
  e.gui = r.layer == Layer::Gui;
  r.trace.push_back(std::move(e));
}

void RejectDraw(const char* what) {
  LogOnce(std::string("gfx-reject:") + what,
          std::string("gfx: refused to draw ") + what +
              " at coordinates no target can show (not finite or far outside); later ones too");
}

bool DrawableBox(double left, double top, double w, double h, double angleDeg, double pivotX,
                 double pivotY) {
  // Far beyond any target: SDL's integer rectangles would overflow.
  constexpr double kMaxCoord = 1 << 22;
  const RenderState& r = R();
  double x0 = left, y0 = top, x1 = left + w, y1 = top + h;
  if (angleDeg != 0) {
    // The turned box lies inside the circle about the pivot through its farthest corner.
    const double dx = std::max(std::abs(x0 - pivotX), std::abs(x1 - pivotX));
    const double dy = std::max(std::abs(y0 - pivotY), std::abs(y1 - pivotY));
    const double rad = std::sqrt(dx * dx + dy * dy);
    x0 = pivotX - rad;
    x1 = pivotX + rad;
    y0 = pivotY - rad;
    y1 = pivotY + rad;
  }
  if (!(std::abs(x0) < kMaxCoord && std::abs(x1) < kMaxCoord && std::abs(y0) < kMaxCoord &&
        std::abs(y1) < kMaxCoord) ||  // also false for NaN
      !std::isfinite(angleDeg)) {
    RejectDraw(angleDeg != 0 ? "a turned box" : "a box");
    return false;
  }
  // SDL turns a box through a surface of the box's whole size, however little of it is seen;
  // nothing the game draws turned comes near a few times the target.
  const double maxTurned = 4.0 * std::max(r.targetW, r.targetH);
  if (angleDeg != 0 && (std::abs(w) > maxTurned || std::abs(h) > maxTurned)) {
    RejectDraw("a turned box larger than the target many times over");
    return false;
  }
  return x1 > 0 && y1 > 0 && x0 < r.targetW && y0 < r.targetH;
}

void ApplyLayer() {
  RenderState& r = R();
  const ViewState& v = View();
  const double outW = r.outW > 0 ? r.outW : v.windowW;
  const double outH = r.outH > 0 ? r.outH : v.windowH;
  switch (r.layer) {
    case Layer::World:
      r.offX = v.viewX;
      r.offY = v.viewY;
      r.scaleX = outW / v.viewW;
      r.scaleY = outH / v.viewH;
      r.areaX = v.viewX;
      r.areaY = v.viewY;
      r.areaW = v.viewW;
      r.areaH = v.viewH;
      break;
    case Layer::Gui:
      r.offX = r.offY = 0;
      r.scaleX = outW / v.guiW;
      r.scaleY = outH / v.guiH;
      r.areaX = r.areaY = 0;
      r.areaW = v.guiW;
      r.areaH = v.guiH;
      break;
    case Layer::Surface:
      r.offX = r.offY = 0;
      r.scaleX = r.scaleY = 1;
      r.areaX = r.areaY = 0;
      r.areaW = SurfaceWidth(r.targetSurface);
      r.areaH = SurfaceHeight(r.targetSurface);
      break;
  }
  r.targetW = r.layer == Layer::Surface ? SurfaceWidth(r.targetSurface) : static_cast<int>(outW);
  r.targetH = r.layer == Layer::Surface ? SurfaceHeight(r.targetSurface) : static_cast<int>(outH);
}

namespace {
// The vertices' bounds must be sane and touch the target.
bool GeometryDrawable(const std::vector<SDL_Vertex>& verts) {
  float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
  for (const SDL_Vertex& v : verts) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
      RejectDraw("a shape");
      return false;
    }
  }
  return DrawableBox(x0, y0, x1 - x0, y1 - y0, 0, 0, 0);
}
}  // namespace

namespace {

// Filled shapes of one colour straight into the frame, with the very pixels SDL's software
// renderer gives them (its own triangle filler builds a temporary surface per blended triangle,
// and blends rectangles a pixel at a time). SDL turns two triangles that make an axis-aligned
// rectangle into a rectangle fill, and fills the other triangles by pixel centres against
// vertices cut to whole pixels; both are done here the same way, row by row.

// The frame's pixel of a colour.
Uint32 FramePixel(const SDL_Surface* f, SDL_Color c) {
  return SDL_MapRGBA(f->format, c.r, c.g, c.b, c.a);
}

Uint32* FrameRow(SDL_Surface* f, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(f->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * f->pitch);
}

// SDL's rectangle fill: corner and size each cut towards zero, at least a pixel wide and high.
void FillRectDirect(SDL_Surface* f, float x, float y, float w, float h, SDL_Color c) {
  if (w == 0 || h == 0 || c.a == 0) return;
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(f->w, x0 + std::max(static_cast<int>(w), 1));
  const int y1 = std::min(f->h, y0 + std::max(static_cast<int>(h), 1));
  const int left = std::max(x0, 0), top = std::max(y0, 0);
  if (left >= x1 || top >= y1) return;
  const Uint32 pixel = FramePixel(f, c);
  // The colour in the byte order of the frame, its alpha on top for the blender.
  const Uint32 blended = (pixel & 0xFFFFFFu) | static_cast<Uint32>(c.a) << 24;
  for (int row = top; row < y1; ++row) {
    Uint32* p = FrameRow(f, row) + left;
    if (c.a == 255)
      std::fill(p, p + (x1 - left), pixel);
    else
      FillRowBlended(blended, p, x1 - left);
  }
}

struct FixedPoint {
  std::int64_t x, y;  // half pixels
};

// b - a crossed with p - a.
std::int64_t Cross(FixedPoint a, FixedPoint b, std::int64_t px, std::int64_t py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// A pixel centre on an edge belongs to the triangle when the edge is a top or a left one.
bool TopLeft(FixedPoint a, FixedPoint b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Rounded down and up for a positive divisor.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) { return n / d - (n % d != 0 && n < 0); }
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return -FloorDiv(-n, d); }

void FillTriangleDirect(SDL_Surface* f, const SDL_Vertex& v0, const SDL_Vertex& v1,
                        const SDL_Vertex& v2, bool blended) {
  const SDL_Color c = v0.color;
  if (blended && c.a == 0) return;
  const auto fixed = [](const SDL_Vertex& v) {
    return FixedPoint{static_cast<std::int64_t>(static_cast<int>(v.position.x)) * 2,
                      static_cast<std::int64_t>(static_cast<int>(v.position.y)) * 2};
  };
  const FixedPoint d[3] = {fixed(v0), fixed(v1), fixed(v2)};
  std::int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
  if (area == 0) return;
  const bool clockwise = area > 0;
  const std::int64_t sign = clockwise ? 1 : -1;
  // Edge i is the one opposite vertex i.
  const FixedPoint ea[3] = {d[1], d[2], d[0]}, eb[3] = {d[2], d[0], d[1]};
  std::int64_t bias[3];
  for (int i = 0; i < 3; ++i) bias[i] = TopLeft(ea[i], eb[i], clockwise) ? 0 : -1;
  const std::int64_t minX = std::min({d[0].x, d[1].x, d[2].x}),
                     maxX = std::max({d[0].x, d[1].x, d[2].x});
  const std::int64_t minY = std::min({d[0].y, d[1].y, d[2].y}),
                     maxY = std::max({d[0].y, d[1].y, d[2].y});
  const std::int64_t bx0 = std::max<std::int64_t>(minX / 2, 0);
  const std::int64_t bx1 = std::min<std::int64_t>(minX / 2 + (maxX - minX) / 2, f->w);
  const std::int64_t by0 = std::max<std::int64_t>(minY / 2, 0);
  const std::int64_t by1 = std::min<std::int64_t>(minY / 2 + (maxY - minY) / 2, f->h);
  const Uint32 pixel = FramePixel(f, c);
  const Uint32 colour = (pixel & 0xFFFFFFu) | static_cast<Uint32>(c.a) << 24;
  for (std::int64_t y = by0; y < by1; ++y) {
    std::int64_t from = bx0, to = bx1;  // pixels [from, to)
    const std::int64_t py = 2 * y + 1;
    for (int i = 0; i < 3 && from < to; ++i) {
      // sign * Cross at pixel x is w0 + k * x; inside where it is at least -bias.
      const std::int64_t w0 = sign * Cross(ea[i], eb[i], 1, py);
      const std::int64_t k = -sign * (eb[i].y - ea[i].y) * 2;
      const std::int64_t need = -bias[i] - w0;  // k * x >= need
      if (k > 0)
        from = std::max(from, CeilDiv(need, k));
      else if (k < 0)
        to = std::min(to, FloorDiv(-need, -k) + 1);
      else if (need > 0)
        to = from;
    }
    if (from >= to) continue;
    Uint32* p = FrameRow(f, static_cast<int>(y)) + from;
    const int n = static_cast<int>(to - from);
    if (blended)
      BlendRowColor(colour, p, n);
    else
      std::fill(p, p + n, pixel);
  }
}

bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Two triangles in a row sharing two vertices whose four corners make an axis-aligned
// rectangle: its top-left and bottom-right corners, as SDL finds them.
bool FindRect(const std::vector<SDL_Vertex>& v, const int prev[3], const int k[3], int& topLeft,
              int& bottomRight) {
  int shared = 0;
  for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
  if (shared != 2) return false;
  const auto X = [&](int i) { return v[static_cast<std::size_t>(i)].position.x; };
  const auto Y = [&](int i) { return v[static_cast<std::size_t>(i)].position.y; };
  int a, b;
  if (X(k[0]) <= X(k[1]) && Y(k[0]) <= Y(k[1]))
    a = X(k[0]) <= X(k[2]) && Y(k[0]) <= Y(k[2]) ? k[0] : k[2];
  else
    a = X(k[1]) <= X(k[2]) && Y(k[1]) <= Y(k[2]) ? k[1] : k[2];
  if (X(k[0]) >= X(k[1]) && Y(k[0]) >= Y(k[1]))
    b = X(k[0]) >= X(k[2]) && Y(k[0]) >= Y(k[2]) ? k[0] : k[2];
  else
    b = X(k[1]) >= X(k[2]) && Y(k[1]) >= Y(k[2]) ? k[1] : k[2];
  const int c = k[0] != a && k[0] != b ? k[0] : (k[1] != a && k[1] != b ? k[1] : k[2]);
  const int c2 =
      prev[0] != a && prev[0] != b ? prev[0] : (prev[1] != a && prev[1] != b ? prev[1] : prev[2]);
  const auto square = [&](int o) {
    return (X(a) == X(o) && Y(b) == Y(o)) || (Y(a) == Y(o) && X(b) == X(o));
  };
  if (!square(c) || !square(c2)) return false;
  const SDL_Color col = v[static_cast<std::size_t>(a)].color;
  for (int o : {b, c, c2})
    if (!SameColor(col, v[static_cast<std::size_t>(o)].color)) return false;
  topLeft = a;
  bottomRight = b;
  return true;
}

// One call's worth of triangles (indices [at, at + count)), paired into rectangles as SDL
// pairs them.
void FillTrianglesDirect(SDL_Surface* f, const std::vector<SDL_Vertex>& v,
                         const std::vector<int>& ix, int at, int count, bool blended) {
  int prev[3] = {-1, -1, -1};
  const auto triangle = [&](const int t[3]) {
    FillTriangleDirect(f, v[static_cast<std::size_t>(t[0])], v[static_cast<std::size_t>(t[1])],
                       v[static_cast<std::size_t>(t[2])], blended);
  };
  for (int i = at; i + 3 <= at + count; i += 3) {
    const int k[3] = {ix[static_cast<std::size_t>(i)], ix[static_cast<std::size_t>(i) + 1],
                      ix[static_cast<std::size_t>(i) + 2]};
    if (prev[0] == -1) {
      std::copy(k, k + 3, prev);
      continue;
    }
    int a = 0, b = 0;
    if (FindRect(v, prev, k, a, b)) {
      const SDL_FPoint p = v[static_cast<std::size_t>(a)].position,
                       q = v[static_cast<std::size_t>(b)].position;
      // SDL blends its rectangles even when asked for no blending.
      FillRectDirect(f, p.x, p.y, q.x - p.x, q.y - p.y, v[static_cast<std::size_t>(k[0])].color);
      prev[0] = -1;
    } else {
      triangle(prev);
      std::copy(k, k + 3, prev);
    }
  }
  if (prev[0] != -1) triangle(prev);
}

// True when the geometry (untextured, of one colour, blended normally, with indices) was
// filled straight into the frame.
bool FlushGeometryDirect(int indicesPerCall) {
  RenderState& r = R();
  if (!r.fastShapes || r.blend != Blend::Normal || r.indices.empty() || r.indices.size() % 3)
    return false;
  const SDL_Color c = r.verts[0].color;
  for (const SDL_Vertex& v : r.verts)
    if (!SameColor(v.color, c)) return false;
  for (int i : r.indices)
    if (i < 0 || i >= static_cast<int>(r.verts.size())) return false;
  SDL_Surface* f = DirectTarget();
  if (!f) return false;
  const bool blended = c.a != 255;
  const int count = static_cast<int>(r.indices.size());
  const int per = indicesPerCall > 0 ? indicesPerCall : count;
  for (int at = 0; at < count; at += per)
    FillTrianglesDirect(f, r.verts, r.indices, at, std::min(per, count - at), blended);
  return true;
}

}  // namespace

void FlushGeometry(SDL_Texture* texture, int indicesPerCall) {
  RenderState& r = R();
  if (r.renderer && !r.verts.empty() && Drawing() && GeometryDrawable(r.verts)) {
    ClearIfPending();
    if (!texture && FlushGeometryDirect(indicesPerCall)) {
      r.verts.clear();
      r.indices.clear();
      return;
    }
    // SDL fills a blended untextured triangle through a temporary surface made per triangle;
    // opaque colours over anything give the same pixels unblended, with no allocation.
    const bool opaque = !texture && r.blend == Blend::Normal &&
                        std::all_of(r.verts.begin(), r.verts.end(),
                                    [](const SDL_Vertex& v) { return v.color.a == 255; });
    SDL_SetRenderDrawBlendMode(r.renderer, opaque ? SDL_BLENDMODE_NONE : SdlBlend());
    if (texture) SDL_SetTextureBlendMode(texture, SdlBlend());
    const int count = static_cast<int>(r.indices.size());
    if (indicesPerCall > 0 && count > indicesPerCall) {
      for (int at = 0; at < count; at += indicesPerCall)
        SDL_RenderGeometry(r.renderer, texture, r.verts.data(), static_cast<int>(r.verts.size()),
                           r.indices.data() + at, std::min(indicesPerCall, count - at));
    } else {
      SDL_RenderGeometry(r.renderer, texture, r.verts.data(), static_cast<int>(r.verts.size()),
                         r.indices.empty() ? nullptr : r.indices.data(), count);
    }
  }
  r.verts.clear();
  r.indices.clear();
}

void FillRectScreen(float x, float y, float w, float h, SDL_Color c) {
  RenderState& r = R();
  if (!Drawing() || !DrawableBox(x, y, w, h, 0, 0, 0)) return;
  ClearIfPending();
  SDL_SetRenderDrawBlendMode(r.renderer, SdlBlend());
  SDL_SetRenderDrawColor(r.renderer, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{x, y, w, h};
  SDL_RenderFillRectF(r.renderer, &rect);
}

}  // namespace detail

using namespace detail;

namespace {

// Vertex in layer units, mapped to the screen.
void PushVertex(double x, double y, SDL_Color c) {
  R().verts.push_back(SDL_Vertex{{Sx(x), Sy(y)}, c, {0, 0}});
}

void PushIndex3(int a, int b, int c) {
  std::vector<int>& ix = R().indices;
  ix.push_back(a);
  ix.push_back(b);
  ix.push_back(c);
}

// A quad of four vertices already pushed starting at `base`, as two triangles.
void PushQuadIndices(int base) {
  PushIndex3(base, base + 1, base + 2);
  PushIndex3(base, base + 2, base + 3);
}

void PushLine(double x1, double y1, double x2, double y2, double width, SDL_Color c1,
              SDL_Color c2) {
  double dx = x2 - x1, dy = y2 - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0) return;
  const double half = std::max(width, 0.0) / 2;
  const double nx = -dy / len * half, ny = dx / len * half;
  const int base = static_cast<int>(R().verts.size());
  PushVertex(x1 + nx, y1 + ny, c1);
  PushVertex(x2 + nx, y2 + ny, c2);
  PushVertex(x2 - nx, y2 - ny, c2);
  PushVertex(x1 - nx, y1 - ny, c1);
  PushQuadIndices(base);
}

SDL_Color Current() { return ToSdl(R().color, R().alpha); }

// Segments for a curve of this radius on screen: smooth, but not wasteful for dots.
int Segments(double radius) {
  const double px = radius * std::max(std::abs(R().scaleX), std::abs(R().scaleY));
  return std::clamp(static_cast<int>(px * 0.8), 12, 96);
}

// Fills or outlines a closed convex outline given as point(i, outward offset) for i in [0, n).
template <typename PointFn>
void ConvexShape(int n, bool outline, SDL_Color c, PointFn point) {
  RenderState& r = R();
  const int base = static_cast<int>(r.verts.size());
  double x, y;
  if (!outline) {
    double cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) {
      point(i, 0.0, x, y);
      PushVertex(x, y, c);
      cx += x;
      cy += y;
    }
    PushVertex(cx / n, cy / n, c);
    for (int i = 0; i < n; ++i) PushIndex3(base + n, base + i, base + (i + 1) % n);
  } else {
    for (int i = 0; i < n; ++i) {
      point(i, 0.5, x, y);
      PushVertex(x, y, c);
      point(i, -0.5, x, y);
      PushVertex(x, y, c);
    }
    for (int i = 0; i < n; ++i) {
      const int a = base + 2 * i, b = base + 2 * ((i + 1) % n);
      PushIndex3(a, b, a + 1);
      PushIndex3(a + 1, b, b + 1);
    }
    // One quad per call: SDL's software renderer, finding a rectangle among many triangles,
    // draws the rest through temporary surfaces; quad by quad the pixels are the same.
    FlushGeometry(nullptr, 6);
    return;
  }
  FlushGeometry(nullptr);
}

void Ellipse(double cx, double cy, double rx, double ry, bool outline) {
  const int n = Segments(std::max(rx, ry));
  ConvexShape(n, outline, Current(), [&](int i, double d, double& x, double& y) {
    const double t = 2 * kPi * i / n;
    x = cx + (rx + d) * std::cos(t);
    y = cy + (ry + d) * std::sin(t);
  });
}

}  // namespace

namespace detail {

void DrawPlaceholderBox(double px, double py, double left, double top, double right, double bottom,
                        double angleDeg) {
  if (!Drawing()) return;
  const double rad = angleDeg * kDegToRad;
  const double c = std::cos(rad), s = std::sin(rad);
  // Counterclockwise on screen, where y grows downwards.
  auto corner = [&](double dx, double dy, double& x, double& y) {
    x = px + dx * c + dy * s;
    y = py - dx * s + dy * c;
  };
  double xs[4], ys[4];
  corner(left, top, xs[0], ys[0]);
  corner(right, top, xs[1], ys[1]);
  corner(right, bottom, xs[2], ys[2]);
  corner(left, bottom, xs[3], ys[3]);
  const SDL_Color magenta{255, 0, 255, 255}, dark{77, 48, 27, 255};
  const int base = static_cast<int>(R().verts.size());
  for (int i = 0; i < 4; ++i) PushVertex(xs[i], ys[i], magenta);
  PushQuadIndices(base);
  const double w = std::max(1.0, std::min(right - left, bottom - top) / 16);
  PushLine(xs[0], ys[0], xs[2], ys[2], w, dark, dark);
  PushLine(xs[1], ys[1], xs[3], ys[3], w, dark, dark);
  for (int i = 0; i < 4; ++i)
    PushLine(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], w, dark, dark);
  const Blend keep = R().blend;
  R().blend = Blend::Normal;
  FlushGeometry(nullptr);
  R().blend = keep;
}

}  // namespace detail

bool Init(const InitOptions& options) {
  RenderState& r = R();
  if (r.renderer) return true;
  r.headless = options.headless;
  const int w = std::max(1, options.width), h = std::max(1, options.height);
  // A window's renderer may depend on the OpenGL found, probed before this process has video.
  const char* asked = options.headless ? nullptr : SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const std::string gl = options.headless || (asked && *asked) ? "" : ProbeGlRendererApart();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      r.ownsVideo = true;
    } else if (!r.headless) {
      LogLine(std::string("gfx: no video: ") + SDL_GetError());
      return false;
    }
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    LogLine(std::string("gfx: PNG support is missing: ") + IMG_GetError());
  r.ownsImg = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

  if (r.headless) {
    r.headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (r.headlessSurface) r.renderer = SDL_CreateSoftwareRenderer(r.headlessSurface);
  } else {
    // A renderer the player named with SDL_RENDER_DRIVER wins; otherwise a software GL is
    // passed over for SDL's software renderer, with the window's framebuffer left unaccelerated
    // (unless SDL_FRAMEBUFFER_ACCELERATION says otherwise).
    bool software = false;
    std::string why;
    if (asked && *asked) {
      why = std::string("SDL_RENDER_DRIVER=") + asked;
    } else {
      software = ChooseRenderer(gl) == RendererChoice::Software;
      why = gl.empty() ? std::string("no OpenGL renderer to probe")
                       : "the accelerated renderer's OpenGL is " + gl +
                             (software ? ", a software rasteriser" : "");
      if (software)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    r.window = SDL_CreateWindow(options.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (r.window) {
      r.renderer =
          SDL_CreateRenderer(r.window, -1,
                             (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                                 SDL_RENDERER_TARGETTEXTURE);
      SDL_RendererInfo info{};
      if (r.renderer && SDL_GetRendererInfo(r.renderer, &info) == 0 && info.name)
        LogLine(std::string("gfx: renderer ") + info.name + " (" + why + ")");
      if (!r.renderer) {
        LogLine(std::string("gfx: no accelerated renderer (") + SDL_GetError() +
                "); using the software one");
        r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_SOFTWARE);
      }
    }
  }
  if (!r.renderer) {
    LogLine(std::string("gfx: no renderer could be made: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_GetRendererOutputSize(r.renderer, &r.outW, &r.outH);
  {
    SDL_RendererInfo info{};
    r.software = SDL_GetRendererInfo(r.renderer, &info) == 0 && info.name &&
                 std::string_view(info.name) == "software";
    r.artFormat = SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* frame = r.headless ? r.headlessSurface : nullptr;
    if (r.software && !frame) frame = SDL_GetWindowSurface(r.window);
    const SDL_PixelFormat* f = frame ? frame->format : nullptr;
    if (r.software && f && f->BytesPerPixel == 4 && (f->Rmask | f->Gmask | f->Bmask) == 0xFFFFFF &&
        (f->Amask == 0 || f->Amask == 0xFF000000u)) {
      const Uint32 art = SDL_MasksToPixelFormatEnum(32, f->Rmask, f->Gmask, f->Bmask, 0xFF000000u);
      if (art != SDL_PIXELFORMAT_UNKNOWN) r.artFormat = art;
    } else {
      r.software = false;  // no frame surface of ours to copy into
    }
  }
  SetWindowSize(w, h);
  r.layer = Layer::World;
  ApplyLayer();
  // Room for a busy frame's copies from the start: the list then never grows in play.
  r.deferred.reserve(4096);

  std::string assets = options.assetsDir;
  if (assets.empty()) assets = FindReadOnlyDir("assets");
  if (!assets.empty() && (SpritesAssetsDir() != assets || SpriteCount() == 0))
    SpritesLoadManifest(assets);
  SpriteTexturesLoadAll();
  TextEnsureFonts();
  return true;
}

void Shutdown() {
  RenderState& r = R();
  r.deferred.clear();
  r.pool.reset();
  SpriteTexturesFree();
  SurfacesFree();
  TextFree();
  if (r.renderer) SDL_DestroyRenderer(r.renderer);
  if (r.window) SDL_DestroyWindow(r.window);
  if (r.headlessSurface) SDL_FreeSurface(r.headlessSurface);
  r.renderer = nullptr;
  r.window = nullptr;
  r.raster = true;
  r.keepNextFrame = false;
  r.holdPresent = r.presentWaiting = false;
  r.software = false;
  r.artFormat = SDL_PIXELFORMAT_RGBA32;
  r.direct = nullptr;
  r.clearPending = false;
  r.headlessSurface = nullptr;
  if (r.ownsImg) IMG_Quit();
  if (r.ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  r.ownsImg = r.ownsVideo = false;
  r.fullscreen = false;
  r.outW = r.outH = 0;
  r.targetSurface = -1;
  r.layer = Layer::World;
  r.color = kWhite;
  r.alpha = 1;
  r.blend = Blend::Normal;
  std::vector<Uint8>().swap(r.frameCopy);
  r.frameCopyW = r.frameCopyH = 0;
}

bool IsReady() { return Ready(); }

void SetRasterEnabled(bool on) { R().raster = on; }
bool RasterEnabled() { return R().raster; }
void KeepNextFrame() { R().keepNextFrame = true; }

void BeginFrame(Color clear) {
  RenderState& r = R();
  ++r.framesBegun;
  if (r.targetSurface >= 0) {
    LogOnce("gfx-target-left", "gfx: a surface was still the target at the frame's start");
    SurfaceResetTarget();
  }
  FlushDeferred();
  if (!r.renderer || !r.raster) return;
  SDL_SetRenderTarget(r.renderer, nullptr);
  SDL_GetRendererOutputSize(r.renderer, &r.outW, &r.outH);
  const SDL_Color c = ToSdl(clear, 1);
  SDL_SetRenderDrawColor(r.renderer, c.r, c.g, c.b, 255);
  r.direct = nullptr;
  r.clearPending = false;
  if (r.software) {
    SDL_RenderFlush(r.renderer);
    SDL_Surface* frame = r.headless ? r.headlessSurface : SDL_GetWindowSurface(r.window);
    if (frame && frame->format->BytesPerPixel == 4 &&
        SDL_MasksToPixelFormatEnum(32, frame->format->Rmask, frame->format->Gmask,
                                   frame->format->Bmask, 0xFF000000u) == r.artFormat)
      r.direct = frame;
  }
  if (r.direct) {
    // The clear waits: what opaque art (the floor) covers first is never cleared at all.
    r.clearPending = true;
    r.clearPixel = SDL_MapRGBA(r.direct->format, c.r, c.g, c.b, 255);
    r.coveredTo.assign(static_cast<std::size_t>(std::max(r.direct->h, 0)), 0);
  } else {
    SDL_RenderClear(r.renderer);
  }
  ApplyLayer();
}

void detail::QueueClear() {
  RenderState& r = R();
  if (!r.clearPending) return;
  r.clearPending = false;
  if (!r.direct) return;
  RenderState::Deferred d;
  d.x1 = r.direct->w;
  d.y1 = r.direct->h;
  d.kind = RenderState::Deferred::Kind::Clear;
  QueueCopy(d);
}

void detail::QueueCopy(const RenderState::Deferred& copy) { R().deferred.push_back(copy); }

namespace {

// Rows a band of the frame holds: about this many bytes of them, so that a band and the art
// copied into it stay in the core's own cache.
constexpr int kBandBytes = 256 << 10;
constexpr int kMinBandRows = 8;
// Rows y0..y1 of the copy `d` into rows that start at `base` (frame row `origin`) `pitch`
// bytes apart.
void RunRows(const RenderState& r, const RenderState::Deferred& d, Uint8* base, int pitch,
             int origin, int width, int y0, int y1) {
  using Kind = RenderState::Deferred::Kind;
  Uint8* to = base + static_cast<std::ptrdiff_t>(y0 - origin) * pitch;
  if (d.kind == Kind::Clear) {
    for (int y = y0; y < y1; ++y, to += pitch) {
      auto* row = reinterpret_cast<Uint32*>(to);
      const int from = std::min(r.coveredTo[static_cast<std::size_t>(y)], width);
      std::fill(row + from, row + width, r.clearPixel);
    }
    return;
  }
  to += static_cast<std::ptrdiff_t>(d.x0) * 4;
  const Uint8* from = d.from + static_cast<std::ptrdiff_t>(y0 - d.y0) * d.pitch;
  const int n = d.x1 - d.x0;
  for (int y = y0; y < y1; ++y, from += d.pitch, to += pitch) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(from);
    auto* dst = reinterpret_cast<std::uint32_t*>(to);
    if (d.spans) {
      // Clear pixels leave the target as it is in either blend: they are not read at all.
      const std::uint32_t span = d.spans[y - d.y0];
      const int lo = std::max(static_cast<int>(span & 0xFFFF) - d.spanX, 0);
      const int hi = std::min(static_cast<int>(span >> 16) - d.spanX, n);
      if (lo >= hi) continue;
      if (d.kind == Kind::Blend)
        BlendRow(src + lo, dst + lo, hi - lo);
      else
        BlendRowModulated(src + lo, dst + lo, hi - lo, d.mod);
      continue;
    }
    switch (d.kind) {
      case Kind::Opaque: std::memcpy(dst, src, static_cast<std::size_t>(n) * 4); break;
      case Kind::Blend: BlendRow(src, dst, n); break;
      case Kind::Modulate: BlendRowModulated(src, dst, n, d.mod); break;
      case Kind::Clear: break;
    }
  }
}

}  // namespace

int detail::DrawWorkersFor(const char* setting, int machineWorkers) {
  if (!setting || !*setting) return machineWorkers;
  char* end = nullptr;
  const long threads = std::strtol(setting, &end, 10);
  if (*end == '\0' && threads >= 1 && threads <= 16) return static_cast<int>(threads) - 1;
  LogOnce("gfx-draw-threads", std::string("gfx: FD_DRAW_THREADS=") + setting +
                                  " is not a count from 1 to 16; drawing on " +
                                  std::to_string(machineWorkers + 1) + " threads");
  return machineWorkers;
}

namespace {

// Below this many pixels a flush is not worth waking other threads for.
constexpr std::int64_t kSharedFlushPixels = 1 << 17;

struct Bands {
  const RenderState* r;
  Uint8* pixels;
  int pitch, width, top, bottom, rows;
};

void RunBand(void* context, int band) {
  const Bands& b = *static_cast<const Bands*>(context);
  const int b0 = b.top + band * b.rows, b1 = std::min(b0 + b.rows, b.bottom);
  Uint8* base = b.pixels + static_cast<std::ptrdiff_t>(b0) * b.pitch;
  for (const RenderState::Deferred& d : b.r->deferred) {
    const int y0 = std::max(d.y0, b0), y1 = std::min(d.y1, b1);
    if (y0 < y1) RunRows(*b.r, d, base, b.pitch, b0, b.width, y0, y1);
  }
}

WorkPool* DrawPool(RenderState& r) {
  // The machine and the setting are read once: asking the system for its core count is a call
  // into the kernel, and this runs at every large flush.
  static const int fromMachine = DrawWorkersFor(
      SDL_getenv("FD_DRAW_THREADS"), WorkPool::WorkersFor(std::thread::hardware_concurrency()));
  const int want = r.drawWorkers < 0 ? fromMachine : r.drawWorkers;
  if (want == 0) return nullptr;
  if (!r.pool || r.pool->Workers() != want) {
    r.pool.reset();
    r.pool = std::make_unique<WorkPool>(want);
  }
  return r.pool.get();
}

}  // namespace

void detail::FlushDeferred() {
  RenderState& r = R();
  if (r.deferred.empty()) return;
  ++r.flushes;
  if (SDL_Surface* f = r.direct) {
    int top = f->h, bottom = 0;
    std::int64_t area = 0;
    for (const RenderState::Deferred& d : r.deferred) {
      top = std::min(top, d.y0);
      bottom = std::max(bottom, d.y1);
      area += static_cast<std::int64_t>(d.x1 - d.x0) * (d.y1 - d.y0);
    }
    const int rows = std::max(kMinBandRows, kBandBytes / std::max(f->pitch, 1));
    Bands b{&r, static_cast<Uint8*>(f->pixels), f->pitch, f->w, top, bottom, rows};
    const int count = bottom > top ? (bottom - top + rows - 1) / rows : 0;
    // Bands are apart in the frame and each runs the copies in order: the pixels are the same
    // however many threads share them.
    WorkPool* pool = area >= kSharedFlushPixels && count > 1 ? DrawPool(r) : nullptr;
    if (pool) {
      pool->Run(count, RunBand, &b);
    } else {
      for (int i = 0; i < count; ++i) RunBand(&b, i);
    }
  }
  r.deferred.clear();
}

void detail::ClearIfPending() {
  QueueClear();
  FlushDeferred();
}

bool detail::CoverOpaque(int x0, int y0, int x1, int y1) {
  RenderState& r = R();
  if (!r.clearPending) return false;
  // Only coverage that grows each row's covered run from the left is kept (tiles drawn in
  // order do); anything else clears first.
  for (int y = y0; y < y1; ++y)
    if (r.coveredTo[static_cast<std::size_t>(y)] < x0) return false;
  for (int y = y0; y < y1; ++y) {
    int& to = r.coveredTo[static_cast<std::size_t>(y)];
    to = std::max(to, x1);
  }
  return true;
}

SDL_Surface* detail::DirectTarget() {
  RenderState& r = R();
  if (!r.direct || !r.raster || r.targetSurface >= 0 || r.layer == Layer::Surface) return nullptr;
  SDL_RenderFlush(r.renderer);
  return r.direct;
}

void EndFrame() {
  RenderState& r = R();
  if (r.targetSurface >= 0) {
    LogOnce("gfx-target-end", "gfx: a surface was still the target at the frame's end");
    SurfaceResetTarget();
  }
  ClearIfPending();
  r.direct = nullptr;
  if (!r.renderer || r.headless || !r.raster) return;  // headless: the surface keeps the frame
  // Reading back stalls a GPU: only for a screenshot that asked for it.
  if (r.keepNextFrame) {
    r.keepNextFrame = false;
    if (r.frameCopyW != r.outW || r.frameCopyH != r.outH) {
      r.frameCopy.resize(static_cast<std::size_t>(r.outW) * r.outH * 4);
      r.frameCopyW = r.outW;
      r.frameCopyH = r.outH;
    }
    if (!r.frameCopy.empty() &&
        SDL_RenderReadPixels(r.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, r.frameCopy.data(),
                             r.frameCopyW * 4) != 0) {
      LogLine(std::string("gfx: cannot read the frame back: ") + SDL_GetError());
      std::vector<Uint8>().swap(r.frameCopy);
      r.frameCopyW = r.frameCopyH = 0;
    }
  }
  if (r.holdPresent) {
    // Any queued drawing is done now, so the present itself costs only the copy to the screen.
    SDL_RenderFlush(r.renderer);
    r.presentWaiting = true;
    return;
  }
  SDL_RenderPresent(r.renderer);
}

void HoldPresent(bool on) {
  R().holdPresent = on;
  if (!on) PresentHeld();
}

void PresentHeld() {
  RenderState& r = R();
  if (!r.presentWaiting) return;
  r.presentWaiting = false;
  if (r.renderer) SDL_RenderPresent(r.renderer);
}

void UseWorldView() {
  R().layer = R().targetSurface >= 0 ? Layer::Surface : Layer::World;
  R().layerBeforeSurface = Layer::World;
  ApplyLayer();
}

void UseGuiLayer() {
  R().layer = R().targetSurface >= 0 ? Layer::Surface : Layer::Gui;
  R().layerBeforeSurface = Layer::Gui;
  ApplyLayer();
}

void SetCaption(const std::string& caption) {
  if (R().window) SDL_SetWindowTitle(R().window, caption.c_str());
}

void SetFullscreen(bool on) {
  RenderState& r = R();
  if (!r.window) {
    r.fullscreen = on;
    return;
  }
  // Without a window manager nobody honours the fullscreen request, yet SDL reports the
  // display's size: the window first takes the display's place itself, so the size the
  // layout reads is the size shown.
  SDL_Rect display{};
  if (on && !r.fullscreen &&
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(r.window), &display) == 0 && display.w > 0 &&
      display.h > 0) {
    SDL_GetWindowSize(r.window, &r.windowedW, &r.windowedH);
    SDL_SetWindowPosition(r.window, display.x, display.y);
    SDL_SetWindowSize(r.window, display.w, display.h);
  }
  if (SDL_SetWindowFullscreen(r.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogLine(std::string("gfx: cannot change fullscreen: ") + SDL_GetError());
    return;
  }
  // Back in a window: the size it had before.
  if (!on && r.fullscreen && r.windowedW > 0 && r.windowedH > 0) {
    SDL_SetWindowSize(r.window, r.windowedW, r.windowedH);
    SDL_SetWindowPosition(r.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  r.fullscreen = on;
  int w = 0, h = 0;
  SDL_GetWindowSize(r.window, &w, &h);
  SetWindowSize(w, h);
}

bool IsFullscreen() { return R().fullscreen; }

void ResizeWindow(int w, int h) {
  if (w <= 0 || h <= 0) {
    LogLine("gfx: ignoring a window size of " + std::to_string(w) + " x " + std::to_string(h));
    return;
  }
  if (R().window) SDL_SetWindowSize(R().window, w, h);
  SetWindowSize(w, h);
}

bool Screenshot(const std::string& pngPath) {
  RenderState& r = R();
  ClearIfPending();
  if (!r.renderer) {
    LogLine("gfx: no frame to save as " + pngPath);
    return false;
  }
  SDL_Surface* shot = r.headlessSurface;
  bool owned = false;
  if (!r.headless) {
    if (r.frameCopy.empty()) {
      LogLine("gfx: no frame kept (KeepNextFrame) to save as " + pngPath);
      return false;
    }
    shot = SDL_CreateRGBSurfaceWithFormatFrom(r.frameCopy.data(), r.frameCopyW, r.frameCopyH, 32,
                                              r.frameCopyW * 4, SDL_PIXELFORMAT_RGBA32);
    owned = true;
  }
  const bool ok = shot && IMG_SavePNG(shot, pngPath.c_str()) == 0;
  if (!ok) LogLine("gfx: cannot save " + pngPath + ": " + IMG_GetError());
  if (owned && shot) SDL_FreeSurface(shot);
  return ok;
}

void SetColor(Color c) { R().color = c & 0xFFFFFF; }
Color GetColor() { return R().color; }
void SetAlpha(double a) { R().alpha = std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 1.0; }
double GetAlpha() { return R().alpha; }
void SetBlend(Blend b) { R().blend = b; }

namespace {
// An opaque top-to-bottom blend (sky, earth) as one filled row per pixel row: SDL shades a quad
// of several colours pixel by pixel, which costs milliseconds for a full-screen sky.
bool VerticalBlendRows(double x1, double y1, double x2, double y2, SDL_Color top,
                       SDL_Color low) {
  RenderState& r = R();
  if (!r.fastShapes || r.blend != Blend::Normal || !r.renderer || !Drawing()) return false;
  SDL_Surface* f = DirectTarget();
  if (!f) return false;
  const float sx1 = Sx(x1), sx2 = Sx(x2), sy1 = Sy(y1), sy2 = Sy(y2);
  if (!(sy2 > sy1) || !(sx2 > sx1)) return true;
  // Under two rows SDL's own edge rule and shading differ from a row's centre: leave it SDL's.
  if (sy2 - sy1 < 2) return false;
  const int rowFirst = std::max(0, static_cast<int>(std::floor(sy1)));
  const int rowEnd = std::min(f->h, static_cast<int>(std::ceil(sy2)));
  const float span = sy2 - sy1;
  auto mix = [](Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
  };
  for (int row = rowFirst; row < rowEnd; ++row) {
    // A row is the quad's when its centre is: the same rows SDL's own filling takes.
    const float centre = static_cast<float>(row) + 0.5f;
    if (centre < sy1 || centre >= sy2) continue;
    const float from = static_cast<float>(row), to = from + 1;
    const float t = std::clamp((centre - sy1) / span, 0.0f, 1.0f);
    const SDL_Color c{mix(top.r, low.r, t), mix(top.g, low.g, t), mix(top.b, low.b, t),
                      mix(top.a, low.a, t)};
    const int base = static_cast<int>(r.verts.size());
    r.verts.push_back(SDL_Vertex{{sx1, from}, c, {0, 0}});
    r.verts.push_back(SDL_Vertex{{sx2, from}, c, {0, 0}});
    r.verts.push_back(SDL_Vertex{{sx2, to}, c, {0, 0}});
    r.verts.push_back(SDL_Vertex{{sx1, to}, c, {0, 0}});
    PushQuadIndices(base);
    FlushGeometry(nullptr);
  }
  return true;
}

void RectImpl(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3, Color c4,
              bool outline) {
  const double a = R().alpha;
  const SDL_Color k1 = ToSdl(c1, a), k2 = ToSdl(c2, a), k3 = ToSdl(c3, a), k4 = ToSdl(c4, a);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!outline && k1.a == 255 && k3.a == 255 && SameColor(k1, k2) && SameColor(k3, k4) &&
      !SameColor(k1, k3) &&
      VerticalBlendRows(x1, y1, x2, y2, k1, k3))
    return;
  if (!outline) {
    const int base = static_cast<int>(R().verts.size());
    PushVertex(x1, y1, k1);
    PushVertex(x2, y1, k2);
    PushVertex(x2, y2, k3);
    PushVertex(x1, y2, k4);
    PushQuadIndices(base);
  } else {
    // Edges on the inside of the rectangle, one unit wide.
    PushLine(x1, y1 + 0.5, x2, y1 + 0.5, 1, k1, k2);
    PushLine(x2 - 0.5, y1, x2 - 0.5, y2, 1, k2, k3);
    PushLine(x2, y2 - 0.5, x1, y2 - 0.5, 1, k3, k4);
    PushLine(x1 + 0.5, y2, x1 + 0.5, y1, 1, k4, k1);
  }
  FlushGeometry(nullptr);
}
}  // namespace

void DrawRect(double x1, double y1, double x2, double y2, bool outline) {
  if (Tracing()) TraceAdd("rect", kNoSprite, 0, x1, y1);
  if (!Drawing()) return;
  const Color c = R().color;
  RectImpl(x1, y1, x2, y2, c, c, c, c, outline);
}

void DrawRectColor(double x1, double y1, double x2, double y2, Color c1, Color c2, Color c3,
                   Color c4, bool outline) {
  if (Tracing()) TraceAdd("rect", kNoSprite, 0, x1, y1);
  if (!Drawing()) return;
  RectImpl(x1, y1, x2, y2, c1, c2, c3, c4, outline);
}

void DrawRoundRect(double x1, double y1, double x2, double y2, double radius, bool outline) {
  if (Tracing()) TraceAdd("rect", kNoSprite, 0, x1, y1);
  if (!Drawing()) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const double rr = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
  const int per = std::max(3, Segments(rr) / 4);  // points per corner
  const double cxs[4] = {x2 - rr, x1 + rr, x1 + rr, x2 - rr};
  const double cys[4] = {y2 - rr, y2 - rr, y1 + rr, y1 + rr};
  ConvexShape(4 * per, outline, Current(), [&](int i, double d, double& x, double& y) {
    const int corner = i / per;
    const double t = (corner + static_cast<double>(i % per) / (per - 1)) * kPi / 2;
    x = cxs[corner] + (rr + d) * std::cos(t);
    y = cys[corner] + (rr + d) * std::sin(t);
  });
}

void DrawCircle(double x, double y, double r, bool outline) {
  if (Tracing()) TraceAdd("circle", kNoSprite, 0, x, y);
  if (!Drawing()) return;
  Ellipse(x, y, std::abs(r), std::abs(r), outline);
}

void DrawEllipse(double x1, double y1, double x2, double y2, bool outline) {
  if (Tracing()) TraceAdd("circle", kNoSprite, 0, (x1 + x2) / 2, (y1 + y2) / 2);
  if (!Drawing()) return;
  Ellipse((x1 + x2) / 2, (y1 + y2) / 2, std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2, outline);
}

void DrawLine(double x1, double y1, double x2, double y2, double width) {
  if (Tracing()) TraceAdd("line", kNoSprite, 0, x1, y1);
  if (!Drawing()) return;
  const SDL_Color c = Current();
  PushLine(x1, y1, x2, y2, width, c, c);
  FlushGeometry(nullptr);
}

void DrawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  if (Tracing()) TraceAdd("triangle", kNoSprite, 0, x1, y1);
  if (!Drawing()) return;
  const SDL_Color c = Current();
  if (outline) {
    PushLine(x1, y1, x2, y2, 1, c, c);
    PushLine(x2, y2, x3, y3, 1, c, c);
    PushLine(x3, y3, x1, y1, 1, c, c);
  } else {
    const int base = static_cast<int>(R().verts.size());
    PushVertex(x1, y1, c);
    PushVertex(x2, y2, c);
    PushVertex(x3, y3, c);
    PushIndex3(base, base + 1, base + 2);
  }
  FlushGeometry(nullptr);
}

void TraceEnable(bool on) { R().tracing = on; }
const std::vector<TraceEntry>& Trace() { return R().trace; }
void TraceClear() { R().trace.clear(); }

}  // namespace engine::gfx
