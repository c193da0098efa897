#pragma once
// Screen scaling: turns the window's size into the view's size, the GUI layer's size and the
// orientation flags, so the view always shows at least a fixed world area (1400 x 800 in
// landscape, 800 x 800 in portrait at zoom 1) and the HUD keeps a fixed layout size.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

class Camera;

// What follows a rescale on the floors above: the HUD's layout after every rescale, and on an
// orientation change the HUD and the trackers. Set at start (game/hooks_frame.cpp); with no
// hooks set nothing above follows.
struct ScreenHooks {
  void (*scaled)(Camera& cam) = nullptr;
  void (*oriented)(Camera& cam) = nullptr;
};
// Replaces the hooks: setting the same ones again changes nothing.
void SetScreenHooks(const ScreenHooks& hooks);

// Rescales when the window's size differs from the last one scaled for, or when forced.
void ScreenCheck(bool force = false);
// The same with a given window size (a minimised window reports 0).
void ScreenCheckSize(int width, int height, bool force = false);
// The full rescale; false and nothing done when either size is 0 or less.
bool ScaleScreen();
bool ScaleScreen(int width, int height);
// The view's size from the camera's zoom and screen fit.
void ScaleUpdate();
void OrientationCheck(int width, int height);
// 2 landscape, anything else portrait.
void OrientationUpdate(int orientation);

bool IsPhone();
bool IsLandscape();
bool IsPortrait();

// World point to GUI point, through the current view.
double view_x_to_gui(double x);
double view_y_to_gui(double y);
// GUI point to world point.
double gui_x_to_view(double x);
double gui_y_to_view(double y);
// Lengths: world to GUI pixels and back.
double view_to_gui(double length);
double gui_to_view(double length);
