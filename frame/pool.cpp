/*
 * Hands out objects of registered kinds from groups of parked instances and makes new ones when a
 * group has none to reuse. InstanceCreateKind activates a free entry's instance, or inserts a
 * spare into the world and registers it through InstanceToCache. InstanceRemove goes the other
 * way: it marks the entry free and deactivates the instance, or destroys one that is not pooled.
 * One deque owns the entries, while groups and instances hold plain pointers into it that are
 * valid only until CacheClear.
 */
#include "frame/pool.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <deque>

#include "frame/config.h"

namespace {
// Entries live here so that their addresses stay put while groups grow.
std::deque<CacheInfo>& Entries() {
  static std::deque<CacheInfo> entries;
  return entries;
}

PoolHooks& Hooks() {
  static PoolHooks hooks;
  return hooks;
}

void CountCreation() {
  if (Hooks().created) Hooks().created();
}

CacheInfo* NewEntry(const engine::KindInfo& kind) {
  Entries().push_back(CacheInfo{kind.name, false, {}, 0});
  return &Entries().back();
}

// A group grows by half again (at least kMinSpares), like a vector: the map's goods reach a
// new high now and then as stacks fill, and each new high then costs nothing.
constexpr std::size_t kMinSpares = 16;

void MakeSpares(CacheGroup& g, const engine::KindInfo& kind, InstanceMaker make) {
  // A group of 10 gets 16 spares, a group of 100 gets 50.
  const std::size_t n = std::max(kMinSpares, g.items.size() / 2);
  g.spares.reserve(g.spares.size() + n);
  g.spareEntries.reserve(g.spareEntries.size() + n);
  // Leaves room for the spares as well, so the push_back in InstanceToCache need not allocate when
  // they are used.
  g.items.reserve(g.items.size() + g.spares.size() + n);
  for (std::size_t i = 0; i < n; ++i) {
    g.spares.push_back(make());
    g.spareEntries.push_back(NewEntry(kind));
  }
}
}  // namespace

void SetPoolHooks(const PoolHooks& hooks) { Hooks() = hooks; }

std::vector<CacheGroup>& InstCache() {
  static std::vector<CacheGroup> groups;
  return groups;
}

void ObjectMakeCacheable(const std::string& kindName) {
  for (const CacheGroup& g : InstCache())
    if (g.index == kindName) return;
  InstCache().push_back(CacheGroup{kindName, {}, {}, {}});
  if (Config* c = GetConfig()) c->instCache[kindName] = true;
}

bool ObjectCanBeCached(const engine::KindInfo& kind) {
  // Without a Config nothing is pooled, even for a registered kind.
  return GetConfig() != nullptr && CacheGroupByIndex(kind) != nullptr;
}

// The pointer leads into a vector: the next ObjectMakeCacheable may move the groups and leave it
// dangling.
CacheGroup* CacheGroupByIndex(const engine::KindInfo& kind) {
  for (CacheGroup& g : InstCache())
    if (g.index == kind.name) return &g;
  return nullptr;
}

CacheInfo* InstanceFromCache(const engine::KindInfo& kind) {
  CacheGroup* g = CacheGroupByIndex(kind);
  if (!g) return nullptr;
  CacheInfo* found = nullptr;
  for (CacheInfo* e : g->items)  // the last free one: the most recently made
    if (e->free) found = e;
  // The entry is still marked free; the caller has to clear the mark when it uses the instance.
  return found;
}

void InstanceToCache(GameObject& inst) {
  CacheGroup* g = CacheGroupByIndex(inst.Kind());
  if (!g) return;
  CacheInfo* entry = nullptr;
  // MakeSpares adds instances and entries in pairs, so an entry is normally waiting; a new one is
  // made for an instance that did not come from the spares.
  if (g->spareEntries.empty()) {
    entry = NewEntry(inst.Kind());
  } else {
    entry = g->spareEntries.back();
    g->spareEntries.pop_back();
  }
  entry->free = false;
  entry->obj = engine::Ref<GameObject>(&inst);
  entry->index = static_cast<int>(g->items.size());
  g->items.push_back(entry);
  inst.isCached = true;
  inst.cache = entry;
}

void CacheClear() {
  for (CacheGroup& g : InstCache()) {
    for (CacheInfo* e : g.items)
      if (GameObject* o = e->obj.Get()) o->cache = nullptr;
    g.items.clear();
    g.spares.clear();
    g.spareEntries.clear();
  }
  Entries().clear();
}

int CacheCount() {
  int n = 0;
  for (const CacheGroup& g : InstCache()) n += static_cast<int>(g.items.size());
  return n;
}

void InstancePrepareFromCache(GameObject& inst) { inst.destroyed = false; }

engine::Instance* InstanceCreateKind(const engine::KindInfo& kind, double x, double y,
                                     InstanceMaker make) {
  engine::World& world = engine::GetWorld();
  CacheGroup* group = ObjectCanBeCached(kind) ? CacheGroupByIndex(kind) : nullptr;
  if (group) {
    CacheInfo* entry = InstanceFromCache(kind);
    GameObject* obj = nullptr;
    if (entry) {
      // A parked instance is deactivated, so the Ref reads empty: find it by identity.
      engine::Instance* parked = world.FindAny(entry->obj.Id());
      obj = parked ? static_cast<GameObject*>(parked) : nullptr;
    }
    if (!obj) {
      // Counted when a spare enters the world, not when MakeSpares builds it, so the hook sees one
      // call per new instance.
      CountCreation();
      if (group->spares.empty()) MakeSpares(*group, kind, make);
      // Ownership passes from the group to the world; the pop removes the emptied slot.
      std::unique_ptr<engine::Instance> spare = std::move(group->spares.back());
      group->spares.pop_back();
      obj = static_cast<GameObject*>(world.Insert(std::move(spare), x, y));
      InstanceToCache(*obj);
      entry = obj->cache;
    }
    world.Activate(obj);
    if (entry) entry->free = false;
    // Undoes the mark set by InstanceRemove. Apart from the position no other field is reset here,
    // so a caller must set whatever a reused instance should not carry over.
    obj->destroyed = false;
    obj->x = x;
    obj->y = y;
    return obj;
  }
  CountCreation();
  return world.Insert(make(), x, y);
}

void InstanceRemove(engine::Instance* inst) {
  if (!inst) return;
  auto* obj = inst->IsA<GameObject>() ? static_cast<GameObject*>(inst) : nullptr;
  if (obj) obj->destroyed = true;
  if (obj && obj->isCached && obj->cache) {
    obj->cache->free = true;
    // Called before Deactivate, while the instance is still active in the world.
    if (Hooks().parked) Hooks().parked(*obj);
    engine::GetWorld().Deactivate(obj);
  } else {
    engine::GetWorld().Destroy(inst);
  }
}

void InstanceRemove(const engine::KindInfo& kind) {
  // Collected first, so that the world is not changed while Each walks it.
  std::vector<engine::Instance*> all;
  engine::GetWorld().Each(kind, [&](engine::Instance& i) { all.push_back(&i); });
  for (engine::Instance* i : all) InstanceRemove(i);
}

engine::Instance* find_by_uuid_faster(const Json& uuid, const engine::KindInfo& kind) {
  engine::Instance* found = nullptr;
  engine::GetWorld().Each(kind, [&](engine::Instance& i) {
    // Each has no early stop here, so !found keeps the first match.
    if (!found && i.IsA<GameObject>() && static_cast<GameObject&>(i).uuid == uuid) found = &i;
  });
  return found;
}

std::string uuidv4_generate() {
  // One number for the whole identifier: the microsecond timer plus 10000 times the seconds
  // since 1971-01-01 01:01:01 UTC.
  const std::int64_t since = engine::GameClock().UnixSeconds() - 31539661;
  const double t = static_cast<double>(engine::GameClock().Micros()) + 10000.0 * static_cast<double>(since);
  static const char* kHex = "0123456789abcdef";
  const int groups[] = {8, 4, 4, 4, 12};
  std::string out;
  for (int g = 0; g < 5; ++g) {
    if (g) out.push_back('-');
    for (int i = 0; i < groups[g]; ++i) {
      const double v = std::floor(t + engine::Rng().Real(16));
      // The remainder plus 1 runs from 1 to 16, and the % 16 below turns 16 into 0: v = 31 gives
      // 15, then 16, then the digit 0.
      const auto digit = static_cast<std::int64_t>(std::fmod(v, 16.0)) + 1;
      out.push_back(kHex[digit % 16]);
    }
  }
  return out;
}
