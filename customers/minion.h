#pragma once
// The hired worker: a pig that ferries one product for the whole game. It picks the product
// from the nearest station that has some on its output, carries a bagful to the input or
// customer that needs it most and goes back. Every emptied bag costs a point of energy; without
// energy it may fall asleep until a chef walks up. Walking is its mover's (customers/mover.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character.h"

// A worker's task: its kind and its state.
constexpr int kWorkerTaskFerry = 0;  // ferry one product, the only kind
constexpr int kWorkerTaskIdle = 1;
constexpr int kWorkerTaskRunning = 2;

struct Task {
  Task() = default;
  Task(int taskType, std::string item) : type(taskType), itemId(std::move(item)) {}
  int type = kWorkerTaskFerry;
  std::string itemId;
  int state = kWorkerTaskIdle;
  int count = 0;
};

// A step's type, and its place in a task's two steps.
inline constexpr int kStepPickUp = 0;
inline constexpr int kStepDeliver = 1;

// value is the item ID.
struct Step {
  Step() = default;
  Step(int stepType, std::string item) : type(stepType), value(std::move(item)) {}
  int type = kStepPickUp;
  std::string value;
  bool required = true;
};

class Minion : public Character {
  FD_KIND(Minion, Character)

 public:
  bool isHired = true;  // false for the sleeping candidate of a hiring zone
  int energyBase = 8;
  int energyMax = 8;
  int energy = 8;
  std::string speedUpgrade = "minionSpeed";
  engine::gfx::SpriteId mainItemIcon = engine::gfx::kNoSprite;
  std::vector<Task> tasks;
  int task = -1;  // index into tasks of the running one
  std::vector<Step> steps;
  int stepIndex = 0;
  std::optional<Step> currentStep;
  bool hasTaskStep = false;
  // The last wake trigger's record, refilled at the next sleep.
  std::shared_ptr<Trigger> wakeTrigger;

  void OnCreate() override;
  void OnBeginStep() override;
  void OnStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(Json& out) const override;
};

// A worker of the product at the grid cell, running its task.
Minion* SpawnMinion(double col, double row, const std::string& product = "apple", int level = 1);
void MinionAddTask(Minion& worker, const Task& task);
// Starts tasks[index]; nothing for an index out of range.
void MinionStartTask(Minion& worker, int index);
// Pick up, then deliver, both for the task's item.
std::vector<Step> TaskGenerateSteps(const Task& task);
// The station or customer to deliver the item to: an empty input first; never a full or broken
// one, nor one another worker is already heading for with the item. nullptr when none.
GameObject* MinionChooseInputStation(const Minion& worker, const std::string& itemId);
// The first worker other than the excepted one whose goal is (station, value).
Minion* MinionHasThisGoal(const engine::Instance* station, const std::string& value,
                          const engine::Instance* except = nullptr);
// One frame of the worker's task (everything of its step but the sleep and the mover).
void MinionTaskStep(Minion& worker);
