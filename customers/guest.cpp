/*
 * Drives a customer through its visit as a state machine on goalIndex, with one function per
 * state. A state picks a station with GuestChooseInputStation, sets a goal and a waypoint on it,
 * and waits until GoalIsCompleted; PlaceGuestAtStation then claims a stack place and moves the
 * guest to queueing or seated. The goal helpers refill one goal object in place and reuse its ID
 * buffer. Each step prepares the triggers, runs the state unless actionDelay is counting, and
 * finalizes the triggers at the end.
 */
#include "customers/guest.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/rig.h"
#include "customers/mover.h"
#include "frame/squish.h"
#include "engine/core/log.h"
#include "engine/gfx/draw.h"
#include "frame/camera.h"
#include "frame/clocks.h"
#include "frame/pool.h"
#include "frame/sound.h"
#include "kitchen/bag.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"
#include "customers/order_callbacks.h"
#include "kitchen/triggers.h"
#include "frame/draw.h"
#include "characters/equip.h"
#include "engine/gfx/sprite_handle.h"

namespace {
const engine::gfx::SpriteHandle kSprGuestBubble("sprite_guest_bubble");
const engine::gfx::SpriteHandle kSprVipTag("sprite_vip_tag");
}  // namespace

namespace {

namespace gfx = engine::gfx;

// Stations find their customer input by character type, so this number serves as lookup key, goal
// value and key for counting guests under way.
constexpr int kCustomerInput = kCharCustomer;
constexpr gfx::Color kGold = gfx::MakeColor(255, 212, 42);
constexpr gfx::Color kYellow = gfx::MakeColor(255, 255, 0);

int R(int lo, int hi) { return static_cast<int>(engine::Rng().IntRange(lo, hi)); }

SpriteId Sprite(const char* name) { return gfx::SpriteFind(name); }

// Null when there is no goal, its station is gone or it is not a GameObject; the cast relies on
// that last check.
GameObject* GoalObject(const Guest& g) {
  if (!g.hasGoal || !g.goal) return nullptr;
  engine::Instance* s = g.goal->station.Get();
  return s && s->IsA<GameObject>() ? static_cast<GameObject*>(s) : nullptr;
}

// The result points into station.inputs and holds only while that list is unchanged. The first
// match wins.
Input* CharInput(GameObject& station, int charType) {
  for (Input& in : station.inputs)
    if (in.IsCharInput() && in.charType == charType) return &in;
  return nullptr;
}

// A completed goal at an entrance or table: a place in its stack when one is free.
bool PlaceIfFree(Guest& g) {
  GameObject* st = GoalObject(g);
  if (!st) return false;
  std::shared_ptr<Stack> stack = StationGetInputStack(*st, kCustomerInput);
  // On failure goalIndex stays as it was, so the guest looks for a station again in the same
  // state.
  if (!stack || !StackHasFreePosition(*stack)) return false;
  PlaceGuestAtStation(g, *st);
  return true;
}

// With kGoalUntilFlagged the goal ends when its completed flag is set or the station is gone, not
// when the input fills up. yoff moves the waypoint down from the station's base.
void HeadFor(Guest& g, Station& s, double yoff = 0) {
  CharSetGoal(g, &s, kCustomerInput, kGoalUntilFlagged);
  CharSetWaypoint(g, Waypoint(s.basex, s.basey + yoff, &s));
}

void ToEntrance(Guest& g) {
  g.isRoaming = false;
  if (!g.hasGoal) {
    if (Station* e = GuestChooseInputStation(&g, kCustomerInput, "entrance")) HeadFor(g, *e);
  } else if (GoalIsCompleted(g.goal)) {
    g.actionDelay = g.earlyGuest ? 30 : 120;
    if (PlaceIfFree(g)) CharShowBubble(g, Sprite("sprite_icon_table"), 45);
    // Cleared whether or not a place was free. Left set, the finished entrance goal would be taken
    // by Queueing for an arrival at a table.
    CharSetGoal(g, std::nullopt);
  }
  CharProcessInteractions(g);
}

void Queueing(Guest& g) {
  if (!g.hasGoal) {
    if (Station* t = GuestChooseInputStation(&g, kCustomerInput, "guestTable")) {
      // The place in the queue is given up only once a table has been found.
      CharLeaveTheStation(g);
      HeadFor(g, *t);
      // The random part staggers guests who find tables at the same time; early guests start from
      // 30 instead of 120.
      MoverWait(g, g.earlyGuest ? 30 + 3 * R(0, 20) : 120 + 6 * R(0, 10));
    } else if (!g.isRoaming) {
      static constexpr int kRetry[] = {30, 20, 40};
      // A search walks the stations and, for each candidate, the guests, so a failed one is not
      // repeated for 20 to 40 steps. Roaming guests get no such pause.
      g.actionDelay = kRetry[R(0, 2)];
    }
  } else if (GoalIsCompleted(g.goal)) {
    // Set before the guest sits, so the countdown in Seated starts 60 steps later.
    g.actionDelay = 60;
    PlaceIfFree(g);
    CharSetGoal(g, std::nullopt);
  }
  CharProcessInteractions(g);
}

void Seated(Guest& g) {
  if (g.hasOrder) return;
  if (g.maxWait <= 0) {
    CharLeave(g, true);
    return;
  }
  --g.maxWait;
  // From the initial 60, an order is tried after 30 steps and again after 60. If both fail, the
  // next step finds maxWait at 0 and the guest leaves. An order stops the countdown through the
  // return at the top.
  if (g.maxWait != 30 && g.maxWait != 0) return;
  if (std::optional<Order> order = GuestOrderGenerate(g)) {
    g.order = std::move(*order);
    g.hasOrder = true;
    GuestPlaceOrder(g, g.station.Get());
  }
}

void Leaving(Guest& g) {
  const Camera* cam = GetCamera();
  // Without a camera there is no bottom edge to compare with, so the guest stays in the world.
  if (!cam || g.y <= cam->gameBottom) return;
  // The mover is a separate instance and has to be removed along with its guest.
  if (Mover* m = CharMover(g)) InstanceRemove(m);
  InstanceRemove(&g);
}

void Teasing(Guest& g) {
  if (Station* t = GuestChooseInputStation(&g, kCustomerInput, "guestTable")) {
    HeadFor(g, *t);
    MoverWait(g, 20);
    // The table goal is already set, so Queueing goes straight to waiting for it and the entrance
    // is skipped.
    g.goalIndex = kGoalQueue;
    g.mSpeedMax = 5;
    CharShowBubble(g, Sprite("sprite_emoji_happy"), 60);
    CharSetHappyFace(g, 60);
    return;
  }
  // Between these steps the guest keeps its last waypoint; the table search above still runs each
  // time.
  if (g.step % 300 != 0) return;
  static constexpr double kDx[] = {100, -100, 50, -50};
  static constexpr double kDy[] = {-100, 50, 100, -50};
  g.mSpeedMax = 1;
  CharShowBubble(g, Sprite("sprite_icon_table"), 90);
  // Offsets are taken from the spawn point, not the current position, so repeated strolls do not
  // drift away. The two draws are independent and can pair any dx with any dy.
  CharSetWaypoint(g, Waypoint(g.spawnx + kDx[R(0, 3)], g.spawny + kDy[R(0, 3)]));
}

void Shopping(Guest& g) {
  if (!g.hasGoal) {
    if (Station* s = GuestChooseInputStation(&g, kCustomerInput, "stand")) {
      // Stops 100 px below the stand's base. The goal is not cleared here, so the search is not
      // repeated while it lasts.
      HeadFor(g, *s, 100);
      MoverWait(g, 20);
    }
  }
  CharProcessInteractions(g);
}

void Tipping(Guest& g) {
  Station* jar = StationFindNearestById("tipJar", g.x, g.y);
  // Looked up on every run, so a guest already walking to the jar leaves if it disappears.
  if (!jar) {
    CharSetGoal(g, std::nullopt);
    CharLeave(g, true);
    return;
  }
  if (!g.hasGoal) {
    HeadFor(g, *jar, 120);
    MoverWait(g, 20);
  }
  CharProcessInteractions(g);
}

void DrawOrderBubbles(Guest& g, double bob) {
  const Order& order = g.order;
  const int n = order.activeCount;
  const double y = g.y - 100 + bob;
  const SpriteId bubble = kSprGuestBubble;
  gfx::SetHAlign(gfx::HAlign::Center);
  gfx::SetVAlign(gfx::VAlign::Middle);
  for (int i = 0; i < n; ++i) {
    // activeItems holds indices into items, so the bubbles follow the active list, not the order's
    // full list.
    const OrderItem& item = order.items[static_cast<std::size_t>(order.activeItems[static_cast<std::size_t>(i)])];
    // Centres the row on the guest: three bubbles sit at -60, 0 and 60 px, two at -30 and 30.
    const double x = g.x + (i - (n - 1) / 2.0) * 60;
    // The chefs' bag marks the customer's input for the dish.
    bool carried = item.isInPlayerBag;
    if (const Input* in = StationInputById(g, item.ID)) carried = carried || in->isInPlayerBag;
    gfx::DrawSpriteExt(bubble, 0, x, y, 0.7, 0.7, 0, carried ? kGold : gfx::kWhite, 1);
    gfx::DrawSpriteExt(item.icon, 0, x, y, 0.55, 0.55, 0, gfx::kWhite, 1);
    if (item.drawCount) {
      gfx::SetColor(kYellow);
      draw_stroked_ext(x, y + 30, item.countStrFull, 0.7);
      gfx::SetColor(gfx::kWhite);
    }
  }
  // Alignment is shared drawing state, so it is put back for whatever draws next.
  gfx::SetHAlign(gfx::HAlign::Left);
  gfx::SetVAlign(gfx::VAlign::Top);
}

}  // namespace

// ---- Goals.

namespace {

// Value, type and the completed flag; an item ID goes into the ID buffer the goal already has.
// The field the value does not use is cleared, so a refilled goal equals a new one.
void GoalFill(CharGoal& g, const Json& value, int type) {
  g.valueNumber = 0;
  g.valueId.clear();
  if (value.is_number_integer()) {
    g.valueKind = GoalValueKind::kNumber;
    g.valueNumber = value.get<int>();
  } else if (value.is_string()) {
    g.valueKind = GoalValueKind::kId;
    g.valueId.assign(value.get_ref<const std::string&>());
  } else {
    // Null is the plain way to ask for no value. Anything else that lands here, a float such as
    // 1.5 included, is logged and also stored as none.
    if (!value.is_null())
      engine::LogOnce("goal-value", "Goal: a value of " + engine::JsonDump(value) + " is no value");
    g.valueKind = GoalValueKind::kNone;
  }
  g.type = type;
  g.completed = false;
}

// Must write the same fields as GoalFill, since the goal may still hold the previous one's values.
void GoalFillNumber(CharGoal& g, int number, int type) {
  g.valueKind = GoalValueKind::kNumber;
  g.valueNumber = number;
  g.valueId.clear();
  g.type = type;
  g.completed = false;
}

void GoalFillId(CharGoal& g, std::string_view id, int type) {
  g.valueKind = GoalValueKind::kId;
  g.valueNumber = 0;
  g.valueId.assign(id);
  g.type = type;
  g.completed = false;
}

// The character's goal to refill in place, keeping the last goal's ID buffer.
CharGoal& GoalToRefill(Character& chr, engine::Instance* station) {
  // An emplaced goal starts with an empty ID, so it takes over the buffer that CharSetGoal saved
  // when the last goal was cleared.
  if (!chr.goal) {
    chr.goal.emplace();
    chr.goal->valueId = std::move(chr.spareGoalId);
  }
  // Type, value and completed are still the old goal's at this point; the caller has to run one of
  // the fill functions next.
  chr.goal->station = station;
  chr.goal->index = 0;
  chr.hasGoal = true;
  return *chr.goal;
}

}  // namespace

CharGoal Goal(engine::Instance* station, const Json& value, int type) {
  CharGoal g;
  g.station = station;
  GoalFill(g, value, type);
  return g;
}

// Without a goal this gives no instance, an empty ID, a null value and completed true, matching
// GoalIsCompleted.
Json GoalDump(const std::optional<CharGoal>& goal) {
  const engine::Instance* s = goal ? goal->station.Get() : nullptr;
  return {{"station", s ? s->Id() : engine::kNoInstance},
          {"ID", s && s->IsA<GameObject>() ? static_cast<const GameObject*>(s)->ID : ""},
          {"value", goal ? GoalValue(*goal) : Json()},
          {"completed", GoalIsCompleted(goal)}};
}

Json GoalValue(const CharGoal& goal) {
  switch (goal.valueKind) {
    case GoalValueKind::kNumber: return goal.valueNumber;
    case GoalValueKind::kId: return goal.valueId;
    case GoalValueKind::kNone: break;
  }
  return Json();
}

// Compares without building a Json from the goal. A goal with no value matches only null.
bool GoalValueIs(const CharGoal& goal, const Json& value) {
  switch (goal.valueKind) {
    case GoalValueKind::kNumber: return value.is_number() && value == goal.valueNumber;
    case GoalValueKind::kId:
      return value.is_string() && value.get_ref<const std::string&>() == goal.valueId;
    case GoalValueKind::kNone: break;
  }
  return value.is_null();
}

int GoalType(const CharGoal& goal) { return goal.type; }

void CharSetGoal(Character& chr, std::optional<CharGoal> goal) {
  // The old goal's ID buffer is kept for the next goal to refill.
  if (chr.goal) chr.spareGoalId = std::move(chr.goal->valueId);
  // hasGoal mirrors whether the optional is filled; the two are changed together here and in
  // GoalToRefill.
  chr.hasGoal = goal.has_value();
  chr.goal = std::move(goal);
}

void CharSetGoal(Character& chr, engine::Instance* station, const Json& value, int type) {
  GoalFill(GoalToRefill(chr, station), value, type);
}

// Stores a plain number without a Json in between; HeadFor's calls end up here.
void CharSetGoal(Character& chr, engine::Instance* station, int number, int type) {
  GoalFillNumber(GoalToRefill(chr, station), number, type);
}

void CharSetGoal(Character& chr, engine::Instance* station, const std::string& id, int type) {
  GoalFillId(GoalToRefill(chr, station), id, type);
}

void CharSetGoal(Character& chr, engine::Instance* station, const char* id, int type) {
  GoalFillId(GoalToRefill(chr, station), id, type);
}

bool GoalIsCompleted(const std::optional<CharGoal>& goal) {
  if (!goal) return true;
  engine::Instance* target = goal->station.Get();
  // A vanished target counts as completed, so nobody waits for it forever. PlaceIfFree then finds
  // no object and places nobody.
  if (!target || !target->IsA<GameObject>()) return true;
  if (goal->type == kGoalUntilFlagged) return goal->completed;
  auto& obj = static_cast<GameObject&>(*target);
  const Input* in = nullptr;
  if (goal->valueKind == GoalValueKind::kNumber)
    in = CharInput(obj, goal->valueNumber);
  else if (goal->valueKind == GoalValueKind::kId)
    in = StationInputById(obj, goal->valueId);
  // Done when the input is missing or full: with limit 4, a count of 3 is open and 4 is completed.
  // Limit 0 means unlimited and never completes.
  return !in || (in->limit != 0 && in->count >= in->limit);
}

// Counts guests still on their way: the entrance and queue states clear the goal on arrival, so
// placed guests drop out. except lets a guest leave itself out.
int GuestsCountWithThisGoal(const engine::Instance* station, const Json& value,
                            const engine::Instance* except) {
  int n = 0;
  engine::GetWorld().Each<Guest>([&](Guest& g) {
    if (&g == except || !g.hasGoal || !g.goal) return;
    if (g.goal->station.Get() == station && GoalValueIs(*g.goal, value)) ++n;
  });
  return n;
}

// Same count for a numeric value, comparing integers directly; GuestChooseInputStation runs it for
// its candidates.
int GuestsCountWithThisGoal(const engine::Instance* station, int number,
                            const engine::Instance* except) {
  int n = 0;
  engine::GetWorld().Each<Guest>([&](Guest& g) {
    if (&g == except || !g.hasGoal || !g.goal) return;
    if (g.goal->station.Get() == station && g.goal->valueKind == GoalValueKind::kNumber &&
        g.goal->valueNumber == number)
      ++n;
  });
  return n;
}

// ---- The customer.

void Guest::OnCreate() {
  Character::OnCreate();
  RigInit(*this);
  ID = "guest";
  InventoryReserve(*this);  // a pooled customer is dressed anew at every spawn
  speedBase = 3;
  maxBodyLean = 5;
  type = kCharCustomer;
  // Guests are pooled, so whatever the last customer left behind has to be reset here. A new field
  // on Guest needs its reset too.
  station.Reset();
  hasOrder = false;
  order = Order();
  goalIndex = kGoalIdle;
  spent = 0;
  inputs.clear();
  mSpeedMax = 3 + 0.1 * R(0, 5);
  bdir = dir = R(0, 1) == 0 ? -1 : 1;
  // Fixed once per spawn, so a guest level with its table does not flip sides from step to step.
  placeBdir = R(0, 1) == 0 ? -1 : 1;
  maxWait = 60;
  earlyGuest = false;
  drawOrderInfo = false;
  isRoaming = true;
  isVip = false;
  CharSetGoal(*this, std::nullopt);
}

void Guest::OnBeginStep() { StationTriggersPrepare(*this); }

void Guest::OnStep() {
  if (!isGameRunning) return;
  // A delay of N skips exactly N goal steps, as the step that brings it to 0 does not run the goal
  // either. Orders, mover and triggers carry on meanwhile.
  if (actionDelay > 0)
    --actionDelay;
  else
    GuestGoalStep(*this);
  if (destroyed) return;  // gone back to the pool
  GuestOrderUpdate(*this);
  MoverSynchronize(*this);
  // Comes last so that the triggers take the position left by the calls above.
  GuestTriggersAlign(*this);
}

void Guest::OnEndStep() {
  StationTriggersFinalize(*this);
  // Worked out after the step, so OnDraw sees this step's state and order.
  drawOrderInfo = goalIndex == kGoalSeated && hasOrder && order.state == kOrderWaiting;
  if (drawOrderInfo) {
    mSpeed = 0;
    const GameObject* table = station.Get();
    const double dx = table ? basex - table->x : 0;
    // Turns the guest to the table: -1 when it is to the table's right, 1 when to its left, and
    // the side drawn at spawn when dx is 0.
    bdir = dx > 0 ? -1 : dx < 0 ? 1 : placeBdir;
    dir = bdir;
  }
  ++step;
}

void Guest::OnDraw() {
  if (!inView) return;
  RigDraw(*this);
  const Misc* misc = GetMisc();
  const double bob = 5 * (misc ? misc->sin01 : 0.0);
  if (drawOrderInfo) DrawOrderBubbles(*this, bob);
  if (isVip) {
    // With bubbles showing the tag rises from 70 to 140 px above the guest to clear them. Both use
    // the same bob and keep their distance.
    const double tagY = drawOrderInfo ? y - 100 + bob - 40 : y - 70 + bob;
    gfx::DrawSpriteExt(kSprVipTag, 0, x, tagY, 1, 1, 0, gfx::kWhite, 1);
  }
  DrawBag(*this);
}

void Guest::DumpFields(Json& out) const {
  Character::DumpFields(out);
  out["index"] = index;
  out["goalIndex"] = goalIndex;
  out["isVip"] = isVip;
  out["earlyGuest"] = earlyGuest;
  // Goal, station and order are written only when present, so a reader must expect the keys to be
  // missing.
  if (hasGoal && goal) out["goal"] = GoalDump(goal);
  if (const GameObject* s = station.Get()) out["station"] = {{"id", s->Id()}, {"ID", s->ID}};
  out["spent"] = spent;
  if (hasOrder) {
    Json lines = Json::array();
    for (const OrderItem& item : order.items)
      lines.push_back({{"ID", item.ID}, {"count", item.count}, {"received", item.received}});
    out["order"] = {{"state", order.state},    {"items", std::move(lines)},
                    {"price", order.price},    {"waitTime", order.waitTime},
                    {"patience", order.patience}};
  }
}

// ---- Places and choices.

void PlaceGuestAtStation(Guest& guest, GameObject& station) {
  guest.station = &station;
  // The station's ID decides the next state: a table seats the guest, anything else puts it in the
  // queue.
  if (station.ID == "guestTable") {
    PlaySound("snd_thud", 0.1);
    guest.goalIndex = kGoalSeated;
  } else {
    guest.goalIndex = kGoalQueue;
  }
  Squish(station, 0.2);
  std::shared_ptr<Stack> stack = StationGetInputStack(station, kCustomerInput);
  // Without a stack the guest still belongs to the station and has changed state, but gets no
  // waypoint.
  if (!stack) return;
  if (ObjPos* place = StackFindFreePosition(*stack)) {
    CharSetWaypoint(guest, WaypointFromStackPosition(station, *place));
    // Claims the place, so that the next guest is not sent to the same spot.
    place->obj = &guest;
  }
}

Station* GuestChooseInputStation(const engine::Instance* caller, int inputId,
                                 const std::string& stationId) {
  // The first of the best-valued candidates, as a stable sort by value would put in front.
  std::optional<Option> best;
  engine::GetWorld().Each<Station>([&](Station& s) {
    if (s.ID != stationId) return;
    const Input* in = CharInput(s, inputId);
    if (!in) return;
    if (in->limit != 0 && in->count >= in->limit) return;
    if (in->stack && !StackHasFreePosition(*in->stack)) return;
    const int freeRoom = in->limit != 0 ? in->limit - in->count : 99999;
    // Guests on their way count as if they had arrived. With limit 4 and count 1 there is room for
    // 3: two others under way leave a place, three do not. The caller's own goal is left out.
    if (freeRoom <= GuestsCountWithThisGoal(&s, inputId, caller)) return;
    const Option option{&s, 100};
    // Strictly greater keeps the first candidate on a tie, and here each one is worth 100.
    if (!best || option.value > best->value) best = option;
  });
  return best ? best->station : nullptr;
}

void GuestTriggersAlign(Guest& guest) {
  for (const auto& t : guest.triggers) {
    if (!t) continue;
    t->x = guest.basex + t->xOff;
    t->y = guest.basey + t->yOff;
    // The rectangle's edges are stored apart from its centre and must follow it: x 100 with width
    // 40 gives 80 and 120.
    if (t->shape == kShapeRect) {
      t->left = t->x - t->width / 2;
      t->right = t->x + t->width / 2;
      t->top = t->y - t->height / 2;
      t->bottom = t->y + t->height / 2;
    }
  }
}

// Null both when the station has no such input and when the input has no stack, so callers need
// one check only.
std::shared_ptr<Stack> StationGetInputStack(GameObject& station, int charType) {
  const Input* in = CharInput(station, charType);
  return in ? in->stack : nullptr;
}

std::shared_ptr<Stack> StationGetInputStack(GameObject& station, const std::string& ID) {
  const Input* in = StationInputById(station, ID);
  return in ? in->stack : nullptr;
}

std::shared_ptr<Stack> StationGetOutputStack(GameObject& station, const std::string& ID) {
  const Output* out = StationOutputById(station, ID);
  return out ? out->stack : nullptr;
}

void GuestGoalStep(Guest& guest) {
  switch (guest.goalIndex) {
    case kGoalEntrance: ToEntrance(guest); break;
    case kGoalQueue: Queueing(guest); break;
    case kGoalSeated: Seated(guest); break;
    case kGoalLeaving: Leaving(guest); break;
    case kGoalTease: Teasing(guest); break;
    case kGoalShop: Shopping(guest); break;
    case kGoalTipJar: Tipping(guest); break;
    // States without a step of their own, such as the kGoalIdle set in OnCreate, do nothing until
    // goalIndex is changed elsewhere.
    default: break;
  }
}

int GuestsCount() { return engine::GetWorld().Count<Guest>(); }
