/*
 * Keeps game time behind one interface with two sources. A fixed clock derives both its timer and
 * its date from the start date and the step count, so equal steps give equal readings; a real one
 * takes the timer from the steady clock and the date from local system time. UseFixed and UseReal
 * choose the source, and only AdvanceStep moves fixed time on. Date arithmetic goes through day
 * counts from 1970-01-01.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Integer division gives 16666, so sixty steps make 999,960 microseconds; Now() divides the step
// count by 60 instead, which keeps the date free of that shortfall.
constexpr std::int64_t kMicrosPerStep = 1'000'000 / 60;

// Counts years from March, which puts the leap day last and lets one formula give every month's
// offset. 1970-01-01 becomes year 1969, era 4, day 135080 of the era: 584388 + 135080 - 719468 =
// 0.
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

DateTime FromUnix(std::int64_t secs) {
  std::int64_t days = secs / 86400;
  std::int64_t rem = secs % 86400;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 becomes day -1, second
  // 86399.
  if (rem < 0) { rem += 86400; --days; }
  DateTime t;
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const auto y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(y + (t.month <= 2));
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem / 60 % 60);
  t.second = static_cast<int>(rem % 60);
  // Adding 11 keeps the sum positive for negative days and makes day 0 give 4.
  t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return t;
}

std::int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void Clock::UseFixed(const DateTime& start) {
  fixed_ = true;
  start_ = start;
  steps_ = 0;  // the date reads exactly `start` until the next step
  // The caller's weekday is ignored and worked out from the date.
  start_.weekday = FromUnix(DaysFromCivil(start.year, start.month, start.day) * 86400).weekday;
}

void Clock::UseReal() {
  fixed_ = false;
  realStartMicros_ = NowMicros();
}

void Clock::AdvanceStep() { ++steps_; }

std::int64_t Clock::Micros() const {
  if (fixed_) return steps_ * kMicrosPerStep;
  return NowMicros() - realStartMicros_;
}

DateTime Clock::Now() const {
  if (fixed_) {
    const std::int64_t base = DaysFromCivil(start_.year, start_.month, start_.day) * 86400 +
                              start_.hour * 3600 + start_.minute * 60 + start_.second;
    return FromUnix(base + steps_ / 60);
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.weekday = local.tm_wday;
  return t;
}

std::int64_t Clock::UnixSeconds() const {
  const DateTime t = Now();
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool Clock::ParseDate(const std::string& text, DateTime& out) {
  // Exactly the digits and marks of the pattern: sscanf alone would take signs, spaces and
  // short fields ("+2026-1-1", " 2026-01-01").
  auto digits = [&](std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    return true;
  };
  DateTime t;
  t.hour = 12;
  // The size test must come before text[4] and text[7] are read.
  if (!digits(0, 4, t.year) || text.size() < 10 || text[4] != '-' || !digits(5, 2, t.month) ||
      text[7] != '-' || !digits(8, 2, t.day))
    return false;
  if (text.size() > 10) {
    t.second = 0;
    if (text[10] != 'T' || !digits(11, 2, t.hour) || text.size() < 16 || text[13] != ':' ||
        !digits(14, 2, t.minute))
      return false;
    // Seconds may be left out, but lengths 17 and 18 are refused.
    if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !digits(17, 2, t.second)))
      return false;
  }
  // February allows 29 here; the leap test below settles it.
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return false;
  const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  if (t.month == 2 && t.day == 29 && !leap) return false;
  // Written only on success, so a failed parse leaves the caller's value alone.
  out = t;
  return true;
}

}  // namespace engine
