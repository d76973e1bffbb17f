/*
 * Answers what time it is from a replaceable source, and converts between time points and local
 * text shaped YYYY-MM-DDTHH:MM:SS. Now asks the installed function, or the system clock when none
 * is set; FakeClock installs one for its own lifetime. The source and its mutex are shared by the
 * whole process. Parsing checks length, separators, digits and calendar in that order, and
 * FromLocalFields then applies the local time zone rules.
 */
#include "engine/Clock.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so this works even while globals elsewhere are
// still being initialised.
std::mutex& SourceMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<TimePoint()>& Source() {
  static std::function<TimePoint()> source;
  return source;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Expects month in 1-12 because it indexes the table directly; ParseLocalTime tests the month
// before calling.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads a fixed-width run of digits; strtol and sscanf would also take signs and spaces.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// The nanosecond time point of system_clock spans about 1678 to 2262.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;

std::optional<TimePoint> FromLocalFields(int year, int month, int day, int hour, int minute,
                                         int second) {
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // Let the time zone rules decide whether daylight saving applies on that day.
  fields.tm_isdst = -1;
  errno = 0;
  const std::time_t t = std::mktime(&fields);
  // -1 is also one second before the epoch in UTC, so only errno tells failure apart.
  if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

}  // namespace

TimePoint Clock::Now() {
  {
    std::lock_guard lock(SourceMutex());
    // The source runs with this non-recursive mutex held, so it must not call Clock itself; in
    // return, Set cannot replace it during a call.
    if (Source()) return Source()();
  }
  return std::chrono::system_clock::now();
}

void Clock::Set(std::function<TimePoint()> source) {
  std::lock_guard lock(SourceMutex());
  Source() = std::move(source);
}

void Clock::Reset() {
  Set(nullptr);
}

FakeClock::FakeClock(TimePoint start) : now_(start) {
  // The lambda holds this, so the object must stay at its address until the destructor removes the
  // source.
  Clock::Set([this] { return now_; });
}

FakeClock::FakeClock() : FakeClock(MakeLocalTime(2026, 12, 23, 9, 0, 0)) {}

FakeClock::~FakeClock() {
  Clock::Reset();
}

std::string FormatLocalTime(TimePoint t) {
  // floor rounds towards the past: half a second before the epoch becomes -1, not 0.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", fields.tm_year + 1900,
                fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
  return text;
}

std::optional<TimePoint> ParseLocalTime(std::string_view text) {
  // The exact length is what makes the fixed indexes below valid.
  if (text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
      !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
      !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  // mktime would roll bad fields over instead of failing, turning 30 February into a day in March.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return std::nullopt;
  }
  return FromLocalFields(year, month, day, hour, minute, second);
}

TimePoint MakeLocalTime(int year, int month, int day, int hour, int minute, int second) {
  return FromLocalFields(year, month, day, hour, minute, second)
      .value_or(std::chrono::system_clock::from_time_t(0));
}

}  // namespace engine
