/*
 * Turns each character's logic position into its drawn one, once per frame. CharsEndStep applies
 * altitude physics first, then derives x and y from basex and basey, and only then updates the
 * rectangle and the rig, which depend on them. Characters out of view skip the animation work but
 * still get their position, bag update and previous position. CharsEndStepOncePerFrame shares a
 * stamp with CharsEndStep so that it does not repeat a pass already made this step.
 */
#include "characters/character.h"

#include "characters/effects.h"
#include "characters/rig.h"
#include "characters/equip.h"
#include "frame/clocks.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/release.h"
#include "frame/utils.h"

void Character::OnCreate() {
  GameObject::OnCreate();
  targetOffScreen = isOnline;
  // From here on basex and basey are what movement must change; the pass overwrites x and y.
  basex = basexp = spawnx = x;
  basey = baseyp = spawny = y;
  ground = 0;
  dir = bdir = 1;
  ID.clear();
  name.clear();
  type = kCharUntyped;
  level = 0;
  owner.Reset();
  upgrades = Json::object();
  bag = Bag(1);
  isGameRunning = GameRunning();
  if (const Config* c = GetConfig()) flashColor = c->colorRed;
  for (double& a : earAngle) a = static_cast<double>(engine::Rng().IntRange(0, 360));
  sync = kSyncCharacter;
  sprite = engine::gfx::kNoSprite;
  inView = false;  // until the ground layer's first view test
  ObjectSetSize(*this, 80, 128, false);
  // Only the desktop store build names a spell input; nothing in the restaurant reads it.
  spellControl = ReleaseIs(kReleaseDesktopStore) ? "holdSides" : "none";
  alarm[0] = 1;
}

void Character::DumpFields(Json& out) const {
  GameObject::DumpFields(out);
  out["basex"] = basex;
  out["basey"] = basey;
  out["altitude"] = altitude;
  out["mSpeed"] = mSpeed;
  if (kb) out["kb"] = true;
  if (sleeping) out["sleeping"] = true;
  out["charId"] = charId;
  // The bag: goods by ID with their counts, in hand-over order, then the tools.
  Json goods = Json::array(), tools = Json::array();
  for (const BagItem& it : bag.items) {
    if (it.isSpecial) {
      tools.push_back(it.ID);
      continue;
    }
    // Only neighbours are merged, which keeps the hand-over order: A, A, B, A is dumped as A 2, B
    // 1, A 1.
    if (!goods.empty() && goods.back()["ID"] == it.ID)
      goods.back()["count"] = goods.back()["count"].get<int>() + 1;
    else
      goods.push_back({{"ID", it.ID}, {"count", 1}});
  }
  out["bag"] = {{"items", std::move(goods)}, {"count", bag.count}, {"capacity", bag.capacity},
                {"tools", std::move(tools)}};
  RigDumpFields(*this, out);
  OutfitDumpFields(*this, out);
}

void CharSetAltitude(Character& c, double altitude, double speed) {
  c.altitude = altitude;
  c.isMidAir = true;
  if (speed != 0) c.altSpeed = speed;
}

void CharAltitudeUpdate(Character& c) {
  if (!c.isMidAir) return;
  // The speed test lets a jump start from the resting height, and lets a bounce rise from slightly
  // below it.
  if (c.altitude > c.altitudeBase || c.altSpeed > 0) {
    c.altitude += c.altSpeed;
    c.altSpeed -= 0.4;
    if (c.altitude <= c.altitudeBase) {
      c.justLanded = true;
      if (c.dead && c.deadBounce) {
        c.deadBounce = false;
        // The bounce keeps 60 percent of the speed: a fall at -5 rebounds at 3. Clearing
        // deadBounce first limits it to one.
        c.altSpeed = -c.altSpeed * 0.6;
      }
    }
  } else {
    // The landing's second frame: settle exactly on the resting height.
    c.altSpeed = 0;
    c.altitude = c.altitudeBase;
    c.isMidAir = false;
  }
}

// Entering the state already held still restarts the delay and makes statePrev equal to state.
void CharStateChange(Character& c, int state, int delay) {
  DelayThis(c, delay < 0 ? c.idleTime : delay);
  c.statePrev = c.state;
  c.state = state;
}

namespace {
struct PassStamp {
  std::uint64_t world = 0;  // the world's serial: a new world may take an old one's address
  std::int64_t frame = -1;
};
PassStamp& LastPass() {
  static PassStamp stamp;
  return stamp;
}
}  // namespace

void CharsEndStep() {
  LastPass() = PassStamp{engine::GetWorld().Serial(), engine::GetWorld().StepCount()};
  const Misc* misc = GetMisc();
  const double sin01 = misc ? misc->sin01 : 0.0;
  engine::GetWorld().Each<Character>([&](Character& c) {
    CharAltitudeUpdate(c);
    c.bodyWiggle = c.bodyWiggleMax * sin01;
    c.bodyAngle = c.angle;
    // Height is subtracted as screen y grows downwards: basey 300, wiggle 3 and altitude 20 give
    // 283.
    c.y = c.basey + c.bodyWiggle - c.altitude;
    c.x = c.basex;
    ObjectUpdateRect(c);
    if (c.inView) {
      c.spriteImage += c.imageSpeed;
      c.squish = c.squishiness * sin01;
      if (c.hasEffects) EffectsUpdate(c);
      if (c.flashing) RigFlashing(c);
      if (c.rig)
        RigAlignBodyParts(c);
      else
        RigUpdateImageAngle(c);
      // Lower depth draws in front, so a character further down the screen covers those behind it:
      // basey 300 at altitude 20 gives -10320 before the adjustment.
      if (!c.inVehicle) c.depth = -10000 - c.basey - c.altitude + c.depthAdjust;
    } else if (c.flashing) {
      // A flash that runs off screen is dropped.
      c.blend = static_cast<std::uint32_t>(c.blendColor);
      c.flashing = false;
    }
    BagUpdate(c);
    // Saved last, so during the pass basexp and baseyp still hold the position from the previous
    // one.
    c.basexp = c.basex;
    c.baseyp = c.basey;
  });
}

bool CharIsAlive(const Character* c) { return c && c->hp > 0; }

// Not the opposite of CharIsAlive: both return false for null, and both return true when dead is
// set while hp is above 0.
bool CharIsDead(const Character* c) { return c && (c->hp <= 0 || c->dead); }

void CharsEndStepOncePerFrame() {
  const engine::World& w = engine::GetWorld();
  const PassStamp& last = LastPass();
  // Both parts must match, since a new world can reach the same step count as the old one.
  if (last.world == w.Serial() && last.frame == w.StepCount()) return;
  // Without the ground layer nobody tests the view for characters: do it here.
  engine::GetWorld().Each<Character>([](Character& c) { c.inView = ObjectInView(c); });
  CharsEndStep();
}
