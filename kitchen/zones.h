#pragma once
// Zones: the plates on the floor that do one thing when the chef stands on them. A purchase zone
// places a station once its price is paid, a hiring zone hires a worker, an upgrade zone opens
// the upgrade choice, an input zone under a converter takes what it cooks with. A zone may start
// locked behind requirements and show first as a faded teaser.
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "kitchen/catalogue.h"
#include "kitchen/station.h"

class Character;

// One coin flying from a paying character into the plate.
struct CoinDropAnim {
  double x = 0, y = 0;
  double angle = 0;
  double scale = 0.1, scaleMax = 1.2;
  double tx = 0, yTarget = 0;
  double speed = -10;
  SpriteId sprite = engine::gfx::kNoSprite;
  int value = 1;
  bool done = false;
};

// What a zone is paid with (`priceType`); the map save holds the number.
inline constexpr int kPriceCoins = 0;
inline constexpr int kPriceAdvert = 2;  // one rewarded advert

// Upgrade-zone targets (`targetType`): the station by its uid, the chef, a character by its uid.
inline constexpr int kTargetStation = 0, kTargetChef = 1, kTargetCharacter = 3;

class Zone : public Interactive {
  FD_KIND(Zone, Interactive)

 public:
  // type (on GameObject): 3 purchase, 4 hiring, 5 upgrade, 7 select, 9 work, 0 input.
  double price = 0;
  double paid = 0;
  int priceType = kPriceCoins;
  engine::Json targetId = nullptr;
  int targetType = kTargetStation;
  int targetLevel = 1;
  engine::Ref<Character> targetObj;  // the sleeping worker a hiring zone shows
  SpriteId iconActive = engine::gfx::kNoSprite;
  SpriteId iconInactive = engine::gfx::kNoSprite;
  SpriteId altIcon = engine::gfx::kNoSprite;
  double iconScale = 1;
  int iconIndex = 0;
  double iconAngle = 0;
  bool standalone = true;  // saved with the map
  std::string item;
  engine::Ref<engine::Instance> card;  // a select zone's upgrade card
  bool isTease = false;
  bool enabled = true;
  bool destroy = false;  // bought and shrinking away
  int destroyIn = 60;
  bool clickable = false;
  bool bouncy = false;
  double scaleMod = 0.25;
  double bgBonusScale = 0, bgBonusScaleTarget = 0;
  bool canDraw = false, drawIcon = false;
  bool drawDrops = false;
  std::vector<CoinDropAnim> drops;
  std::vector<Req> reqs;
  std::vector<Req> teaseReqs;
  std::string priceStr;
  int cooldownMax = 15;
  // The advert of an advert-priced zone is asked for once per visit.
  bool adAsked = false;

  void OnCreate() override;
  void OnAlarm(int n) override;
  void OnBeginStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};

// The zone's number in `type`; -1 when it has none.
int ZoneType(const GameObject& zone);
// Zone types (`type`); the numbers are in the map file and the dump.
inline constexpr int kZoneInput = 0;     // a station's input zone
inline constexpr int kZonePurchase = 3;  // buys a station
inline constexpr int kZoneHiring = 4;    // hires a worker
inline constexpr int kZoneUpgrade = 5;   // opens the upgrade dialog of its target
inline constexpr int kSelectZone = 7;    // select mode's
inline constexpr int kZoneWork = 9;      // a station's work place
// The lock and tease check of the zone's alarm: teaser, then open, by the requirements.
void ZoneCheckLocks(Zone& zone);
// Completes a purchase or hiring zone: places the station or hires the worker.
void ZonePurchased(Zone& zone);
// A coin flying from the character into the plate.
void DropInZone(Zone& zone, const Character& chr);
// The first placed object with the uid; nullptr when none.
GameObject* GameObjectByUid(int uid);
// kTargetChef: the chef of the character's player; otherwise the object whose uid is targetId.
GameObject* ObjectFindById(const engine::Json& targetId, int targetType = kTargetStation,
                           const Character* chr = nullptr);
// "open", "teaser", "locked" or "bought".
const char* ZoneStateName(const Zone& zone);
