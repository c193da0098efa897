#pragma once
// Knock-back, the one physical reaction of every character: a push along a direction that dies
// away, an optional hop and an optional spin; and the blast, a growing ring on the ground that
// knocks each character it reaches away from its centre, once.
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"

class Character;

// Push of `power` along `direction` (degrees), a hop of `height` and `spins` full turns.
void KnockbackChar(Character& c, double direction, double power = 1, double height = 0,
                   int spins = 0);
// Every instance of the kind (the chefs: Player).
void KnockbackChar(const engine::KindInfo& kind, double direction, double power = 1,
                   double height = 0, int spins = 0);
// One frame of the push dying away, run by the owner's step (the chef) or its mover's
// synchronisation (customers, workers): the push eases toward 0 by 0.25 and moves the logic
// position; at 0 the knock ends once the spin has run out.
void KnockbackPushUpdate(Character& c);
// The earlier fighting code's frame of knock-back (its pets run it): the body wiggles with the
// global sine clock; the push eases away (to a little drift while airborne) and ends once it is
// spent and the character is back down.
void KnockbackStep(Character& c);
// The side-on knock of the earlier fighting code: a lift (when grounded, flying or forced) and a
// sideways push of `push` toward `side` (1 or -1), unless already moving that way that fast.
// `ignored` is kept for its callers and has no effect.
void KnockBackHard(Character& c, int side, double lift, double push, bool ignored = true,
                   bool force = false);

class Blast : public engine::Instance {
  FD_KIND(Blast, engine::Instance)

 public:
  engine::Ref<engine::Instance> ignoreObject;
  const engine::KindInfo* ignoreKind = nullptr;  // a whole kind the blast leaves alone
  engine::Ref<engine::Instance> trigger;         // hit harder
  double startRadius = 50, radius = 50, maxRadius = 200;
  double radSpeed = 3;
  double scale = 0.2;
  int linger = 10;
  double damage = 0;
  double kbPower = 1;
  std::vector<engine::Ref<engine::Instance>> affected;  // each is hit once
  double spriteSize = 256;

  void OnCreate() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

// How a blast hurts an enemy it reaches: the earlier game's damage, set from above at start.
// Without it a blast knocks enemies about and hurts none.
using BlastDamage = bool (*)(Character& c, double amount);
void BlastSetDamage(BlastDamage damage);

Blast* ExplosionBlastCreate(double x, double y, double damage = 1,
                            engine::Instance* ignore = nullptr,
                            engine::Instance* trigger = nullptr);
// The same, ignoring a whole kind.
Blast* ExplosionBlastCreate(double x, double y, double damage, const engine::KindInfo& ignoreKind,
                            engine::Instance* trigger = nullptr);
