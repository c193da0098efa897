#include "kitchen/coins.h"

#include <string>

#include "engine/core/log.h"
#include "frame/game.h"
#include "frame/sound.h"
#include "frame/standin.h"
#include "frame/stats.h"
#include "kitchen/stacks.h"
#include "kitchen/station.h"
#include "kitchen/station_io.h"

void CoinsChange(double amount) {
  StandIn("CoinsChange");
  StatChange("coins", amount);
}

namespace {
// One coin item of the value on the station's coin output.
bool StationAddCoins(Station& station, int value, int delay) {
  if (value == 0) return false;
  if (!StationAddItemToOutputs(station, "coin", 1)) return false;
  if (Output* out = StationOutputById(station, "coin"); out && out->stack)
    SpawnOutputToStack(*out, out->stack, value, delay);
  return true;
}
}  // namespace

bool CashZoneFill(double n, int delay) {
  const int coins = static_cast<int>(n);
  if (coins <= 0) return false;
  double px = 0, py = 0;
  if (const engine::Instance* chef = GameGetPlayer(0)) {
    px = chef->x;
    py = chef->y;
  }
  Station* cash = StationFindNearestById("cashStack", px, py);
  if (!cash) {
    engine::LogLine("CashZoneFill: no cash stack placed; " + std::to_string(coins) + " coins lost");
    return false;
  }
  for (int i = 0; i < coins / 5; ++i) StationAddCoins(*cash, 5, delay + 3 * i);
  StationAddCoins(*cash, coins % 5, 0);
  PlaySound("snd_coin_drop", 0.3);
  return true;
}
