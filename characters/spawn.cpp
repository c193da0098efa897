#include "characters/spawn.h"

#include <optional>
#include <string>
#include <vector>

#include "characters/chef.h"
#include "characters/controls.h"
#include "characters/gamepad.h"
#include "characters/joystick.h"
#include "characters/kinds.h"
#include "characters/services.h"
#include "characters/track_ball.h"
#include "progress/upgrades.h"
#include "engine/core/log.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/release.h"
#include "kitchen/bag.h"
#include "wardrobe/inventory.h"

namespace {

constexpr int kSlots = 2;              // Game.player
constexpr double kSecondChefGap = 150;  // right of player 0

const char* const kMarkers[] = {"sprite_char_indicator_yellow", "sprite_char_indicator_green",
                                "sprite_char_indicator_blue"};

// The player's stored animal, the pig when none is stored.
std::string StoredKind(int playerIndex) {
  const Json kind = InvItemId(playerIndex, "char", "pig");
  return kind.is_string() ? kind.get<std::string>() : "pig";
}

bool AnyChefWithIndex(int playerIndex) {
  bool found = false;
  engine::GetWorld().Each<Player>([&](Player& p) {
    if (p.index == playerIndex) found = true;
  });
  return found;
}

}  // namespace

void SpawnPlayers(int count) {
  Log("SPAWN PLAYERS: " + std::to_string(count));
  Game* g = GetGame();
  if (!g) return;
  if (count < 1) {
    // A game always has its first chef (and the camera tracker that belongs to it).
    engine::LogOnce("spawn-count", "SpawnPlayers: count " + std::to_string(count) +
                                       " is not a player count; spawning one player");
    count = 1;
  }
  for (int i = 0; i < kSlots; ++i) {
    engine::Instance* inSlot = g->player[static_cast<std::size_t>(i)].Get();
    if (!inSlot && i < count) {
      double sx = 0, sy = 0;
      if (i == 0) {
        if (const Camera* cam = GetCamera()) {
          sx = cam->gameRight * 0.5;
          sy = cam->gameBottom * 0.5;
        }
      } else if (auto* first = dynamic_cast<GameObject*>(g->player[0].Get())) {
        sx = first->basex + kSecondChefGap;
        sy = first->basey;
      }
      auto* chef = InstanceCreate<PlayerFighter>(sx, sy);
      if (!chef) continue;
      g->player[static_cast<std::size_t>(i)] = chef;
      chef->index = chef->localIndex = i;
      chef->controls = chef->controlsDefault = g->defaultScheme[static_cast<std::size_t>(i)];
      if (i == 0) {
        if (TrackBall* t = TrackBallCreate(*chef)) chef->tracker = t;
      }
    } else if (inSlot && i >= count) {
      InstanceRemove(inSlot);
      g->player[static_cast<std::size_t>(i)].Reset();
    }
  }
  if (GameRunning()) CameraTrackPlayer();

  std::vector<Joystick*> orphans;
  engine::GetWorld().Each<Joystick>([&](Joystick& j) {
    if (AnyChefWithIndex(j.playerIndex)) j.isCoop = count > 1;
    else orphans.push_back(&j);
  });
  for (Joystick* j : orphans) InstanceRemove(j);

  PlayerSetup(Player::StaticKind());
}

void PlayerSetup(Player& chef) {
  const Game* g = GetGame();
  CharSet(chef, StoredKind(chef.index));

  chef.isCoop = g && g->playerCount > 1;
  chef.controls = InvGetControls(chef.index);
  // A pad plugged in before the chef existed announced itself to nobody: a single chef on the
  // desktop store build takes it now, as it would take one plugged in during play. No bubble:
  // the new chef is not in the camera's view yet, so one would hide at once.
  if (ReleaseIs(kReleaseDesktopStore) && !chef.isCoop && CanGamepad()) {
    chef.controls = kSchemePad;
    chef.device = 0;
  }
  chef.viewLock = chef.isCoop;

  bool getsStick = true;
  if (IsTouchDevice()) {
    chef.showControlsIcon = false;
  } else {
    chef.showControlsIcon = true;
    if (const std::optional<Scheme> scheme = SchemeById(chef.controls)) {
      chef.controlsIcon =
          chef.isCoop ? scheme->icon.Get() : engine::gfx::SpriteFind("sprite_scheme_arrows_main");
    }
    getsStick = !chef.isCoop || chef.controls == kSchemeMouse;
  }
  if (getsStick) {
    // At most one stick per chef, however often the set-up runs.
    JoystickDestroyFor(chef);
    JoystickCreate(chef);
  }

  ObjectUpgradesUpdate(chef);  // top speed, bag size
  PlayerBuffsReload(chef);
  CharClearBag(chef);

  if (chef.index == 1 || chef.index == 2)
    chef.indicatorSprite = engine::gfx::SpriteFind(kMarkers[chef.index]);
  chef.hideWeapon = true;
}

void PlayerSetup(const engine::KindInfo& kind) {
  engine::GetWorld().Each(kind, [](engine::Instance& i) {
    if (i.IsA<Player>()) PlayerSetup(static_cast<Player&>(i));
  });
}
