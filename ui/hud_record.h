#pragma once
// The HUD's record, held by value on the camera: eight clickable buttons, the coin and stock
// counters and the XP bar's values. Plain structs: the HUD reads them every frame.
#include <array>
#include <functional>
#include <string>

#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"

// Clickable indices.
inline constexpr int kClickPause = 0;
inline constexpr int kClickOutfits = 1;
inline constexpr int kClickCoop = 2;
inline constexpr int kClickMusic = 3;
inline constexpr int kClickSound = 4;
inline constexpr int kClickBoost = 5;
inline constexpr int kClickCoins = 6;
inline constexpr int kClickZoom = 7;
inline constexpr int kClickCount = 8;
// Counter indices.
inline constexpr int kCounterCoins = 0;
inline constexpr int kCounterStocks = 1;

struct Clickable;
using ClickableCallback = std::function<void(Clickable&)>;

// A HUD button: reached by the pointer only, no focus.
struct Clickable {
  double x = 0, y = 0;
  engine::gfx::SpriteId sprite = engine::gfx::kNoSprite;
  int icon = 0;
  engine::gfx::SpriteId altIcon = engine::gfx::kNoSprite;  // the boost offer's boost icon
  std::string arg;                                         // the boost offer's boost id
  double scaleBase = 1, scaleBump = 0, scale = 1;
  bool hovered = false;
  bool pressed = false;  // pressed this frame
  bool drawSpecial = false;
  double width = 64, height = 64;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool canBeActive = true;
  bool active = true;
  double alpha = 1;
  ClickableCallback callback;

  Clickable() = default;
  Clickable(engine::gfx::SpriteId s, int frame, double base, ClickableCallback cb)
      : sprite(s), icon(frame), scaleBase(base), scale(base), callback(std::move(cb)) {}
};

// A HUD counter.
struct GuiString {
  bool draw = true;
  bool canBeActive = true;
  int lead = 0;
  double value = 0;
  std::string text = "0";
  double width = 0;
  double rectScale = 1;
};
using GuiCounter = GuiString;

// A numeric HUD value; no slot holds one yet.
struct GuiValue {
  double value = 0, valueAlt = 0;
  std::string valueStr = "0";
  double scale = 0;
};

// What the one-second tick arms the boost offer with; the HUD takes it over each frame.
struct GuiBoostOffer {
  engine::gfx::SpriteHandle icon;
  std::string arg;
  bool canBeActive = false;
  double scale = 1, bump = 0;
};

// The coin counter's background colour and its flash; stepped every frame.
struct CoinBg {
  int coinBgColor = 43656;  // RGB 88AA00
  int coinBgDef = 43656;
  int coinBgFlash = 255;  // red
  int flashTimes = 0, flashDur = 0, flashStep = 0;
};

struct HudRecord {
  bool shouldDraw = true;
  bool isPortrait = false;
  double topPush = 0;
  double top = 48;
  double width = 1280, height = 720;
  bool inShopContext = false;
  bool isPlayerDead = false;
  bool pointToClothes = false;
  double pointOffset = 0;
  int pointTime = 0;
  double clothBounce = 0;
  std::array<Clickable, kClickCount> clicks;
  std::array<GuiString, 3> elements;
  GuiBoostOffer boostOffer;
  double xpBarSize = 50, xpBarOffset = 100;
  double xpProgress = 0, xpProgressTarget = 0;
  double xpStarBounce = 0, xpStarAngle = 0, xpStarScale = 0;
  bool xpBarHasInfo = false;
  double rightSize = 0;
  // The coin background of the upgrade dialog: on, and its entry animation 0..1.
  bool coinBg = false;
  double coinBgAnim = 0;
  CoinBg coinFlash;
  // The player notice being shown (frame/player_notice.h): its key and text, made when it
  // comes to the front.
  std::string noticeKey, noticeText;

  GuiString& coins() { return elements[kCounterCoins]; }
  GuiString& stocks() { return elements[kCounterStocks]; }
  const GuiString& coins() const { return elements[kCounterCoins]; }
  const GuiString& stocks() const { return elements[kCounterStocks]; }
};
