#pragma once
// Performance mode: fewer effects on slow devices. Switched by the player's setting or by the
// frame-rate watch, which turns it on without touching the setting.

// Applies the mode to the ground layer and the chefs' trails.
void PerformanceModeSet(bool on);
// Flips the "cfgPerformance" setting, saves it at once and applies it.
void PerformanceModeToggle();

class Shadows;

// The frame-rate watch, once a step of the ground layer: from its step 301 on it keeps the last
// five rates, averages them every 10th step and, after more than 10 averages below 40, switches
// performance mode on (the setting is left alone). Nothing calls it.
void PerformanceCheck();
// The same with the rate given (tests, callers that measure it themselves).
void PerformanceCheckRate(Shadows& s, int fps);
// The gore switch of the earlier game; nothing sets it, so it is off.
bool Gore();
