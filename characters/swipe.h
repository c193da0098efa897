#pragma once
// The earlier fighting game's touch swipes, key log and hit combo, which the chef still carries.
// Only the set-up runs in the kitchen; the readers are kept for that code.
#include <array>
#include <string>

class Player;
class Character;

// Fields the chef derives (class Player : ..., public SwipeState). The held flags, hold counters
// and `longTouchUsed` live in PlayerInput.
struct SwipeState {
  bool upCancel = false, downCancel = false, leftCancel = false, rightCancel = false;
  int activeTouch = 0;  // the touch pointer the reader follows (0 or 1)
  double touch_x = 0, touch_y = 0;  // where the touch began, window pixels
  double prevmx = 0, prevmy = 0;
  int swipeSense = 0;  // swipe threshold in window pixels
  bool leftSwipe = false, rightSwipe = false, backAndBack = false;
  int swipeDir = 0;
  int touchTime = 0, lastTouchTime = 0;
  int keyToCheck = -1;
  bool multiTouch = false, swipeFired = false;
  // The log of the last keys.
  static constexpr int keysToLog = 5;
  std::array<int, keysToLog> keyIndex{}, keyTime{}, keyHold{};
  int keyTimeLast = 9999;
  bool keySame = false;
  // The hit combo.
  int combo = 0, comboTimer = 0, comboSpan = 130;
  std::string comboStr = "0";
  double comboStrWidth = 0, comboScaleBump = 0;
};

// Sets the swipe, key log and combo fields up; the chef's creation runs it.
void ControlsSwipeInit(Player& chef);
// Logs a key at the front of the chef's key log.
void ControlsKeyLog(Player& chef, int key);
// The swipe reader over the whole screen, once a frame.
void ControlsSwipeCheck(Player& chef);
// The reader over the chef's half of the screen (player 0 left, 1 right); false when the touch
// lies outside it.
bool ControlsSwipeSideCheck(Player& chef);
// The spell input by the chef's `spellControl`; both forms do nothing.
void PlayerSpellControls(Player& chef);
void PlayerSpellControlsHoldUp(Player& chef);
void PlayerSpellControlsHoldSides(Player& chef);
// Counts a hit into the character's combo.
void PlayerAddComboHit(Player& chef, int hit = 1);
// Keeps the combo as the run's and the all-time best when higher, then clears it.
void PlayerComboSet(Player& chef);
void PlayerControls();
void ComboCreate();
