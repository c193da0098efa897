#pragma once
// Drawing helpers shared by the interface and the world: sprites about any pixel, flat
// silhouettes, the caption texts, light beams, an element's count bubble, numbers drawn with
// digit sprites and the rounded box of pop-ups, cards and banners. They draw with the current
// font, alignment and colour, which the caller sets.
#include <string_view>
#include <vector>

#include "engine/gfx/draw.h"

class Config;

inline constexpr engine::gfx::Color kHiddenColor = 0x154162;  // #624115, dark brown

// Frames of the round card art (sprite_shop_item_bgs), one per state.
inline constexpr int kItemBgOwned = 0;  // worn, owned or selected
inline constexpr int kItemBgUnavailable = 1;
inline constexpr int kItemBgPlain = 2;  // normal, empty or unselected
inline constexpr int kItemBgOffer = 3;  // a fresh unlock, an advert or another offer

// Draws the frame so that the sprite's own pixel (ox, oy) lands on (x, y), scaled and turned
// about that pixel.
void draw_sprite_origin_ext(engine::gfx::SpriteId sprite, double frame, double ox, double oy,
                            double x, double y, double xscale = 1, double yscale = 1,
                            double angle = 0, engine::gfx::Color color = engine::gfx::kWhite,
                            double alpha = 1);
// The same as a flat dark-brown silhouette; the colour is not used.
void draw_hidden_origin_ext(engine::gfx::SpriteId sprite, double frame, double ox, double oy,
                            double x, double y, double xscale = 1, double yscale = 1,
                            double angle = 0, engine::gfx::Color color = engine::gfx::kWhite,
                            double alpha = 1);
void draw_hidden_sprite(engine::gfx::SpriteId sprite, double frame, double x, double y,
                        double xscale = 1, double yscale = 1, double angle = 0,
                        engine::gfx::Color color = kHiddenColor, double alpha = 1);

// Captions. Outline widths and colours are accepted and not drawn: the base font's own outline
// is the one outline of the game.
void draw_text_outline(double x, double y, std::string_view text, double width = 2,
                       int color = 0);
void draw_text_outline_transformed(double x, double y, std::string_view text, double width,
                                   int color, double scale = 1, double angle = 0);
void draw_text_outline_ext(double x, double y, std::string_view text, int color, double scale,
                           double sep, double wrapWidth);
void draw_stroked_transformed(double x, double y, std::string_view text, double scale = 1,
                              int strokeColor = 0, double angle = 0, double strokeWidth = 4);
void draw_stroked_ext(double x, double y, std::string_view text, double scale = 1,
                      int strokeColor = 0, double sep = -1, double wrapWidth = 9999);
void draw_stroked(double x, double y, std::string_view text, double scale = 1,
                  int strokeColor = 0);
void draw_outline_test();

// The game's text style: the base font with its dark brown outline. Text drawn in another
// font or outline puts this back after.
void TextStyleBase();

// Six rays of sprite_beam about (x, y), turned by the caller's angle, which then grows by 0.5.
void DrawBeams(double& beamAngle, double x, double y, double scale = 1);
// The same rays at an angle the caller turns itself.
void DrawBeamsAt(double beamAngle, double x, double y, double scale = 1);

// Digit glyphs: 0-9, then "%", "+", "-", "/".
inline constexpr int kGlyphCount = 14;
// Fills the configuration's glyph sprites and advances from the digit sprites.
void DigitGlyphsInit(Config& config);
double DrawNumber(std::string_view text, double x, double y, double scale,
                  engine::gfx::Color color);
double DrawNumberWidth(std::string_view text, double scale = 1);
double DrawNumberFromArray(const std::vector<int>& glyphs, double x, double y, double scale,
                           engine::gfx::Color color);
// Right-aligned at x, the lowest digit first, with leading zeros up to minDigits.
double DrawNumberFaster(long long number, double x, double y, double scale,
                        engine::gfx::Color color, int minDigits = 0);
double DrawNumberFasterWidth(long long number, int minDigits = 0);
// The digits, lowest first, with the same leading zeros.
std::vector<int> NumberToArray(long long number, int minDigits = 0);

// The rounded box of 32-px edge and corner tiles; -1 leaves out the fill or the border.
void DrawRoundedCorners(double x1, double y1, double x2, double y2, long fill, long border,
                        double scale = 1);
// Only the bottom border line of that box.
void DrawOnlyBottom(double x1, double y1, double x2, double y2, long fill, long border,
                    double scale = 1);
