#pragma once
// The camera tracker: an invisible point that the camera follows and that sets the camera's
// zoom target. This is the least of it (the intro mode 6 and the one-player mode 0, on player
// 0's chef) until local co-op builds the other modes.
#include "engine/engine.h"
#include "engine/io/json.h"

class TrackBall : public engine::Instance {
  FD_KIND(TrackBall, engine::Instance)

 public:
  engine::Ref<engine::Instance> track;  // the chef; player 0's chef when empty
  engine::Ref<engine::Instance> tempTrack;
  int tempTime = 0;
  double px = -1, py = -1;
  int type = 6;
  int wait = 0;
  bool useLerp = true, doClamp = true;
  bool isCoop = false;
  bool isPortrait = false;

  void OnCreate() override;
  void OnEndStep() override;
  void DumpFields(engine::Json& out) const override;
};

TrackBall* GetTrackBall();
// Player 0's tracker for a newly spawned chef: made at the chef in the intro mode, the
// camera follows it from its position at once. The caller keeps it as the chef's tracker.
TrackBall* TrackBallCreate(engine::Instance& chef);
