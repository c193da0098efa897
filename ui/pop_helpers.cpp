/*
 * Creates the floating texts of a fight. The functions make a PopDmgText in the world and then set
 * its text, scales, outline colour and depth; nothing is kept here afterwards, so the created
 * instance lives on by itself. Texts that belong in front of a character go through FrontText,
 * while blocked hits and free texts are placed directly.
 */
#include "ui/pop_helpers.h"

#include <cmath>

#include "characters/character.h"
#include "characters/rig.h"
#include "frame/config.h"
#include "frame/game.h"
#include "frame/strings.h"
#include "frame/pop_text.h"

namespace {

using engine::gfx::Color;

constexpr Color Rgb(unsigned hex) {
  // The shifted values are not masked: for 0xC83737 the green argument is 0xC837. The result
  // relies on MakeColor keeping the low byte of each.
  return engine::gfx::MakeColor(static_cast<int>(hex >> 16), static_cast<int>(hex >> 8),
                                static_cast<int>(hex));
}
constexpr Color kHurtRed = Rgb(0xC83737);

// A default text at the character's front (its x moved along its speed), `up` px above it.
PopDmgText* FrontText(Character& c, double up, const std::string& text) {
  auto* t = engine::GetWorld().Create<PopDmgText>(c.x + c.dir * c.hSpeed, c.y - up);
  t->txt = text;
  return t;
}

Color ConfigColor(int Config::*field, Color fallback) {
  // The field is passed as a member pointer and read at call time, so the fallback is needed only
  // while there is no Config.
  const Config* cfg = GetConfig();
  return cfg ? static_cast<Color>(cfg->*field) : fallback;
}

}  // namespace

engine::Instance* PopDamage(Character& c, double damage, bool critical) {
  // Rounding comes before the test: 0.4 becomes 0 and shows nothing, 0.5 becomes 1 and is shown.
  const double shown = std::round(damage);
  const Game* g = GetGame();
  if (shown == 0 || (g && !g->showDamage)) return nullptr;
  // Placed after the test, so a hit whose number is not shown gives no flash from here either.
  EffectsRigFlash(c, static_cast<int>(kHurtRed), 4, 7);
  PopDmgText* t = FrontText(c, 90, std::to_string(static_cast<long long>(shown)));
  t->value = shown;
  // Grows by 0.1 for every 3 points: a critical 10 gives 0.5 + 0.3 + 0.2 = 1.0.
  t->scaleMax = 0.5 + 0.1 * std::floor(shown / 3) + (critical ? 0.2 : 0);
  // The first match wins: a critical hit keeps its yellow even on a character that cannot be hurt
  // or on a player.
  t->strokeColor = critical          ? Rgb(0xFFD42A)
                   : !c.canGetHurt   ? Rgb(0x808080)
                   : c.isPlayer      ? kHurtRed
                                     : engine::gfx::kWhite;
  t->depth = c.depth - 9999;
  if (critical) {
    // A second text, 30 px above the number and at the same depth. The caller gets only the number
    // back.
    PopDmgText* crit = FrontText(c, 120, _s("chat_critical"));
    crit->scale = 0.4;
    crit->scaleMax = 0.9;
    crit->pop = false;
    crit->strokeColor = Rgb(0xFF9B00);
    crit->depth = t->depth;
    crit->stroked = true;
  }
  return t;
}

void PopDodge(Character& c) {
  PopDmgText* t = FrontText(c, 50, "DODGED!");
  t->scale = 0.6;
  t->scaleMax = 1.2;
  t->pop = false;
  t->strokeColor = Rgb(0x88AA00);
  t->depth = c.depth - 9999;
  t->stroked = true;
}

void PopHeal(Character& c, double amount, double) {
  std::string text = "+";
  text += std::to_string(static_cast<long long>(std::round(amount)));
  PopDmgText* t = FrontText(c, 64, text);
  t->scaleMax = 0.7;
  t->strokeColor = Rgb(0xAAD400);
  t->depth = -99999;
}

void PopLevelUp(Character& c) {
  PopDmgText* t = FrontText(c, 84, _s("chat_level_up"));
  t->scaleMax = 1;
  t->mDelay = 60;
  t->pop = false;
  t->strokeColor = ConfigColor(&Config::colorDarkPink, engine::gfx::kWhite);
  t->depth = -999;
  t->stroked = true;
}

void PopBlocked(Character& c, double damage) {
  // Tests the unrounded damage, so 1.2 passes and reads "1", while exactly 1 shows nothing.
  if (damage <= 1) return;
  // Placed at the character's own x, without the shift along its speed that FrontText applies.
  auto* t = engine::GetWorld().Create<PopDmgText>(c.x, c.y - 128);
  t->txt = std::to_string(static_cast<long long>(std::round(damage)));
  t->scale = 0.3;
  t->scaleMax = 0.9;
  t->pop = false;
  t->strokeColor = c.isPlayer ? ConfigColor(&Config::colorRedLight, kHurtRed)
                              : ConfigColor(&Config::colorGreenLight, engine::gfx::kWhite);
}

PopDmgText* PopText(double x, double y, const std::string& text, Color outline) {
  auto* t = engine::GetWorld().Create<PopDmgText>(x, y);
  t->txt = text;
  t->scale = 0.4;
  t->scaleMax = 0.9;
  t->pop = false;
  t->strokeColor = outline;
  t->stroked = true;
  return t;
}
