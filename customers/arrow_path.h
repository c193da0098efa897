#pragma once
// The arrow path: a zig-zag trail of arrows on the ground from the chef towards where the task
// wants him, each arrow growing, staying and shrinking a moment after the one before it.
#include <vector>

#include "engine/gfx/sprite_info.h"
#include "engine/io/json.h"

struct PathArrow {
  PathArrow(double x, double y, double angle);
  double x = 0, y = 0;
  double angle = 0;  // degrees
  int wait = 0;      // frames before it shows
  double scale = 0;
  int hideDelay = 30;  // frames at full size
  bool hide = false;   // shrinking
  double scaleTarget = 1;
  engine::gfx::SpriteId icon = engine::gfx::kNoSprite;
};

struct ArrowPath {
  ArrowPath() = default;
  // From the start point towards the target; the arrows are laid at once.
  ArrowPath(double xFrom, double yFrom, double xTo, double yTo);
  // The same as a path built fresh, laid in this one's arrow list: no allocation once the list
  // has held as many arrows.
  void Relay(double xFrom, double yFrom, double xTo, double yTo);
  bool visible = true;
  std::vector<PathArrow> arrows;
  double dir = 0;  // degrees, counterclockwise, y down
  double xStart = 0, yStart = 0;
  double xTarget = 0, yTarget = 0;
  // Measured along dir: a target nearer than the first step gives a negative length.
  double dist = 0;
  double spacing = 100;
  double count = 0;  // arrows are made while their index is below it

  void Dump(engine::Json& out) const;

 private:
  void Lay(double xFrom, double yFrom, double xTo, double yTo);
};

constexpr double kArrowPathStartStep = 60;  // px from the chef to the first arrow
constexpr double kArrowPathEndGap = 50;     // px the path stops short of the target

void ArrowPathCreate(ArrowPath& path);
// Draws and animates the path for one frame; nothing without a path or once it has faded.
void DrawArrowPath(ArrowPath* path);
