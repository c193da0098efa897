/*
 * Joins the camera's changes to the HUD and trackers, and the pool's events to the shadows and
 * stacks, through small callbacks installed in two sets.
 */
#include "game/hooks_frame.h"

#include "characters/track_ball.h"
#include "engine/engine.h"
#include "frame/camera.h"
#include "frame/pool.h"
#include "frame/screen.h"
#include "kitchen/shadows.h"
#include "kitchen/stacks.h"
#include "ui/hud.h"

namespace {

void HudFollowsScale(Camera& cam) { GuiUpdateAfterScale(cam); }

void HudAndTrackersFollowOrientation(Camera& cam) {
  GuiUpdateAfterScale(cam);
  engine::GetWorld().Each<TrackBall>([&](TrackBall& tb) { tb.isPortrait = cam.isPortrait; });
}

void CountCreation() {
  if (Shadows* s = GetShadows()) ++s->createCount;
}

void LeaveStack(GameObject& obj) { StackRemoveObject(obj.stack, obj); }

}  // namespace

void InstallFrameHooks() {
  // Filled by position: the rescale callback comes first, the orientation one second.
  SetScreenHooks({HudFollowsScale, HudAndTrackersFollowOrientation});
  SetPoolHooks({CountCreation, LeaveStack});
}
