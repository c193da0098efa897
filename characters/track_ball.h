#pragma once
// The camera tracker: an invisible point that the camera follows. It eases toward what should be
// seen in the current mode and sets the camera's zoom target. Player 0's chef owns it.
//
#include <string>

#include "engine/engine.h"
#include "engine/io/json.h"

// Its modes (`type`); the numbers are in the dump.
inline constexpr int kTrackChef = 0;     // one player (a temporary target first while one is set)
inline constexpr int kTrackCoop = 1;     // the middle of the living chefs, zooming out as they spread
inline constexpr int kTrackShop = 3;     // the chef off-centre, beside the wardrobe
inline constexpr int kTrackCloseUp = 5;  // pop-ups
inline constexpr int kTrackIntro = 6;    // and while the level is on hold: from afar, placed at once
inline constexpr int kTrackMenu = 7;     // setup menu: the chef, placed at once
inline constexpr int kTrackSelect = 8;   // above the select-mode overlay

class TrackBall : public engine::Instance {
  FD_KIND(TrackBall, engine::Instance)

 public:
  engine::Ref<engine::Instance> track;  // the chef; player 0's chef when empty
  engine::Ref<engine::Instance> tempTrack;
  int tempTime = 0;
  double px = -1, py = -1;  // the point it moves toward
  int type = kTrackIntro;
  int wait = 0;  // frames to stand still
  std::string event = "-";
  bool useLerp = true, doClamp = true;
  bool isCoop = false;  // the game was co-op when the tracker was made
  bool isOneAlive = false;
  bool isPortrait = false;
  // Not read by the modes.
  bool zooming = true;
  double moreOffset = 0, vertOffset = 0;
  engine::Ref<engine::Instance> interest;
  bool placeInstantly = false;

  void OnCreate() override;
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};

TrackBall* GetTrackBall();
// Player 0's tracker for a newly spawned chef: made at the chef in the intro mode, the
// camera follows it from its position at once. The caller keeps it as the chef's tracker.
TrackBall* TrackBallCreate(engine::Instance& chef);
// Every tracker switches to the mode (the shop, pop-ups, the setup menu, select mode).
void TrackBallSetType(int type);
// Every tracker shows the target for that many frames (one-player mode only) before it returns
// to the chef.
void CameraTrackPreview(engine::Instance* target, int frames = 90);
