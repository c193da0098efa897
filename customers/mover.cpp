/*
 * Moves characters by proxy: in its end step a mover advances toward its waypoint, and in the
 * owner's next step MoverSynchronize copies that position back to the owner. During a knock-back
 * the direction reverses and the mover is placed at the owner's feet. MoverCreate takes a mover,
 * connects it and starts it; after that MoverStart and MoverStop switch it on and off, with the
 * owner's moverIsActive recording which. CharSetWaypoint is how goal logic steers, and the serial
 * it raises lets an arrival callback hand over a new waypoint safely during a landing.
 */
#include "customers/mover.h"

#include <cmath>
#include <limits>

#include "characters/character.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "engine/core/log.h"
#include "frame/clocks.h"
#include "frame/pool.h"
#include "frame/utils.h"
#include "kitchen/stacks.h"
#include "engine/core/angle.h"

namespace {

// Speed gained per frame: a worker with a top speed of 2 takes about 20 frames to reach it.
constexpr double kAccel = 0.1;
constexpr int kTargetRefresh = 30;
constexpr int kFreshWait = 60;
constexpr int kRoamPause = 120;
constexpr double kRoamStep = 200;

// Gives nullptr when the owner is gone or is no Character; OnEndStep then keeps the mover still.
Character* OwnerOf(const Mover& m) {
  engine::Instance* o = m.owner.Get();
  return o && o->IsA<Character>() ? static_cast<Character*>(o) : nullptr;
}

// The mover stands at the feet, the owner's base lies bodyHeight above them. With basey 100 and
// bodyHeight 40 the mover is at 140, and MoverSynchronize takes the 40 off again.
void PlaceAtFeet(Mover& m, const Character& owner) {
  m.x = owner.basex;
  m.y = owner.basey + owner.bodyHeight;
}

// Nobody roams in this game (no owner takes the roaming state); kept so the state does something sane.
void Roam(Mover& m) {
  if (m.roamWait > 0) {
    --m.roamWait;
    m.mSpeed = 0;
    return;
  }
  m.mSpeed = reach(m.mSpeed, m.mSpeedMax, kAccel);
  const double dx = m.rx - m.x, dy = m.ry - m.y;
  const double d = std::hypot(dx, dy);
  // Snaps to the point when it is within one step. This also covers a distance of 0, which the
  // division further down could not take.
  if (d <= m.mSpeed) {
    m.x = m.rx;
    m.y = m.ry;
    m.mSpeed = 0;
    m.roamWait = kRoamPause;
    static constexpr double kDirs[] = {180, 0, 10, -10, 190, 170};
    // Both ends of the range count, so it has to match the six entries of the table.
    m.roamDir = kDirs[engine::Rng().IntRange(0, 5)];
    m.rx = m.x + engine::LengthDirX(kRoamStep, m.roamDir);
    m.ry = m.y + engine::LengthDirY(kRoamStep, m.roamDir);
    return;
  }
  m.x += dx / d * m.mSpeed;
  m.y += dy / d * m.mSpeed;
}

}  // namespace

Waypoint::Waypoint(double px, double py, engine::Instance* target, WaypointCallback onArrival)
    : x(px), y(py), obj(target), callback(onArrival) {}

void Mover::OnCreate() {
  GameObject::OnCreate();
  visible = false;
  active = false;
  mSpeed = 0;
  mSpeedMax = 1;
  Wait(*this, kFreshWait);
  waypoint.reset();
  isGameRunning = false;
  state = kObjectStateNone;
  updateTime = 5;
  roamDir = engine::Rng().IntRange(0, 1) == 0 ? 180 : 0;
  roamWait = 0;
  lives = 0;
}

void Mover::OnEndStep() {
  if (!isGameRunning || !active) return;
  if (waiting) {
    // Every hold drops the speed to 0, so the walk afterwards accelerates from a standstill.
    mSpeed = 0;
    if (wait > 0)
      --wait;
    else
      waiting = false;
    return;
  }
  if (!OwnerOf(*this)) {
    mSpeed = 0;
    return;
  }
  if (state == kMoverRoaming) {
    Roam(*this);
    return;
  }
  // Counts only in frames that get past the hold and the roaming state. The first search comes
  // after 5 such frames, later ones 30 apart.
  if (--updateTime <= 0) {
    MoverUpdateTarget(*this);
    updateTime = kTargetRefresh;
  }
  if (!waypoint) return;
  if (waypoint->reached) {
    if (mSpeed == 0) waypoint.reset();
    return;
  }
  mSpeed = reach(mSpeed, mSpeedMax, kAccel);
  // Remembered before the move. If the callback calls CharSetWaypoint, the serial goes from, say,
  // 7 to 8, and the new waypoint survives the reset below.
  const int serial = waypointSerial;
  if (MoveToWaypoint(*this)) {
    mSpeed = 0;
    // An arrival callback may already have handed over the next waypoint.
    if (serial == waypointSerial) waypoint.reset();
  }
}

void Mover::DumpFields(Json& out) const {
  GameObject::DumpFields(out);
  out["active"] = active;
  out["mSpeed"] = mSpeed;
  out["mSpeedMax"] = mSpeedMax;
  out["waiting"] = waiting;
  out["wait"] = wait;
  if (waypoint)
    out["waypoint"] = {{"x", waypoint->x}, {"y", waypoint->y}, {"reached", waypoint->reached}};
  out["owner"] = owner.Id();
}

Mover* CharMover(const Character& owner) {
  engine::Instance* m = owner.mover.Get();
  // A stopped mover is switched off in the world, so the Ref reads empty: find it by id.
  if (!m && owner.mover.Id() != engine::kNoInstance) m = engine::GetWorld().FindAny(owner.mover.Id());
  if (!m || !m->IsA<Mover>()) return nullptr;
  auto* mover = static_cast<Mover*>(m);
  return mover->destroyed ? nullptr : mover;
}

// An old mover is parked only while it still names this owner, since one from the pool may already
// walk for somebody else. A lives count of 0 marks a mover fresh from OnCreate, which needs no
// clearing.
Mover* MoverCreate(Character& owner) {
  // A removal that skipped the mover (the map being cleared) leaves it running: park it now.
  if (Mover* old = CharMover(owner); old && old->owner == &owner) InstanceRemove(old);
  Mover* m = InstanceCreate<Mover>(owner.basex, owner.basey + owner.bodyHeight);
  if (m->lives > 0) {
    // From the pool: nothing of the last owner's walk may carry over.
    m->waypoint.reset();
    // Raised rather than zeroed, so a serial remembered before the reuse no longer matches.
    ++m->waypointSerial;
    m->waiting = false;
    m->wait = 0;
    m->mSpeed = 0;
    m->target.Reset();
    m->updateTime = 5;
    m->state = kObjectStateNone;
    m->active = false;
  }
  ++m->lives;
  owner.mover = m;
  // Must be false before MoverConnect: MoverStart returns at once for an owner marked active, and
  // the mover would stay switched off.
  owner.moverIsActive = false;
  owner.moverDelay = 0;
  owner.moverIsDelayed = 0;
  owner.fixDirection = 0;
  MoverConnect(owner, *m);
  return m;
}

void MoverConnect(Character& owner, Mover& mover) {
  mover.owner = &owner;
  MoverStart(owner, mover);
}

void MoverStart(Character& owner, Mover& mover) {
  if (owner.moverIsActive) return;
  owner.moverIsActive = true;
  if (!mover.IsActive() && !mover.destroyed) engine::GetWorld().Activate(&mover);
  PlaceAtFeet(mover, owner);
  mover.mSpeedMax = owner.mSpeedMax;
  mover.isGameRunning = owner.isGameRunning;
  mover.mSpeed = 0;
  mover.active = true;
  // A first roaming target 100 away in the current direction, measured from the feet position just
  // set.
  mover.rx = mover.x + engine::LengthDirX(100, mover.roamDir);
  mover.ry = mover.y + engine::LengthDirY(100, mover.roamDir);
  owner.ground = mover.y;
}

void MoverStop(Character& owner, Mover& mover) {
  if (!owner.moverIsActive) return;
  owner.moverIsActive = false;
  mover.active = false;
  if (mover.IsActive()) engine::GetWorld().Deactivate(&mover);
}

// Sets up the drift that MoverSynchronize then carries out frame by frame. The waypoint is left
// alone, so once the drift is over the walk resumes toward it from the new spot.
void MoverFixAttempt(Character& owner, Mover& mover) {
  owner.fixDirection = static_cast<int>(engine::Rng().IntRange(0, 360));
  owner.moverDelay = 20 + static_cast<int>(engine::Rng().IntRange(0, 10));
  owner.moverIsDelayed = 1;
  MoverStop(owner, mover);
}

void MoverWait(Mover& mover, int frames) { Wait(mover, frames); }

void MoverWait(Character& chr, int frames) {
  if (Mover* m = CharMover(chr)) MoverWait(*m, frames);
}

void CharSetWaypoint(Character& chr, std::optional<Waypoint> waypoint) {
  Mover* m = CharMover(chr);
  if (!m) {
    engine::LogOnce("CharSetWaypoint:nomover", "CharSetWaypoint: the character has no mover");
    return;
  }
  m->waypoint = std::move(waypoint);
  // Raised for an empty waypoint too, so a callback that clears it counts as a change as well.
  ++m->waypointSerial;
}

void MoverUpdateTarget(Mover& mover) {
  Player* best = nullptr;
  double bestDist = std::numeric_limits<double>::max();
  engine::GetWorld().Each<Player>([&](Player& chef) {
    if (chef.dead) return;
    // Compares feet with feet: the chef's ground against the mover's y. With no living chef the
    // target becomes empty.
    const double d = std::hypot(chef.x - mover.x, chef.ground - mover.y);
    if (d < bestDist) {
      bestDist = d;
      best = &chef;
    }
  });
  mover.target = best;
}

bool MoverSynchronize(Character& owner) {
  Mover* m = CharMover(owner);
  return m ? MoverSynchronize(owner, *m) : false;
}

bool MoverSynchronize(Character& owner, Mover& mover) {
  if (owner.dead) return false;
  if (owner.moverIsDelayed) {
    --owner.moverDelay;
    // One unit per frame along fixDirection in degrees; y grows downward, so 90 moves the owner
    // up.
    owner.basex += engine::dcos(owner.fixDirection);
    owner.basey -= engine::dsin(owner.fixDirection);
    if (owner.moverDelay <= 0) owner.moverIsDelayed = 0;
    return true;
  }
  if (!owner.kb) {
    // Does nothing while the mover is on. After a drift it first brings the mover to the owner's
    // feet; copying the position before that would throw the owner back to where the mover was
    // stopped.
    MoverStart(owner, mover);
    mover.active = true;
    mover.state = owner.state;
    mover.isGameRunning = owner.isGameRunning;
    mover.mSpeedMax = owner.mSpeedMax;
    owner.ground = mover.y;
    owner.basey = owner.ground - owner.bodyHeight;
    owner.basex = mover.x;
    owner.mSpeed = mover.mSpeed;
    if (owner.basex != owner.basexp) {
      const int facing = owner.basex > owner.basexp ? 1 : -1;
      owner.bdir = facing;
      owner.dir = facing;
    }
    return true;
  }
  // Pushed: the knock-back moves the owner and the mover follows, keeping its waypoint and wait.
  KnockbackPushUpdate(owner);
  PlaceAtFeet(mover, owner);
  return true;
}

bool MoveToWaypoint(Mover& mover) {
  if (!mover.waypoint) return false;
  Waypoint& wp = *mover.waypoint;
  const double dx = wp.x - mover.x, dy = wp.y - mover.y;
  const double d = std::hypot(dx, dy);
  // With a speed of 2, a distance of 5 moves the mover 2 closer, while 1.5 lands it exactly on the
  // point instead of overshooting.
  if (d > mover.mSpeed) {
    mover.x += dx / d * mover.mSpeed;
    mover.y += dy / d * mover.mSpeed;
    return false;
  }
  mover.x = wp.x;
  mover.y = wp.y;
  wp.reached = true;
  if (wp.callback) {
    // Copied: the callback may hand the mover a new waypoint over this one.
    Waypoint arrived = wp;
    // Without an owner the callback is skipped, but the landing still counts.
    if (Character* o = OwnerOf(mover)) arrived.callback(*o, arrived);
  }
  return true;
}

Waypoint WaypointFromStackPosition(const GameObject& station, const ObjPos& place) {
  return Waypoint(station.basex + place.x, station.basey + place.y,
                  const_cast<GameObject*>(&station));
}

// The mover goes first because it is looked up through the owner. OnEndStep still writes to the
// mover after this returns, so removal must not free it on the spot.
void GuestExitReached(Character& owner, Waypoint&) {
  // Through the pool: both come back for the next customer.
  if (Mover* m = CharMover(owner)) InstanceRemove(m);
  InstanceRemove(&owner);
}

void WaypointReached(Character&, Waypoint&) {}
