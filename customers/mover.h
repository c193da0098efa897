#pragma once
// Customers and workers do not steer themselves: each owns an invisible Mover that walks straight
// at the owner's feet toward a Waypoint, and every frame the owner takes the mover's position.
// Goal logic only hands the mover a waypoint or tells it to wait. There is no path-finding.
#include <optional>

#include "engine/engine.h"
#include "frame/game_object.h"

class Character;
struct ObjPos;
struct Waypoint;

// Called with (owner, waypoint) when the mover lands on the waypoint.
using WaypointCallback = void (*)(Character& owner, Waypoint& waypoint);

struct Waypoint {
  Waypoint() = default;
  Waypoint(double px, double py, engine::Instance* target = nullptr,
           WaypointCallback onArrival = nullptr);

  double x = 0, y = 0;  // where the owner's feet are to stand
  engine::Ref<engine::Instance> obj;  // the station, zone or customer the point belongs to
  bool reached = false;
  WaypointCallback callback = nullptr;
};

// Pooled: a reused mover keeps its last values; MoverCreate resets what a new owner relies on.
// `owner` (GameObject's) is the customer or worker it walks for.
// A mover takes its owner's state; in this one it wanders instead of following a goal.
constexpr int kMoverRoaming = 8;

class Mover : public GameObject {
  FD_KIND(Mover, GameObject)

 public:
  double mSpeed = 0;
  double mSpeedMax = 1;
  bool waiting = false;
  int wait = 0;
  std::optional<Waypoint> waypoint;
  bool isGameRunning = false;
  engine::Ref<engine::Instance> target;  // the nearest chef that is not dead
  int updateTime = 5;
  double roamDir = 0;
  int roamWait = 0;
  double rx = 0, ry = 0;
  int waypointSerial = 0;  // tells a waypoint handed over during an arrival callback apart
  int lives = 0;           // owners it has walked for; above 0 means it came from the pool

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void DumpFields(Json& out) const override;
};

// The character's mover, also while MoverStop has it switched off; nullptr when it has none or
// its mover went back to the pool.
Mover* CharMover(const Character& owner);

// A mover from the pool (or a new one) at the owner's feet, connected and started.
Mover* MoverCreate(Character& owner);
void MoverConnect(Character& owner, Mover& mover);
// Puts a stopped mover back at the owner's feet and switches it on; nothing when already on.
void MoverStart(Character& owner, Mover& mover);
void MoverStop(Character& owner, Mover& mover);
// The owner drifts in a random direction for 20 to 30 frames, its mover switched off.
void MoverFixAttempt(Character& owner, Mover& mover);
// The mover holds still for that many frames (plus the frame that clears the hold).
void MoverWait(Mover& mover, int frames = 0);
// The same on the character's mover; nothing for a character without one.
void MoverWait(Character& chr, int frames = 0);
// Hands the waypoint to the character's mover; none stops it where it stands.
void CharSetWaypoint(Character& chr, std::optional<Waypoint> waypoint);
void MoverUpdateTarget(Mover& mover);
// The owner takes the mover's position, or is pushed by its knock-back while the mover follows.
// Run at the end of the owner's step; false for a dead owner.
bool MoverSynchronize(Character& owner);
bool MoverSynchronize(Character& owner, Mover& mover);
// One step of mSpeed straight toward the waypoint; true on landing.
bool MoveToWaypoint(Mover& mover);
// At the station's base position plus the place's offset, the station as its object.
Waypoint WaypointFromStackPosition(const GameObject& station, const ObjPos& place);
// Arrival of a leaving customer outside the map: it and its mover go back to the pool.
void GuestExitReached(Character& owner, Waypoint& waypoint);
void WaypointReached(Character& owner, Waypoint& waypoint);
