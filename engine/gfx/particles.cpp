/*
 * Keeps particle systems and types in two tables indexed by id, and moves and draws the particles.
 * ParticlesBurst picks starting values from a type's ranges; after that StepSystem and the drawing
 * look the type up by id, so edits to a type reach living particles and destroying it removes them
 * at the next step. Destroyed entries leave empty slots, and ids are not reused until
 * ParticlesDestroyAll clears both tables. In a system, parts stays in order of birth and its first
 * dropped entries are dead, so readers have to start at dropped.
 */
#include "engine/gfx/particles.h"
#include "engine/core/angle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine::gfx {
namespace {

constexpr double kShapePixels = 64;

struct Particle {
  double x, y, speed, dir, size, orient;
  int age, life, type, frame;
  // This step's wiggle offsets and the generator they come from (never 0 once seeded).
  double sizeJit, dirJit, orientJit;
  std::uint32_t jitState;
};

bool Wiggles(const ParticleType& t) {
  return t.sizeWiggle != 0 || t.dirWiggle != 0 || t.orientWiggle != 0;
}

// xorshift32: a step's wiggle costs a few operations and no call into the engine's generator.
double JitterIn(std::uint32_t& state, double amount) {
  // An amount of 0 leaves the state where it was. The state must not be 0, since the shifts and
  // xors would then give 0 for ever.
  if (amount == 0) return 0;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  const double unit = static_cast<double>(state) / 4294967295.0;  // 0..1
  return (unit * 2 - 1) * amount;
}

struct System {
  double depth = 0;
  bool gui = false;
  bool visible = true;
  // Oldest first. A burst past the cap only counts the oldest as dropped; they leave the
  // storage at the next step, or when it is full, so a full system never shifts every
  // particle for each burst. Capacity only grows, up to twice kParticleCap.
  std::vector<Particle> parts;
  std::size_t dropped = 0;  // parts[0, dropped) are gone
  std::size_t Live() const { return parts.size() - dropped; }
};

// Holding pointers keeps a type at one address while the vectors grow, so a pointer from
// ParticleTypeGet lasts until that type is destroyed.
struct State {
  std::vector<std::unique_ptr<System>> systems;
  std::vector<std::unique_ptr<ParticleType>> types;
  std::vector<std::pair<double, int>> guiOrder;  // reused by every GUI draw
  int generation = 0;
};

State& S() {
  static State s;
  return s;
}

System* Sys(int id) {
  auto& v = S().systems;
  if (id < 0 || static_cast<std::size_t>(id) >= v.size()) return nullptr;
  return v[static_cast<std::size_t>(id)].get();
}

System* SysLogged(int id) {
  System* s = Sys(id);
  if (!s)
    LogOnce("particles-system:" + std::to_string(id),
            "particles: no particle system " + std::to_string(id));
  return s;
}

// Equal bounds take no number from the shared generator, so a fixed value leaves its sequence
// untouched.
double RandomIn(double lo, double hi) { return lo == hi ? lo : lo + Rng().Real(hi - lo); }

// Mixes the three colour bytes separately and rounds: 0 to 255 at t = 0.5 is 127.5, which becomes
// 128.
Color LerpColor(Color a, Color b, double t) {
  Color out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double ca = (a >> shift) & 255, cb = (b >> shift) & 255;
    const auto c = static_cast<Color>(std::clamp(std::lround(ca + (cb - ca) * t), 0L, 255L));
    out |= c << shift;
  }
  return out;
}

// Position over life, 0..1, and the 1 -> 2 -> 3 blends it gives.
double LifeT(const Particle& p) {
  return p.life > 0 ? std::clamp(static_cast<double>(p.age) / p.life, 0.0, 1.0) : 1.0;
}
// u = 0.25 lies halfway from color1 to color2, 0.5 is color2 itself, and 0.75 is halfway on to
// color3.
Color ColorAt(const ParticleType& t, double u) {
  return u < 0.5 ? LerpColor(t.color1, t.color2, u * 2) : LerpColor(t.color2, t.color3, u * 2 - 1);
}
double AlphaAt(const ParticleType& t, double u) {
  return u < 0.5 ? t.alpha1 + (t.alpha2 - t.alpha1) * u * 2
                 : t.alpha2 + (t.alpha3 - t.alpha2) * (u * 2 - 1);
}
double AngleOf(const ParticleType& t, const Particle& p) {
  return (t.orientRelative ? p.orient + p.dir : p.orient) + p.orientJit;
}
double SizeOf(const Particle& p) { return std::max(0.0, p.size + p.sizeJit); }

const ParticleType* TypeOf(int id) {
  auto& v = S().types;
  if (id < 0 || static_cast<std::size_t>(id) >= v.size()) return nullptr;
  return v[static_cast<std::size_t>(id)].get();
}

// Compacts while it steps: survivors are written to parts[keep], which cannot pass i, so their
// order holds and the dropped front and the dead vanish in one pass.
void StepSystem(System& sys) {
  std::size_t keep = 0;
  for (std::size_t i = sys.dropped; i < sys.parts.size(); ++i) {
    Particle p = sys.parts[i];
    const ParticleType* t = TypeOf(p.type);
    // Age is raised before the test, so a particle with life 1 is gone at its first step.
    if (!t || ++p.age >= p.life) continue;
    if (p.jitState != 0) {
      p.sizeJit = JitterIn(p.jitState, t->sizeWiggle);
      p.dirJit = JitterIn(p.jitState, t->dirWiggle);
      p.orientJit = JitterIn(p.jitState, t->orientWiggle);
    }
    double vx = p.speed * std::cos(p.dir * kDegToRad);
    double vy = -p.speed * std::sin(p.dir * kDegToRad);
    // Gravity is folded into speed and dir, so it builds up from step to step. From rest, gravity
    // 1 towards 270 gives vy = 1, down the screen, and a dir of about -90, the same heading. At
    // speed 0 there is no heading to work out, so dir is kept.
    if (t->gravity != 0) {
      vx += t->gravity * std::cos(t->gravityDir * kDegToRad);
      vy -= t->gravity * std::sin(t->gravityDir * kDegToRad);
      p.speed = std::hypot(vx, vy);
      if (p.speed > 0) p.dir = std::atan2(-vy, vx) / kDegToRad;
    }
    if (p.dirJit != 0) {
      // The wiggle turns this step's move only; the course itself stays.
      const double d = (p.dir + p.dirJit) * kDegToRad;
      vx = p.speed * std::cos(d);
      vy = -p.speed * std::sin(d);
    }
    p.x += vx;
    p.y += vy;
    // The increments count from the next step, as this move is done. Slowing stops at 0 instead of
    // turning back (2 with -3 gives 0), while a speed that is already negative changes freely.
    const double speed = p.speed + t->speedIncr;
    p.speed = p.speed >= 0 && speed < 0 ? 0 : speed;
    p.dir += t->dirIncr;
    p.size = std::max(0.0, p.size + t->sizeIncr);
    p.orient += t->orientIncr;
    sys.parts[keep++] = p;
  }
  sys.parts.resize(keep);
  sys.dropped = 0;
}

// Takes Normal to be the blend on entry and leaves it so, switching just where neighbours differ;
// colour and alpha are put back as they were.
void DrawSystem(const System& sys) {
  if (!sys.visible || sys.Live() == 0) return;
  const Color oldColor = GetColor();
  const double oldAlpha = GetAlpha();
  bool additive = false;
  for (std::size_t i = sys.dropped; i < sys.parts.size(); ++i) {
    const Particle& p = sys.parts[i];
    const ParticleType* t = TypeOf(p.type);
    if (!t) continue;
    if (t->additive != additive) {
      additive = t->additive;
      SetBlend(additive ? Blend::Add : Blend::Normal);
    }
    const double u = LifeT(p);
    const Color c = ColorAt(*t, u);
    const double a = AlphaAt(*t, u);
    if (t->sprite != kNoSprite) {
      const double size = SizeOf(p);
      DrawSpriteExt(t->sprite, p.frame, p.x, p.y, size * t->scaleX, size * t->scaleY,
                    AngleOf(*t, p), c, a);
      continue;
    }
    SetColor(c);
    SetAlpha(a);
    // Half the width: at size 0.5 and scale 1 this is 16, so the shape is 32 pixels across.
    const double hx = kShapePixels / 2 * SizeOf(p) * t->scaleX;
    const double hy = kShapePixels / 2 * SizeOf(p) * t->scaleY;
    if (t->shape == kParticleSquare)
      DrawRect(p.x - hx, p.y - hy, p.x + hx, p.y + hy, false);
    else if (hx == hy)
      DrawCircle(p.x, p.y, hx, false);
    else
      DrawEllipse(p.x - hx, p.y - hy, p.x + hx, p.y + hy, false);
  }
  if (additive) SetBlend(Blend::Normal);
  SetColor(oldColor);
  SetAlpha(oldAlpha);
}

}  // namespace

int ParticleSystemCreate(double depth, bool gui) {
  auto sys = std::make_unique<System>();
  sys->depth = depth;
  sys->gui = gui;
  S().systems.push_back(std::move(sys));
  return static_cast<int>(S().systems.size()) - 1;
}

// Empties the slot but keeps it, as erasing it would shift the ids after it.
void ParticleSystemDestroy(int id) {
  if (Sys(id)) S().systems[static_cast<std::size_t>(id)].reset();
}

bool ParticleSystemExists(int id) { return Sys(id) != nullptr; }

void ParticleSystemSetDepth(int id, double depth) {
  if (System* s = SysLogged(id)) s->depth = depth;
}

double ParticleSystemDepth(int id) {
  const System* s = Sys(id);
  return s ? s->depth : 0;
}

void ParticleSystemSetVisible(int id, bool visible) {
  if (System* s = SysLogged(id)) s->visible = visible;
}

// Ids start again from 0, so one kept from before could name a new object; the changed generation
// lets its holder notice.
void ParticlesDestroyAll() {
  S().systems.clear();
  S().types.clear();
  ++S().generation;
}

int ParticlesGeneration() { return S().generation; }

void ParticlesClearAll() {
  for (auto& sys : S().systems)
    if (sys) {
      sys->parts.clear();
      sys->dropped = 0;
    }
}

int ParticleTypeCreate() {
  S().types.push_back(std::make_unique<ParticleType>());
  return static_cast<int>(S().types.size()) - 1;
}

ParticleType* ParticleTypeGet(int id) { return const_cast<ParticleType*>(TypeOf(id)); }

void ParticleTypeDestroy(int id) {
  if (TypeOf(id)) S().types[static_cast<std::size_t>(id)].reset();
}

void ParticlesBurst(int system, double x, double y, int type, int count) {
  System* sys = SysLogged(system);
  const ParticleType* t = TypeOf(type);
  if (!t) {
    LogOnce("particles-type:" + std::to_string(type),
            "particles: no particle type " + std::to_string(type));
    return;
  }
  if (!sys || count <= 0) return;
  const SpriteInfo* art = t->randomFrame ? SpriteGet(t->sprite) : nullptr;
  const int frames = art ? std::max(1, art->frames) : 1;
  const bool wiggles = Wiggles(*t);
  const std::size_t n = static_cast<std::size_t>(std::min(count, kParticleCap));
  auto& parts = sys->parts;
  constexpr auto cap = static_cast<std::size_t>(kParticleCap);
  // With 10 places free and n = 30, dropped grows by 20, which leaves exactly the cap once the new
  // ones are in. As n is at most the cap, dropped cannot pass the end of parts.
  if (sys->Live() + n > cap) sys->dropped += sys->Live() + n - cap;
  // After the erase at most cap - n are left, so the burst fits well within the storage limit.
  if (parts.size() + n > 2 * cap) {
    parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(sys->dropped));
    sys->dropped = 0;
  }
  for (std::size_t i = 0; i < n; ++i) {
    Particle p{};
    p.x = x;
    p.y = y;
    p.type = type;
    // The generator is called in a fixed order from here on; adding, removing or swapping a call
    // changes the random values that follow.
    p.life = t->lifeMin == t->lifeMax ? t->lifeMin
                                      : static_cast<int>(Rng().IntRange(t->lifeMin, t->lifeMax));
    p.speed = RandomIn(t->speedMin, t->speedMax);
    p.dir = RandomIn(t->dirMin, t->dirMax);
    p.size = RandomIn(t->sizeMin, t->sizeMax);
    p.orient = RandomIn(t->orientMin, t->orientMax);
    if (frames > 1) p.frame = static_cast<int>(Rng().IntRange(0, frames - 1));
    // Setting the low bit keeps the seed from being 0, which StepSystem reads as no wiggle.
    if (wiggles) p.jitState = static_cast<std::uint32_t>(Rng().NextU64() >> 32) | 1u;
    if (p.life > 0) parts.push_back(p);
  }
}

int ParticleCount(int system) {
  const System* s = Sys(system);
  return s ? static_cast<int>(s->Live()) : 0;
}

void ParticlesClear(int system) {
  if (System* s = Sys(system)) {
    s->parts.clear();
    s->dropped = 0;
  }
}

// index counts from the oldest live particle, so it shifts as older ones go. When the answer is
// false, out is untouched.
bool ParticleGet(int system, int index, ParticleState& out) {
  const System* s = Sys(system);
  if (!s || index < 0 || static_cast<std::size_t>(index) >= s->Live()) return false;
  const Particle& p = s->parts[s->dropped + static_cast<std::size_t>(index)];
  const ParticleType* t = TypeOf(p.type);
  if (!t) return false;
  const double u = LifeT(p);
  out.x = p.x;
  out.y = p.y;
  out.size = SizeOf(p);
  out.angle = AngleOf(*t, p);
  out.frame = p.frame;
  out.speed = p.speed;
  out.direction = p.dir;
  out.color = ColorAt(*t, u);
  out.alpha = AlphaAt(*t, u);
  out.age = p.age;
  out.life = p.life;
  return true;
}

void ParticlesStepAll() {
  for (auto& s : S().systems)
    if (s) StepSystem(*s);
}

// Appends in id order without clearing out or sorting by depth, and lists empty systems too.
void ParticleSystemsForDraw(std::vector<std::pair<int, double>>& out) {
  const auto& v = S().systems;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] && !v[i]->gui && v[i]->visible) out.emplace_back(static_cast<int>(i), v[i]->depth);
}

void ParticleSystemDraw(int id) {
  if (const System* s = Sys(id)) DrawSystem(*s);
}

void ParticleSystemsDrawGui() {
  auto& order = S().guiOrder;
  order.clear();
  const auto& v = S().systems;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] && v[i]->gui && v[i]->visible && v[i]->Live() > 0)
      order.emplace_back(v[i]->depth, static_cast<int>(i));
  // The greatest depth is drawn first, so smaller depths end up on top; the stable sort keeps
  // equal depths in id order.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, id] : order) DrawSystem(*v[static_cast<std::size_t>(id)]);
}

}  // namespace engine::gfx
