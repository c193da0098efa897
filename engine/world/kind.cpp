/*
 * Keeps one process-wide table of kinds, where a kind's id is its index in a deque and a map leads
 * from name to id. Registration builds a kind from its parent's lineage and orders, so the parent
 * has to be in the table first. Declaring an event order later recomputes the effective orders of
 * the whole table.
 */
#include "engine/world/kind.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
// A deque keeps references stable as kinds register.
std::deque<KindInfo>& Kinds() {
  static std::deque<KindInfo> kinds;
  return kinds;
}
std::unordered_map<std::string, int>& Names() {
  static std::unordered_map<std::string, int> names;
  return names;
}

// The lineage starts at the kind itself, so the nearest nonzero declaration wins: with 1 on the
// parent and -1 on the child, a grandchild that declares nothing gets -1. A declared 0 counts as
// no declaration and lets the parent's order through.
void Recompute() {
  for (auto& k : Kinds()) {
    for (int e = 0; e < kEventCount; ++e) {
      int order = 0;
      for (int id : k.lineage) {
        if (Kinds()[static_cast<std::size_t>(id)].declaredOrder[static_cast<std::size_t>(e)] != 0) {
          order = Kinds()[static_cast<std::size_t>(id)].declaredOrder[static_cast<std::size_t>(e)];
          break;
        }
      }
      k.order[static_cast<std::size_t>(e)] = order;
    }
  }
}
}  // namespace

// A name already known gives back its first entry, whatever parent is passed.
const KindInfo& RegisterKind(const char* name, const KindInfo* parent) {
  auto& kinds = Kinds();
  auto it = Names().find(name);
  if (it != Names().end()) return kinds[static_cast<std::size_t>(it->second)];
  KindInfo k;
  k.name = name;
  k.id = static_cast<int>(kinds.size());
  k.parent = parent ? parent->id : -1;
  k.lineage.push_back(k.id);
  if (parent) k.lineage.insert(k.lineage.end(), parent->lineage.begin(), parent->lineage.end());
  if (parent) k.order = parent->order;
  kinds.push_back(std::move(k));
  Names()[name] = kinds.back().id;
  return kinds.back();
}

const KindInfo& KindById(int id) { return Kinds()[static_cast<std::size_t>(id)]; }
int KindCount() { return static_cast<int>(Kinds().size()); }

const KindInfo* KindByName(const std::string& name) {
  auto it = Names().find(name);
  return it == Names().end() ? nullptr : &Kinds()[static_cast<std::size_t>(it->second)];
}

void SetKindEventOrder(const KindInfo& kind, Event event, int order) {
  Kinds()[static_cast<std::size_t>(kind.id)].declaredOrder[static_cast<std::size_t>(event)] =
      order < 0 ? -1 : (order > 0 ? 1 : 0);
  Recompute();
}

bool KindIsA(const KindInfo& kind, const KindInfo& ancestor) {
  for (int id : kind.lineage)
    if (id == ancestor.id) return true;
  return false;
}

}  // namespace engine
