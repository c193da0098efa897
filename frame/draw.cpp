/*
 * Draws sprites about a chosen pixel, outlined text, number glyphs, beams and rounded boxes
 * through the engine's drawing calls. Number drawing depends on DigitGlyphsInit having filled the
 * Config's glyph and width tables; until then it draws nothing and measures 0. DrawNumber and
 * DrawNumberFromArray walk rightwards from x, while DrawNumberFaster takes the lowest digit first
 * and walks leftwards. The stroked text functions pass through the outline ones, which leave the
 * outline's look to the text state set in TextStyleBase. The box functions change the current
 * colour and put it back.
 */
#include "frame/draw.h"

#include <algorithm>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/gfx/font_handle.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/config.h"

namespace gfx = engine::gfx;

namespace {

const gfx::SpriteHandle kBeam("sprite_beam");
const gfx::FontHandle kMainFont("font_main");
const gfx::SpriteHandle kBoxCorner("sprite_box_corner");

// The position in this table is the glyph number that GlyphOf returns, so the two must change
// together: '%' is 10 there and stands at index 10 here.
constexpr const char* kGlyphSprites[kGlyphCount] = {
    "sprite_digit_0",       "sprite_digit_1",    "sprite_digit_2",     "sprite_digit_3",
    "sprite_digit_4",       "sprite_digit_5",    "sprite_digit_6",     "sprite_digit_7",
    "sprite_digit_8",       "sprite_digit_9",    "sprite_digit_percent", "sprite_digit_plus",
    "sprite_digit_minus",   "sprite_digit_slash"};

// The sprite's draw position that puts its pixel (ox, oy) on (x, y).
void OriginShift(gfx::SpriteId sprite, double ox, double oy, double& x, double& y, double sx,
                 double sy, double a) {
  // Changes the caller's x and y in place. A sprite whose origin is (16, 16), asked to pivot on
  // (0, 0) at scale 1 and angle 0, has dx = dy = -16 and moves to (x + 16, y + 16). An unknown
  // sprite counts as having its origin at (0, 0).
  const gfx::SpriteInfo* info = gfx::SpriteGet(sprite);
  const double dx = ox - (info ? info->xorigin : 0);
  const double dy = oy - (info ? info->yorigin : 0);
  const double c = engine::dcos(a), s = engine::dsin(a);
  x = x - sx * dx * c - sy * dy * s;
  y = y + sx * dx * s - sy * dy * c;
}

int GlyphOf(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  switch (ch) {
    case '%': return 10;
    case '+': return 11;
    case '-': return 12;
    case '/': return 13;
    default: return -1;
  }
}

const Config* Glyphs() {
  const Config* c = GetConfig();
  // Both tables must be complete, as the glyph number indexes them without a further check. The
  // null result makes DrawGlyph do nothing and Advance return 0.
  if (!c || c->d.size() < kGlyphCount || c->dw.size() < kGlyphCount) return nullptr;
  return c;
}

double Advance(const Config* c, int glyph) {
  // A character without a glyph (-1) takes no width, which keeps DrawNumberWidth equal to what
  // DrawNumber covers.
  return c && glyph >= 0 ? c->dw[static_cast<std::size_t>(glyph)] : 0;
}

void DrawGlyph(const Config* c, int glyph, double x, double y, double scale, gfx::Color color) {
  if (!c || glyph < 0) return;
  gfx::DrawSpriteExt(c->d[static_cast<std::size_t>(glyph)], 0, x, y, scale, scale, 0, color, 1);
}

// Rounded box: the corners are the sprite's quarter pieces (1 the fill, 0 the border ring)
// at an even scale; every straight part is a plain rectangle. Stretched sprites pick up their
// neighbours' pixels at the ends and leave faint lines between the pieces.
constexpr double kCornerArt = 32, kRingArt = 5;

// The four corners of one frame about the box, each turned to face its own corner.
void BoxCorners(double x1, double y1, double x2, double y2, double scale, int frame,
                gfx::Color color) {
  // Turns run counterclockwise: 90 carries the top left piece to the bottom left, 180 to the
  // bottom right and 270 to the top right.
  gfx::DrawSpriteExt(kBoxCorner, frame, x1, y1, scale, scale, 0, color, 1);
  gfx::DrawSpriteExt(kBoxCorner, frame, x1, y2, scale, scale, 90, color, 1);
  gfx::DrawSpriteExt(kBoxCorner, frame, x2, y1, scale, scale, 270, color, 1);
  gfx::DrawSpriteExt(kBoxCorner, frame, x2, y2, scale, scale, 180, color, 1);
}

}  // namespace

void draw_sprite_origin_ext(gfx::SpriteId sprite, double frame, double ox, double oy, double x,
                            double y, double xscale, double yscale, double angle,
                            gfx::Color color, double alpha) {
  OriginShift(sprite, ox, oy, x, y, xscale, yscale, angle);
  gfx::DrawSpriteExt(sprite, frame, x, y, xscale, yscale, angle, color, alpha);
}

// The colour parameter is ignored and kHiddenColor is used; draw_hidden_sprite is the one that
// takes the caller's colour.
void draw_hidden_origin_ext(gfx::SpriteId sprite, double frame, double ox, double oy, double x,
                            double y, double xscale, double yscale, double angle, gfx::Color,
                            double alpha) {
  OriginShift(sprite, ox, oy, x, y, xscale, yscale, angle);
  gfx::DrawSpriteSilhouette(sprite, frame, x, y, xscale, yscale, angle, kHiddenColor, alpha);
}

void draw_hidden_sprite(gfx::SpriteId sprite, double frame, double x, double y, double xscale,
                        double yscale, double angle, gfx::Color color, double alpha) {
  gfx::DrawSpriteSilhouette(sprite, frame, x, y, xscale, yscale, angle, color, alpha);
}

// The stroke width and colour are accepted but have no effect here or in the two variants below.
void draw_text_outline(double x, double y, std::string_view text, double, int) {
  gfx::DrawText(x, y, text);
}

void draw_text_outline_transformed(double x, double y, std::string_view text, double, int,
                                   double scale, double angle) {
  gfx::DrawTextExt(x, y, text, -1, -1, scale, scale, angle);
}

void draw_text_outline_ext(double x, double y, std::string_view text, int, double scale,
                           double sep, double wrapWidth) {
  gfx::DrawTextExt(x, y, text, sep, wrapWidth, scale, scale);
}

void draw_stroked_transformed(double x, double y, std::string_view text, double scale,
                              int strokeColor, double angle, double strokeWidth) {
  draw_text_outline_transformed(x, y, text, strokeWidth, strokeColor, scale, angle);
}

void draw_stroked_ext(double x, double y, std::string_view text, double scale, int strokeColor,
                      double sep, double wrapWidth) {
  draw_text_outline_ext(x, y, text, strokeColor, scale, sep, wrapWidth);
}

void draw_stroked(double x, double y, std::string_view text, double scale, int strokeColor) {
  draw_text_outline_transformed(x, y, text, 4, strokeColor, scale, 0);
}

void TextStyleBase() {
  constexpr double kOutlinePx = 4;
  constexpr gfx::Color kOutline = gfx::MakeColor(0x4D, 0x30, 0x1B);
  gfx::SetFont(kMainFont);
  gfx::SetTextOutline(kOutlinePx, kOutline);
}

void draw_outline_test() {
  gfx::SetHAlign(gfx::HAlign::Left);
  for (int i = 0; i < 20; ++i)
    draw_text_outline(10, 50 + 30 * i, "The quick brown fox jumps over the lazy dog");
}

void DrawBeamsAt(double beamAngle, double x, double y, double scale) {
  for (int i = 0; i < 6; ++i)
    gfx::DrawSpriteExt(kBeam, 0, x, y, scale, scale, beamAngle + 60 * i, gfx::kWhite, 1);
}

// Advances the caller's angle after drawing. The six beams stand 60 degrees apart, so at 0.5 a
// call the picture repeats every 120 calls. DrawBeamsAt leaves the angle alone.
void DrawBeams(double& beamAngle, double x, double y, double scale) {
  DrawBeamsAt(beamAngle, x, y, scale);
  beamAngle += 0.5;
}

// Both tables are emptied first, so a second call rebuilds them and does not append. A glyph whose
// sprite is not found keeps its place with width 0, which leaves the later glyph numbers right.
void DigitGlyphsInit(Config& c) {
  c.d.clear();
  c.d.reserve(kGlyphCount);
  c.dw.assign(kGlyphCount, 0);
  for (int i = 0; i < kGlyphCount; ++i) {
    const gfx::SpriteHandle& glyph = c.d.emplace_back(kGlyphSprites[i]);
    const gfx::SpriteInfo* info = gfx::SpriteGet(glyph);
    // A glyph advances by its own width.
    c.dw[static_cast<std::size_t>(i)] = info ? info->width : 0;
  }
}

double DrawNumber(std::string_view text, double x, double y, double scale, gfx::Color color) {
  const Config* c = Glyphs();
  double total = 0;
  for (char ch : text) {
    const int g = GlyphOf(ch);
    // Skipped characters leave no gap: "1 000" is drawn as "1000".
    if (g < 0) continue;
    DrawGlyph(c, g, x + total, y, scale, color);
    total += Advance(c, g) * scale;
  }
  return total;
}

double DrawNumberWidth(std::string_view text, double scale) {
  const Config* c = Glyphs();
  double total = 0;
  for (char ch : text) total += Advance(c, GlyphOf(ch)) * scale;
  return total;
}

double DrawNumberFromArray(const std::vector<int>& glyphs, double x, double y, double scale,
                           gfx::Color color) {
  const Config* c = Glyphs();
  double total = 0;
  for (int g : glyphs) {
    // A number outside the table would read past the end of d and dw.
    if (g < 0 || g >= kGlyphCount) continue;
    DrawGlyph(c, g, x + total, y, scale, color);
    total += Advance(c, g) * scale;
  }
  return total;
}

// Lowest digit first: 120 with minDigits 5 becomes 0, 2, 1, 0, 0, which DrawNumberFaster shows as
// 00120. DrawNumberFromArray would show the same list reversed, since it walks rightwards. A
// negative number counts as 0, and 0 still yields one digit.
std::vector<int> NumberToArray(long long number, int minDigits) {
  std::vector<int> digits;
  if (number < 0) number = 0;
  do {
    digits.push_back(static_cast<int>(number % 10));
    number /= 10;
  } while (number > 0);
  while (static_cast<int>(digits.size()) < minDigits) digits.push_back(0);
  return digits;
}

double DrawNumberFaster(long long number, double x, double y, double scale, gfx::Color color,
                        int minDigits) {
  const Config* c = Glyphs();
  double total = 0;
  for (int g : NumberToArray(number, minDigits)) {
    // The width is added before drawing because x is the right-hand end: digits 10 and 12 wide at
    // scale 1 are drawn at x - 10 and x - 22.
    total += Advance(c, g) * scale;
    DrawGlyph(c, g, x - total, y, scale, color);
  }
  return total;
}

// Measured at scale 1, unlike DrawNumberWidth; multiply by the scale to match what
// DrawNumberFaster returns.
double DrawNumberFasterWidth(long long number, int minDigits) {
  const Config* c = Glyphs();
  double total = 0;
  for (int g : NumberToArray(number, minDigits)) total += Advance(c, g);
  return total;
}

void DrawRoundedCorners(double x1, double y1, double x2, double y2, long fill, long border,
                        double scale) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // A box too small for full corners gets smaller ones, border and all.
  const double r = std::min({kCornerArt * scale, (x2 - x1) / 2, (y2 - y1) / 2});
  // A box without width or height, or a scale of 0 or less, draws nothing.
  if (!(r > 0)) return;
  // Rescales the corner art to the radius really used. At scale 1 a box of 40 by 100 gets r = 20
  // and cs = 0.625, so its border ring is 3.125 thick, not 5.
  const double cs = r / kCornerArt;
  const gfx::Color before = gfx::GetColor();
  // A negative fill or border leaves that part out. The fill goes first so that the border lies on
  // top of it.
  if (fill >= 0) {
    const auto c = static_cast<gfx::Color>(fill);
    // One shape with the corners cut straight, so no two pieces meet edge to edge; the
    // corner pieces round it off over the cuts.
    const double a = gfx::GetAlpha();
    // Static, so its storage is reused between calls; without the clear, the previous box's points
    // would be drawn again.
    static std::vector<gfx::Vertex> strip;
    strip.clear();
    // The points run in left and right pairs from top to bottom, which the strip joins into three
    // bands: a trapezoid, a rectangle and a trapezoid. Another order would fold the shape over
    // itself.
    const double px[8] = {x1 + r, x2 - r, x1, x2, x1, x2, x1 + r, x2 - r};
    const double py[8] = {y1, y1, y1 + r, y1 + r, y2 - r, y2 - r, y2, y2};
    for (int i = 0; i < 8; ++i) strip.push_back({px[i], py[i], c, a, 0, 0});
    gfx::DrawTriangleStrip(strip);
    BoxCorners(x1, y1, x2, y2, cs, 1, c);
  }
  if (border >= 0) {
    const auto c = static_cast<gfx::Color>(border);
    const double ring = kRingArt * cs;
    // The straight parts reach a little into the corner rings, which are that thick there.
    const double in = r - 2 * cs;
    gfx::SetColor(c);
    gfx::DrawRect(x1 + in, y1, x2 - in, y1 + ring, false);
    gfx::DrawRect(x1 + in, y2 - ring, x2 - in, y2, false);
    gfx::DrawRect(x1, y1 + in, x1 + ring, y2 - in, false);
    gfx::DrawRect(x2 - ring, y1 + in, x2, y2 - in, false);
    BoxCorners(x1, y1, x2, y2, cs, 0, c);
  }
  gfx::SetColor(before);
}

// The top edge and the fill are ignored. Corners are not shrunk as in DrawRoundedCorners: at scale
// 1 a box 64 wide or less draws nothing, and one 100 wide gets a bar 5 high from x1 + 16 to x2 -
// 16.
void DrawOnlyBottom(double x1, double, double x2, double y2, long, long border, double scale) {
  const double r = kCornerArt * scale;
  if (x2 - x1 <= 2 * r || border < 0) return;
  const gfx::Color before = gfx::GetColor();
  gfx::SetColor(static_cast<gfx::Color>(border));
  gfx::DrawRect(x1 + r / 2, y2 - kRingArt * scale, x2 - r / 2, y2, false);
  gfx::SetColor(before);
}
