/*
 * Reads a touch into press, hold and swipe flags on the chef, and keeps a key log and a hit combo
 * there as well. Both public readers go through SwipeRead, which carries the touch's start, last
 * position and swipeFired from frame to frame; ControlsSwipeInit has to run first, as it sets the
 * swipe threshold. Combo hits add up until PlayerComboSet stores and clears them.
 */
#include "characters/swipe.h"

#include <algorithm>
#include <cmath>

#include "characters/chef.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/game.h"
#include "frame/stats.h"

namespace in = engine::input;

void ControlsSwipeInit(Player& chef) {
  // Assigning through the base reference resets the SwipeState fields alone. The held flags and
  // hold counters lie outside it, so they are set one by one below.
  SwipeState& s = chef;
  s = SwipeState{};
  chef.upCheck = chef.downCheck = chef.leftCheck = chef.rightCheck = false;
  for (int i = 1; i <= 5; ++i) chef.hold[static_cast<std::size_t>(i)] = -1;
  chef.upRelease = false;
  chef.longTouchUsed = false;
  // 32 pixels on a 160-dots-per-inch display.
  s.swipeSense = 16 * static_cast<int>(in::DisplayDpi()) / 80;
}

void ControlsKeyLog(Player& chef, int key) {
  const int step = GetMisc() ? static_cast<int>(GetMisc()->step) : 0;
  const int previousKey = chef.keyIndex[0];
  const int previousTime = chef.keyTime[0];
  // Shifts from the back so no entry is overwritten before it is copied; the oldest drops out.
  for (int i = SwipeState::keysToLog - 1; i > 0; --i) {
    chef.keyIndex[static_cast<std::size_t>(i)] = chef.keyIndex[static_cast<std::size_t>(i - 1)];
    chef.keyTime[static_cast<std::size_t>(i)] = chef.keyTime[static_cast<std::size_t>(i - 1)];
  }
  chef.keyIndex[0] = key;
  chef.keyTime[0] = step;
  // Steps since the key before: one logged at step 100 and the next at 112 give 12.
  chef.keyTimeLast = step - previousTime;
  chef.keySame = key == previousKey;
}

namespace {
// The shared body of both readers. `side` is -1 for the whole screen, else the half (0 left,
// 1 right) the chef owns.
bool SwipeRead(Player& chef, int side) {
  const Camera* cam = GetCamera();
  const double halfW = (cam ? cam->pWidth : 1280) / 2;
  if (in::PointerPressed(0)) {
    chef.activeTouch = 0;
    chef.mPress = true;
  } else if (in::PointerPressed(1)) {
    chef.activeTouch = 1;
    chef.mPress = true;
  }
  const int t = chef.activeTouch;
  const bool pressed = in::PointerPressed(t);
  const bool released = in::PointerReleased(t);
  const bool held = in::PointerDown(t);
  const double mx = in::PointerWindowX(t), my = in::PointerWindowY(t);
  const bool leftHalf = mx < halfW;
  if (side >= 0) {
    const bool inside = side == 0 ? leftHalf : !leftHalf;
    if (!inside) {
      // The press was noted before the half was known, so it is taken back here.
      chef.mPress = false;
      return false;
    }
  }
  if (pressed) {
    chef.longTouchUsed = false;
    chef.swipeFired = false;
    chef.touch_x = mx;
    chef.touch_y = my;
    // A fresh touch has not moved yet; the last touch's end would read as a swipe.
    chef.prevmx = mx;
    chef.prevmy = my;
    const double rx = in::PointerWorldX(t), ry = in::PointerWorldY(t);
    // Only the whole-screen reader has a pause corner, 128 by 68 world units at the top right of
    // the view. When pausing is not possible, a touch there counts as an ordinary side press.
    const bool pauseCorner = side < 0 && cam && rx > cam->vRight - 128 && ry < cam->vTop + 68;
    if (pauseCorner && !GamePaused() && cam->showPause && chef.state != kCharStateDown) {
      GamePause();
    } else if (side >= 0 || leftHalf) {
      chef.leftPress = true;
    } else {
      chef.rightPress = true;
    }
  }
  if (held) {
    ++chef.touchTime;
    if (side >= 0 || leftHalf) chef.leftCheck = true;
    else chef.rightCheck = true;
    // The threshold is compared with the movement of a single frame, while the direction comes
    // from the whole path since the touch began. With a threshold of 32, a drag of 20 pixels a
    // frame never fires here. swipeFired limits a touch to one swipe.
    if (!chef.swipeFired && std::hypot(mx - chef.prevmx, my - chef.prevmy) > chef.swipeSense) {
      const double dx = mx - chef.touch_x, dy = my - chef.touch_y;
      if (std::abs(dy) > std::abs(dx)) {
        if (dy > 0) chef.downPress = true;
        else chef.upPress = true;
      } else if (dx > 0) {
        chef.rightSwipe = true;
        chef.backAndBack = side < 0 && chef.touch_x < halfW;
      } else {
        chef.leftSwipe = true;
        chef.backAndBack = side < 0 && chef.touch_x >= halfW;
      }
      chef.swipeFired = true;
    }
    chef.prevmx = mx;
    chef.prevmy = my;
  }
  if (released) {
    chef.lastTouchTime = chef.touchTime;
    chef.touchTime = 0;
    if (side >= 0 || leftHalf) chef.leftCheck = true;
    else chef.rightCheck = true;
    // A slow drag that never fired is judged by its whole vertical travel: 60 pixels upward
    // against a threshold of 32 still gives upPress. Sideways travel is not looked at here.
    if (!chef.swipeFired) {
      const double dy = my - chef.touch_y;
      if (std::abs(dy) > chef.swipeSense) {
        if (dy > 0) chef.downPress = true;
        else chef.upPress = true;
      }
      chef.touch_y = 0;
    }
  }
  return true;
}
}  // namespace

void ControlsSwipeCheck(Player& chef) { SwipeRead(chef, -1); }

bool ControlsSwipeSideCheck(Player& chef) { return SwipeRead(chef, chef.index == 0 ? 0 : 1); }

void PlayerSpellControls(Player& chef) {
  if (chef.spellControl == "holdUp") PlayerSpellControlsHoldUp(chef);
  else if (chef.spellControl == "holdSides") PlayerSpellControlsHoldSides(chef);
}
void PlayerSpellControlsHoldUp(Player&) {}
void PlayerSpellControlsHoldSides(Player&) {}

void PlayerAddComboHit(Player& chef, int hit) {
  chef.combo += hit;
  chef.comboScaleBump = std::max(0.0, chef.comboScaleBump);
  // The timer is refilled below, so another hit before it has changed counts but adds no bump. A
  // combo reaching 30 adds 0.2 + 0.1 + 0.1 = 0.4, and the sum is capped at 0.6.
  if (chef.comboTimer != chef.comboSpan) {
    chef.comboScaleBump += 0.2;
    if (chef.combo > 10) chef.comboScaleBump += 0.1;
    if (chef.combo > 25) chef.comboScaleBump += 0.1;
    if (chef.combo > 50) chef.comboScaleBump += 0.1;
  }
  chef.comboScaleBump = std::clamp(chef.comboScaleBump, 0.0, 0.6);
  chef.comboStr = std::to_string(chef.combo);
  chef.comboStrWidth = engine::gfx::TextWidth(chef.comboStr);
  chef.comboTimer = chef.comboSpan;
}

void PlayerComboSet(Player& chef) {
  if (chef.combo > StatRun("combo")) StatRunSet("combo", chef.combo);
  // A missing best counts as 0, so an empty combo writes nothing; an equal one does not either.
  if (chef.combo > StatBest("combo").value_or(0)) BestStatSet("combo", chef.combo);
  chef.combo = 0;
}

void PlayerControls() {}
void ComboCreate() {}
