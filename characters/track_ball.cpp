#include "characters/track_ball.h"

#include <algorithm>

#include "frame/camera.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/pool.h"
#include "frame/screen.h"
#include "frame/standin.h"

namespace {

// The logic position on the ground plane for placed objects, the drawn one otherwise.
void LogicPosition(const engine::Instance& inst, double& x, double& y) {
  if (const auto* obj = dynamic_cast<const GameObject*>(&inst)) {
    x = obj->basex;
    y = obj->basey;
  } else {
    x = inst.x;
    y = inst.y;
  }
}

// A tracking rectangle narrower than nothing (a small room) keeps its middle.
double ClampTo(double v, double lo, double hi) {
  if (lo > hi) return (lo + hi) * 0.5;
  return std::clamp(v, lo, hi);
}

}  // namespace

void TrackBall::OnCreate() {
  visible = false;
  const Game* g = GetGame();
  isCoop = g && g->isCoop;
  isPortrait = IsPortrait();
}

void TrackBall::OnEndStep() {
  if (wait > 0) {
    --wait;
    return;
  }
  useLerp = true;
  doClamp = true;
  double smooth = 0.04;
  Camera* cam = GetCamera();
  engine::Instance* chef = track.Get();
  if (!chef) chef = GameGetPlayer(0);
  if (chef && cam) {
    if (type != 0 && type != 6) {
      static const bool logged = (StandIn("TrackBall mode"), true);
      (void)logged;
      type = 0;  // the other modes come with local co-op; follow the chef meanwhile
    }
    if (type == 6) {
      px = chef->x;
      py = chef->y + (isPortrait ? 100 : 90);
      cam->zoomTo = isPortrait ? 0.6 : 0.9;
      cam->zoom = cam->zoomTo;
      ScaleUpdate();
      cam->snap = true;
      if (GamePaused()) type = 0;
    } else {
      engine::Instance* temp = tempTrack.Get();
      if (temp && tempTime > 0) {
        LogicPosition(*temp, px, py);
        cam->zoomTo = 1.3;
        smooth = 0.03;
        if (--tempTime <= 0) tempTrack.Reset();
      } else {
        tempTrack.Reset();
        LogicPosition(*chef, px, py);
        if (isPortrait) py += 250;
        cam->zoomTo = isPortrait ? 1.3 : 1.5;
        smooth = 0.1;
      }
    }
  }
  if (px == -1 && py == -1) return;  // never had a target
  if (cam && doClamp) {
    px = ClampTo(px, cam->trackLeft, cam->trackRight);
    py = ClampTo(py, cam->trackTop, cam->trackkBottom);
  }
  if (chef && type == 6) {
    x = px;
    y = py;
  } else if (useLerp) {
    x += (px - x) * smooth;
    y += (py - y) * smooth;
  }
}

void TrackBall::DumpFields(engine::Json& out) const {
  out["type"] = type;
  out["track"] = track.Id();
  out["px"] = px;
  out["py"] = py;
}

TrackBall* GetTrackBall() { return engine::GetWorld().First<TrackBall>(); }

TrackBall* TrackBallCreate(engine::Instance& chef) {
  auto* tb = InstanceCreate<TrackBall>(chef.x, chef.y);
  if (!tb) return nullptr;
  tb->track = &chef;
  tb->type = 6;
  if (Camera* cam = GetCamera()) {
    cam->track = tb;
    cam->x = tb->x;
    cam->y = tb->y;
    cam->zoom = 0.2;  // the intro mode sets the real zoom in the tracker's first end step
  }
  return tb;
}
