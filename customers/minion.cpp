/*
 * Drives a worker round a two-step loop, with OnStep as its clock. SpawnMinion gives the worker
 * one task, MinionStartTask turns it into steps, and MinionTaskStep runs the current step whenever
 * actionDelay has run out. The steps themselves only set goals, waypoints and delays; the walking
 * is done by the mover, whose position MoverSynchronize takes over at the end of OnStep.
 * PickUpStep hands over to DeliverStep once the bag is full, and DeliverStep hands back once no
 * goods are left in it. Sleep suspends the task but keeps interactions and synchronizing running.
 */
#include "customers/minion.h"

#include <memory>

#include "frame/particles.h"
#include "characters/rig.h"
#include "characters/sleep.h"
#include "customers/guest.h"
#include "customers/mover.h"
#include "progress/upgrades.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_info.h"
#include "frame/pool.h"
#include "kitchen/bag.h"
#include "kitchen/item.h"
#include "kitchen/map.h"
#include "kitchen/pickup.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "engine/gfx/sprite_handle.h"
#include "kitchen/station_io.h"
#include "kitchen/triggers.h"
#include "characters/equip.h"

namespace {

namespace gfx = engine::gfx;

const gfx::SpriteHandle kWorkIcon("sprite_icon_work");

struct Look {
  const char* product;
  const char* icon;
  std::vector<const char*> outfit;
};

// Dressed by the product it ferries; anything else dresses as the apple worker.
const Look& LookFor(const std::string& product) {
  // The last entry doubles as the fallback returned below, so a new look has to go in before it.
  static const std::vector<Look> looks = {
      {"honey", "sprite_ing_honey", {"farmHat", "suspenderPants"}},
      {"shroom", "sprite_ing_shroom", {"itemCapRed", "itemMoustache", "suspenderPants"}},
      {"flour", "sprite_ing_flour", {"farmHat", "farmEar", "farmDress"}},
      {"", "sprite_ing_apple", {"itemPrisonHat", "suspenderPants"}},
  };
  for (const Look& l : looks)
    if (product == l.product) return l;
  return looks.back();
}

const Input* GoodInput(GameObject& obj, const std::string& itemId, const Minion& worker) {
  return StationInputById(obj, itemId, &worker);
}

// A limit of 0 means no limit; with a limit of 4, a count of 4 is already full.
bool InputIsFull(const Input& in) { return in.limit != 0 && in.count >= in.limit; }

// Special items do not count, so DeliverStep treats a bag that holds nothing else as empty.
int GoodsInBag(const Character& c) {
  int n = 0;
  for (const BagItem& it : c.bag.items)
    if (!it.isSpecial) ++n;
  return n;
}

// Lying down on a station or an item would hide it: the worker's body shape at its base.
bool OverlapsStationOrItem(Minion& m) {
  const double ox = m.x, oy = m.y;
  m.x = m.basex;
  m.y = m.basey;
  bool hit = false;
  auto test = [&](engine::Instance& other) {
    if (!hit && engine::World::ShapesOverlap(m, other)) hit = true;
  };
  engine::GetWorld().Each<Station>(test);
  engine::GetWorld().Each<Item>(test);
  // The test ran with the worker moved to its base; without putting x and y back it would stay
  // displaced.
  m.x = ox;
  m.y = oy;
  return hit;
}

// The goal Goal(target, item, 0), refilling the worker's last goal data.
void SetWorkerGoal(Minion& m, engine::Instance* target, const std::string& item) {
  CharSetGoal(m, target, item, kGoalUntilFull);
}

// An index outside the steps leaves the worker without a step, and MinionTaskStep then does
// nothing until a task is started.
void GoToStep(Minion& m, int index) {
  if (index < 0 || index >= static_cast<int>(m.steps.size())) {
    m.currentStep.reset();
    m.hasTaskStep = false;
    return;
  }
  m.stepIndex = index;
  m.currentStep = m.steps[static_cast<std::size_t>(index)];
  m.hasTaskStep = true;
}

void PickUpStep(Minion& m, const std::string& item) {
  // The default retry pace: five frames only count the delay down, and the step runs again on the
  // sixth. A successful pick-up or a full bag overwrites it with a longer pause below.
  m.actionDelay = 5;
  if (Station* s = StationFindNearestByOutput(m.basex, m.basey, item)) {
    std::shared_ptr<Stack> stack = StationGetOutputStack(*s, item);
    ObjPos* place = stack ? StackFindTakenPosition(*stack) : nullptr;
    CharSetWaypoint(m, place ? WaypointFromStackPosition(*s, *place) : Waypoint(s->basex, s->basey, s));
    // The goal is set only when it is missing or names another station, so repeated runs do not
    // restart a goal already under way. The waypoint is renewed every time, because the taken
    // place in the stack can change.
    if (!m.hasGoal || !m.goal || m.goal->station.Get() != s) SetWorkerGoal(m, s, item);
  }
  if (CharPickupItems(m, item)) m.actionDelay = 30;
  // A partly filled bag keeps the worker on this step. The pick-up goal is not cleared here;
  // DeliverStep deals with one that is still set.
  if (m.bag.count >= m.bag.capacity) {
    GoToStep(m, kStepDeliver);
    m.actionDelay = 45;
  }
}

void DeliverStep(Minion& m, const std::string& item) {
  m.actionDelay = 5;
  // Without a goal this run only picks a target and sends the worker off; progress is looked at
  // from the next run on. If no target qualifies, the waypoint is dropped and the search repeats
  // after the short delay.
  if (!m.hasGoal) {
    if (GameObject* target = MinionChooseInputStation(m, item)) {
      GameObject& zone = InputZoneForStation(*target);
      CharSetWaypoint(m, Waypoint(zone.basex, zone.basey, target));
      SetWorkerGoal(m, target, item);
    } else {
      CharSetWaypoint(m, std::nullopt);
    }
    return;
  }
  const bool empty = GoodsInBag(m) == 0;
  // Goods left over with a completed goal fall through: the goal is cleared below but the step
  // stays, so the next run looks for another target for the rest. Only an empty bag costs energy
  // and returns the worker to picking up.
  if (!empty && !GoalIsCompleted(m.goal)) return;
  if (empty) {
    CharEnergyDrain(m);
    GoToStep(m, kStepPickUp);
  }
  MoverWait(m, 30);
  m.actionDelay = 30;
  CharSetGoal(m, std::nullopt);
}

}  // namespace

void Minion::OnCreate() {
  Character::OnCreate();
  speedBase = 2;
  bagSizeBase = 1;
  name = "SERVER";
  icon = gfx::SpriteFind("sprite_icon_work");
  InventoryReserve(*this);  // the sleepy face is put on in play, long after the outfit
  charId = "pig";
  upgradeOptions = Json::array({"moveSpeed", "bagSize", "energy"});
  bagSizeUpgrade = "minionBag";
  speedUpgrade = "minionSpeed";
  type = kCharWorker;
  tasks.clear();
  task = -1;
  steps.clear();
  stepIndex = 0;
  currentStep.reset();
  hasTaskStep = false;
  energy = energyMax = energyBase;
  mSpeed = 0;
  mSpeedMax = speedBase;
  isHired = true;
  bag = Bag(bagSizeBase);
  mainItemIcon = gfx::SpriteFind("sprite_ing_apple");
  onlyGoalCheck = true;
  maxBodyLean = 0;
  // A body to test against stations and items before lying down; it is never drawn.
  mask = gfx::SpriteFind("sprite_char");
  // Room for the wake trigger, made with the worker: falling asleep then allocates nothing.
  if (!wakeTrigger) {
    wakeTrigger = std::make_shared<ProximityTrigger>();
    wakeTrigger->charTypes.reserve(1);
  }
  triggers.reserve(1);
  RigInit(*this);
  // Has to follow the setting of mSpeedMax, which MoverStart copies into the mover.
  MoverCreate(*this);
}

// A sleeper's wake trigger is the worker's own.
void Minion::OnBeginStep() {
  if (actStep % 3 == 0) StationTriggersPrepare(*this);
}

void Minion::OnStep() {
  if (!isGameRunning) {
    MoverWait(*this, 5);
    return;
  }
  // A sleepIn of 0 means no sleep is due; sleep comes only on the count from 1 to 0. When the spot
  // is covered, the timer restarts at 5 and the worker carries on with its task until the next
  // test.
  if (sleepIn > 0 && --sleepIn == 0) {
    if (OverlapsStationOrItem(*this))
      sleepIn = 5;
    else
      CharSleep(*this);
  }
  if (sleeping) {
    CharSetSleepyFace(*this, 2);
    if (!isHired) CharShowBubble(*this, kWorkIcon, 20);
    // Renewed on each step of the sleep, so the hold cannot run out before the worker wakes.
    MoverWait(*this, 30);
  } else if (actionDelay > 0) {
    --actionDelay;
  } else {
    MinionTaskStep(*this);
  }
  // The second pass is for customers, which MinionChooseInputStation can choose as targets just
  // like stations.
  if (actStep % 5 == 0) {
    CharProcessInteractions(*this);
    CharProcessInteractions(*this, Guest::StaticKind());
  }
  MoverSynchronize(*this);
}

void Minion::OnEndStep() {
  if (!triggers.empty()) StationTriggersFinalize(*this);
  // Advanced last, so OnBeginStep and OnStep of one frame see the same count.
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
  out["energyMax"] = energyMax;
  out["sleepIn"] = sleepIn;
  out["product"] = ID;
  out["actionDelay"] = actionDelay;
  out["step"] = currentStep ? (currentStep->type == kStepPickUp ? "pickUp" : "deliver") : "none";
  if (hasGoal && goal) out["goal"] = GoalDump(goal);
}

Minion* SpawnMinion(double col, double row, const std::string& product, int level) {
  Minion* m = InstanceCreate<Minion>(x_from_grid(col), y_from_grid(row));
  UidAssign(*m);
  m->spawnCol = m->col = col;
  m->spawnRow = m->row = row;
  m->level = level;
  m->ID = product;
  // OnCreate has emptied the task list and set the default icon, so the product's own task and
  // icon must come after creation, and the task before MinionStartTask asks for index 0.
  MinionAddTask(*m, Task(kWorkerTaskFerry, product));
  const Look& look = LookFor(product);
  for (const char* piece : look.outfit) ItemEquip(*m, piece);
  m->mainItemIcon = gfx::SpriteFind(look.icon);
  PartCircle("psFront", m->x, m->y, "cloudParticle", 7);
  MinionStartTask(*m, 0);
  ObjectUpgradesUpdate(*m);
  return m;
}

void MinionAddTask(Minion& worker, const Task& task) { worker.tasks.push_back(task); }

void MinionStartTask(Minion& worker, int index) {
  if (index < 0 || index >= static_cast<int>(worker.tasks.size())) {
    engine::LogOnce("MinionStartTask", "MinionStartTask: no task " + std::to_string(index));
    return;
  }
  // The task that ran before goes idle first. Starting the same index again is a restart: its
  // state ends as running and the worker is back at picking up.
  if (worker.task >= 0 && worker.task < static_cast<int>(worker.tasks.size()))
    worker.tasks[static_cast<std::size_t>(worker.task)].state = kWorkerTaskIdle;
  worker.task = index;
  Task& t = worker.tasks[static_cast<std::size_t>(index)];
  t.state = kWorkerTaskRunning;
  worker.steps = TaskGenerateSteps(t);
  GoToStep(worker, kStepPickUp);
}

std::vector<Step> TaskGenerateSteps(const Task& task) {
  // The order must match kStepPickUp and kStepDeliver, which GoToStep uses as indexes into this
  // list.
  return {Step(kStepPickUp, task.itemId), Step(kStepDeliver, task.itemId)};
}

GameObject* MinionChooseInputStation(const Minion& worker, const std::string& itemId) {
  static std::vector<GameObject*> all, found;
  all.clear();
  engine::GetWorld().Each<Interactive>([&](Interactive& i) { all.push_back(&i); });
  engine::GetWorld().Each<Guest>([&](Guest& g) { all.push_back(&g); });
  ObjectsFindAllByInput(itemId, all, found);
  GameObject* best = nullptr;
  double bestValue = 0;
  for (GameObject* obj : found) {
    const Input* in = GoodInput(*obj, itemId, worker);
    if (!in || InputIsFull(*in) || obj->isBroken) continue;
    if (MinionHasThisGoal(obj, itemId, &worker)) continue;
    // The first of the best: what a stable sort by value would put in front.
    const double value = in->count == 0 ? 100.0 : 0.0;
    // Distance plays no part. Inputs holding 2, 0 and 0 score 0, 100 and 100, and the second wins
    // because an equal score does not replace it.
    if (!best || value > bestValue) {
      best = obj;
      bestValue = value;
    }
  }
  return best;
}

Minion* MinionHasThisGoal(const engine::Instance* station, const std::string& value,
                          const engine::Instance* except) {
  Minion* hit = nullptr;
  engine::GetWorld().Each<Minion>([&](Minion& m) {
    // Each visits all workers regardless, so the test on hit is what keeps the first match.
    if (hit || &m == except || !m.hasGoal || !m.goal) return;
    if (m.goal->station.Get() != station) return;
    if (m.goal->valueKind == GoalValueKind::kId && m.goal->valueId == value) hit = &m;
  });
  return hit;
}

void MinionTaskStep(Minion& worker) {
  if (!worker.hasTaskStep || !worker.currentStep) return;
  // A copy: the step may move on while it runs. One buffer for every worker, so a long item
  // ID costs no allocation per step.
  static std::string item;
  const int type = worker.currentStep->type;
  // The steps receive a reference to this shared buffer, so a step must not run another worker's
  // MinionTaskStep from within, or its own item would change.
  item = worker.currentStep->value;
  if (type == kStepPickUp)
    PickUpStep(worker, item);
  else
    DeliverStep(worker, item);
}
