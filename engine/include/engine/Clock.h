#pragma once
// "Now" for the game, replaceable in tests, and the one text form of stored time points:
// local time as ISO 8601 with seconds, for example 2026-12-23T09:14:05.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
 public:
  // The current wall-clock time, or the test's time while one is installed.
  static TimePoint Now();
  // Replaces the source of Now() until Reset(); used by tests and tools.
  static void Set(std::function<TimePoint()> source);
  static void Reset();
};

// A clock that stands still until told to move; installs itself while it lives.
class FakeClock {
 public:
  explicit FakeClock(TimePoint start);
  FakeClock();  // starts at 2026-12-23T09:00:00 local time
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  TimePoint Now() const { return now_; }
  void Advance(std::chrono::seconds by) { now_ += by; }
  void SetNow(TimePoint t) { now_ = t; }

 private:
  TimePoint now_;
};

// Formats a time point as local ISO 8601 with seconds ("2026-12-23T09:14:05").
std::string FormatLocalTime(TimePoint t);
// Parses exactly the form FormatLocalTime writes; anything else is nullopt.
std::optional<TimePoint> ParseLocalTime(std::string_view text);
// Builds a local time point from calendar fields (month 1-12); used by tests and tools.
TimePoint MakeLocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace engine
