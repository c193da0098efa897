/*
 * Lays out the places of a stack as a column, line, arc, table ring or cash piles, and moves
 * occupants between them. The constructors set the shape and StackUpdate places it, except for
 * cash, which is laid out once at construction. Spawning takes the first free place, links good
 * and place to each other and sets the depth; removal clears the place and shifts later occupants
 * down. The searches ask StackPosIsTaken, so the place's `obj` and the good's `stack` have to
 * agree before a good counts as present.
 */
#include "kitchen/stacks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "frame/log.h"
#include "kitchen/item.h"
#include "kitchen/station.h"

namespace {

constexpr double kPileSpacing = 70;
constexpr double kMiddlePileDrop = 30;
constexpr double kCoinStep = 20;
constexpr double kTableRingGrowth = 30;
constexpr double kThreeSeatDrop = 30;

// The places in use: never more than were laid out.
std::size_t PlaceCount(const Stack& s) {
  // A negative count is raised to 0 before the cast, which would turn -1 into a huge unsigned
  // number. Places kept from a larger layout lie past the count and are not searched: count 2 with
  // 5 positions gives 2.
  return std::min(static_cast<std::size_t>(std::max(s.count, 0)), s.positions.size());
}

// Adds places until place i exists, so i must not be negative. Places that exist already keep
// their occupant, which is how a new layout carries the goods along.
ObjPos& PlaceAt(Stack& s, int i) {
  while (s.positions.size() <= static_cast<std::size_t>(i)) s.positions.emplace_back();
  return s.positions[static_cast<std::size_t>(i)];
}

Item* ItemOn(const Stack& s, const ObjPos& place) {
  // The taken test also rules out an empty place, so the pointer below needs no check of its own.
  if (!StackPosIsTaken(s, place)) return nullptr;
  GameObject* o = place.obj.Get();
  return o->IsA<Item>() ? static_cast<Item*>(o) : nullptr;
}

// Moves a good that sits on the place to the place's ground position.
void MoveOccupant(const Stack& s, const ObjPos& place) {
  const GameObject* station = s.station.Get();
  Item* item = ItemOn(s, place);
  // Occupants that are not goods are left where they stand when the stack is laid out again.
  if (!station || !item) return;
  item->basex = station->x + place.x;
  item->basey = station->y + place.y;
}

void LayOutLinear(Stack& s, int n, bool upward) {
  for (int i = 0; i < n; ++i) {
    ObjPos& p = PlaceAt(s, i);
    // With no offset and a spacing of 40, three places of a column lie at y 0, -40 and -80, going
    // up the screen; those of a line lie at x 0, 40 and 80.
    p.x = upward ? s.xoff : s.xoff + i * s.spacing;
    p.y = upward ? s.yoff - i * s.spacing : s.yoff;
    p.index = i;
    MoveOccupant(s, p);
  }
}

void LayOutArc(Stack& s, int n) {
  // Keeps the division below from dividing by zero.
  if (n <= 0) return;
  const double spread = s.arcSize / n;
  // Each place sits in the middle of its own slice of the arc. Size 120 around 270 with three
  // places gives slices of 40 and the angles 230, 270 and 310; a single place lands on 270 itself.
  double angle = s.arcPoint - n * spread / 2 + spread / 2;
  for (int i = 0; i < n; ++i, angle += spread) {
    const double rad = angle * engine::kPi / 180;
    ObjPos& p = PlaceAt(s, i);
    p.x = s.xd + s.arcRadius * std::cos(rad);
    // The sine is subtracted because y grows downward: angle 270 with radius 100 gives yd + 100, a
    // place below the centre.
    p.y = s.yd - s.arcRadius * std::sin(rad);
    p.index = i;
    MoveOccupant(s, p);
  }
}

void LayOutCash(Stack& s) {
  // A pile count of 0 would make the remainder taken below divide by zero.
  if (s.pileCount < 1) {
    engine::LogLine("StackCash: pile count " + std::to_string(s.pileCount) + " taken as 1");
    s.pileCount = 1;
  }
  for (int p = 0; p < s.pileCount; ++p) {
    // Piles fill rows of three, with the middle column set lower. Pile 4 is column 1 of row 1, so
    // it lies 70 to the right of the offset and 70 + 30 = 100 below it.
    const int col = p % 3, row = p / 3;
    ObjPos pile(s.xoff + kPileSpacing * col,
                s.yoff + kPileSpacing * row + (col == 1 ? kMiddlePileDrop : 0));
    pile.col = col;
    pile.row = row;
    pile.index = p;
    pile.pileIndex = p;
    s.piles.push_back(pile);
  }
  for (int i = 0; i < s.count; ++i) {
    // Coins are dealt round the piles in turn. Five coins on two piles put coins 0, 2 and 4 on
    // pile 0, at 0, 20 and 40 above its foot, and coins 1 and 3 on pile 1.
    const int p = i % s.pileCount;
    ObjPos& pile = s.piles[static_cast<std::size_t>(p)];
    // The pile already carries the stack's offset.
    ObjPos place(pile.x, pile.y - kCoinStep * pile.count, {}, p);
    // Read before the pile's count goes up, so the lowest coin has 0; StackPosUpdateDepth gives
    // the shadow to that one.
    place.indexInPile = pile.count;
    place.index = i;
    ++pile.count;
    s.positions.push_back(place);
  }
}

}  // namespace

StackRegular::StackRegular(engine::Ref<GameObject> owner, int n, double xo, double yo, double gap)
    : Stack(kStackColumn, std::move(owner), n) {
  collapsible = true;
  xoff = xo;
  yoff = yo;
  spacing = gap;
  StackUpdate(*this, n);
}

StackLine::StackLine(engine::Ref<GameObject> owner, int n, double xo, double yo, double gap)
    : Stack(kStackLine, std::move(owner), n) {
  collapsible = true;
  xoff = xo;
  yoff = yo;
  spacing = gap;
  StackUpdate(*this, n);
}

namespace {
// Arcs and table rings share their shape: places on a circle about (cx, cy).
void ArcLayout(Stack& s, int n, double radius, double size, double direction, double cx,
               double cy) {
  s.xd = cx;
  // baseYd and baseRad keep the values as given, because each layout of a table ring derives yd
  // and arcRadius from them again.
  s.yd = s.baseYd = cy;
  s.arcPoint = direction;
  s.arcRadius = s.baseRad = radius;
  s.arcSize = size;
  StackUpdate(s, n);
}
}  // namespace

StackArc::StackArc(engine::Ref<GameObject> owner, int n, double radius, double size,
                   double direction, double cx, double cy)
    : Stack(kStackArc, std::move(owner), n) {
  ArcLayout(*this, n, radius, size, direction, cx, cy);
}

StackTable::StackTable(engine::Ref<GameObject> owner, int n, double radius, double size,
                       double direction, double cx, double cy)
    : Stack(kStackTable, std::move(owner), n) {
  ArcLayout(*this, n, radius, size, direction, cx, cy);
}

// Negative counts are cut to 0 here, since cash does not get its count through StackUpdate.
StackCash::StackCash(engine::Ref<GameObject> owner, int n, double xo, double yo, int piles)
    : Stack(kStackCash, std::move(owner), std::max(n, 0)) {
  collapsible = true;
  xoff = xo;
  yoff = yo;
  pileCount = piles;
  LayOutCash(*this);
}

void StackUpdate(Stack& stack, int n) {
  if (n < 0) {
    engine::LogLine("StackUpdate: " + std::to_string(n) + " places taken as 0");
    n = 0;
  }
  // Cash piles are laid out once; a count beyond their places would name places that are not
  // there.
  if (stack.type == kStackCash) return;
  // When n shrinks, the places past it stay in the deque with their occupants and are merely no
  // longer counted.
  stack.count = n;
  switch (stack.type) {
    case kStackColumn:
      LayOutLinear(stack, n, true);
      break;
    case kStackLine:
      LayOutLinear(stack, n, false);
      break;
    case kStackTable:
      // The ring widens with each seat after the first: a base radius of 100 gives 100, 130 and
      // 160 for one, two and three seats.
      stack.arcRadius = stack.baseRad + kTableRingGrowth * (n - 1);
      // From the ring's own centre each time, so laying out three seats twice does not move
      // the ring down twice.
      stack.yd = stack.baseYd + (n == 3 ? kThreeSeatDrop : 0);
      LayOutArc(stack, n);
      break;
    case kStackArc:
      LayOutArc(stack, n);
      break;
    default:
      engine::LogOnce("stack-type-" + std::to_string(stack.type),
                      "StackUpdate: unknown stack type " + std::to_string(stack.type));
      break;
  }
}

Item* StackItemByIndex(const Stack& stack, int i) {
  Item* found = nullptr;
  // Relies on the good's own link and index, not on the place's `obj`, and goes through all Items
  // in the world, so it costs more than a look at the places.
  engine::GetWorld().Each<Item>([&](Item& item) {
    if (!found && item.stack.get() == &stack && item.stackIndex == i) found = &item;
  });
  return found;
}

bool StackPosIsTaken(const Stack& stack, const ObjPos& place) {
  const GameObject* o = place.obj.Get();
  if (!o || o->destroyed) return false;
  return !o->IsA<Item>() || o->stack.get() == &stack;
}

ObjPos* StackFindTakenPosition(Stack& stack) {
  const std::size_t n = PlaceCount(stack);
  for (std::size_t i = 0; i < n; ++i)
    if (StackPosIsTaken(stack, stack.positions[i])) return &stack.positions[i];
  return nullptr;
}

ObjPos* StackFindFreePosition(Stack& stack) {
  const std::size_t n = PlaceCount(stack);
  for (std::size_t i = 0; i < n; ++i)
    if (!StackPosIsTaken(stack, stack.positions[i])) return &stack.positions[i];
  return nullptr;
}

bool StackHasFreePosition(const Stack& stack) {
  const std::size_t n = PlaceCount(stack);
  for (std::size_t i = 0; i < n; ++i)
    if (!StackPosIsTaken(stack, stack.positions[i])) return true;
  return false;
}

GameObject* StackFindClosestObject(const Stack& stack, double x, double y) {
  GameObject* best = nullptr;
  double bestDist = 0;
  const std::size_t n = PlaceCount(stack);
  for (std::size_t i = 0; i < n; ++i) {
    const ObjPos& p = stack.positions[i];
    if (!StackPosIsTaken(stack, p)) continue;
    GameObject* o = p.obj.Get();
    // Squared distances are enough for a comparison. On a tie the earlier place wins.
    const double d = (o->x - x) * (o->x - x) + (o->y - y) * (o->y - y);
    if (!best || d < bestDist) {
      best = o;
      bestDist = d;
    }
  }
  return best;
}

void StationCheckStackCapacity(Station& station, const Stack& stack) {
  if (!stack.isOutput) return;
  // Cleared first, so a single free place ends the alert; the time and first index keep their old
  // values then.
  station.drawStackAlert = false;
  if (StackHasFreePosition(stack)) return;
  station.stackAlertTime = 180;
  // Stays -1 if no place is taken, as on an output stack with zero places, which has no free place
  // and so counts as full.
  station.stackFirstPos = -1;
  const std::size_t n = PlaceCount(stack);
  for (std::size_t i = 0; i < n; ++i) {
    if (StackPosIsTaken(stack, stack.positions[i])) {
      station.stackFirstPos = stack.positions[i].index;
      break;
    }
  }
  station.drawStackAlert = true;
}

void StackRemoveObject(Stack* stack, const engine::Instance& obj) {
  if (!stack) return;
  // Goes through the whole deque rather than the counted places, so an occupant left past a
  // smaller count is let go as well.
  for (ObjPos& p : stack->positions)
    if (p.obj.Id() == obj.Id()) p.obj.Reset();
  StackCollapse(*stack);
}

void StackRemoveObject(const std::shared_ptr<Stack>& stack, const engine::Instance& obj) {
  StackRemoveObject(stack.get(), obj);
}

void StackCollapse(Stack& stack) {
  if (!stack.collapsible) return;
  GameObject* station = stack.station.Get();
  if (!station) return;
  // StackRemoveObject has freed its place by now, so a removal can end the alert. The shift below
  // does not change how many places are taken.
  if (station->IsA<Station>()) StationCheckStackCapacity(static_cast<Station&>(*station), stack);
  const std::size_t n = PlaceCount(stack);
  // Each move frees the place that the next step fills: with place 0 freed under A and B, A drops
  // to 0 and then B to 1. Neighbours are taken by index, so on cash the coins pass from pile to
  // pile and the gap ends up at the highest index.
  for (std::size_t i = 1; i < n; ++i) {
    ObjPos& below = stack.positions[i - 1];
    ObjPos& here = stack.positions[i];
    if (StackPosIsTaken(stack, below)) continue;
    if (!StackPosIsTaken(stack, here)) {
      below.obj.Reset();  // a stale occupant (a reused good) leaves no mark
      continue;
    }
    below.obj = here.obj;
    here.obj.Reset();
    GameObject* o = below.obj.Get();
    o->basex = station->x + below.x;
    o->basey = station->y + below.y;
    // Keeps the good's index on the place it sits in, so a later re-lay moves the right good.
    if (o->IsA<Item>()) static_cast<Item*>(o)->stackIndex = below.index;
    StackPosUpdateDepth(stack, below);
  }
}

void StackPosUpdateDepth(const Stack& stack, const ObjPos& place) {
  if (!StackPosIsTaken(stack, place)) return;
  const GameObject* station = stack.station.Get();
  if (!station) return;
  GameObject* o = place.obj.Get();
  Item* item = o->IsA<Item>() ? static_cast<Item*>(o) : nullptr;
  switch (stack.type) {
    case kStackCash: {
      // The depth falls by one per coin going up a pile: a station at y 300, a pile at 70 and the
      // third coin give -10000 - 300 - 70 - 2 = -10372, before the offset.
      const auto pile = static_cast<std::size_t>(place.pileIndex);
      const double pileY = pile < stack.piles.size() ? stack.piles[pile].y : 0;
      o->depth = -10000 - station->y - pileY - place.indexInPile + o->depthOffset;
      if (item) item->drawShadow = place.indexInPile == 0;
      break;
    }
    case kStackColumn:
    case kStackLine:
      // With depthDir 1 each later place gets a lower depth than the one before; -1 turns that
      // order round.
      o->depth = -10000 - station->y - place.index * stack.depthDir;
      if (item) item->drawShadow = place.index == 0;
      break;
    default:
      break;  // arcs keep the depth their occupant was given
  }
}

namespace {

Item* SpawnOnPlace(const std::shared_ptr<Stack>& stack, const std::string& ID, SpriteId icon,
                   int value, int delay, ObjPos*& placeOut) {
  if (!stack) {
    engine::LogLine("SpawnOutputToStack: no stack");
    return nullptr;
  }
  GameObject* station = stack->station.Get();
  if (!station) {
    engine::LogLine("SpawnOutputToStack: the stack has no station");
    return nullptr;
  }
  ObjPos* place = StackFindFreePosition(*stack);
  // A full stack is an ordinary outcome, so it is not logged as the missing stack and station are.
  if (!place) return nullptr;
  Item* item = SpawnItemAtPosition(station->x + place->x, station->y + place->y, ID, icon);
  if (!item) return nullptr;
  item->value = value;
  item->owner = station;
  // Both links must be set before StackPosUpdateDepth runs: it skips a place that is not taken,
  // and this good counts as taken only once the place holds it and it names this stack.
  item->stack = stack;
  item->stackIndex = place->index;
  item->delayFor = delay;
  item->delayed = delay > 0;
  place->obj = item;
  StackPosUpdateDepth(*stack, *place);
  // Written only on success, so a caller may use the place only after it got an item back.
  placeOut = place;
  return item;
}

}  // namespace

bool SpawnOutputToStack(const Output& output, const std::shared_ptr<Stack>& stack, int value,
                        int delay) {
  ObjPos* place = nullptr;
  return SpawnOnPlace(stack, output.ID, output.icon, value, delay, place) != nullptr;
}

bool SpawnOutputToStackSpecial(const Output& output, const std::shared_ptr<Stack>& stack,
                               const std::string& ID, int value) {
  ObjPos* place = nullptr;
  Item* item = SpawnOnPlace(stack, ID, ContentIcon(ID), value, 0, place);
  if (!item) return false;
  item->isDecoration = true;
  // Built in one kept buffer: the stand shows goods all game long.
  static std::string line;
  line = "SPECIAL Spawn to: (";
  line += std::to_string(place->x);
  line += ", ";
  line += std::to_string(place->y);
  line += ") ";
  line += std::to_string(place->index);
  line += " ";
  line += std::to_string(place->y);
  engine::LogLine(line);
  return true;
}
