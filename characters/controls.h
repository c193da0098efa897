#pragma once
// Control schemes and the input queries that read them. A scheme is a plain number (the chef's
// `controls`); keys are named by their virtual-key codes and mapped to SDL keys in one table.
#include <SDL.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "engine/gfx/sprite_handle.h"
#include "engine/io/json.h"
#include "frame/control_schemes.h"

using Json = engine::Json;

// Logical input codes the callers ask for.
constexpr int kInputLeft = 37;
constexpr int kInputUp = 38;
constexpr int kInputRight = 39;
constexpr int kInputDown = 40;
constexpr int kInputConfirm = 13;
constexpr int kInputBack = 27;
constexpr int kInputSecondary = 8;
constexpr int kInputModifier = 16;
constexpr int kInputStrike = 6901;
constexpr int kInputJump = 6902;
constexpr int kInputRoll = 6903;
constexpr int kInputShoot = 6904;
constexpr int kInputFifth = 6905;

// Virtual-key codes the game names.
constexpr int kVkBackspace = 8;
constexpr int kVkEnter = 13;
constexpr int kVkShift = 16;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkA = 65;
constexpr int kVkD = 68;
constexpr int kVkE = 69;
constexpr int kVkI = 73;
constexpr int kVkJ = 74;
constexpr int kVkK = 75;
constexpr int kVkL = 76;
constexpr int kVkS = 83;
constexpr int kVkW = 87;
constexpr int kVkNumpad4 = 100;
constexpr int kVkNumpad5 = 101;
constexpr int kVkNumpad6 = 102;
constexpr int kVkNumpad8 = 104;
constexpr int kVkLeftControl = 162;

// Input codes of the earlier fight game, in left/right pairs.
constexpr int kFightLeftA = 14;
constexpr int kFightRightA = 15;
constexpr int kFightLeftB = 18;
constexpr int kFightRightB = 19;
constexpr int kFightLeftC = 20;
constexpr int kFightRightC = 21;

// Virtual-key codes to SDL keys. Unknown codes map to SDLK_UNKNOWN.
SDL_Keycode VkToSdl(int vk);
// The key of a virtual-key code (either of its SDL keys, e.g. both Shifts) this frame.
bool VkPressed(int vk);
bool VkReleased(int vk);
bool VkDown(int vk);

// One row of Config.schemes. `index` is the row's place in the table.
struct Scheme {
  int ID = 0;
  std::string name;
  engine::gfx::SpriteHandle icon;  // empty for none
  int index = 0;

  Scheme() = default;
  Scheme(int id, std::string schemeName, std::string iconName = "");
  Json ToJson() const;  // icon -1 when none
};

// Appends the record to Config.schemes with `index` set to the table's length; returns it.
Scheme SchemeAdd(Scheme scheme);
// Builds Config.schemes (arrows, WASD, mouse, numpad, IJKL) and writes each local player's
// default stored scheme without asking for a save. Run once by CharsInit.
void ControlSchemesInit();
// The row of Config.schemes with that ID, searched from the first; none when there is none.
std::optional<Scheme> SchemeById(int id);

// A player's stored scheme; 0 when nothing (or a scheme without a row, e.g. 7) is stored.
int InvGetControls(int playerIndex);
void ControlsSetByIndex(int playerIndex, int schemeId, bool save = true);

// Whether the logical input was pressed / released this frame under the scheme, reading the
// pad in `padSlot`. Schemes 2, 3, 5, 7 and 9 give nothing here: the per-player state reads them.
// No input is pressed while an advert shows; releases still come through.
bool InputPressed(int code, int scheme = kSchemeAny, int padSlot = 0);
bool InputReleased(int code, int scheme = kSchemeAny, int padSlot = 0);

// A single player's scheme follows the keys or pad last used: arrows -> 0, WASD -> 1, face
// button 3 or 1 of pad device 0 -> 4. Sets Game.mainScheme; true when it switched.
bool PlayerSchemeChange(int& controls, bool isCoop);

// kInputLeft or kInputRight held under Game.mainScheme. Nothing in the game calls it.
bool InputCheck(int direction);
// -1 for a fight left code, +1 for a fight right code; else logs and gives `bdir`.
int InputDirection(int code, int bdir);
// ":" then each value and ":" ("38" for a number, the text for a string).
std::string InputSequenceCreate(std::initializer_list<Json> values = {});
void InputComboCheck();
// The game keeps the system pointer as it is: does nothing and answers false.
bool MouseCursorUpdate(bool show);
