#pragma once
// The camera: owns the world view. It follows `track` (the camera tracker), eases its zoom,
// shakes, knows the game area's bounds and the floor tiling, drives the HUD, and caches the
// view it showed last frame for the in-view tests.
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"

// One floor tile's top-left corner in world pixels.
struct TilePos {
  double x = 0, y = 0;
};

class Camera : public engine::Instance {
  FD_KIND(Camera, engine::Instance)

 public:
  // The engine has one world view; the camera owns it once attached (always, in practice).
  bool camera = true;
  double zoom = 1.2;
  double zoomTo = 1.2;
  bool isTrans = true;
  double transRatio = 1;
  double scaleZoom = 1;
  bool shotMode = false;
  double guiRealScale = 1;
  bool uiHovered = false;
  double playerZoom = 0;
  int playerZoomDir = 1;
  bool showPause = false;
  engine::Ref<engine::Instance> track;
  bool snap = false;
  // The main-menu room's framing moves the chef beside an open wardrobe sheet by these.
  double menuShiftX = 0, menuShiftY = 0;
  double shake = 0;
  double shakeVert = 1, shakeHor = 1;
  bool isPortrait = false, isLandscape = false;
  double top = 0, left = 0;
  double gameLeft = 0, gameTop = 0;
  double gameRight = 5120, gameBottom = 4096;
  double trackPaddWidth = 0, trackPaddHeight = 0;
  double trackLeft = 0, trackTop = 0, trackkBottom = 0, trackRight = 0;
  int width = 1280, height = 720;
  double vLeft = 0, vRight = 0, vTop = 0, vBottom = 0;
  double vWidth = 1280, vHeight = 720;
  double vCenter = 640, vMiddle = 360;
  double pWidth = 1280, pHeight = 720;
  bool gameRunning = true;
  double guiScale = 1;
  double sideSpace = 190;
  int sideCount = 0;
  int xTileFrom = 0, yTileFrom = 0, xTileTo = 0, yTileTo = 0;
  int xTileCount = 0, yTileCount = 0;
  double tileSize = 1024;
  bool tilesReady = false;
  engine::gfx::SpriteId bgTile = engine::gfx::kNoSprite;  // sprite_fg_test from creation
  std::vector<std::vector<TilePos>> tiles;                // [column][row]
  bool checkSides = false;
  engine::Json tests = engine::Json::array();  // draw tests, stepped through by testIndex
  int testIndex = 0;
  // Kept from the side-scrolling game: no play limits (equal stops) and no enemies here.
  double leftStop = 0, rightStop = 0;
  int enemiesInView = 0;
  bool pauseCorner = false;  // fixed at creation from the touch test
  bool coinBackground = false;

  // Create, begin step, end step, the GUI pass and the dump drive the HUD: defined in
  // game/camera_events.cpp.
  void OnCreate() override;
  void OnRoomStart() override;
  void OnBeginStep() override;
  void OnEndStep() override;
  void OnDraw() override;
  void OnDrawEnd() override;
  void OnDrawGui() override;
  void OnDrawGuiEnd() override;
  void DumpFields(engine::Json& out) const override;

 private:
  void DrawSides() const;
};

Camera* GetCamera();
// The coin band of the upgrade dialog, on the camera and the HUD: defined in
// game/camera_events.cpp.
void CameraCoinBackground(bool on, bool animate = false);

// Starts a shake of `amount` frames unless a longer one runs; false when shakes are switched off.
bool CameraShake(double amount, double horizontal = 1, double vertical = 1);
// Caches the view's rectangle and the port size on the camera.
void CameraUpdate();
void CameraUpdate(Camera& cam);
