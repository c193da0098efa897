#pragma once
// Zones: the spots on the map that the chef buys with coins (a station, a worker, an upgrade) and
// the input spots of converters. Least form until the zones are built: the fields the spawner
// sets, the trigger passes, locking by requirements and drawing of the icon.
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "kitchen/catalogue.h"
#include "kitchen/station.h"

class Zone : public Interactive {
  FD_KIND(Zone, Interactive)

 public:
  // type (on GameObject): 3 purchase, 4 hiring, 5 upgrade, 7 select, 9 work, 0 input.
  double price = 0;
  double paid = 0;
  int priceType = 0;  // 0 coins; 2 one rewarded advert
  engine::Json targetId = nullptr;
  int targetType = 0;
  int targetLevel = 1;
  SpriteId iconActive = engine::gfx::kNoSprite;
  SpriteId iconInactive = engine::gfx::kNoSprite;
  SpriteId altIcon = engine::gfx::kNoSprite;
  double iconAngle = 0;
  bool standalone = true;  // saved with the map
  std::string item;
  bool isTease = false;
  bool enabled = true;
  bool isRemoved = false;
  std::vector<Req> reqs;
  std::vector<Req> teaseReqs;
  std::string priceStr;
  int cooldownMax = 15;

  void OnCreate() override;
  void OnBeginStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void DumpFields(engine::Json& out) const override;
};

// The zone's number in `type`; -1 when it has none.
int ZoneType(const GameObject& zone);
// Completes the purchase of the zone: least form, it only marks the zone bought.
void ZonePurchased(Zone& zone);
