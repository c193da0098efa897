#pragma once
// The earlier fighting game's rules for hurting and pushing characters: damage with its number
// and body bump, the life tests, an enemy's dodges, knock-back, what touching each kind of enemy
// does, which traps go off, the hit box that follows a character, reviving, and small player
// queries.
#include <string>

#include "engine/engine.h"

class Character;
class LevelObject;
class Player;

// The trap kinds a level object's ID names.
enum TRAPS { ID_MINE = 1, ID_SWINGING_AXE = 2 };

void CharGetDamage(Character& c, double amount);
// hp falls by the amount, kept within 0..99999; a body bump; true.
bool CharDamage(Character& c, double amount);
void CharScaleBump(Character& c, double amount = 0.1);
void CharDealDamage(Character& c, double amount);
// "roll", "jumpBack" or "push".
void CharDoDodge(Character& c, const std::string& move);
// May send the character into its dodge state; always false.
bool CharShouldDodge(Character& c);
bool CanBeKnockbacked(const Character& c);
// Side-on knock of `horizontal` toward `direction` (1 or -1) with a `vertical` push; false for a
// static character.
bool KnockBack(Character& c, int direction, double vertical, double horizontal);
void CharHang(Character& c, int steps);
// Run on the player whose body touches the enemy.
void PlayerEnemyCollision(Player& player, Character& enemy);
bool TrapCollisionTest(const Character& c, const LevelObject& trap);
void CharHitboxUpdate(Character& c);
void CharHitboxUpdateFaster(Character& c);
void CharHitboxPrepare(Character& c);

class Hitbox : public engine::Instance {
  FD_KIND(Hitbox, engine::Instance)

 public:
  const engine::KindInfo* target = nullptr;  // the kind it hits
  engine::Ref<engine::Instance> owner;
  double scaleMod = 1, scale = 1;
  int bdir = 1;
};

Hitbox* HitboxSetup(Character& c, const engine::KindInfo& target,
                    engine::gfx::SpriteId sprite = engine::gfx::kNoSprite, double scaleMod = 1);
void HitboxUpdate(Character& c, Hitbox* hitbox);
void PlayerRevive(Player& player);
void GameContinueWithEndless();
double PlayerMaxHP();
void PlayerSetLevel(Player& player, int level);
bool PlayerHasAbility(const std::string& key);
void PlayerHasSkill(const std::string& key);
bool PlayerHasPower(const Player& player, const std::string& key);
bool PlayerIsWindingUp(const Player& player);

// Operations the fighting code calls and the game has no body for yet.
// The character takes the damage (from the source, or none); true when it did.
bool PlayerReceivesDamage(Character& c, double amount, Character* source = nullptr);
void EnemyExplode(Character& enemy);
void EnemyDestroy(Character& enemy, const engine::KindInfo& killer, bool byPlayer);
void HpBarUpdate(Character& c);
