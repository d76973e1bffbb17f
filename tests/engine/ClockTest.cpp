/*
 * Checks that local times survive conversion to text and back, that malformed text is refused, and
 * that the process clock can be replaced by a fixed or hand-driven one. The conversions depend on
 * the process time zone, so tests that need a known zone hold a ScopedTimeZone while they convert.
 * The replaceable clock is process-wide too, so a test that sets it must put the real one back
 * before it ends, by Reset or by letting the FakeClock go out of scope.
 */
#include "engine/Clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// Switches the process time zone for one test; POSIX rule strings need no zone database.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the variable changes.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    // An unset TZ and an empty one mean different things, so a variable that was absent is removed
    // again rather than set to "".
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would restore the old zone a second time, possibly in the middle of another test's
  // conversions.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// POSIX offsets count westward, so the sign looks reversed: CET-1 is one hour ahead of UTC, and
// <-03>3 is three hours behind it.
constexpr const char* kZones[] = {
    "UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45", "<-03>3",
};

TEST(ClockTest, TextRoundTripsInEveryTimeZone) {
  // Summer and winter days, a leap day, and both sides of the epoch and of 2038.
  constexpr const char* kTexts[] = {
      "2026-12-23T09:14:05", "2026-07-01T12:00:00", "2024-02-29T23:59:59", "2000-02-29T00:00:00",
      "1969-12-31T23:59:59", "1970-01-01T00:00:00", "2038-01-19T03:14:08", "2099-12-31T23:59:59",
  };
  for (const char* zone : kZones) {
    ScopedTimeZone tz(zone);
    for (const char* text : kTexts) {
      SCOPED_TRACE(std::string(zone) + " " + text);
      const auto parsed = ParseLocalTime(text);
      ASSERT_TRUE(parsed.has_value());
      EXPECT_EQ(FormatLocalTime(*parsed), text);
    }
    for (std::time_t t : {std::time_t{-86400}, std::time_t{0}, std::time_t{1782900000},
                          std::time_t{1798013645}, std::time_t{4102444799}}) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(t));
      const auto point = system_clock::from_time_t(t);
      // Starting from the time point works here because none of these moments falls in an hour
      // repeated when clocks go back, where one text would stand for two moments.
      EXPECT_EQ(ParseLocalTime(FormatLocalTime(point)), point);
    }
  }
}

TEST(ClockTest, ParsesAsLocalTimeWithDaylightSaving) {
  ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  // July has summer time, two hours ahead, so 12:00 is 10:00 UTC; in December the offset is one
  // hour and 09:14:05 is 08:14:05 UTC.
  EXPECT_EQ(ParseLocalTime("2026-07-01T12:00:00"), system_clock::from_time_t(1782900000));
  EXPECT_EQ(ParseLocalTime("2026-12-23T09:14:05"), system_clock::from_time_t(1798013645));
  EXPECT_EQ(MakeLocalTime(2026, 7, 1, 12, 0, 0), system_clock::from_time_t(1782900000));
}

TEST(ClockTest, UtcSecondBeforeEpochIsNotAnError) {
  ScopedTimeZone tz("UTC0");
  // The C function mktime returns -1 for failure, which is also the true result for this second,
  // so that value alone can't be taken as an error.
  EXPECT_EQ(ParseLocalTime("1969-12-31T23:59:59"), system_clock::from_time_t(-1));
}

TEST(ClockTest, FormatDropsFractionsOfASecond) {
  const TimePoint t = MakeLocalTime(2026, 12, 23, 9, 14, 5);
  EXPECT_EQ(FormatLocalTime(t), "2026-12-23T09:14:05");
  EXPECT_EQ(FormatLocalTime(t + std::chrono::milliseconds(999)), "2026-12-23T09:14:05");
  // One millisecond before :05 is :04.999, which must print as :04; rounding to the nearest second
  // would give :05.
  EXPECT_EQ(FormatLocalTime(t - std::chrono::milliseconds(1)), "2026-12-23T09:14:04");
}

TEST(ClockTest, RejectsAnythingButTheExactForm) {
  // The entry with an embedded NUL gives its length, 19, because a view built from the bare
  // literal would stop at the NUL and be refused for being too short. 1900 is no leap year, being
  // divisible by 100 but not by 400, unlike 2000, which is accepted above.
  constexpr std::string_view kRejected[] = {
      "",
      "abc",
      "2026-12-23 09:14:05",
      "2026-12-23t09:14:05",
      "2026/12/23T09:14:05",
      "2026-12-23T09:14",
      "2026-12-23T09:14:5",
      "2026-12-23T09:14:05Z",
      "2026-12-23T09:14:05 ",
      " 2026-12-23T09:14:05",
      "2026-12-23T09:14:05.000",
      "2999-01-01T00:00:00",  // beyond what a time point holds
      "1066-10-14T09:00:00",
      "2026-12-23T09:14:05+01:00",
      "+026-12-23T09:14:05",
      "2026-+2-23T09:14:05",
      "2026-12-23T 9:14:05",
      "2026-12-23T09:14:0x",
      std::string_view("2026-12-23T09:14:0\0", 19),
      "2026-00-10T00:00:00",
      "2026-13-01T00:00:00",
      "2026-12-00T00:00:00",
      "2026-12-32T00:00:00",
      "2026-04-31T00:00:00",
      "2025-02-29T00:00:00",
      "1900-02-29T00:00:00",
      "2026-12-23T24:00:00",
      "2026-12-23T09:60:00",
      "2026-12-23T09:14:60",
  };
  for (std::string_view text : kRejected) {
    EXPECT_EQ(ParseLocalTime(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(ClockTest, SetReplacesNowUntilReset) {
  const TimePoint fixed = system_clock::from_time_t(1000);
  Clock::Set([fixed] { return fixed; });
  EXPECT_EQ(Clock::Now(), fixed);
  Clock::Reset();
  // The fixed time is 1000 seconds after the epoch, so a clock that was still replaced would fall
  // far short of this bound.
  EXPECT_GT(Clock::Now(), system_clock::now() - seconds(5));
}

TEST(ClockTest, FakeClockDrivesNowWhileItLives) {
  {
    FakeClock clock;
    EXPECT_EQ(FormatLocalTime(Clock::Now()), "2026-12-23T09:00:00");
    clock.Advance(seconds(90));
    EXPECT_EQ(FormatLocalTime(Clock::Now()), "2026-12-23T09:01:30");
    clock.SetNow(MakeLocalTime(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(Clock::Now(), clock.Now());
    EXPECT_EQ(FormatLocalTime(Clock::Now()), "2027-01-01T00:00:00");
  }
  // The difference is taken as an absolute value because the fake time may lie before or after the
  // real one.
  const auto sinceReal = Clock::Now() - system_clock::now();
  EXPECT_LT(std::chrono::abs(sinceReal), seconds(5));
}

}  // namespace
}  // namespace engine
