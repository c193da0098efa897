#pragma once
// The world owns every instance, in creation order, and runs the frame.
//
// Frame order (World::Step):
//   begin step, alarms, key presses, step, particles, overlap events, end step,
//   frame advance, draw (instances and particle systems by depth; a lower depth draws later),
//   draw end, GUI draw, GUI draw end, audio update;
//   a room change or restart asked for during the frame happens at its end.
// Asynchronous replies are delivered between frames (DeliverAsync), on the game thread.
// Within an event instances run in creation order, except kinds declared to run first or last
// (SetKindEventOrder). Instances created during an event get events from the next pass on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/async.h"
#include "engine/world/instance.h"
#include "engine/world/kind.h"
#include "engine/world/ref.h"

namespace engine {

struct RoomDef {
  std::string name;
  int width = 1280, height = 720;
  std::function<void()> create;  // places the room's instances
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Rooms. The first room added is the one a game (re)starts in.
  int AddRoom(RoomDef room);
  int RoomIndex(const std::string& name) const;
  const RoomDef* CurrentRoom() const;
  const std::string& RoomName() const;
  int RoomWidth() const;
  int RoomHeight() const;
  // Enters the first room (instances' room start events run). Called once.
  void Start();
  // Asked for during a frame, carried out at its end.
  void GotoRoom(const std::string& name);
  void RestartRoom();
  void RestartGame();
  void EndGame() { endRequested_ = true; }
  bool EndRequested() const { return endRequested_; }
  // Runs after a game restart has discarded every instance, before the first room is entered.
  void SetGameStartHook(std::function<void()> hook) { gameStartHook_ = std::move(hook); }

  // Instances.
  template <typename T, typename... Args>
  T* Create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Adopt(std::move(owned), x, y);
    return raw;
  }
  // Takes in an instance made beforehand (a pool's spare); from here on as Create.
  Instance* Insert(std::unique_ptr<Instance> inst, double x, double y) {
    Instance* raw = inst.get();
    Adopt(std::move(inst), x, y);
    return raw;
  }
  void Destroy(Instance* inst);
  void Deactivate(Instance* inst);
  // No creation event; fields as they were.
  void Activate(Instance* inst);

  // Queries over a kind include its children, in creation order, active instances only.
  // Instances created while iterating are included.
  template <typename F>
  void Each(const KindInfo& kind, F&& fn) {
    // The list is looked up again each time round: fn may create an instance of a kind met for
    // the first time, which grows the table of lists and moves them.
    for (std::size_t i = 0; i < KindList(kind.id).size(); ++i) {
      Instance* inst = KindList(kind.id)[i];
      if (inst->IsActive()) fn(*inst);
    }
  }
  template <typename T, typename F>
  void Each(F&& fn) {
    const int id = T::StaticKind().id;
    for (std::size_t i = 0; i < KindList(id).size(); ++i) {
      Instance* inst = KindList(id)[i];
      if (inst->IsActive()) fn(static_cast<T&>(*inst));
    }
  }
  int Count(const KindInfo& kind) const;
  template <typename T>
  int Count() const { return Count(T::StaticKind()); }
  Instance* First(const KindInfo& kind);
  template <typename T>
  T* First() { return static_cast<T*>(First(T::StaticKind())); }
  Instance* Nearest(const KindInfo& kind, double x, double y, const Instance* except = nullptr);
  Instance* Find(InstanceId id);
  // Also finds deactivated instances (pools bring them back); never destroyed ones.
  Instance* FindAny(InstanceId id);
  // Every instance, active or not, in creation order (dumps, tests).
  std::vector<Instance*> AllInstances() const;

  // Overlap events: every frame while the collision shapes of an instance of `a` and one of `b`
  // overlap, a.OnOverlap(b) runs.
  void RegisterOverlap(const KindInfo& a, const KindInfo& b);
  static bool ShapesOverlap(const Instance& a, const Instance& b);
  // The collision box in world pixels; false when the instance has no shape.
  static bool ShapeBounds(const Instance& inst, double& l, double& t, double& r, double& b);

  // Frame.
  void Step();
  // Frees what was destroyed since the last frame now rather than at the end of the next one.
  // Between frames only, as every pointer into a destroyed instance goes with it.
  void FreeDestroyed() {
    if (dirty_) Compact();
  }
  void DeliverAsync(std::vector<AsyncEvent>& events);
  void FireUser(Instance& inst, int n) { inst.OnUser(n); }
  std::int64_t StepCount() const { return steps_; }
  // Unique to this world for the run, unlike its address, which a new world may reuse.
  std::uint64_t Serial() const { return serial_; }
  // Headless runs can skip rasterising frames nobody looks at; events still run.
  void SetDrawEnabled(bool on) { drawEnabled_ = on; }
  bool DrawEnabled() const { return drawEnabled_; }
  // The event pass running now (tests, logs).
  Event CurrentEvent() const { return currentEvent_; }

  // The state dump: frame, room, and one record per active instance.
  nlohmann::ordered_json Dump() const;

 private:
  void Adopt(std::unique_ptr<Instance> inst, double x, double y);
  std::vector<Instance*>& KindList(int kindId);
  void List(Instance* inst);
  void Unlist(Instance* inst);
  void Compact();
  template <typename F>
  void Pass(Event e, F&& call);
  void DrawPass();
  void ChangeRoom();
  void EnterRoom(int index);
  void DiscardAll(bool keepPersistent);

  std::vector<std::unique_ptr<Instance>> all_;
  std::vector<std::vector<Instance*>> byKind_;
  std::vector<int> liveCount_;
  bool dirty_ = false;
  std::vector<std::pair<int, int>> overlaps_;
  std::vector<RoomDef> rooms_;
  int room_ = -1;
  int pendingRoom_ = -1;
  bool pendingRestartGame_ = false;
  std::uint64_t serial_ = 0;
  bool endRequested_ = false;
  bool drawEnabled_ = true;
  std::function<void()> gameStartHook_;
  InstanceId nextId_ = 100000;
  std::int64_t steps_ = 0;
  Event currentEvent_ = Event::Create;
  struct DrawItem {
    double depth;
    InstanceId order;
    Instance* inst;
    int particleSystem;
  };
  std::vector<DrawItem> drawList_;
  std::vector<std::pair<int, double>> particleScratch_;
};

}  // namespace engine
