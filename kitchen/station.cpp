/*
 * Runs a placed station through each frame and answers searches for stations. The begin step
 * prepares the triggers, the step grows produce into the outputs and onto their stacks, and the
 * end step finishes the triggers, derives scale, height and depth from the base fields and then
 * eases the squish and the fall. Drawing uses the pose left by that step. An upgrade changes the
 * guest input's limit together with its stack, so that both follow the level.
 */
#include "kitchen/station.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "characters/chef.h"
#include "characters/knockback.h"
#include "frame/particles.h"
#include "customers/services.h"
#include "frame/squish.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/log.h"
#include "frame/stats.h"
#include "kitchen/breakdown.h"
#include "kitchen/stacks.h"
#include "kitchen/station_io.h"
#include "frame/draw.h"

namespace {

const engine::gfx::SpriteHandle kWheat("sprite_zone_wheat");
const engine::gfx::SpriteHandle kCarrot("sprite_zone_carrot");

constexpr double kLandingSpeed = 20;
constexpr double kSquishEase = 0.015;

double Sin01() {
  const Misc* m = GetMisc();
  // Without a Misc instance the sway and wiggle simply rest at 0.
  return m ? m->sin01 : 0;
}

// Chefs on the ground, a couple of seconds into the run, feel a station land.
void KnockChefsOnLanding() {
  // Stations that land at the very start of a run leave the chefs alone.
  if (StatRun("timePlayed") <= 2) return;
  engine::GetWorld().Each<Player>([](Player& chef) {
    if (chef.isPlaying && chef.altitude == 0) KnockbackChar(chef, 270, 5, 7);
  });
}

}  // namespace

void Interactive::OnCreate() { GameObject::OnCreate(); }

void Interactive::DumpFields(Json& out) const {
  GameObject::DumpFields(out);
  TriggersDump(triggers, out);
}

void Station::OnCreate() {
  Interactive::OnCreate();
  state = kStationIdle;
}

void Station::OnBeginStep() {
  // Preparing runs on every third step only, while StationTriggersFinalize runs on each end step,
  // where actStep is counted up.
  if (actStep % 3 == 0) StationTriggersPrepare(*this);
}

void Station::OnStep() { GenerateOutputs(); }

void Station::GenerateOutputs() {
  // Holding returns before any timer moves, so growth resumes where it stopped.
  if (waitForPlayer && LevelControlOnHold()) return;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    Output& out = outputs[i];
    // A timeMax of 0 marks an output that does not grow by itself. At the limit the timer stands
    // still too, so the wait goes on only after a good has been taken.
    if (out.timeMax == 0 || out.count >= out.limit) continue;
    if (out.time < out.timeMax) {
      // The good appears on the step after the timer is full. With timeMax 60 the first takes 30
      // steps of counting and comes on the 31st; later ones count 60 steps. The flag belongs to
      // the station, so the first good of one output ends the double speed for the others as well.
      out.time += firstOutput ? 2 : 1;  // the first good comes at double speed
      continue;
    }
    firstOutput = false;
    out.time = 0;
    StationAddItemToOutputs(*this, out.ID, 1);
    if (out.stack) SpawnOutputToStack(outputs[i], outputs[i].stack);
  }
}

void Station::OnEndStep() {
  triggered = StationTriggersFinalize(*this);
  // Set ahead of ApplyPose, so the bin's new depth and wiggle show in this same frame.
  if (triggered && ID == "recyclingBin") {
    depthOffset = 30;
    scaleWiggle = 0.1 * std::abs(Sin01());
  }
  ApplyPose();
  if (isSquished) {
    squish = reach(squish, 0, kSquishEase);
    if (squish == 0) isSquished = false;
  }
  // The landing effects run once, on the step in which yOff arrives at exactly 0; a station at
  // rest does not enter this block.
  if (yOff != 0) {
    yOff = reach(yOff, 0, kLandingSpeed);
    if (yOff == 0) {
      Squish(*this, 0.3);
      CameraShake(20);
      KnockChefsOnLanding();
    }
  }
  ++actStep;
}

void Station::ApplyPose() {
  const double s = scale + scaleBump + scaleWiggle;
  // The squish widens by as much as it flattens: scale 1 with squish 0.3 draws at 1.3 by 0.7.
  xscale = s + squish;
  yscale = s - squish;
  // y is derived anew at each pose, so to move a station, change basey; a value written to y is
  // lost. The depth below follows the drawn height, the fall included.
  y = basey + yOff;
  depth = -10000 - y + depthOffset;
}

void Station::OnDraw() {
  if (!inView) return;
  if (sprite != engine::gfx::kNoSprite)
    engine::gfx::DrawSpriteExt(sprite, imageIndex, x, y, xscale, yscale, angle, blend, alpha);
  if (!hasOutput) return;
  if (ID == "wheatField") {
    engine::gfx::DrawSpriteExt(kWheat, 0, x, y, 1, 1, Sin01(), engine::gfx::kWhite, 1);
  } else if (ID == "carrotField") {
    engine::gfx::DrawSprite(kCarrot, 0, x, y + 15);
  }
}

void Station::OnDrawEnd() {
  if (!inView || !drawInputs || inputs.empty()) return;
  engine::gfx::SetColor(engine::gfx::kWhite);
  engine::gfx::SetHAlign(engine::gfx::HAlign::Center);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Input& in = inputs[i];
    const double xx = x + 50.0 * static_cast<double>(i);
    if (in.icon != engine::gfx::kNoSprite) engine::gfx::DrawSprite(in.icon, 0, xx, y - 150);
    // Short texts stay within the small-string buffer, so this allocates nothing.
    std::string counts = std::to_string(in.count);
    counts += ' ';
    counts += std::to_string(in.uses);
    draw_stroked_ext(xx, y - 110, counts);
    draw_stroked_ext(xx, y - 150, in.IsCharInput() ? std::to_string(in.charType) : in.ID, 0.7);
  }
  // The alignment outlasts this call, so it is put back for whatever draws next.
  engine::gfx::SetHAlign(engine::gfx::HAlign::Left);
}

void Station::DumpFields(Json& out) const {
  Interactive::DumpFields(out);
  out["col"] = col;
  out["row"] = row;
  Json outs = Json::array();
  for (const Output& o : outputs) {
    Json rec = {{"ID", o.ID}, {"count", o.count}, {"limit", o.limit}};
    if (o.stack) {
      int taken = 0;
      // Goes through all places, those past the stack's count included.
      for (const ObjPos& p : o.stack->positions)
        if (StackPosIsTaken(*o.stack, p)) ++taken;
      rec["stack"] = taken;
    }
    outs.push_back(std::move(rec));
  }
  out["outputs"] = std::move(outs);
  Json ins = Json::array();
  for (const Input& in : inputs) ins.push_back({{"ID", in.ID}, {"count", in.count}, {"limit", in.limit}});
  if (!ins.empty()) out["inputs"] = std::move(ins);
  // One number per input that has a stack. Inputs without one are skipped, so positions here need
  // not match those in `inputs`.
  Json stacks = Json::array();
  for (const Input& in : inputs) {
    if (!in.stack) continue;
    int taken = 0;
    for (const ObjPos& p : in.stack->positions)
      if (StackPosIsTaken(*in.stack, p)) ++taken;
    stacks.push_back(taken);
  }
  if (!stacks.empty()) out["inputStacks"] = std::move(stacks);
  BreakdownDumpFields(*this, out);
}

int StationMaxLevel(const Station& station) {
  // Never below 1, which StationUpgrade needs: std::clamp is undefined when its upper bound is
  // under its lower one.
  return std::max(station.maxLevel, station.ID == "guestTable" ? 3 : 1);
}

void StationUpgrade(Station& station, int level) {
  // Saves and callers may ask for any number: keep it to the levels the kind has.
  level = std::clamp(level, 1, StationMaxLevel(station));
  // Asking for the current level again brings no second puff, squish or layout.
  if (level == station.level) return;
  Log("UPGRADE STATION: " + std::to_string(level) + " " + station.ID);
  station.level = level;
  if (station.ID == "guestTable" && (level == 2 || level == 3)) {
    const bool larger = level == 2;
    station.sprite = engine::gfx::SpriteFind(larger ? "sprite_station_table_larger"
                                                    : "sprite_station_table_largest");
    station.shadScale = larger ? 2.7 : 3.2;
    if (Trigger* order = StationFindTrigger(station, kRoleOwnCallback, kTriggerJoinable))
      order->width = larger ? 480 : 540;
  }
  for (Input& in : station.inputs) {
    if (in.charType != kCharCustomer) continue;
    // Counted from baseLimit, not from the present limit, so repeated upgrades do not add up: a
    // base of 1 gives 3 at level 3. Only the first customer input is changed, and its stack gets
    // as many places as the level.
    in.limit = in.baseLimit + level - 1;
    UpdateCounts(in);
    if (in.stack) StackUpdate(*in.stack, level);
    break;
  }
  PartCircle("psFront", station.x, station.y, "cloudParticle", 5);
  Squish(station, 0.3);
}

Station* StationFindById(std::string_view ID) {
  Station* found = nullptr;
  engine::GetWorld().Each<Station>([&](Station& s) {
    // The walk is not cut short; the test on `found` keeps the first match.
    if (!found && s.ID == ID) found = &s;
  });
  return found;
}

Station* StationFindNearestById(std::string_view ID, double x, double y, bool hasOutput) {
  Station* best = nullptr;
  double bestDist = std::numeric_limits<double>::max();
  engine::GetWorld().Each<Station>([&](Station& s) {
    // With hasOutput set, stations whose flag is down are passed over; otherwise the ID alone
    // decides.
    if (s.ID != ID || (hasOutput && !s.hasOutput)) return;
    const double d = std::hypot(s.x - x, s.y - y);
    if (d < bestDist) {  // ties keep the first found
      bestDist = d;
      best = &s;
    }
  });
  return best;
}

Station* StationFindNearestByOutput(double x, double y, std::string_view ID) {
  Station* best = nullptr;
  double bestDist = std::numeric_limits<double>::max();
  engine::GetWorld().Each<Station>([&](Station& s) {
    // A converter's output count stays 0: its dishes are only the goods on its stack.
    const bool has = std::any_of(s.outputs.begin(), s.outputs.end(), [&](const Output& o) {
      return o.ID == ID && (s.hasOutput || (o.stack && StackFindTakenPosition(*o.stack)));
    });
    if (!has) return;
    const double d = std::hypot(s.x - x, s.y - y);
    if (d < bestDist) {
      bestDist = d;
      best = &s;
    }
  });
  return best;
}

int StationGetCount(std::string_view ID) {
  int n = 0;
  engine::GetWorld().Each<Station>([&](Station& s) {
    if (s.ID == ID) ++n;
  });
  return n;
}

bool StationIsActive(std::string_view ID) { return StationFindById(ID) != nullptr; }

Trigger* GetTrigger(Interactive& owner) {
  // The owner keeps the trigger alive through its shared pointer; the caller gets a plain pointer
  // that must not outlive it.
  return owner.triggers.empty() ? nullptr : owner.triggers.front().get();
}
