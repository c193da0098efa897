#pragma once
// Two card buttons of the earlier game's menus: a small character card showing the character's
// pistol, and a weapon offer card with turning rays, the weapon's icon and its price, or
// "UNLOCKED!" once owned.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_handle.h"
#include "engine/gfx/sprite_info.h"
#include "engine/io/json.h"
#include "frame/price_text.h"
#include "ui/button.h"

using Json = engine::Json;

// The character records carry no pistol: every character's card shows the earlier game's
// default weapon, which is what its fighters hold.
inline constexpr const char* kDefaultPistolSprite = "sprite_weapon_sword";

class CharacterPistolItem : public Button {
  FD_KIND(CharacterPistolItem, Button)

 public:
  engine::gfx::SpriteId profileSprite = engine::gfx::kNoSprite;  // a portrait the card owns
  std::string charId = "pig";
  Json charRecord;  // the character record of charId
  Json pistol;      // the pistol's item record; none, as the records name no pistol
  engine::gfx::SpriteId pistolSprite = engine::gfx::kNoSprite;
  int pistolIcon = 0;

  void OnCreate() override;
  void OnDestroy() override;
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;
};

// Gives the card its character and the pistol it shows.
void CharacterPistolItemSet(CharacterPistolItem& card, const std::string& charId);

class WeaponItem : public Button {
  FD_KIND(WeaponItem, Button)

 public:
  Json weapon;  // the weapon's item record; nothing drawn of it while null (WeaponItemSet)
  // What the draw shows of the record, read once when it is set.
  engine::gfx::SpriteHandle icon;  // its "itemIconSet"
  int iconFrame = 0;
  bool hasWeapon = false;
  bool wpnLocked = true;
  bool affordable = false;
  double beamAngle = 0;

  void OnCreate() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(Json& out) const override;

 private:
  PriceText priceText_;  // the price as drawn
};

// Gives the card its weapon record (null for none) and what its draw reads of it.
void WeaponItemSet(WeaponItem& card, const Json& record);

// Border colours of a weapon card.
inline constexpr engine::gfx::Color kCardGreen = 0x00AA88;    // #88AA00
inline constexpr engine::gfx::Color kCardGold = 0x2AD4FF;     // #FFD42A
inline constexpr engine::gfx::Color kCardPaleRed = 0x8787DE;  // #DE8787
inline constexpr engine::gfx::Color kCardSilver = 0xC0C0C0;
// The border for the card's state: affordable green when pointed at, else gold; not
// affordable pale red when pointed at, else silver.
engine::gfx::Color WeaponItemBorder(bool affordable, bool hovered);

// The fight room's door to the cards: the three characters' pistol cards over three weapon
// offers (one the coins cover, one they do not, one owned). Replaces cards already shown.
void CardsShowDemo();
void CardsHide();
