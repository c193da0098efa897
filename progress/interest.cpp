/*
 * Chooses where the onboarding arrows lead and sets the chefs' pointer, the ground path and at
 * times the camera. MissionUpdateTaskPointer counts its calls on the task record and, on the
 * checks that are due, applies the task's pointer rule through Aim, which reaches every Player.
 * The finders return null when nothing fits. A null aim clears the pointer, while a case that
 * tests the result first leaves the previous target standing.
 */
#include "progress/interest.h"

#include <cmath>
#include <limits>
#include <optional>

#include "characters/chef.h"
#include "characters/track_ball.h"
#include "customers/arrow_path.h"
#include "customers/guest.h"
#include "progress/onboarding.h"
#include "customers/orders.h"
#include "frame/game.h"
#include "frame/game_object.h"
#include "frame/log.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/item.h"
#include "kitchen/shadows.h"
#include "kitchen/station.h"
#include "kitchen/zones.h"

namespace {

constexpr int kBigArrowFrames = 240;
constexpr int kBigArrowTimes = 5;  // aims that still raise the big arrow
constexpr int kStuckFrames = 300;

// Where a path starts and ends: placed objects and characters stand on their base point.
void BasePoint(const engine::Instance& i, double& x, double& y) {
  if (i.IsA<GameObject>()) {
    const auto& o = static_cast<const GameObject&>(i);
    x = o.basex;
    y = o.basey;
  } else {
    x = i.x;
    y = i.y;
  }
}

Player* FirstChef() {
  engine::Instance* p = GameGetPlayer(0);
  return p && p->IsA<Player>() ? static_cast<Player*>(p) : nullptr;
}

void Aim(engine::Instance* target, bool pan) { PointToInterest(Player::StaticKind(), target, pan); }

// The task's requirement, or null; the record is reused, so a check every second allocates
// nothing.
const Req* TaskReq(const TaskRecord& task) {
  if (!task.req.has) return nullptr;
  // One shared record: the next call overwrites it, so the returned pointer is good only until
  // then.
  static Req req;
  req.key = task.req.key;
  req.value = task.req.value;
  req.type = task.req.type;
  return &req;
}

}  // namespace

void PointToInterest(Character& chr, engine::Instance* target, bool preview) {
  chr.pointOfInterest = target;
  if (!target) return;
  ShowPath(chr, *target);
  if (preview) CameraTrackPreview(target, 90);
}

void PointToInterest(const engine::KindInfo& kind, engine::Instance* target, bool preview) {
  // Every character gets the target, but there is a single ground path and a single camera, so
  // only the first one lays the path and asks for the look.
  bool first = true;
  engine::GetWorld().Each(kind, [&](engine::Instance& i) {
    if (!i.IsA<Character>()) return;
    auto& chr = static_cast<Character&>(i);
    chr.pointOfInterest = target;
    if (!target || !first) return;
    first = false;
    ShowPath(chr, *target);
    if (preview) CameraTrackPreview(target, 90);
  });
}

void ShowPath(const Character& from, const engine::Instance& to) {
  Shadows* sh = GetShadows();
  if (!sh) return;
  double tx = 0, ty = 0;
  BasePoint(to, tx, ty);
  // The old path's arrow list is reused: a new aim comes every second.
  if (sh->arrowPath)
    sh->arrowPath->Relay(from.basex, from.basey + 50, tx, ty);
  else
    sh->arrowPath.emplace(from.basex, from.basey + 50, tx, ty);
}

Item* ItemFindNearest(const Character& chr, const std::string& ID) {
  Item* best = nullptr;
  // Starting from the largest double lets the first match win at once; the strict comparison then
  // keeps the earlier item on a tie.
  double bestDist = std::numeric_limits<double>::max();
  engine::GetWorld().Each<Item>([&](Item& item) {
    if (item.ID != ID) return;
    const double d = std::hypot(item.x - chr.x, item.y - chr.y);
    if (d < bestDist) {
      bestDist = d;
      best = &item;
    }
  });
  return best;
}

Zone* ZoneBySpawnId(const Json& targetId) {
  Zone* found = nullptr;
  engine::GetWorld().Each<Zone>([&](Zone& z) {
    // The walk does not stop at a match, so the test of found is what keeps the first zone.
    if (!found && z.enabled && z.targetId == targetId) found = &z;
  });
  return found;
}

Zone* ZoneBySpawnId(const TaskRecord& task) {
  Zone* found = nullptr;
  engine::GetWorld().Each<Zone>([&](Zone& z) {
    if (!found && z.enabled && task.KeyEquals(z.targetId)) found = &z;
  });
  return found;
}

Zone* ZoneByOwner(const engine::Instance& station) {
  Zone* found = nullptr;
  engine::GetWorld().Each<Zone>([&](Zone& z) {
    // Compares identity, not ID, so two stations of the same ID keep their own zones.
    if (!found && z.enabled && z.owner.Get() == &station) found = &z;
  });
  return found;
}

// Pointer rules: 1 the zone that buys the task's station, 2 the chef's upgrade zone, 3 the cash
// stack or the nearest good of the key, 4 an apple, then the table of the first ordering
// customer when it wants one, 5 the wheat field, then the bread oven's input zone.
bool MissionUpdateTaskPointer(TaskRecord& task) {
  Player* chef = FirstChef();
  // Leaves before the counter is touched, so time spent outside play uses up none of the early
  // checks.
  if (!chef || !PlayerIsPlaying(*chef) || InSelectMode()) return false;
  const int checks = task.pointerChecks.getInt() + 1;
  task.pointerChecks.SetWhole(checks);
  const Req* req = TaskReq(task);
  const bool reqMet = !req || ReqIsMet(*req);
  task.reqIsMet.Set(reqMet);

  const int index = task.index.getInt();
  // Tasks up to index 10 are due every 5 checks. Later ones are due less often: index 11 gives 10
  // + 5 = 15, index 20 gives 20.
  const int freq = index > 10 ? 10 + index / 2 : 5;
  const bool due = checks % freq == 0;
  int times = task.pointerTimes.getInt();
  // The big arrow comes on checks 1 and 2 and then on due ones, until five aims have been counted.
  if ((checks < 3 || due) && times < kBigArrowTimes) {
    chef->showBigArrow = true;
    chef->bigArrowTime = kBigArrowFrames;
  }
  // The first two checks always go on to aim; with a frequency of 5 the next ones to do so are 5,
  // 10 and 15.
  if (checks > 2 && !due) return true;

  // Getting a stuck chef to the bin goes before the task's own rule, and it applies only while
  // nothing has been binned in this run. The check ends here even when there is no bin to aim at.
  if (StatRun("itemsBinned") == 0 && BagCheckSoftlock(*chef) && chef->bag.lockedTime > kStuckFrames) {
    if (Station* bin = StationFindById("recyclingBin")) Aim(bin, false);
    return true;
  }
  // Placed after the bin rule so that a task without a pointer still gets that help.
  if (!task.pointer.has()) return true;

  int cameraTimes = task.cameraTimes.getInt();
  const bool firstGame = StatTotal("newStarts").value_or(0) == 1;
  // Here times still excludes the current aim. In a first game the camera first pans on check 2,
  // and once more when 15 aims have gone before; with a frequency of 5 and an aim on every due
  // check, that is check 70.
  const bool pan = task.canPan.get(true) && firstGame &&
                   ((checks > 1 && cameraTimes == 0) ||
                    (cameraTimes < 2 && times > 1 && times % 15 == 0));
  ++times;
  task.pointerTimes.SetWhole(times);
  if (pan) task.cameraTimes.SetWhole(++cameraTimes);

  const std::string& key = task.key.text.get();
  // A rule read from the file as a fraction is cut to its whole part.
  int rule = static_cast<int>(task.pointer.whole);
  if (task.pointer.kind == RecNum::Kind::kReal) rule = static_cast<int>(task.pointer.real);
  if (task.pointer.kind == RecNum::Kind::kBigWhole) rule = static_cast<int>(task.pointer.bigWhole);
  switch (rule) {
    case kPointZone:
      if (reqMet) {
        if (Zone* z = ZoneBySpawnId(task)) {
          z->bouncy = true;
          Aim(z, pan);
        }
      } else {
        // With the requirement unmet the pointer is not cleared; it keeps whatever it showed
        // before.
        Log("CANT POINT");
      }
      break;
    case kPointUpgradeZone: {
      if (!reqMet) {
        Aim(nullptr, false);
        break;
      }
      Zone* found = nullptr;
      engine::GetWorld().Each<Zone>([&](Zone& z) {
        if (!found && ZoneType(z) == kZoneUpgrade && z.targetType == kTargetChef) found = &z;
      });
      // When no zone fits, the earlier aim stays, unlike the unmet requirement above, which clears
      // it.
      if (found) {
        found->bouncy = true;
        Aim(found, pan);
      }
      break;
    }
    case kPointItem:
      if (key == "coinsCollected") {
        // No cash stack leaves the pointer alone, whereas a missing item in the branch below
        // passes null and clears it.
        if (Station* cash = StationFindNearestById("cashStack", chef->x, chef->y, true))
          Aim(cash, pan);
      } else {
        Aim(ItemFindNearest(*chef, key), pan);
      }
      break;
    case kPointServe:
      if (!reqMet) {
        Aim(ItemFindNearest(*chef, "apple"), false);
        break;
      }
      // Cleared first so that the arrow does not stay on an apple when the deciding customer wants
      // none or has no station.
      Aim(nullptr, false);
      {
        bool searched = false;
        engine::GetWorld().Each<Guest>([&](Guest& g) {
          if (searched || !g.hasOrder || g.order.state != kOrderWaiting) return;
          searched = true;  // the first ordering customer decides
          if (OrderContainsItem(g.order, "apple") && g.station.Get()) Aim(g.station.Get(), pan);
        });
      }
      break;
    case kPointBread:
      if (!reqMet) {
        Aim(StationFindById("wheatField"), false);
      } else if (Station* oven = StationFindById("breadOven")) {
        // An oven without an enabled zone passes null, which clears the pointer.
        Aim(ZoneByOwner(*oven), false);
      }
      break;
    // An unknown rule aims at nothing, though the counters above have already moved on.
    default:
      break;
  }
  return true;
}

Json InterestDump(const engine::Instance* target) {
  if (!target) return nullptr;
  Json out = {{"kind", target->Kind().name}, {"x", target->x}, {"y", target->y}};
  if (target->IsA<GameObject>()) {
    const auto& o = static_cast<const GameObject&>(*target);
    out["ID"] = o.ID;
    // Nested in the GameObject branch, so a zone's dump carries both its ID and its targetId.
    if (target->IsA<Zone>()) out["targetId"] = static_cast<const Zone&>(*target).targetId;
  }
  return out;
}
