#pragma once
// Control scheme numbers: a chef's `controls`, and the defaults the configuration and the game
// record at creation. 6 and 8 are not used.
inline constexpr int kSchemeArrows = 0;
inline constexpr int kSchemeWasd = 1;
inline constexpr int kSchemeIjkl = 2;
inline constexpr int kSchemeNumpad = 3;
inline constexpr int kSchemePad = 4;
inline constexpr int kSchemeMouse = 5;
inline constexpr int kSchemeTouch = 7;
inline constexpr int kSchemeNetwork = 9;
inline constexpr int kSchemeAny = 10;
