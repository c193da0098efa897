#pragma once
// Performance mode: fewer effects on slow devices. Switched by the player's setting or by the
// frame-rate watch, which turns it on without touching the setting.

// Applies the mode to the ground layer and the chefs' trails.
void PerformanceModeSet(bool on);
// Flips the "cfgPerformance" setting, saves it at once and applies it.
void PerformanceModeToggle();
