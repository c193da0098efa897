/*
 * Grows a tuft in, lets a chef's touch cut it, and removes it when a short countdown ends. OnStep
 * runs growth first and the countdown later. GrassCut joins the two by setting destroyIn and hide
 * together, and hide also stops a second cut. The coin roll happens in the last step, just before
 * the tuft is destroyed.
 */
#include "kitchen/grass.h"

#include <array>

#include "characters/chef.h"
#include "frame/particles.h"
#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "frame/clocks.h"
#include "frame/sound.h"
#include "frame/stats.h"
#include "kitchen/bag.h"
#include "kitchen/catalogue.h"
#include "kitchen/item.h"

namespace {

constexpr double kGrowSpeed = 0.1;
constexpr double kCoinOffset = 50;

int RandomSign() { return engine::Rng().IntRange(0, 1) == 0 ? -1 : 1; }

// The first tuft of a run always pays; later ones one time in three.
void DropCoinMaybe(const Grass& g) {
  const double cleared = StatInc("grassCleared");
  if (cleared != 1 && engine::Rng().IntRange(0, 2) != 0) return;
  const double cx = g.x + kCoinOffset * RandomSign();
  const double cy = g.y + kCoinOffset * RandomSign();
  // The coin lands on one of four diagonal spots, 50 to the side and 50 up or down, and a spawn
  // that yields no item is skipped.
  if (Item* coin = SpawnItemAtPosition(cx, cy, "coin")) coin->value = 1;
}

}  // namespace

void Grass::OnCreate() {
  GameObject::OnCreate();
  ID = "grass";
  sprite = engine::gfx::SpriteFind("sprite_grass_tuft");
  icon = engine::gfx::kNoSprite;
  depth = -10000 - y + depthOffset;
  static constexpr std::array<double, 5> kScales{1, 1.1, 1.2, 0.9, 0.8};
  targetScale = kScales[static_cast<std::size_t>(engine::Rng().IntRange(0, 4))];
  dir = RandomSign();
  scale = 0.1;
  xscale = scale * dir;
  yscale = scale;
  appear = true;
  destroyIn = 0;
  hide = false;
  // Chefs cut grass by walking into it; customers and workers pass through.
  engine::GetWorld().RegisterOverlap(StaticKind(), Player::StaticKind());
}

// Growth returns early, so a tuft cut while growing keeps its full destroyIn and starts counting
// once it has reached targetScale.
void Grass::OnStep() {
  if (appear) {
    scale = reach(scale, targetScale, kGrowSpeed);
    xscale = scale * dir;
    yscale = scale;
    if (scale == targetScale) appear = false;
    return;
  }
  if (!hide) return;
  --destroyIn;
  const Misc* misc = GetMisc();
  angle = 10 * (misc ? misc->sin01abs : 0.0);
  if (destroyIn > 0) return;
  DropCoinMaybe(*this);
  engine::GetWorld().Destroy(this);
}

void Grass::OnOverlap(engine::Instance& other) {
  if (other.IsA<Player>()) GrassCut(*this, static_cast<Player&>(other));
}

void GrassCut(Grass& grass, Character& chr) {
  // Without this guard a chef standing in the tuft would set destroyIn back to 15 on each overlap,
  // and it would not vanish.
  if (grass.hide) return;
  grass.destroyIn = kGrassCutFrames;
  PartCircle("psFront", grass.x, grass.y - 30, "pLeaves",
             6 + static_cast<int>(engine::Rng().IntRange(0, 2)));
  PlaySoundAtGain("snd_whoosh", 0.1);
  CharTakeSpecialItem(chr, "knife", kGrassKnifeFrames);
  grass.hide = true;
}

void Grass::OnDraw() {
  if (sprite != engine::gfx::kNoSprite) DrawSelf();
}

void Grass::DumpFields(Json& out) const {
  GameObject::DumpFields(out);
  out["scale"] = scale;
  out["appear"] = appear;
  if (hide) {
    out["hide"] = true;
    out["destroyIn"] = destroyIn;
  }
}
