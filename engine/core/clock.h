#pragma once
// Step counter, microsecond timer and local date and time. Headless runs and tests use a
// fixed clock so that the same seed and input replay byte for byte.
#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
  int year = 2026, month = 1, day = 1, hour = 12, minute = 0, second = 0;
  int weekday = 4;  // 0 Sunday .. 6 Saturday
};

class Clock {
 public:
  // A fixed clock advances its microsecond timer by exactly one step per step.
  void UseFixed(const DateTime& start);
  void UseReal();
  bool IsFixed() const { return fixed_; }

  void AdvanceStep();
  std::int64_t Steps() const { return steps_; }
  std::int64_t Micros() const;
  DateTime Now() const;
  // Seconds since 1970 of Now(), read as UTC.
  std::int64_t UnixSeconds() const;

  // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]", every field its full width; false when the text
  // is not one, or names a day the month does not have.
  static bool ParseDate(const std::string& text, DateTime& out);

 private:
  bool fixed_ = false;
  std::int64_t steps_ = 0;
  DateTime start_;
  std::int64_t realStartMicros_ = 0;
};

}  // namespace engine
