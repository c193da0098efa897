#include "customers/minion.h"

#include "characters/knockback.h"
#include "characters/rig.h"
#include "characters/sleep.h"
#include "frame/pool.h"
#include "frame/standin.h"
#include "kitchen/bag.h"
#include "kitchen/map.h"
#include "kitchen/triggers.h"

void Minion::OnCreate() {
  Character::OnCreate();
  type = 3;
  onlyGoalCheck = true;
  maxBodyLean = 0;
  energy = energyMax = energyBase;
  RigInit(*this);
}

// A sleeper's wake trigger is the worker's own.
void Minion::OnBeginStep() {
  if (actStep % 3 == 0) StationTriggersPrepare(*this);
}

void Minion::OnStep() {
  KnockbackPushUpdate(*this);
  if (!sleeping && sleepIn > 0 && --sleepIn == 0) CharSleep(*this);
}

void Minion::OnEndStep() {
  if (!triggers.empty()) StationTriggersFinalize(*this);
  ++actStep;
}

void Minion::OnDraw() {
  if (!inView) return;
  RigDraw(*this);
  DrawBag(*this);
}

void Minion::DumpFields(Json& out) const {
  Character::DumpFields(out);
  out["isHired"] = isHired;
  out["sleeping"] = sleeping;
  out["energy"] = energy;
}

Minion* SpawnMinion(double col, double row, const std::string& product, int level) {
  StandIn("SpawnMinion");  // tasks and outfits by product come with the workers
  Minion* m = InstanceCreate<Minion>(x_from_grid(col), y_from_grid(row));
  UidAssign(*m);
  m->spawnCol = col;
  m->spawnRow = row;
  m->ID = product;
  m->level = level;
  return m;
}
