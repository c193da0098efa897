#pragma once
// Area triggers: a circle or rectangle on an owner (station, zone, customer, worker) that notes
// which characters stand in it and, once occupied long enough, calls its callback for each of
// them at a fixed rate. Three passes a frame: the owner prepares in its begin step, characters
// join in their step, the owner finalizes (and fires) in its end step.
#include <concepts>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "engine/io/json.h"
#include "engine/world/ref.h"
#include "frame/game_object.h"

class Character;  // characters/character.h
struct Trigger;

// Called once per character in the list: (owner, character, trigger).
using TriggerCallback = void (*)(GameObject& owner, Character& chr, Trigger& trigger);

constexpr int kTriggerJoinable = 14;  // the only kind the join pass handles
constexpr int kTriggerBase = 15;
constexpr int kShapeCircle = 7;
constexpr int kShapeRect = 8;

// Roles (Trigger::type).
enum TriggerRole {
  kRoleHandOver = 0,
  kRoleTakeOutput = 1,
  kRoleEnter = 2,
  kRolePay = 3,
  kRoleUpgrade = 5,
  kRoleRepair = 6,
  kRoleOwnCallback = 8,
};

struct Trigger {
  explicit Trigger(int kind = kTriggerBase) : trigger(kind) {}

  bool active = false;
  int cooldownFirst = 30;
  int cooldownMax = 15;
  int cooldown = 30;
  engine::Ref<GameObject> owner;
  int wait = 30;
  bool isWaiting = true;
  bool wasTriggered = false;
  bool singleTrigger = false;
  TriggerCallback callback = nullptr;
  int limit = 0;  // for the callback's own use
  bool playerInside = false;
  int trigger = kTriggerBase;
  double xOff = 0, yOff = 0;
  double x = 0, y = 0;
  int validCount = 0;
  int charCount = 0;
  std::vector<engine::Ref<Character>> chars;  // in joining order
  bool hasCharsInside = false;
  bool hasValidsInside = false;
  bool hasValidPlayers = false;
  bool standingOnly = false;
  double left = 0, right = 0, top = 0, bottom = 0;
  int type = kRoleHandOver;  // role
  int shape = kShapeCircle;
  std::vector<int> charTypes;
  // Circle radius; rectangle size. Kept here so every trigger can be tested without a cast.
  double radius = 0;
  double width = 0, height = 0;
};

struct ProximityTrigger : Trigger {
  explicit ProximityTrigger(double radius = 100, int cooldownFirst = 30, double xOff = 0,
                            double yOff = 0);
};

struct RectTrigger : Trigger {
  explicit RectTrigger(double width = 150, double height = 150, int cooldownFirst = 30,
                       double xOff = 0, double yOff = 0);
};

struct Triggerer {};

using TriggerList = std::vector<std::shared_ptr<Trigger>>;

// Any placed kind with a trigger list can own triggers; the inside flags are optional.
template <typename T>
concept TriggerOwner = std::derived_from<T, GameObject> && requires(T& o) {
  { o.triggers } -> std::convertible_to<TriggerList&>;
  { o.triggerCount } -> std::convertible_to<int&>;
};

namespace trigger_detail {
// What the passes touch of an owner.
struct OwnerSide {
  GameObject* self = nullptr;
  TriggerList* triggers = nullptr;
  int* triggerCount = nullptr;
  bool* playerInside = nullptr;
  bool* validPlayerInside = nullptr;
};
using OwnerAccess = OwnerSide (*)(GameObject&);

template <TriggerOwner T>
OwnerSide SideOf(T& o) {
  OwnerSide s{&o, &o.triggers, &o.triggerCount, nullptr, nullptr};
  if constexpr (requires { o.playerInside = true; }) s.playerInside = &o.playerInside;
  if constexpr (requires { o.validPlayerInside = true; })
    s.validPlayerInside = &o.validPlayerInside;
  return s;
}
template <TriggerOwner T>
OwnerSide SideOfBase(GameObject& o) {
  return SideOf(static_cast<T&>(o));
}
// Lets the join pass reach the triggers of instances of the kind (and its children).
void RegisterOwnerKind(const engine::KindInfo& kind, OwnerAccess access);
template <TriggerOwner T>
void RegisterOwner() {
  RegisterOwnerKind(T::StaticKind(), &SideOfBase<T>);
}

Trigger& Add(OwnerSide o, std::shared_ptr<Trigger> trigger, int role,
             std::span<const int> charTypes);
bool Remove(OwnerSide o, const Trigger* trigger);
Trigger* Find(OwnerSide o, int role, int kind);
void Clear(OwnerSide o);
void Prepare(OwnerSide o);
bool Finalize(OwnerSide o);
void ValidateAll(Trigger& trigger, GameObject& holder);
}  // namespace trigger_detail

// Sets the trigger's owner, role and character types (a zone's trigger gets
// ZoneTriggerActivated) and appends it. Returns the trigger for further set-up.
// The types as a list in the call make no temporary vector (customers get a trigger at every
// spawn).
template <TriggerOwner T>
Trigger& StationAddTrigger(T& owner, std::shared_ptr<Trigger> trigger, int role = kRoleHandOver,
                           std::initializer_list<int> charTypes = {kCharChef, kCharWorker}) {
  trigger_detail::RegisterOwner<T>();
  return trigger_detail::Add(trigger_detail::SideOf(owner), std::move(trigger), role,
                             std::span<const int>(charTypes.begin(), charTypes.size()));
}
template <TriggerOwner T>
Trigger& StationAddTrigger(T& owner, std::shared_ptr<Trigger> trigger, int role,
                           const std::vector<int>& charTypes) {
  trigger_detail::RegisterOwner<T>();
  return trigger_detail::Add(trigger_detail::SideOf(owner), std::move(trigger), role, charTypes);
}
// Removes that same record (searched from the last); false when it is not there.
template <TriggerOwner T>
bool StationRemoveTrigger(T& owner, const Trigger* trigger) {
  return trigger_detail::Remove(trigger_detail::SideOf(owner), trigger);
}
// The first trigger, in order of addition, with the role and kind; nullptr when none.
template <TriggerOwner T>
Trigger* StationFindTrigger(T& owner, int role = kRoleHandOver, int kind = kTriggerJoinable) {
  return trigger_detail::Find(trigger_detail::SideOf(owner), role, kind);
}
template <TriggerOwner T>
void TriggersClear(T& owner) {
  trigger_detail::Clear(trigger_detail::SideOf(owner));
}
// Begin step: drops characters that left, counts the valid ones, moves the triggers.
template <TriggerOwner T>
void StationTriggersPrepare(T& owner) {
  trigger_detail::Prepare(trigger_detail::SideOf(owner));
}
// End step: decides activity and fires. True when some trigger counted down.
template <TriggerOwner T>
bool StationTriggersFinalize(T& owner) {
  return trigger_detail::Finalize(trigger_detail::SideOf(owner));
}
inline void TriggerersValidate(Trigger& trigger, GameObject& owner) {
  trigger_detail::ValidateAll(trigger, owner);
}

// The kind of stations and zones, the join pass's default.
const engine::KindInfo& InteractiveKind();
// The join pass of one character against every owner of the kind.
void CharProcessInteractions(Character& chr, const engine::KindInfo& kind = InteractiveKind(),
                             bool inViewOnly = false);
void InteractiveTriggersUpdate(const engine::KindInfo& kind, Character& chr,
                               bool inViewOnly = false);
void InteractiveTriggerUpdate(GameObject& owner, Trigger& trigger, Character& chr);
bool CharIsAlreadyInTrigger(const Character& chr, const Trigger& trigger);
bool CharIsCollidingWithTrigger(const Character& chr, const Trigger& trigger);
bool TriggerValidateCharRequirements(Trigger& trigger, Character& chr, GameObject& owner);
bool GoalMatchesThisTrigger(const Character& chr, const Trigger& trigger);
// The character's type number (1 chef, 2 customer, 3 worker); 0 when it has none.
int CharTypeOf(const GameObject& chr);

// The state dump of an owner's triggers: role, shape, character count, active.
void TriggersDump(const TriggerList& triggers, Json& out);
