#pragma once
// The instance pool: goods, customers and their movers are parked when removed and handed out
// again at the next creation, without their creation event. Every creation of the game goes
// through InstanceCreate.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "frame/game_object.h"

struct CacheGroup;

struct CacheInfo {
  std::string ID;  // the kind
  bool free = false;
  engine::Ref<GameObject> obj;
  int index = 0;
};

struct CacheGroup {
  std::string index;  // the kind
  std::vector<CacheInfo*> items;
  // Made ahead of need, not yet in the world: a group that outgrows its parked instances takes
  // one of these, so a new high of goods on the map allocates nothing in the frame it happens.
  std::vector<std::unique_ptr<engine::Instance>> spares;
  std::vector<CacheInfo*> spareEntries;
};

// What the pool tells the floors above: an instance was made new (the shadows layer counts
// them), a parked one leaves the stack it sat in. Set at start (game/hooks_frame.cpp); with no
// hooks set nobody is told.
struct PoolHooks {
  void (*created)() = nullptr;
  void (*parked)(GameObject& obj) = nullptr;
};
// Replaces the hooks: setting the same ones again changes nothing.
void SetPoolHooks(const PoolHooks& hooks);

// The groups by kind name, in registration order (Config.instCache).
std::vector<CacheGroup>& InstCache();

// By kind name, so a kind can be pooled before its class is first used.
void ObjectMakeCacheable(const std::string& kindName);
bool ObjectCanBeCached(const engine::KindInfo& kind);
CacheGroup* CacheGroupByIndex(const engine::KindInfo& kind);
CacheInfo* InstanceFromCache(const engine::KindInfo& kind);
void InstanceToCache(GameObject& inst);
void CacheClear();
int CacheCount();
void InstancePrepareFromCache(GameObject& inst);

// Makes a new instance of a kind, not yet in the world.
using InstanceMaker = std::unique_ptr<engine::Instance> (*)();

// The untyped form; `make` makes a new instance of the kind.
engine::Instance* InstanceCreateKind(const engine::KindInfo& kind, double x, double y,
                                     InstanceMaker make);

template <typename T>
T* InstanceCreate(double x, double y) {
  return static_cast<T*>(InstanceCreateKind(
      T::StaticKind(), x, y, []() -> std::unique_ptr<engine::Instance> { return std::make_unique<T>(); }));
}

// The earlier code's name for the same creation.
template <typename T>
T* instance_create(double x, double y) {
  return InstanceCreate<T>(x, y);
}

void InstanceRemove(engine::Instance* inst);
// Every active instance of the kind.
void InstanceRemove(const engine::KindInfo& kind);

engine::Instance* find_by_uuid_faster(const Json& uuid, const engine::KindInfo& kind);
std::string uuidv4_generate();
