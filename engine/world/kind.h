#pragma once
// Object kinds: every object type of the game is a class with one parent kind. Kinds register
// themselves on first use, so ids follow first use, which is deterministic for one program.
#include <array>
#include <string>
#include <vector>

namespace engine {

enum class Event {
  Create, Destroy, CleanUp, RoomStart, RoomEnd, BeginStep, Alarm, KeyPress, Step, Overlap,
  EndStep, Draw, DrawEnd, DrawGui, DrawGuiEnd, User, Async, kCount
};
constexpr int kEventCount = static_cast<int>(Event::kCount);

struct KindInfo {
  std::string name;
  int id = 0;
  int parent = -1;
  std::vector<int> lineage;  // own id first, then each parent up to Instance
  // -1 runs before every other kind in that event, 1 after, 0 in creation order.
  std::array<int, kEventCount> declaredOrder{};
  std::array<int, kEventCount> order{};  // declared or inherited from the nearest parent
};

const KindInfo& RegisterKind(const char* name, const KindInfo* parent);
const KindInfo& KindById(int id);
int KindCount();
const KindInfo* KindByName(const std::string& name);
// Declares that instances of this kind (and its children, unless they declare otherwise) run
// first (-1) or last (1) in the event.
void SetKindEventOrder(const KindInfo& kind, Event event, int order);
bool KindIsA(const KindInfo& kind, const KindInfo& ancestor);

}  // namespace engine

// Inside a class body: FD_KIND(Self, Parent). Gives the static kind and the virtual accessor.
#define FD_KIND(Self, Parent)                                                        \
 public:                                                                             \
  static const ::engine::KindInfo& StaticKind() {                                    \
    static const ::engine::KindInfo& kind = ::engine::RegisterKind(#Self, &Parent::StaticKind()); \
    return kind;                                                                     \
  }                                                                                  \
  const ::engine::KindInfo& Kind() const override { return StaticKind(); }          \
                                                                                     \
 private:
