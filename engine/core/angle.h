#pragma once
// Angles in degrees, counter-clockwise with y growing downward, as the game measures them.
#include <cmath>

namespace engine {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegToRad = kPi / 180.0;
inline constexpr double kRadToDeg = 180.0 / kPi;

inline double dcos(double deg) { return std::cos(deg * kDegToRad); }
inline double dsin(double deg) { return std::sin(deg * kDegToRad); }
// The offset of a point `len` away in direction `dir`: up is 90, so y takes the minus.
inline double LengthDirX(double len, double dir) { return len * dcos(dir); }
inline double LengthDirY(double len, double dir) { return -len * dsin(dir); }
// The direction from the first point to the second, 0..360.
inline double PointDirection(double x1, double y1, double x2, double y2) {
  const double d = std::atan2(-(y2 - y1), x2 - x1) * kRadToDeg;
  return d < 0 ? d + 360 : d;
}

}  // namespace engine
