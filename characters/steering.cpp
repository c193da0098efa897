/*
 * Turns one frame of input into a heading and a wanted speed, or into a click target, and runs the
 * level-up countdown in between. SurvivorControls lets PlayerInputCheck fill the flags, filters
 * mouse and stick, and only then looks for a first press, so a press dropped by the filter cannot
 * start the game. The mouse scheme leaves once its click target is set; other schemes go on to
 * steer the heading.
 */
#include "characters/steering.h"

#include <cmath>

#include "characters/chef.h"
#include "characters/dest_marker.h"
#include "characters/services.h"
#include "progress/level_control.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "characters/sleep.h"
#include "frame/stats.h"
#include "frame/ui_hooks.h"
#include "engine/input/input.h"
#include "kitchen/bag.h"
#include "kitchen/pickup.h"
#include "characters/equip.h"
#include "wardrobe/services.h"

namespace {

bool IsAlone() {
  Game* g = GetGame();
  return !g || g->playerCount <= 1;
}
}  // namespace

void SurvivorControls(PlayerFighter& chef) {
  chef.frozen = GamePaused();
  chef.inView = true;
  PlayerInputCheck(chef);

  const Camera* cam = GetCamera();
  if (!(cam && cam->uiHovered) && chef.inputDelay == 0) {
    chef.mPress = engine::input::MousePressed(0);
    chef.mCheck = engine::input::MouseDown(0);
  }
  // The mouse test above sees the delay before this step, so a delay of 3 skips that mouse read
  // for three frames. The stick is ignored for the same frames.
  if (chef.inputDelay > 0) {
    --chef.inputDelay;
    chef.joystickDown = false;
  }
  if (chef.mPress && UiHovered()) chef.mPress = chef.mCheck = false;

  // The very first press of a game wakes it up; held keys alone do not.
  const bool anyPress = chef.leftPress || chef.rightPress || chef.upPress || chef.downPress ||
                        chef.mPress || chef.joystickDown;
  if (anyPress) {
    if (!chef.isPlaying) {
      chef.isPlaying = true;
      if (chef.sleeping) {
        CameraShake(30);
        PlaySound("snd_ring", 0.5);
        if (BagItem* clock = CharTakeSpecialItem(chef, "clock", 90)) clock->isBlocking = false;
        CharSetDefaultFace(chef);
        CharWakeUp(chef);
      }
    }
    LevelControl* lc = GetLevelControl();
    if (lc && lc->firstLevelHold) {
      lc->firstLevelHold = false;
      if (Game* g = GetGame()) g->isPlaying = true;
      HideCoopButton();
      StatInc("plays");
      if (Config* c = GetConfig()) {
        c->alarm[1] = 30;
        c->firstPlay = false;
        if (c->firstPlayEver) PlayerPickupFirstItem(chef, "coin");
      }
      lc->startInNextStep = true;
      CameraTrackPlayer();
    }
  }

  if (chef.isLevelingUp) {
    --chef.levelUp;
    chef.maxBodyLean = 10;
    CharSetAltitude(chef, 80);
    chef.pin = 60;
    chef.god = 60;
    chef.showPopup = 30;
    if (chef.levelUp < 5) chef.bgScaleTarget = 0;
    if (chef.levelUp <= 0) {
      CharSetAltitude(chef, chef.altitude, -6);
      chef.pin = 0;
      chef.hang = 0;
      chef.isLevelingUp = false;
    }
  } else {
    chef.maxBodyLean = 0;
  }

  const bool anyHeld = chef.leftCheck || chef.rightCheck || chef.upCheck || chef.downCheck;
  // Held directions win over a held mouse button. A lone chef switches to the mouse from any
  // scheme; in co-op only the chef already on it takes clicks.
  if (chef.mCheck && !anyHeld && (IsAlone() || chef.controls == kSchemeMouse)) {
    chef.xMouseTarget = engine::input::MouseWorldX();
    chef.yMouseTarget = engine::input::MouseWorldY();
    chef.controls = kSchemeMouse;
    chef.mSpeedTarget = 0;
    if (!chef.joyControls) {
      chef.clickReached = false;
      DestMarkerShow(chef.xMouseTarget, chef.yMouseTarget);
    }
  }

  if (chef.mPress && chef.showControlsIcon && chef.hideControlsIn == 0) chef.hideControlsIn = 120;

  if (chef.controls == kSchemeMouse) return;
  DestMarkerHide();
  chef.clickReached = true;
  if (chef.mSpeedTarget == 0) {
    // From a standstill a press sets the heading at once; the later in this order wins.
    if (chef.leftPress) chef.movementDir = 180;
    if (chef.rightPress) chef.movementDir = 0;
    if (chef.upPress) chef.movementDir = 90;
    if (chef.downPress) chef.movementDir = 270;
  }
  if (anyHeld) {
    chef.showControlsIcon = false;
    chef.mSpeedTarget = chef.mSpeedMax;
    // Angles run counter-clockwise from 0 at the right. With left or right held, up beats down;
    // without them, down beats up.
    if (chef.leftCheck) chef.mDirTarget = chef.upCheck ? 135 : chef.downCheck ? 225 : 180;
    else if (chef.rightCheck) chef.mDirTarget = chef.upCheck ? 45 : chef.downCheck ? 315 : 0;
    else if (chef.downCheck) chef.mDirTarget = 270;
    else chef.mDirTarget = 90;
    chef.movementDir = NormalizedAngle(chef.movementDir);
    chef.mDirTarget = NormalizedAngle(chef.mDirTarget);
    // Wraps the difference to between -180 and 180 so the chef turns the short way, a fifth of it
    // per frame: from 350 toward 10, 340 becomes -20 and the heading moves to 354.
    double d = std::fmod(chef.movementDir - chef.mDirTarget, 360.0);
    if (d >= 180) d -= 360;
    if (d < -180) d += 360;
    chef.movementDir -= 0.2 * d;
  } else if (chef.keepSpeed > 0 || (chef.altitude > 10 && chef.levelUp == 0)) {
    // With no direction held, the wanted speed stays while keepSpeed counts down or the chef is
    // above altitude 10. A level-up lift is excluded by its non-zero levelUp.
    if (chef.keepSpeed > 0) --chef.keepSpeed;
  } else {
    chef.mSpeedTarget = 0;
  }
}

// SurvivorControls counts levelUp down by one a frame. A call during a running animation tops it
// up and never adds: 50 becomes 180, 200 stays 200.
void PlayerStartLevelUpAnim(PlayerFighter& chef) {
  if (!chef.isLevelingUp) {
    chef.isLevelingUp = true;
    chef.bgScaleTarget = 1.2;
  }
  chef.levelUp = std::max(chef.levelUp, 180);
}
