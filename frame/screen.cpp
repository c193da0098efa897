/*
 * Fits the view and the GUI layer to the window, keeping the results in the config and camera.
 * ScreenCheck filters out unchanged sizes, then ScaleScreen sets orientation, fit and GUI size
 * before ScaleUpdate derives the view and the ratio between the two layers. The conversions at the
 * end rely on that ratio, so ScaleUpdate must run again after a zoom change.
 */
#include "frame/screen.h"

#include <algorithm>

#include "engine/gfx/draw.h"
#include "engine/gfx/view.h"
#include "frame/camera.h"
#include "frame/config.h"
#include "frame/tiles.h"

namespace {

// World area that must fit in the view at zoom 1, GUI area that must fit, tracking inset.
constexpr double kLandWorldW = 1400, kLandWorldH = 800;
constexpr double kPortWorldW = 800, kPortWorldH = 800;
constexpr double kLandGuiW = 1000, kLandGuiH = 500;
constexpr double kPortGuiW = 550, kPortGuiH = 1000;
constexpr double kLandPaddW = 850, kLandPaddH = 400;
constexpr double kPortPaddW = 450, kPortPaddH = 400;

ScreenHooks& Hooks() {
  static ScreenHooks hooks;
  return hooks;
}

}  // namespace

void SetScreenHooks(const ScreenHooks& hooks) { Hooks() = hooks; }

void ScreenCheck(bool force) {
  const engine::gfx::ViewState& v = engine::gfx::View();
  ScreenCheckSize(v.windowW, v.windowH, force);
}

void ScreenCheckSize(int width, int height, bool force) {
  Config* c = GetConfig();
  // Without the configuration object there is no last size: only a forced check scales.
  const bool changed = c && (width != c->lastWidth || height != c->lastHeight);
  if (!changed && !force) return;
  ScaleScreen(width, height);
  // Kept even when the scale refused it, so the next real size rescales.
  if (c) {
    c->lastWidth = width;
    c->lastHeight = height;
  }
}

bool ScaleScreen() {
  const Config* c = GetConfig();
  return c ? ScaleScreen(c->w, c->h) : ScaleScreen(1280, 720);
}

// At 1280 x 720 the world fit is the larger of 1400/1280 and 800/720, about 1.11, so at zoom 1 the
// view is about 1422 x 800. Taking the larger ratio keeps both required sides visible. The GUI
// factor is 0.78125, giving 1000 x 562.5 at guiScale 1. A square window counts as portrait.
bool ScaleScreen(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  OrientationCheck(w, h);
  const bool landscape = w > h;
  const double reqW = landscape ? kLandWorldW : kPortWorldW;
  const double reqH = landscape ? kLandWorldH : kPortWorldH;
  Camera* cam = GetCamera();
  const double guiScale = cam ? cam->guiScale : 1;
  if (cam) {
    cam->camera = true;
    cam->width = w;
    cam->height = h;
    cam->scaleZoom = std::max(reqW / w, reqH / h);
  }
  const double g =
      landscape ? std::max(kLandGuiW / w, kLandGuiH / h) : std::max(kPortGuiW / w, kPortGuiH / h);
  engine::gfx::SetGuiSize(w * g * guiScale, h * g * guiScale);
  // The view port is the whole window in this engine; only a different size is sent on.
  const engine::gfx::ViewState& v = engine::gfx::View();
  if (v.windowW != w || v.windowH != h) engine::gfx::ResizeWindow(w, h);
  if (cam) {
    // Comes after SetGuiSize because it divides the GUI width by the new view width. The scaled
    // hook runs last, when both sizes are settled.
    ScaleUpdate();
    TilesUpdate(*cam);
    if (Hooks().scaled) Hooks().scaled(*cam);
  }
  return true;
}

void ScaleUpdate() {
  Camera* cam = GetCamera();
  if (!cam) return;
  const double finalZoom = cam->zoom * cam->scaleZoom;
  const engine::gfx::ViewState& v = engine::gfx::View();
  const double vw = cam->width * finalZoom, vh = cam->height * finalZoom;
  // The view's top left corner is kept, so a zoom change by itself grows or shrinks the view to
  // the right and down.
  engine::gfx::SetWorldView(v.viewX, v.viewY, vw, vh);
  const engine::gfx::ViewState& after = engine::gfx::View();
  cam->guiRealScale = after.guiW / after.viewW;
}

void OrientationCheck(int width, int height) {
  const int orientation = width > height ? 2 : 1;
  // A tall window counts as a phone: 720 x 1280 gives 1.78 and passes, 1280 x 720 does not. The
  // width test avoids dividing by zero.
  if (Config* c = GetConfig()) c->isPhone = width > 0 && double(height) / width >= 1.5;
  OrientationUpdate(orientation);
}

void OrientationUpdate(int orientation) {
  const bool landscape = orientation == 2;
  if (Config* c = GetConfig()) {
    c->orientation = orientation;
    c->isLandscape = landscape;
    c->isPortrait = !landscape;
  }
  Camera* cam = GetCamera();
  if (!cam) return;
  cam->isLandscape = landscape;
  cam->isPortrait = !landscape;
  cam->trackPaddWidth = landscape ? kLandPaddW : kPortPaddW;
  cam->trackPaddHeight = landscape ? kLandPaddH : kPortPaddH;
  // Called even when the orientation has not changed, so the hook must bear repeats. During
  // ScaleScreen the camera still holds its previous width and height here.
  if (Hooks().oriented) Hooks().oriented(*cam);
}

bool IsPhone() {
  const Config* c = GetConfig();
  return c && c->isPhone;
}

// Without a camera both this and IsPortrait are false, so one is not simply the opposite of the
// other.
bool IsLandscape() {
  const Camera* cam = GetCamera();
  return cam && cam->isLandscape;
}

bool IsPortrait() {
  const Camera* cam = GetCamera();
  return cam && cam->isPortrait;
}

double view_x_to_gui(double x) {
  const engine::gfx::ViewState& v = engine::gfx::View();
  return (x - v.viewX) / v.viewW * v.guiW;
}

double view_y_to_gui(double y) {
  const engine::gfx::ViewState& v = engine::gfx::View();
  return (y - v.viewY) / v.viewH * v.guiH;
}

namespace {
double GuiRealScale() {
  const Camera* cam = GetCamera();
  // Falls back to 1 so that the divisions below never meet a zero scale.
  return cam && cam->guiRealScale > 0 ? cam->guiRealScale : 1;
}
}  // namespace

double gui_x_to_view(double x) { return engine::gfx::View().viewX + x / GuiRealScale(); }
double gui_y_to_view(double y) { return engine::gfx::View().viewY + y / GuiRealScale(); }
// guiRealScale is GUI pixels per world pixel, so a world length grows by it on the GUI.
double view_to_gui(double length) { return length * GuiRealScale(); }
double gui_to_view(double length) { return length / GuiRealScale(); }
