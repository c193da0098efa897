#include "characters/track_ball.h"

#include <algorithm>
#include <limits>
#include <string>

#include "characters/chef.h"
#include "characters/services.h"
#include "engine/core/log.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/screen.h"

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

// The middle of the living chefs and how far they spread. False with one or none.
bool LivingChefsMiddle(double& mx, double& my, double& spreadX, double& spreadY) {
  int n = 0;
  double sx = 0, sy = 0;
  double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
  double minY = minX, maxY = maxX;
  engine::GetWorld().Each<Player>([&](Player& p) {
    if (p.dead) return;
    ++n;
    sx += p.x;
    sy += p.y;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  });
  if (n <= 1) return false;
  mx = sx / n;
  my = sy / n;
  spreadX = maxX - minX;
  spreadY = maxY - minY;
  return true;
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
  bool atOnce = false;
  Camera* cam = GetCamera();
  engine::Instance* chef = track.Get();
  if (!chef) chef = GameGetPlayer(0);
  if (chef && cam) {
    switch (type) {
      case kTrackChef: {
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
        // A game that started in co-op goes back to both chefs until one is left.
        if (isCoop && !isOneAlive) type = kTrackCoop;
        break;
      }
      case kTrackCoop: {
        double mx = 0, my = 0, spreadX = 0, spreadY = 0;
        if (!LivingChefsMiddle(mx, my, spreadX, spreadY)) {
          isOneAlive = true;
          type = kTrackChef;  // keeps last frame's point this frame
          break;
        }
        px = mx;
        py = my;
        const double s = std::max(cam->vWidth > 0 ? spreadX / cam->vWidth : 0,
                                  cam->vHeight > 0 ? spreadY / cam->vHeight : 0);
        cam->zoomTo = 1.5 + 0.5 * std::clamp(s - 0.2, 0.0, 1.0);
        break;
      }
      case kTrackShop:
        // The wardrobe's own chef preview is not shown yet: the tracked chef stands beside it.
        event = "shop";
        doClamp = false;
        if (isPortrait) {
          px = chef->x;
          py = chef->y + 0.2 * cam->vHeight;
        } else {
          px = chef->x + 0.25 * cam->vWidth;
          py = chef->y;
        }
        cam->zoomTo = 1.1;
        smooth = 0.05;
        break;
      case kTrackCloseUp:
        px = chef->x;
        py = chef->y;
        cam->zoomTo = !isPortrait || !IsPhone() ? 1.4 : 1.15;
        break;
      case kTrackIntro:
        px = chef->x;
        py = chef->y + (isPortrait ? 100 : 90);
        cam->zoomTo = isPortrait ? 0.6 : 0.9;
        cam->zoom = cam->zoomTo;
        ScaleUpdate();
        cam->snap = true;
        atOnce = true;
        if (GamePaused()) type = kTrackChef;
        break;
      case kTrackMenu:
        px = chef->x;
        py = chef->y;
        cam->zoomTo = 1.2;
        atOnce = true;
        break;
      case kTrackSelect: {
        // Looked up by name: the overlay belongs to the select mode, which may not exist yet.
        static const engine::KindInfo* kind = nullptr;
        if (!kind) kind = engine::KindByName("SelectMode");
        engine::Instance* overlay = kind ? engine::GetWorld().First(*kind) : nullptr;
        if (overlay) {
          px = overlay->x;
          py = overlay->y - 150;
        } else {
          CameraTrackPlayer();
        }
        break;
      }
      default:
        engine::LogOnce("trackball-type-" + std::to_string(type),
                        "TrackBall: no mode " + std::to_string(type) + "; following the chef");
        CameraTrackPlayer();
        break;
    }
  }
  if (px == -1 && py == -1) return;  // never had a target
  if (cam && doClamp) {
    px = ClampTo(px, cam->trackLeft, cam->trackRight);
    py = ClampTo(py, cam->trackTop, cam->trackkBottom);
  }
  if (atOnce) {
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
  if (isOneAlive) out["isOneAlive"] = true;
}

TrackBall* GetTrackBall() { return engine::GetWorld().First<TrackBall>(); }

TrackBall* TrackBallCreate(engine::Instance& chef) {
  auto* tb = InstanceCreate<TrackBall>(chef.x, chef.y);
  if (!tb) return nullptr;
  tb->track = &chef;
  tb->type = kTrackIntro;
  if (Camera* cam = GetCamera()) {
    cam->track = tb;
    cam->x = tb->x;
    cam->y = tb->y;
    cam->zoom = 0.2;  // the intro mode sets the real zoom in the tracker's first end step
  }
  return tb;
}

void TrackBallSetType(int type) {
  engine::GetWorld().Each<TrackBall>([type](TrackBall& t) { t.type = type; });
}

void CameraTrackPreview(engine::Instance* target, int frames) {
  Log("CAMERA TRACK");
  engine::GetWorld().Each<TrackBall>([&](TrackBall& t) {
    t.tempTrack = target;
    t.tempTime = frames;
  });
}
