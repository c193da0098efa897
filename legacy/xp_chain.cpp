/*
 * Turns XP gains into run stats, HUD bar progress and upgrade points, and holds small level,
 * pointer and image-import helpers. StatXpAdd scales a gain by the wave's ratio, books it through
 * StatChange and then works from the run's total, so the character's xpCount is a copy and not a
 * second tally. Crossing xpNextLevel leads to GrantUpgradePoint and its banner; the burst of
 * PlayerLevelUpBoost is a separate call.
 */
#include "legacy/xp_chain.h"

#include <SDL.h>
#include <SDL_image.h>

#include "ui/banners.h"
#include "characters/chef.h"
#include "characters/knockback.h"
#include "characters/steering.h"
#include "progress/level_control.h"
#include "progress/xp.h"
#include "engine/io/files.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/stats.h"
#include "frame/strings.h"
#include "legacy/level_objects.h"
#include "legacy/weapon.h"
#include "ui/hud.h"
#include "ui/pop_helpers.h"
#include "ui/screens/wardrobe_popups.h"

namespace {
// Image side above which the outfit editor refuses a picture.
constexpr int kImageMaxSide = 128;  // what the refusal tells the player to use

ImageChooser& Chooser() {
  static ImageChooser chooser;
  return chooser;
}
}  // namespace

std::optional<bool> StatXpAdd(Player& character, double amount) {
  const LevelControl* lc = GetLevelControl();
  const double gain = amount * (lc ? lc->waveInfo.xpRatio : 1);
  Game* g = GetGame();
  if (!g || !g->upgradesEnabled) return false;
  // The run's XP counts the gain once: the stat change adds it to the run and the total.
  StatChange("xp", gain);
  // The gain is already booked here, so a dead or maxed-out character still adds to the run's XP;
  // only its bar and level stay put.
  if (character.xpMaxedOut || character.dead) return false;
  character.xpCount = StatRun("xp");
  if (Camera* cam = GetCamera()) GuiUpdateXpBar(*cam);
  const double xp = StatRun("xp");
  if (xp >= character.xpNextLevel) {
    if (LevelControl* l = GetLevelControl()) ++l->maxEnemiesInArena;
    GrantUpgradePoint(1);
    StatInc("leveledUp");
    ExplosionBlastCreate(character.x, character.y, 1, &character);
    character.xpLevel = XpLevelFromXp(xp);
    // With an xpLevelMax of 10, level 8 still gets a next threshold, while level 9 is the top
    // because 9 < 9 is false.
    if (character.xpLevel < g->xpLevelMax - 1) {
      character.xpNextLevel = XpForLevel(character.xpLevel + 1);
    } else {
      character.xpMaxedOut = true;
      GuiUpdateXp(1);
      return false;
    }
  }
  // The bar shows progress within the current level: with thresholds of 100 and 300, 150 XP gives
  // 50 / 200 = 0.25. An empty span reads as full, which avoids dividing by zero.
  const double from = XpForLevel(character.xpLevel);
  const double span = character.xpNextLevel - from;
  GuiUpdateXp(span > 0 ? (xp - from) / span : 1);
  return std::nullopt;
}

void GrantUpgradePoint(int count) {
  if (LevelControl* lc = GetLevelControl()) lc->points += count;
  BannerShowLevelUp();
}

void PlayerLevelUpBoost() {
  engine::GetWorld().Each<Player>([](Player& p) {
    if (auto* fighter = dynamic_cast<PlayerFighter*>(&p)) PlayerStartLevelUpAnim(*fighter);
    ExplosionBlastCreate(p.x, p.ground, 5, &p);
    CameraShake(50);
    for (int k = 0; k < 20; ++k) {
      // Steps of 18 degrees put the last of the 20 shots at 342, so the ring is even and no shot
      // doubles the first.
      Projectile* shot = SpawnProjectile("projectileBullet", &p, p.x, p.y, 600, 18.0 * k);
      if (!shot) continue;
      shot->fixedDamage = 5;
      shot->prtOnCreate.clear();  // twenty launches at once: no puffs, no sounds
      shot->sndOnCreate.clear();
    }
  });
}

void PointToClothes() {
  if (!GetCamera()) return;
  HudRecord& hud = Hud();
  hud.pointToClothes = true;
  hud.pointOffset = 500;
  hud.pointTime = 0;
}

void LevelUp(Player& character) {
  PopLevelUp(character);
  character.pwscale = 0;
  character.isLevelingUp = true;
  character.god = 120;
  // StatXpAdd raises this same stat, so running both for one level counts it twice.
  StatInc("leveledUp");
}

void FeaturesInit() {}
void FeatureCheckUnlocks() {}
void FeatureUnlock(const std::string&) {}
engine::Json FeatureCreate(const std::string&) { return engine::Json::object(); }
const engine::Json* FeatureById(const std::string&) { return nullptr; }
bool FeatureIsLocked(const std::string&) { return false; }

void LevelControlSetup() {
  LevelControl* lc = GetLevelControl();
  if (!lc) return;
  if (lc->singleFloor) {
    lc->levelLen = 11 * lc->levelHeight;
    lc->nextDist = lc->levelLen;
    lc->generateatx = lc->levelLen;
    lc->padding = 0;
  }
  // The bounds come after the single-floor branch because that branch rewrites levelLen: a
  // levelHeight of 100 gives a length of 1100 and a right bound of 1090.
  lc->leftBound = lc->nextStart;
  lc->rightBound = lc->levelLen - 10;
  lc->nextDist = lc->levelLen;
}

int LevelDataCurrent() {
  const LevelControl* lc = GetLevelControl();
  return lc ? lc->current : -1;
}

void ImageChooserSet(ImageChooser chooser) { Chooser() = std::move(chooser); }

bool ImageCopyToPath(const std::string& targetPath) {
  std::optional<std::string> chosen;
  if (Chooser()) chosen = Chooser()("Images|*.png", "/", _s("label_select_image"));
  if (!chosen || chosen->empty()) {
    PopUnlock(_s("info_no_file_selected"));
    return false;
  }
  // Decoded only to prove that it is an image and to measure it; the copy below is made from the
  // file.
  SDL_Surface* image = IMG_Load(chosen->c_str());
  if (!image) {
    Log("ImageCopyToPath: not an image: " + *chosen);
    return false;
  }
  // Measured before the surface is freed. A side of 128 passes, 129 is refused.
  const bool tooLarge = image->w > kImageMaxSide || image->h > kImageMaxSide;
  SDL_FreeSurface(image);
  if (tooLarge) {
    PopUnlock(_s("info_image_too_large_128"));
    return false;
  }
  if (!engine::FileCopy(*chosen, targetPath)) {
    Log("ImageCopyToPath: copy failed: " + targetPath);
    return false;
  }
  return true;
}
