#include "characters/spawn.h"

#include <string>

#include "characters/chef.h"
#include "characters/services.h"
#include "characters/track_ball.h"
#include "frame/camera.h"
#include "frame/game.h"
#include "frame/log.h"
#include "frame/pool.h"
#include "frame/standin.h"
#include "kitchen/bag.h"

void SpawnPlayers(int count) {
  Log("SPAWN PLAYERS: " + std::to_string(count));
  Game* g = GetGame();
  if (!g) return;
  if (count > 1) StandIn("SpawnPlayers co-op");
  if (!g->player[0] && count > 0) {
    const Camera* cam = GetCamera();
    const double sx = cam ? cam->gameRight * 0.5 : 0, sy = cam ? cam->gameBottom * 0.5 : 0;
    auto* chef = InstanceCreate<PlayerFighter>(sx, sy);
    g->player[0] = chef;
    chef->index = chef->localIndex = 0;
    chef->controls = chef->controlsDefault = g->defaultScheme[0];
    if (TrackBall* t = TrackBallCreate(*chef)) {
      t->track = chef;
      chef->tracker = t;
    }
  }
  if (GameRunning()) CameraTrackPlayer();
  engine::GetWorld().Each<Player>([](Player& p) { PlayerSetup(p); });
}

void PlayerSetup(Player& chef) {
  StandIn("PlayerSetup");
  const Game* g = GetGame();
  chef.isCoop = g && g->playerCount > 1;
  chef.viewLock = chef.isCoop;
  CharClearBag(chef);
  chef.hideWeapon = true;
}
