#pragma once
// Window size, the world view (the camera's rectangle in world pixels) and the GUI layer's size,
// and the mappings between them. Pure state: works with no renderer, so input and logic tests use it.
namespace engine::gfx {

struct ViewState {
  int windowW = 1280, windowH = 720;
  double viewX = 0, viewY = 0, viewW = 1280, viewH = 720;  // world rectangle shown in the window
  double viewAngle = 0;                                    // degrees, turns the view about its centre
  double guiW = 1280, guiH = 720;                          // GUI layer size, stretched over the window
  double dpi = 96;
};

ViewState& View();
void SetWindowSize(int w, int h);
void SetWorldView(double x, double y, double w, double h);
void SetGuiSize(double w, double h);

void WindowToWorld(double wx, double wy, double& x, double& y);
void WindowToGui(double wx, double wy, double& x, double& y);
void WorldToWindow(double x, double y, double& wx, double& wy);
void GuiToWindow(double x, double y, double& wx, double& wy);

}  // namespace engine::gfx
