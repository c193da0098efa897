#pragma once
// The room-change wipe: rings of dark dots around the screen centre cover the screen, the room
// changes underneath, and the dots open again ring by ring while the splash logo spins in and
// shrinks away. Also the debug marker TestObject.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/io/json.h"

// One dot of the wipe. `circle` is its ring number (1 for the centre dot); `value` counts down
// before the dot starts to grow or shrink.
struct TransDotCircle {
  int index = 0;
  int circle = 1;
  double value = 1;
  double angle = 0;  // degrees, from the GUI centre
  double dist = 0;   // pixels from the GUI centre
  double scale = 0.5;
  int color = 4210752;  // RGB 64, 64, 64
  double x = 0, y = 0;

  TransDotCircle(int ring, double angleDeg, double distance, int dotIndex, double dotScale = 0.5);
};

// A dot of a square grid around the GUI centre, 64 pixels apart. Unused by the wipe.
struct TransDot {
  int i = 0, j = 0;
  int circle = 0;  // max(|i|, |j|)
  double x = 0, y = 0;
  double scale = 0.5;
  double size = 64;

  TransDot(int col, int row, int ring = 0);
};

class Transition : public engine::Instance {
  FD_KIND(Transition, engine::Instance)

 public:
  static constexpr int kRingCount = 20;

  std::string roomFrom;  // empty: no room
  std::string roomTo;
  int delayFfs = 0;   // frames before the wipe begins
  bool hide = false;  // the logo is leaving
  double alpha = 1;   // logo opacity
  double logoScaleMax = 1.5;
  double scaleBounce = 0.1;
  double logoScale = 0;
  double logoAngle = 260;
  int freezeFor = 0;
  bool canDestroy = false;
  bool showLogo = true;
  std::vector<TransDotCircle> dots;
  int dotCount = 0;
  bool enter = false;   // dots grow in first, then reveal; otherwise the screen starts covered
  int dotWait = 99999;  // frames before the dots move
  bool canTransition = false;
  bool transitioned = false;
  int circleCount = kRingCount;
  int drawn = 0;  // dots drawn in the last GUI draw

  void OnCreate() override;
  void OnDestroy() override;
  void OnBeginStep() override;
  void OnEndStep() override;
  void OnDraw() override {}
  void OnDrawGuiEnd() override;
  void DumpFields(engine::Json& out) const override;

 private:
  void BuildDots();
  void StepLogo();
  void StepDots();
};

// Starts the wipe from the current room to `room`; nullptr (logged) for a room that does not
// exist.
Transition* RoomTransition(const std::string& room, int delay = 0, bool showLogo = true,
                           bool enter = false);
// Puts every dot of every wipe at the GUI centre plus its polar offset.
void TransitionUpdate();
// True while a wipe drew more than 100 dots in its last GUI draw.
bool TransitionIsActive();
// Runs when a wipe ends.
void TransitionOver(const std::string& roomFrom, const std::string& roomTo);

// A debug marker: faces the chef and draws its text and a vertical line through the view.
class TestObject : public engine::Instance {
  FD_KIND(TestObject, engine::Instance)

 public:
  std::string text;

  void OnCreate() override;
  void OnStep() override;
  void OnDraw() override {}
  void OnDrawEnd() override;
  void DumpFields(engine::Json& out) const override;
};
