#pragma once
// Full screen and vsync, as the settings store them, on the desktop window.

// Vsync on or off in the window's renderer; a renderer or display that cannot wait for the
// display leaves it off, with a log line.
void VsyncApply(bool on);
void FullscreenApply(bool on);
// The stored vsync setting, once the window loop runs (it turns vsync on for itself first).
// Nothing when no value is stored. Later calls do nothing.
void DisplaySettingsApplyOnce();
