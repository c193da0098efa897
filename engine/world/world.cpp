/*
 * Runs the lives of instances, the frame and the room changes. One vector owns the instances in
 * rising id order, which lookups by id and creation-order passes rely on, while lists per kind
 * hold plain pointers to them. Destroying or deactivating changes flags, anchors and live counts
 * at once but leaves the vectors alone, so a running pass can go on. Compaction later clears the
 * lists and frees the destroyed. Step runs the event passes, draws, then carries out a requested
 * room change and compacts last.
 */
#include "engine/world/world.h"
#include "engine/core/angle.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/input/input.h"
#include "engine/services/ads_sdk.h"

namespace engine {

// ---- Instance ----

namespace {

// An anchor outlives its instance for as long as a Ref holds it. Instances come and go all
// through play, so the storage of freed anchors (with their shared count) is kept for the next
// ones. Game thread only, like the instances. The lists are never destroyed: Refs may be dropped
// at exit.
template <typename T>
struct AnchorAllocator {
  using value_type = T;

  AnchorAllocator() = default;
  template <typename U>
  AnchorAllocator(const AnchorAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

  // One store for each T. allocate_shared rebinds the allocator to its own block type, which holds
  // the count and the anchor together, so sizeof(T) here is the size of that whole block.
  static KeptBlocks& Kept() {
    static auto* blocks = new KeptBlocks(sizeof(T), 512);
    return *blocks;
  }
  T* allocate(std::size_t n) { return static_cast<T*>(Kept().Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { Kept().Give(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const AnchorAllocator<U>&) const { return true; }
};

}  // namespace

Instance::Instance()
    : anchor_(std::allocate_shared<detail::Anchor>(AnchorAllocator<detail::Anchor>())) {
  anchor_->instance = this;
}

// Refs may still hold the anchor. With the pointer cleared their Id() gives kNoInstance instead of
// reading freed memory.
Instance::~Instance() {
  anchor_->instance = nullptr;
  anchor_->live = false;
}

// At least 1, even without a sprite, as Step divides by it when it wraps the frame index.
int Instance::FrameCount() const {
  const gfx::SpriteInfo* info = gfx::SpriteGet(sprite);
  return info ? std::max(1, info->frames) : 1;
}

void Instance::DrawSelf() const {
  if (sprite == gfx::kNoSprite) return;
  gfx::DrawSpriteExt(sprite, imageIndex, x, y, xscale, yscale, angle, blend, alpha);
}

// ---- World ----

World::World() {
  static std::uint64_t worlds = 0;
  serial_ = ++worlds;
}

// The instances are freed after this body, when the members go. By then every anchor is empty, so
// a destructor that looks through a Ref at another instance finds nothing, whichever of them goes
// first.
World::~World() {
  // No events at teardown: the program or the test is over.
  for (auto& inst : all_) {
    inst->anchor_->live = false;
    inst->anchor_->instance = nullptr;
  }
}

int World::AddRoom(RoomDef room) {
  rooms_.push_back(std::move(room));
  return static_cast<int>(rooms_.size()) - 1;
}

int World::RoomIndex(const std::string& name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) return static_cast<int>(i);
  return -1;
}

const RoomDef* World::CurrentRoom() const {
  return room_ >= 0 ? &rooms_[static_cast<std::size_t>(room_)] : nullptr;
}

const std::string& World::RoomName() const {
  // Static, so that the reference returned before any room is entered stays valid.
  static const std::string kNone;
  return room_ >= 0 ? rooms_[static_cast<std::size_t>(room_)].name : kNone;
}

int World::RoomWidth() const { return room_ >= 0 ? rooms_[static_cast<std::size_t>(room_)].width : 0; }
int World::RoomHeight() const { return room_ >= 0 ? rooms_[static_cast<std::size_t>(room_)].height : 0; }

void World::Start() {
  if (rooms_.empty()) {
    LogLine("world: no rooms to start in");
    return;
  }
  EnterRoom(0);
}

// The last known name asked for in a frame wins. An unknown name is logged and leaves an earlier
// request standing.
void World::GotoRoom(const std::string& name) {
  const int index = RoomIndex(name);
  if (index < 0) {
    LogLine("world: no room named " + name);
    return;
  }
  pendingRoom_ = index;
}

void World::RestartRoom() {
  if (room_ >= 0) pendingRoom_ = room_;
}

void World::RestartGame() { pendingRestartGame_ = true; }

// Grows both tables together, so a kind's live count can be indexed once its list has been
// fetched. Growing may move the lists: a reference from an earlier call does not survive a call
// with a higher, new id.
std::vector<Instance*>& World::KindList(int kindId) {
  if (static_cast<std::size_t>(kindId) >= byKind_.size()) {
    byKind_.resize(static_cast<std::size_t>(kindId) + 1);
    liveCount_.resize(static_cast<std::size_t>(kindId) + 1, 0);
  }
  return byKind_[static_cast<std::size_t>(kindId)];
}

// An instance switched off and on again before compaction is still in its lists, so only its
// counts go up; a second entry would make it turn up twice in queries. The flag is set after the
// loop because it is tested for every kind of the lineage.
void World::List(Instance* inst) {
  for (int k : inst->Kind().lineage) {
    auto& list = KindList(k);
    ++liveCount_[static_cast<std::size_t>(k)];
    if (inst->listed_) continue;
    // Creation order is id order; a reactivated instance goes back to its place.
    if (list.empty() || list.back()->id_ < inst->id_) {
      list.push_back(inst);
    } else {
      // With ids 5 and 9 listed and 7 coming back, the search stops at 9 and 7 goes in before it.
      auto at = std::lower_bound(list.begin(), list.end(), inst,
                                 [](const Instance* a, const Instance* b) { return a->id_ < b->id_; });
      list.insert(at, inst);
    }
  }
  inst->listed_ = true;
}

// Call once for each change from active to inactive, or the counts go wrong; callers check the
// active flag first.
void World::Unlist(Instance* inst) {
  // Lists are compacted at the end of the frame; here only the live counts change.
  for (int k : inst->Kind().lineage) --liveCount_[static_cast<std::size_t>(k)];
  dirty_ = true;
}

// The id, position, anchor and lists are all set before OnCreate, so the handler can be found by
// queries and hand out working Refs to itself. Ids only grow, which keeps all_ sorted by
// appending; the first one is 100001.
void World::Adopt(std::unique_ptr<Instance> owned, double x, double y) {
  Instance* inst = owned.get();
  inst->id_ = ++nextId_;
  inst->x = inst->xprevious = inst->xstart = x;
  inst->y = inst->yprevious = inst->ystart = y;
  inst->anchor_->live = true;
  all_.push_back(std::move(owned));
  List(inst);
  inst->OnCreate();
}

// The flag is set before the events, so a handler that destroys its own instance again returns at
// the first check. Refs are already empty while OnDestroy runs. A deactivated instance gets both
// events too, but its counts were taken down when it was deactivated.
void World::Destroy(Instance* inst) {
  if (!inst || inst->destroyed_) return;
  const bool wasActive = inst->active_;
  inst->destroyed_ = true;
  inst->anchor_->live = false;
  if (wasActive) Unlist(inst);
  inst->OnDestroy();
  inst->OnCleanUp();
  dirty_ = true;
}

// No event runs, and the instance stays owned with its id and fields, so Activate can bring it
// back.
void World::Deactivate(Instance* inst) {
  if (!inst || inst->destroyed_ || !inst->active_) return;
  inst->active_ = false;
  inst->anchor_->live = false;
  Unlist(inst);
}

void World::Activate(Instance* inst) {
  if (!inst || inst->destroyed_ || inst->active_) return;
  inst->active_ = true;
  inst->anchor_->live = true;
  List(inst);
}

// Right straight after a destroy, while the lists still hold the old entry. A kind beyond the
// table has had no instance yet and counts 0.
int World::Count(const KindInfo& kind) const {
  return static_cast<std::size_t>(kind.id) < liveCount_.size()
             ? liveCount_[static_cast<std::size_t>(kind.id)]
             : 0;
}

Instance* World::First(const KindInfo& kind) {
  for (Instance* inst : KindList(kind.id))
    if (inst->IsActive()) return inst;
  return nullptr;
}

// Squared distances rank the same as real ones and need no root. On a tie the instance created
// first stays.
Instance* World::Nearest(const KindInfo& kind, double x, double y, const Instance* except) {
  Instance* best = nullptr;
  double bestD = 0;
  for (Instance* inst : KindList(kind.id)) {
    if (!inst->IsActive() || inst == except) continue;
    const double d = (inst->x - x) * (inst->x - x) + (inst->y - y) * (inst->y - y);
    if (!best || d < bestD) {
      best = inst;
      bestD = d;
    }
  }
  return best;
}

// The binary search needs all_ in id order. An instance destroyed this frame is still in there,
// hence the check for active after the match.
Instance* World::Find(InstanceId id) {
  auto it = std::lower_bound(all_.begin(), all_.end(), id,
                             [](const std::unique_ptr<Instance>& a, InstanceId v) { return a->id_ < v; });
  if (it == all_.end() || (*it)->id_ != id || !(*it)->IsActive()) return nullptr;
  return it->get();
}

Instance* World::FindAny(InstanceId id) {
  auto it = std::lower_bound(all_.begin(), all_.end(), id,
                             [](const std::unique_ptr<Instance>& a, InstanceId v) { return a->id_ < v; });
  if (it == all_.end() || (*it)->id_ != id || (*it)->destroyed_) return nullptr;
  return it->get();
}

std::vector<Instance*> World::AllInstances() const {
  std::vector<Instance*> out;
  out.reserve(all_.size());
  for (auto& inst : all_)
    if (!inst->destroyed_) out.push_back(inst.get());
  return out;
}

// The pair has a direction: registering a with b calls the handler on a alone, and b with a is a
// separate entry.
void World::RegisterOverlap(const KindInfo& a, const KindInfo& b) {
  for (auto& p : overlaps_)
    if (p.first == a.id && p.second == b.id) return;
  overlaps_.emplace_back(a.id, b.id);
}

// A mask replaces the sprite's shape along with its origin. When there is no shape the outputs are
// left unset, so test the result before reading them.
bool World::ShapeBounds(const Instance& inst, double& l, double& t, double& r, double& b) {
  const gfx::SpriteInfo* info = gfx::SpriteGet(inst.mask != gfx::kNoSprite ? inst.mask : inst.sprite);
  if (!info || info->shape.kind == gfx::ShapeKind::None) return false;
  // Shape corners relative to the origin, scaled, turned, then boxed.
  const double x0 = (info->shape.left - info->xorigin) * inst.xscale;
  const double x1 = (info->shape.right - info->xorigin) * inst.xscale;
  const double y0 = (info->shape.top - info->yorigin) * inst.yscale;
  const double y1 = (info->shape.bottom - info->yorigin) * inst.yscale;
  // A negative scale swaps the edges, hence min and max. With left 10, right 32, origin 16 and
  // xscale -1 the offsets are 6 and -16, so at x 100 the box runs from 84 to 106.
  if (inst.angle == 0) {
    l = inst.x + std::min(x0, x1);
    r = inst.x + std::max(x0, x1);
    t = inst.y + std::min(y0, y1);
    b = inst.y + std::max(y0, y1);
    return true;
  }
  // At 90 degrees the cosine is 0 and the sine -1, so a corner 10 to the right of the origin lands
  // 10 above it on screen.
  const double rad = -inst.angle * kDegToRad;  // counterclockwise with y down
  const double c = std::cos(rad), s = std::sin(rad);
  const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  l = t = 1e300;
  r = b = -1e300;
  for (int i = 0; i < 4; ++i) {
    const double px = inst.x + xs[i] * c - ys[i] * s;
    const double py = inst.y + xs[i] * s + ys[i] * c;
    l = std::min(l, px);
    r = std::max(r, px);
    t = std::min(t, py);
    b = std::max(b, py);
  }
  return true;
}

namespace {
bool IsEllipse(const Instance& inst) {
  const gfx::SpriteInfo* info = gfx::SpriteGet(inst.mask != gfx::kNoSprite ? inst.mask : inst.sprite);
  return info && info->shape.kind == gfx::ShapeKind::Ellipse;
}
}  // namespace

// Works on the upright boxes from ShapeBounds, so a turned shape counts as the box around it, or
// as the ellipse that fills that box. Edges that just touch overlap. An instance without a shape
// overlaps nothing.
bool World::ShapesOverlap(const Instance& a, const Instance& b) {
  double al, at, ar, ab, bl, bt, br, bb;
  if (!ShapeBounds(a, al, at, ar, ab) || !ShapeBounds(b, bl, bt, br, bb)) return false;
  if (ar < bl || br < al || ab < bt || bb < at) return false;
  const bool ea = IsEllipse(a), eb = IsEllipse(b);
  if (!ea && !eb) return true;
  if (ea && eb) {
    // In a's unit-circle space b is an ellipse; compare the centre distance with the radii
    // along the line between the centres.
    const double arx = (ar - al) / 2, ary = (ab - at) / 2;
    const double brx = (br - bl) / 2 / arx, bry = (bb - bt) / 2 / ary;
    const double dx = ((bl + br) / 2 - (al + ar) / 2) / arx;
    const double dy = ((bt + bb) / 2 - (at + ab) / 2) / ary;
    const double d = std::hypot(dx, dy);
    // Same centre: there is no direction to divide out below, and the two surely overlap.
    if (d == 0) return true;
    const double cs = dx / d, sn = dy / d;
    // The radius of b towards a. With circles of radius 10 and 20 whose centres are 25 apart, d is
    // 2.5 and rb is 2, and 2.5 is within 1 + 2, so they overlap.
    const double rb = 1.0 / std::sqrt(cs * cs / (brx * brx) + sn * sn / (bry * bry));
    return d <= 1.0 + rb;
  }
  // Ellipse against box: in the ellipse's unit space the box stays a box.
  const double el = ea ? al : bl, et = ea ? at : bt, er = ea ? ar : br, eb2 = ea ? ab : bb;
  const double ol = ea ? bl : al, ot = ea ? bt : at, orr = ea ? br : ar, ob = ea ? bb : ab;
  const double cx = (el + er) / 2, cy = (et + eb2) / 2, rx = (er - el) / 2, ry = (eb2 - et) / 2;
  if (rx <= 0 || ry <= 0) return false;
  // The point of the box nearest the ellipse's centre, or the centre itself when it lies inside.
  // For radii 10 and 5 and a box corner at 8, 4 from the centre, the sum is 0.64 + 0.64 = 1.28: no
  // overlap, though the bounding boxes meet.
  const double px = std::clamp(cx, ol, orr), py = std::clamp(cy, ot, ob);
  const double nx = (px - cx) / rx, ny = (py - cy) / ry;
  return nx * nx + ny * ny <= 1.0;
}

// Sweeps all_ by the kinds' effective order: first, normal, last. Handlers may create instances,
// which can move the vector's storage, so it is read by index and not by iterator. Activity is
// checked right before each call, as an earlier handler may have destroyed or deactivated the
// instance.
template <typename F>
void World::Pass(Event e, F&& call) {
  currentEvent_ = e;
  const auto ei = static_cast<std::size_t>(e);
  const std::size_t n = all_.size();  // created during the pass: from the next pass on
  bool anyFirst = false, anyLast = false;
  for (std::size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (!inst->IsActive()) continue;
    const int order = inst->Kind().order[ei];
    if (order < 0) {
      anyFirst = true;
      call(*inst);
    } else if (order > 0) {
      anyLast = true;
    }
  }
  (void)anyFirst;
  for (std::size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (inst->IsActive() && inst->Kind().order[ei] == 0) call(*inst);
  }
  if (anyLast) {
    for (std::size_t i = 0; i < n; ++i) {
      Instance* inst = all_[i].get();
      if (inst->IsActive() && inst->Kind().order[ei] > 0) call(*inst);
    }
  }
}

void World::Step() {
  // Taken before any event of the frame, so x minus xprevious covers movement from begin step
  // onwards.
  for (auto& inst : all_) {
    if (!inst->IsActive()) continue;
    inst->xprevious = inst->x;
    inst->yprevious = inst->y;
  }
  Pass(Event::BeginStep, [](Instance& i) { i.OnBeginStep(); });
  Pass(Event::Alarm, [](Instance& i) {
    // An alarm set to 3 counts 2, 1 and fires on the third pass; 0 and negative values stay idle.
    // If a handler destroys or deactivates the instance, its remaining alarms are not counted this
    // frame.
    for (int a = 0; a < kAlarmCount && i.IsActive(); ++a) {
      int& al = i.alarm[static_cast<std::size_t>(a)];
      if (al > 0 && --al == 0) {
        al = -1;  // the handler may arm it again
        i.OnAlarm(a);
      }
    }
  });
  const auto& keys = input::KeysPressedThisFrame();
  if (!keys.empty()) {
    Pass(Event::KeyPress, [&keys](Instance& i) {
      // One instance gets all the frame's keys before the next instance gets its first.
      for (SDL_Keycode k : keys) {
        if (!i.IsActive()) break;
        i.OnKeyPress(k);
      }
    });
  }
  Pass(Event::Step, [](Instance& i) { i.OnStep(); });
  gfx::ParticlesStepAll();
  currentEvent_ = Event::Overlap;
  // When both kinds match the same two instances, each is met as a and as b, so both handlers run.
  // Activity is tested for each pair because a handler may remove either one midway.
  for (auto [ka, kb] : overlaps_) {
    KindList(std::max(ka, kb));  // grow first: the second lookup must not move the first list
    auto& la = KindList(ka);
    auto& lb = KindList(kb);
    const std::size_t na = la.size(), nb = lb.size();
    for (std::size_t i = 0; i < na; ++i) {
      for (std::size_t j = 0; j < nb; ++j) {
        Instance* a = la[i];
        Instance* b = lb[j];
        if (a == b || !a->IsActive() || !b->IsActive()) continue;
        if (ShapesOverlap(*a, *b)) a->OnOverlap(*b);
      }
    }
  }
  Pass(Event::EndStep, [](Instance& i) { i.OnEndStep(); });
  for (auto& inst : all_) {
    if (!inst->IsActive() || inst->imageSpeed == 0) continue;
    const int frames = inst->FrameCount();
    inst->imageIndex += inst->imageSpeed;
    // Wraps both ways and keeps the fraction: with 4 frames, 4.5 becomes 0.5 and -0.5 becomes 3.5.
    // Negative speeds thus play backwards in a loop.
    if (inst->imageIndex >= frames || inst->imageIndex < 0)
      inst->imageIndex -= std::floor(inst->imageIndex / frames) * frames;
  }
  DrawPass();
  audio::Update();
  ++steps_;
  GameClock().AdvanceStep();
  ads::Step();  // the advert stand-in reports on the game clock
  // Must stay after the passes and the drawing, as it frees instances they still point to. The new
  // room's creation and start events may destroy some again, so the dirty check follows it.
  if (pendingRestartGame_ || pendingRoom_ >= 0) ChangeRoom();
  if (dirty_) Compact();
}

// The list is fixed before the first draw event and serves all four of them. An instance invisible
// at this point gets none, GUI events included, and a depth or visible flag changed while drawing
// counts from the next frame.
void World::DrawPass() {
  drawList_.clear();
  for (auto& inst : all_)
    if (inst->IsActive() && inst->visible)
      drawList_.push_back({inst->depth, inst->id_, inst.get(), -1});
  particleScratch_.clear();
  gfx::ParticleSystemsForDraw(particleScratch_);
  // Order 0 is below every instance id, which puts particle systems first at equal depth.
  for (auto [id, d] : particleScratch_) drawList_.push_back({d, 0, nullptr, id});
  // Higher depth first; equal depths keep creation order (particle systems before instances).
  std::sort(drawList_.begin(), drawList_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  // A frame not drawn still runs its draw events (they read input and move state), but
  // nothing is rasterised.
  const bool rasterBefore = gfx::RasterEnabled();
  // Drawing can be switched off here but never on against the caller's own setting, which is put
  // back at the end.
  gfx::SetRasterEnabled(rasterBefore && drawEnabled_);
  if (drawEnabled_) gfx::BeginFrame();
  gfx::UseWorldView();
  currentEvent_ = Event::Draw;
  for (const DrawItem& item : drawList_) {
    if (item.inst) {
      if (item.inst->IsActive()) item.inst->OnDraw();
    } else if (drawEnabled_) {
      gfx::ParticleSystemDraw(item.particleSystem);
    }
  }
  currentEvent_ = Event::DrawEnd;
  for (const DrawItem& item : drawList_)
    if (item.inst && item.inst->IsActive()) item.inst->OnDrawEnd();
  gfx::UseGuiLayer();
  currentEvent_ = Event::DrawGui;
  for (const DrawItem& item : drawList_)
    if (item.inst && item.inst->IsActive()) item.inst->OnDrawGui();
  if (drawEnabled_) gfx::ParticleSystemsDrawGui();
  currentEvent_ = Event::DrawGuiEnd;
  for (const DrawItem& item : drawList_)
    if (item.inst && item.inst->IsActive()) item.inst->OnDrawGuiEnd();
  ads::DrawGui();  // a showing advert covers everything
  if (drawEnabled_) gfx::EndFrame();
  gfx::SetRasterEnabled(rasterBefore);
}

// Each reply goes to all active instances before the next one. The size is read again for each
// reply, so an instance created while handling the first also gets the second. Declared event
// orders play no part, and the caller's vector comes back empty.
void World::DeliverAsync(std::vector<AsyncEvent>& events) {
  currentEvent_ = Event::Async;
  for (const AsyncEvent& ev : events) {
    const std::size_t n = all_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* inst = all_[i].get();
      if (inst->IsActive()) inst->OnAsync(ev);
    }
  }
  events.clear();
  if (dirty_) Compact();
}

// Deactivated instances go as well unless they are persistent and those are kept. Memory is freed
// before this returns, so it must not run inside a pass.
void World::DiscardAll(bool keepPersistent) {
  const std::size_t n = all_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (inst->destroyed_ || (keepPersistent && inst->persistent)) continue;
    // Leaving the room is not a destroy: only the clean-up runs.
    const bool wasActive = inst->active_;
    inst->destroyed_ = true;
    inst->anchor_->live = false;
    if (wasActive) Unlist(inst);
    inst->OnCleanUp();
  }
  dirty_ = true;
  Compact();
}

// A game restart beats a room request. The target is read after the room end events, so a handler
// there can still change it. Requests are cleared before the discard and the entry, so one made by
// a clean-up or creation event is kept for the end of the next frame.
void World::ChangeRoom() {
  currentEvent_ = Event::RoomEnd;
  const std::size_t n = all_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (inst->IsActive()) inst->OnRoomEnd();
  }
  if (pendingRestartGame_) {
    pendingRestartGame_ = false;
    pendingRoom_ = -1;
    DiscardAll(false);
    if (gameStartHook_) gameStartHook_();
    EnterRoom(0);
    return;
  }
  const int target = pendingRoom_;
  pendingRoom_ = -1;
  DiscardAll(true);
  EnterRoom(target);
}

// room_ changes first, so creation code already sees the new room's name and size. The count is
// taken after creation: the instances just placed and the persistent ones carried over both get
// the room start event.
void World::EnterRoom(int index) {
  room_ = index;
  currentEvent_ = Event::Create;
  const RoomDef& room = rooms_[static_cast<std::size_t>(index)];
  if (room.create) room.create();
  currentEvent_ = Event::RoomStart;
  const std::size_t n = all_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance* inst = all_[i].get();
    if (inst->IsActive()) inst->OnRoomStart();
  }
}

// The lists are cleaned before all_, as the test reads each instance through its pointer.
// Deactivated instances leave every list in this one call, which makes the cleared listed_ flag
// true, but stay owned.
void World::Compact() {
  dirty_ = false;
  for (auto& list : byKind_) {
    std::erase_if(list, [](Instance* inst) {
      if (inst->IsActive()) return false;
      inst->listed_ = false;
      return true;
    });
  }
  // Destroyed instances are freed here, at the end of the frame, so pointers taken inside an
  // event stay valid until the event is over.
  std::erase_if(all_, [](const std::unique_ptr<Instance>& inst) { return inst->destroyed_; });
}

nlohmann::ordered_json World::Dump() const {
  nlohmann::ordered_json out;
  out["frame"] = steps_;
  out["room"] = RoomName();
  // Has to be the last key added to out: ordered_json keeps its members in a vector, so another
  // key could move the array that list refers to.
  auto& list = out["instances"] = nlohmann::ordered_json::array();
  for (auto& inst : all_) {
    if (!inst->IsActive()) continue;
    nlohmann::ordered_json rec;
    rec["kind"] = inst->Kind().name;
    rec["id"] = inst->id_;
    rec["x"] = inst->x;
    rec["y"] = inst->y;
    rec["depth"] = inst->depth;
    rec["visible"] = inst->visible;
    inst->DumpFields(rec);
    list.push_back(std::move(rec));
  }
  return out;
}

}  // namespace engine
