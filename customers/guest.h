#pragma once
// The customer: walks in from the bottom edge, queues at an entrance, takes a seat at a table,
// orders, eats, pays, may tip, and walks out again. Tease customers wait by an unbought table;
// shoppers buy one item at the stand. The walking is done by its Mover (customers/mover.h); its
// errands are goals, shared with the workers.
#include <memory>
#include <optional>
#include <string>

#include "characters/character.h"
#include "customers/orders.h"

class Station;
struct Stack;

// ---- Goals: a goal names the object an errand is about, the value (CharGoal), the type
// (kGoalUntil*) and the completed flag that the seating trigger sets. A value other than a
// whole number or a string is no value.
CharGoal Goal(engine::Instance* station, const Json& value, int type = kGoalUntilFull);
// The value as JSON, for the dump.
Json GoalValue(const CharGoal& goal);
// Whether the goal's value is this one (a number or a string); copies nothing.
bool GoalValueIs(const CharGoal& goal, const Json& value);
int GoalType(const CharGoal& goal);
// Clears the goal with none.
void CharSetGoal(Character& chr, std::optional<CharGoal> goal);
// The same as CharSetGoal(chr, Goal(station, value, type)), refilling the data the character's
// last goal had.
void CharSetGoal(Character& chr, engine::Instance* station, const Json& value,
                 int type = kGoalUntilFull);
// The same with the value already typed, as the customers' and workers' steps give it: an
// input's number or an item ID.
void CharSetGoal(Character& chr, engine::Instance* station, int number, int type = kGoalUntilFull);
void CharSetGoal(Character& chr, engine::Instance* station, const std::string& id,
                 int type = kGoalUntilFull);
void CharSetGoal(Character& chr, engine::Instance* station, const char* id,
                 int type = kGoalUntilFull);
// True for no goal, and for a goal whose object no longer exists (nobody waits on a vanished
// station or customer).
bool GoalIsCompleted(const std::optional<CharGoal>& goal);
// The goal for the state dump: its object, the object's ID, the value and whether it is done.
Json GoalDump(const std::optional<CharGoal>& goal);
// Customers, the excepted one aside, whose goal is this object with this value.
int GuestsCountWithThisGoal(const engine::Instance* station, const Json& value,
                            const engine::Instance* except = nullptr);
// The same for an input's number.
int GuestsCountWithThisGoal(const engine::Instance* station, int number,
                            const engine::Instance* except = nullptr);

// One candidate of a station choice.
struct Option {
  Station* station = nullptr;
  double value = 0;
};

// A customer's goal index; the numbers are in the dump.
inline constexpr int kGoalIdle = 0;
inline constexpr int kGoalEntrance = 2;  // heading for the entrance queue
inline constexpr int kGoalQueue = 3;     // queueing or walking to a table
inline constexpr int kGoalSeated = 4;
inline constexpr int kGoalLeaving = 6;
inline constexpr int kGoalTease = 7;     // teasing near a table
inline constexpr int kGoalShop = 8;
inline constexpr int kGoalTipJar = 9;

class Guest : public Character {
  FD_KIND(Guest, Character)

 public:
  int goalIndex = kGoalIdle;  // kGoal*: anything else idles
  bool hasOrder = false;
  Order order;
  engine::Ref<GameObject> station;  // the entrance, table or stand where it holds a place
  bool earlyGuest = false;  // one of the first four customers of the run
  bool isVip = false;
  double spent = 0;   // its last order's price, without the VIP doubling
  double waited = 0;  // its last order's waiting time
  int placeBdir = 1;  // facing at the table when straight above or below its centre
  int maxWait = 60;   // frames a seated customer waits for an order to come together
  bool drawOrderInfo = false;
  bool isRoaming = true;  // has not yet walked to an entrance

  void OnCreate() override;
  void OnBeginStep() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(Json& out) const override;
};

// Gives the customer its place at an entrance (goal 3) or table (goal 4).
void PlaceGuestAtStation(Guest& guest, GameObject& station);
// The entrance, table or stand with the ID that the caller (none: the customer controller)
// should head for; nullptr when every one is full or spoken for.
Station* GuestChooseInputStation(const engine::Instance* caller, int inputId,
                                 const std::string& stationId = "guestTable");
// The customer's own triggers follow its base position.
void GuestTriggersAlign(Guest& guest);
// The stack of the station's customer input (by character type) or good input / output (by ID);
// none when there is no such input or output or it has no stack.
std::shared_ptr<Stack> StationGetInputStack(GameObject& station, int charType);
std::shared_ptr<Stack> StationGetInputStack(GameObject& station, const std::string& ID);
std::shared_ptr<Stack> StationGetOutputStack(GameObject& station, const std::string& ID);
// One frame of the goal machine.
void GuestGoalStep(Guest& guest);

// The number of customers in play (parked ones do not count).
int GuestsCount();
