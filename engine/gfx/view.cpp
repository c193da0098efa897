/*
 * Keeps one shared ViewState and converts points between window pixels, world pixels and the GUI
 * layer. The setters replace a size that is not positive with 1, because the mappings divide by
 * these sizes. Each mapping reads the state at the moment of its call. Only the world mappings
 * turn by viewAngle; the GUI ones just scale.
 */
#include "engine/gfx/view.h"
#include "engine/core/angle.h"

#include <cmath>

namespace engine::gfx {
namespace {
ViewState gView;

// dx and dy are taken before x is overwritten, since y needs both. 90 degrees about the origin
// takes (1, 0) to (0, 1).
void Rotate(double& x, double& y, double cx, double cy, double degrees) {
  if (degrees == 0) return;
  const double r = degrees * kDegToRad;
  const double dx = x - cx, dy = y - cy;
  x = cx + dx * std::cos(r) - dy * std::sin(r);
  y = cy + dx * std::sin(r) + dy * std::cos(r);
}
}  // namespace

ViewState& View() { return gView; }

void SetWindowSize(int w, int h) {
  gView.windowW = w > 0 ? w : 1;
  gView.windowH = h > 0 ? h : 1;
}

void SetWorldView(double x, double y, double w, double h) {
  gView.viewX = x;
  gView.viewY = y;
  gView.viewW = w > 0 ? w : 1;
  gView.viewH = h > 0 ? h : 1;
}

void SetGuiSize(double w, double h) {
  gView.guiW = w > 0 ? w : 1;
  gView.guiH = h > 0 ? h : 1;
}

void WindowToWorld(double wx, double wy, double& x, double& y) {
  x = gView.viewX + wx * gView.viewW / gView.windowW;
  y = gView.viewY + wy * gView.viewH / gView.windowH;
  Rotate(x, y, gView.viewX + gView.viewW / 2, gView.viewY + gView.viewH / 2, gView.viewAngle);
}

void WorldToWindow(double x, double y, double& wx, double& wy) {
  // Undoes WindowToWorld in reverse order: turn back first, then scale.
  Rotate(x, y, gView.viewX + gView.viewW / 2, gView.viewY + gView.viewH / 2, -gView.viewAngle);
  wx = (x - gView.viewX) * gView.windowW / gView.viewW;
  wy = (y - gView.viewY) * gView.windowH / gView.viewH;
}

void WindowToGui(double wx, double wy, double& x, double& y) {
  x = wx * gView.guiW / gView.windowW;
  y = wy * gView.guiH / gView.windowH;
}

void GuiToWindow(double x, double y, double& wx, double& wy) {
  wx = x * gView.windowW / gView.guiW;
  wy = y * gView.windowH / gView.guiH;
}

}  // namespace engine::gfx
