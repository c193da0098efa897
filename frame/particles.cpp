/*
 * Two constant tables describe the particle systems and types, and their rows become engine
 * objects whose ids sit in gSystems and gTypes at the same index as the row. CreateParticleSystem
 * has to run first: a lookup by name goes from row to id and yields -1 until the ids belong to the
 * engine's current generation. Emission resolves both names and passes the ids to the engine's
 * burst call. The Part functions work out a start angle and a gap, and Fan then rewrites the
 * shared type's direction before each single-particle burst.
 */
#include "frame/particles.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/gfx/sprite_info.h"

namespace gfx = engine::gfx;

namespace {

struct SystemRow {
  const char* name;
  double depth;
};
// "psMid" is not a system of its own: it names "psPlayerFront".
constexpr std::array<SystemRow, 4> kSystems{{
    {"ps", -999},
    {"psFront", -999999},
    {"psPlayerFront", -11},
    {"psBack", 100},
}};
// Degrees, counted counterclockwise from the right.
constexpr double kUp = 90, kDown = 270;

// A setting chosen per particle in min..max, changed by incr every step, trembling by wiggle.
struct Range {
  // A row written {1, 1.4} sets only min and max; incr and wiggle stay 0, so the setting adds no
  // change of its own after birth.
  double min = 0, max = 0, incr = 0, wiggle = 0;
};
struct Life {
  int min = 60, max = 60;
};
// Opacity at birth, halfway and at the end; a fade between two values has their mean halfway.
struct Fade {
  // 1 is opaque. {0.7, 0.4, 0.1} is an even fade, 0.4 being the mean of the ends, while {1, 1,
  // 0.5} stays opaque for the first half and fades only in the second.
  double start = 1, middle = 1, end = 1;
};
struct TypeRow {
  const char* name = "";
  const char* sprite = "";
  bool randomFrame = false;
  Range size{1, 1};
  Range speed;
  Range dir;    // 0..0: the type only leaves through bursts, which set it
  Range angle;  // the image angle
  // Passed on as orientRelative: the image angle then counts from the direction of travel, so an
  // angle of 0..0 points the image along its path.
  bool followsMotion = false;
  Life life;
  // gravityDir matters only with a nonzero gravity; rows that should drift upwards set kUp.
  double gravity = 0, gravityDir = kDown;
  Fade fade;
};
// In creation order. A row names only what differs from the defaults above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const std::array<TypeRow, 21> kTypes{{
    {.name = "pAura",
     .sprite = "sprite_part_heal",
     .size = {1, 1.1, -0.02},
     .speed = {2, 2, -0.1},
     .dir = {80, 100, 0, 10},
     .followsMotion = true,
     .life = {15, 20},
     .gravity = 0.2,
     .gravityDir = kUp},
    {.name = "pTrail",
     .sprite = "sprite_trail_white",
     .size = {0.9, 0.9, -0.08},
     .followsMotion = true,
     .life = {20, 20},
     .fade = {0.7, 0.4, 0.1}},
    {.name = "pLeaves",
     .sprite = "sprite_part_leaf",
     .randomFrame = true,
     .size = {1, 1.4},
     .speed = {4, 6, -0.2},
     .dir = {0, 360, 0, 30},
     .angle = {0, 360, 0, 45},
     .life = {30, 60},
     .gravity = 0.3},
    {.name = "pHearts",
     .sprite = "sprite_part_heart",
     .size = {0.5, 0.5, 0.01},
     .speed = {6, 6, -0.2},
     .followsMotion = true,
     .life = {40, 40}},
    {.name = "dustParticle",
     .sprite = "sprite_part_dust",
     .size = {0.5, 0.5, 0.02, 0.05},
     .speed = {5, 6, -2},
     .dir = {130, 160, 0, 15},
     .angle = {0, 360, 1},
     .life = {40, 46},
     .gravity = 0.02,
     .gravityDir = kUp,
     .fade = {1, 1, 0.5}},
    {.name = "dustParticle2",
     .sprite = "sprite_part_dust",
     .size = {0.4, 0.45, 0.01, 0.05},
     .speed = {6, 8, -0.9},
     .dir = {130, 160, 0, 15},
     .angle = {0, 360, 1},
     .life = {40, 50},
     .gravity = 0.02,
     .gravityDir = kUp,
     .fade = {1, 1, 0.5}},
    {.name = "starBlood",
     .sprite = "sprite_particle_star",
     .size = {0.5, 0.8},
     .speed = {7, 11, -0.2},
     .dir = {0, 360},
     .followsMotion = true,
     .life = {25, 30},
     .gravity = 0.2,
     .fade = {1, 1, 0.5}},
    {.name = "cloudPoison",
     .sprite = "sprite_part_cloudlet_green",
     .size = {0.4, 0.4, 0.01},
     .speed = {3, 4, -0.5},
     .dir = {0, 360},
     .angle = {0, 360},
     .life = {30, 30}},
    {.name = "pFadeUp",
     .sprite = "sprite_part_cloudlet_green",
     .size = {0.8, 0.9, -0.009},
     .speed = {4, 5, -0.25},
     .dir = {0, 360},
     .angle = {0, 360},
     .life = {40, 40},
     .gravity = 0.2,
     .gravityDir = kUp},
    {.name = "cloudTrail",
     .sprite = "sprite_part_cloudlet",
     .size = {0.2, 0.5, 0.01},
     .speed = {3, 5, -0.4},
     .dir = {0, 360},
     .angle = {0, 360},
     .life = {30, 40}},
    {.name = "cloudParticle",
     .sprite = "sprite_part_cloudlet",
     .size = {1, 1, -0.02},
     .speed = {6, 7, -0.5},
     .angle = {0, 360},
     .life = {30, 45}},
    {.name = "moveTrail",
     .sprite = "sprite_part_dust_new",
     .size = {1, 1.4, 0.01},
     .speed = {2, 3, -0.35},
     .dir = {0, 360, 0, 1},
     .angle = {-60, 60, 0, 1},
     .life = {30, 50},
     .fade = {1, 1, 0}},
    {.name = "starParticle",
     .sprite = "sprite_particle_star",
     .speed = {6, 6, -0.3},
     .angle = {0, 360},
     .life = {13, 17}},
    {.name = "starParticleSmall",
     .sprite = "sprite_particle_star",
     .size = {0.8, 1},
     .speed = {7, 8, -0.2},
     .angle = {0, 360},
     .life = {20, 21}},
    {.name = "starPointer",
     .sprite = "sprite_particle_star",
     .size = {0.7, 1.2, 0.01, 0.1},
     .speed = {1, 2},
     .dir = {0, 360, 0, 30},
     .life = {60, 90},
     .gravity = 0.5,
     .gravityDir = kUp},
    {.name = "starTrail",
     .sprite = "sprite_particle_star",
     .size = {0.7, 1.2, 0.01, 0.1},
     .speed = {1, 2},
     .dir = {0, 360, 0, 30},
     .life = {25, 30}},
    {.name = "coinParticle",
     .sprite = "sprite_coin",
     .size = {0.9, 1},
     .speed = {7, 11, -0.2},
     .angle = {0, 360},
     .life = {40, 60},
     .gravity = 0.5},
    {.name = "stunStar",
     .sprite = "sprite_particle_star",
     .speed = {6, 6, -0.3},
     .angle = {0, 360},
     .life = {13, 17}},
    {.name = "pWhiteRectTiny",
     .sprite = "sprite_part_white_rect",
     .size = {0.1, 0.1, 0.01},
     .speed = {4, 4, -0.2},
     .followsMotion = true,
     .life = {15, 15}},
    {.name = "pWhiteRectTinier",
     .sprite = "sprite_part_white_rect",
     .size = {0.06, 0.06, 0.006},
     .speed = {3, 3, -0.3},
     .followsMotion = true,
     .life = {15, 15}},
    {.name = "sparks",
     .sprite = "sprite_part_sparks",
     .randomFrame = true,
     .size = {0.2, 0.3, 0.008},
     .speed = {6, 8, -0.2},
     .dir = {0, 360},
     .angle = {0, 360, 0, 5},
     .followsMotion = true,
     .life = {15, 20},
     .gravity = 0.25},
}};
#pragma GCC diagnostic pop

// Plain ids{} would hold zeros, and 0 passes the id >= 0 tests as a made system, so every slot
// starts at -1.
std::array<int, kSystems.size()> gSystems = [] {
  std::array<int, kSystems.size()> ids{};
  ids.fill(-1);
  return ids;
}();
// Slot i belongs to kTypes[i]. The size follows the table, so a new row gets its slot without a
// change here.
std::array<int, kTypes.size()> gTypes = [] {
  std::array<int, kTypes.size()> ids{};
  ids.fill(-1);
  return ids;
}();
// The engine generation the ids above belong to; after the engine lost everything they may
// name someone else's systems, so they count as unmade.
int gGeneration = -1;
// Asked anew at each lookup, so all stored ids stop counting as soon as the engine's generation
// changes, before the arrays are refilled.
bool Made() { return gGeneration == gfx::ParticlesGeneration(); }

void Apply(const TypeRow& r, gfx::ParticleType& t) {
  // Starting from a fresh ParticleType wipes what callers changed through ParticleTypeSettings and
  // the angle a burst left behind, including fields not set below.
  t = gfx::ParticleType{};
  t.sprite = gfx::SpriteFind(r.sprite);
  t.randomFrame = r.randomFrame;
  t.sizeMin = r.size.min;
  t.sizeMax = r.size.max;
  t.sizeIncr = r.size.incr;
  t.sizeWiggle = r.size.wiggle;
  // Speed has no wiggle among the copied settings, so a fourth number in a row's speed would have
  // no effect.
  t.speedMin = r.speed.min;
  t.speedMax = r.speed.max;
  t.speedIncr = r.speed.incr;
  t.dirMin = r.dir.min;
  t.dirMax = r.dir.max;
  t.dirIncr = r.dir.incr;
  t.dirWiggle = r.dir.wiggle;
  t.orientMin = r.angle.min;
  t.orientMax = r.angle.max;
  t.orientIncr = r.angle.incr;
  t.orientWiggle = r.angle.wiggle;
  t.orientRelative = r.followsMotion;
  t.lifeMin = r.life.min;
  t.lifeMax = r.life.max;
  t.gravity = r.gravity;
  t.gravityDir = r.gravityDir;
  t.alpha1 = r.fade.start;
  t.alpha2 = r.fade.middle;
  t.alpha3 = r.fade.end;
}

// The result is both the row in kSystems and the slot in gSystems; -1 means the name is unknown.
int SystemIndex(std::string_view name) {
  // Swapped before the search, so "psMid" ends at index 2 and shares the id of "psPlayerFront".
  if (name == "psMid") name = "psPlayerFront";
  for (std::size_t i = 0; i < kSystems.size(); ++i)
    if (name == kSystems[i].name) return static_cast<int>(i);
  return -1;
}

// The first match wins, so names in kTypes must be unique: a second row of the same name would be
// created but never found.
int TypeIndex(std::string_view name) {
  for (std::size_t i = 0; i < kTypes.size(); ++i)
    if (name == kTypes[i].name) return static_cast<int>(i);
  return -1;
}

// The type's direction becomes exactly this angle: no range, no change, no wiggle.
void PointType(gfx::ParticleType& t, double angle) {
  t.dirMin = t.dirMax = angle;
  // A change or wiggle kept from the row would turn particles away from the set angle;
  // dustParticle, for one, has a wiggle of 15.
  t.dirIncr = 0;
  t.dirWiggle = 0;
}

// Emits one particle at each angle first, first + gap, ... (n of them).
void Fan(const std::string& system, double x, double y, const std::string& type, int n,
         double first, double gap) {
  // Tested before the names are looked up, so a zero count logs nothing even when a name is wrong.
  if (n <= 0) return;
  const int sys = ParticleSystemId(system);
  const int id = ParticleTypeId(type);
  gfx::ParticleType* t = id >= 0 ? gfx::ParticleTypeGet(id) : nullptr;
  if (sys < 0 || !t) return;
  for (int i = 0; i < n; ++i) {
    // The direction belongs to the shared type, so it is set just before each burst of one; a
    // single burst of n would send them all the same way. With first 45, gap 90 and n 4 the angles
    // are 45, 135, 225 and 315.
    PointType(*t, first + gap * i);
    gfx::ParticlesBurst(sys, x, y, id, 1);
  }
}

}  // namespace

void CreateParticleSystem() {
  // Old ids are dropped before the loops, which would otherwise clear or retune whatever now
  // carries those numbers.
  if (!Made()) {
    gSystems.fill(-1);
    gTypes.fill(-1);
    // From here Made() is true although slots may still hold -1, which is why the lookups also
    // test the id itself.
    gGeneration = gfx::ParticlesGeneration();
  }
  for (std::size_t i = 0; i < kSystems.size(); ++i) {
    int& id = gSystems[i];
    // An id is kept only while the engine still knows it; a system that is gone gets a new one in
    // the same slot. Depth and visibility are set again because callers may have changed them.
    if (id >= 0 && gfx::ParticleSystemExists(id)) {
      gfx::ParticlesClear(id);
      gfx::ParticleSystemSetDepth(id, kSystems[i].depth);
      gfx::ParticleSystemSetVisible(id, true);
    } else {
      id = gfx::ParticleSystemCreate(kSystems[i].depth);
    }
  }
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    int& id = gTypes[i];
    if (id < 0 || !gfx::ParticleTypeGet(id)) id = gfx::ParticleTypeCreate();
    // Runs for kept types as well as new ones; this is what returns a re-tuned or re-aimed type to
    // its row.
    Apply(kTypes[i], *gfx::ParticleTypeGet(id));
  }
}

int ParticleSystemId(std::string_view name) {
  const int i = SystemIndex(name);
  // The index is tested before the array is read, and the generation before the id is used; if
  // either fails, -1 leads to the log below.
  const int id = i >= 0 && Made() ? gSystems[static_cast<std::size_t>(i)] : -1;
  if (id >= 0 && gfx::ParticleSystemExists(id)) return id;
  const std::string text(name);
  // The name is part of the key, so each bad name is reported once, not at every emission. A
  // negative i means the table has no such row; otherwise the row exists but has no live id.
  engine::LogOnce("particles-system-name:" + text,
                  i < 0 ? "Particles: no particle system \"" + text + "\""
                        : "Particles: particle system \"" + text + "\" used before it was made");
  return -1;
}

// Takes the same steps as ParticleSystemId, with a null from ParticleTypeGet as the sign that the
// type is gone.
int ParticleTypeId(std::string_view name) {
  const int i = TypeIndex(name);
  const int id = i >= 0 && Made() ? gTypes[static_cast<std::size_t>(i)] : -1;
  if (id >= 0 && gfx::ParticleTypeGet(id)) return id;
  const std::string text(name);
  engine::LogOnce("particles-type-name:" + text,
                  i < 0 ? "Particles: no particle type \"" + text + "\""
                        : "Particles: particle type \"" + text + "\" used before it was made");
  return -1;
}

// The result is the live type, not a copy: a change affects all later emissions until
// CreateParticleSystem applies the row again, and a burst overwrites its direction.
gfx::ParticleType* ParticleTypeSettings(std::string_view name) {
  const int id = ParticleTypeId(name);
  return id >= 0 ? gfx::ParticleTypeGet(id) : nullptr;
}

// The direction is left alone here. A type without a dir of its own, such as coinParticle,
// therefore leaves at 0 degrees or at the angle of its last burst.
void ParticleEmit(const std::string& system, double x, double y, const std::string& type,
                  int count) {
  if (count <= 0) return;
  // Both names are resolved before either id is tested, so two wrong names are both logged.
  const int sys = ParticleSystemId(system);
  const int id = ParticleTypeId(type);
  if (sys >= 0 && id >= 0) gfx::ParticlesBurst(sys, x, y, id, count);
}

void PartCircle(const std::string& system, double x, double y, const std::string& type, int n) {
  // Also keeps the division by n below from dividing by zero.
  if (n <= 0) return;
  const double start = static_cast<double>(engine::Rng().IntRange(0, 360));
  // With n 8 the gap is 45. Angles may pass 360 (start 350 gives 395 next) and are handed on
  // unwrapped.
  Fan(system, x, y, type, n, start, 360.0 / n);
}

void PartCircleTop(const std::string& system, double x, double y, const std::string& type, int n) {
  if (n <= 0) return;
  const double gap = 180.0 / n;
  // Half a gap at each end keeps the fan symmetric about 90: n 3 gives gap 60 and angles 30, 90
  // and 150.
  Fan(system, x, y, type, n, gap / 2, gap);
}

void PartCircleBottom(const std::string& system, double x, double y, const std::string& type,
                      int n) {
  if (n <= 0) return;
  const double gap = 180.0 / n;
  // The same fan turned by 180: n 3 gives 210, 270 and 330.
  Fan(system, x, y, type, n, 180 + gap / 2, gap);
}

void PartCircleInRange(const std::string& system, double x, double y, const std::string& type,
                       int n, double from, double to) {
  if (n <= 0) return;
  // The smallest signed difference, -180..180; its size is the arc.
  double diff = std::fmod(to - from + 180, 360);
  // fmod keeps the sign of its first argument. From 350 to 10 the sum is -160, which becomes 200
  // here, and 200 - 180 is the true difference of 20.
  if (diff < 0) diff += 360;
  // Dropping the sign loses the side: from 90 to 60 also gives an arc of 30, and the fan covers 90
  // to 120. Equal angles give 0, so all particles leave at `from`.
  const double arc = std::abs(diff - 180);
  const double gap = arc / n;
  Fan(system, x, y, type, n, from + gap / 2, gap);
}

void ParticleEmitMoveTrail(double x, double y) { ParticleEmit("psBack", x, y, "moveTrail"); }
