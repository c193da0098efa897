#pragma once
// Stacks: the places in which a station shows what it holds (its goods, coins or customers).
// Each place is relative to the station and holds at most one instance; goods on a stack are
// pooled Items that point back at it through their `stack` and `stackIndex`.
#include <deque>
#include <memory>

#include "engine/world/ref.h"
#include "frame/game_object.h"
#include "kitchen/catalogue.h"

class Station;

// One place of a stack, or one pile of a cash stack.
struct ObjPos {
  ObjPos() = default;
  ObjPos(double px, double py, engine::Ref<GameObject> occupant = {}, int pile = 0)
      : x(px), y(py), pileIndex(pile), obj(std::move(occupant)) {}

  double x = 0, y = 0;  // relative to the station
  int index = 0;
  int indexInPile = 0;
  int pileIndex = 0;
  int count = 0;  // pile records: places in the pile
  int col = 0, row = 0;
  engine::Ref<GameObject> obj;
};

enum StackType { kStackColumn = 0, kStackArc = 2, kStackTable = 3, kStackLine = 4, kStackCash = 5 };

struct Stack {
  explicit Stack(int stackType = kStackColumn, engine::Ref<GameObject> owner = {}, int n = 0)
      : type(stackType), count(n), station(std::move(owner)) {}

  int type = kStackColumn;
  int count = 0;
  // A deque, so a place found once stays put while later places are added.
  std::deque<ObjPos> positions;
  bool isOutput = false;
  int depthDir = 1;
  bool collapsible = false;
  engine::Ref<GameObject> station;
  double xoff = 0, yoff = 0;
  // Column and line.
  double spacing = 40;
  // Arc and table ring.
  double xd = 0, yd = 0;
  double arcPoint = 270, arcRadius = 100, arcSize = 120;
  double baseRad = 100;
  double baseYd = 0;  // the ring's centre before the three-seat shift
  // Cash piles.
  int pileCount = 0;
  std::deque<ObjPos> piles;
};

struct StackRegular : Stack {
  StackRegular(engine::Ref<GameObject> station, int count, double xoff = 0, double yoff = 0,
               double spacing = 40);
};
struct StackLine : Stack {
  StackLine(engine::Ref<GameObject> station, int count, double xoff = 0, double yoff = 0,
            double spacing = 40);
};
struct StackArc : Stack {
  StackArc(engine::Ref<GameObject> station, int count, double radius = 100, double size = 120,
           double direction = 270, double xd = 0, double yd = 0);
};
struct StackTable : Stack {
  StackTable(engine::Ref<GameObject> station, int count, double radius = 100, double size = 120,
             double direction = 270, double xd = 0, double yd = 0);
};
struct StackCash : Stack {
  StackCash(engine::Ref<GameObject> station, int count, double xoff = 0, double yoff = 0,
            int pileCount = 2);
};

// Lays the stack out for n places.
void StackUpdate(Stack& stack, int n = 1);
// The first Item whose stack is this one and whose stackIndex is i; nullptr when none.
Item* StackItemByIndex(const Stack& stack, int i);
// A place is taken while its occupant lives and, for a good, still names this stack: a parked
// good that the pool hands out again elsewhere does not keep its old place.
bool StackPosIsTaken(const Stack& stack, const ObjPos& place);
// First taken / free place in order; nullptr when none.
ObjPos* StackFindTakenPosition(Stack& stack);
ObjPos* StackFindFreePosition(Stack& stack);
bool StackHasFreePosition(const Stack& stack);
// The occupant nearest to (x, y); nullptr when the stack is empty.
GameObject* StackFindClosestObject(const Stack& stack, double x, double y);
// Output stacks only: raises the station's full alert while no place is free, else clears it.
void StationCheckStackCapacity(Station& station, const Stack& stack);
// Frees every place holding the instance, then closes the gaps. Nothing for no stack.
void StackRemoveObject(Stack* stack, const engine::Instance& obj);
void StackRemoveObject(const std::shared_ptr<Stack>& stack, const engine::Instance& obj);
void StackCollapse(Stack& stack);
void StackPosUpdateDepth(const Stack& stack, const ObjPos& place);
// A good of the output's kind in the first free place; false when the stack is full.
bool SpawnOutputToStack(const Output& output, const std::shared_ptr<Stack>& stack, int value = 1,
                        int delay = 0);
// A display good (never pickable) of the given kind in the first free place.
bool SpawnOutputToStackSpecial(const Output& output, const std::shared_ptr<Stack>& stack,
                               const std::string& ID, int value = 1);
