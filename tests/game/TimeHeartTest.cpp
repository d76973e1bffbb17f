// Heart regeneration: the catch-up for the time the game was closed, the one-second countdown on
// the game clock, its text, and the counter of days on which the game was opened.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "core/CalculatorDayOpen.h"
#include "core/GameData.h"
#include "core/TimeHeartController.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/GameFixture.h"

namespace zorvik {
namespace {

using namespace std::chrono_literals;
using testsupport::GameFixture;
using testsupport::LogCapture;

// Three things are set by hand here: the store holds what an earlier run saved, clock_ gives the
// wall time that is compared with the stored stamps, and the scheduler delivers game seconds to a
// running countdown. The heart tests fill the store before they first call Data(), because the
// saved hearts and seconds are read and caught up when the data is created.
class TimeHeartTest : public GameFixture {
 protected:
  // Game time in whole seconds, as the loop would deliver it.
  void RunSeconds(int seconds) {
    // Steps of one second let the countdown tick once per step, as it does in play, instead of
    // meeting one large jump.
    for (int i = 0; i < seconds; ++i) engine::Scheduler::Instance().Advance(1.0, 1.0);
  }
  // A negative `ago` stores a stamp in the future.
  void StoreLastTick(std::chrono::seconds ago) {
    Store().SetString("lasttimeheart", engine::FormatLocalTime(clock_.Now() - ago));
  }
  TimeHeartController& Hearts() { return Data().TimeHeartController(); }
};

// The catch-up works on over = closed - left. Up to zero, the seconds left just shrink. Above
// zero, one heart is added plus one for each full 900 in over, and the seconds restart at 900.
// With 1 heart, 100 left and 2000 closed, over is 1900, which gives 1 + 2 hearts on top of the one
// held, cut from 4 to 3.
TEST_F(TimeHeartTest, HeartsThatGrewWhileClosedAreAddedAtStart) {
  struct Case {
    int hearts;
    int left;    // seconds left at the last tick
    int closed;  // seconds between the last tick and this start
    int expectedHearts;
    int expectedLeft;
    bool counting;
  };
  const Case cases[] = {
      {2, 600, 300, 2, 300, true},     // not run out yet
      {2, 600, 600, 2, 0, true},       // ran out to the second: the next tick adds the heart
      {2, 600, 601, 3, 900, false},    // over by one second
      {2, 600, 700, 3, 900, false},    // over = 100
      {0, 100, 1000, 2, 900, true},    // over = 900: a second extra heart
      {1, 100, 999, 2, 900, true},     // over = 899: no extra heart
      {0, 100, 86400, 3, 900, false},  // a day: two extra hearts
      {1, 100, 2000, 3, 900, false},   // capped at three
      {2, 600, -3600, 2, 600, true},   // a last tick in the future counts as now
      // Stored seconds out of range are brought into 0..900 before the catch-up.
      {1, INT_MIN, 1, 2, 900, true},
      {1, INT_MIN, -2000000000, 1, 0, true},
      {0, INT_MAX, 2000000000, 3, 900, false},
      {0, INT_MAX, -2000000000, 0, 900, true},
      {3, 600, 86400, 3, 900, false},  // three hearts: nothing to catch up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.hearts << " hearts, " << c.left << " left, closed " << c.closed);
    // Values saved by the previous case must be gone before this one is stored, and all of it has
    // to be in place before Data() below runs the catch-up.
    Restart();
    Store().DeleteAll();
    Store().SetInt("counthealth", c.hearts);
    Store().SetInt("timeheart", c.left);
    StoreLastTick(std::chrono::seconds(c.closed));

    EXPECT_EQ(Data().Heart().Value(), c.expectedHearts);
    EXPECT_EQ(Hearts().TimeCd().Value(), c.expectedLeft);
    // The result has to be in the store as well, or the next start would work from the old values.
    EXPECT_EQ(Store().GetInt("timeheart", -1), c.expectedLeft);
    EXPECT_EQ(Store().GetInt("counthealth", -1), c.expectedHearts);
    EXPECT_EQ(Hearts().IsCounting(), c.counting);
  }
}

// Without a usable stamp the time away is unknown, so hearts and seconds stay as stored and the
// countdown goes on from there. An unreadable stamp also logs a message that names its key.
TEST_F(TimeHeartTest, WithoutAStoredOrReadableLastTickNothingIsCaughtUp) {
  Store().SetInt("counthealth", 1);
  Store().SetInt("timeheart", 600);
  EXPECT_EQ(Data().Heart().Value(), 1);
  EXPECT_EQ(Hearts().TimeCd().Value(), 600);

  Restart();
  Store().SetString("lasttimeheart", "yesterday");
  LogCapture log;
  EXPECT_EQ(Data().Heart().Value(), 1);
  EXPECT_EQ(Hearts().TimeCd().Value(), 600);
  EXPECT_TRUE(Hearts().IsCounting());
  EXPECT_TRUE(log.Contains("lasttimeheart")) << log.Text();
}

// A year is far more than three hearts need, so the old stamp fills them all. The future stamp
// takes nothing off the 600 seconds.
TEST_F(TimeHeartTest, StoredTimesFromAnotherCenturyCountAsAYearAtMostOrAsNow) {
  Store().SetInt("counthealth", 0);
  Store().SetString("lasttimeheart", "1901-01-01T00:00:00");
  EXPECT_EQ(Data().Heart().Value(), 3);

  Restart();
  Store().SetInt("counthealth", 2);
  Store().SetInt("timeheart", 600);
  Store().SetString("lasttimeheart", "2200-01-01T00:00:00");
  EXPECT_EQ(Hearts().TimeCd().Value(), 600);
}

TEST_F(TimeHeartTest, CountdownAddsAHeartAndStopsFullAtThree) {
  Store().SetInt("counthealth", 2);
  Store().SetInt("timeheart", 3);
  // Creating the data starts the countdown, so it has to come before the first tick.
  auto& data = Data();
  ASSERT_TRUE(Hearts().IsCounting());

  // Sixty frames of 1/60 s make one game second, so 3 becomes 2. The tick also saves the seconds
  // and a fresh stamp, which is what a later catch-up measures from.
  for (int frame = 0; frame < 60; ++frame) engine::World::Instance().Tick(1.0 / 60);
  EXPECT_EQ(Hearts().TimeCd().Value(), 2);
  EXPECT_EQ(Store().GetInt("timeheart", -1), 2);
  EXPECT_EQ(Store().GetString("lasttimeheart"), engine::FormatLocalTime(clock_.Now()));

  // The heart is added in the same tick that brings the seconds to 0. As it is the third, the
  // seconds go back to 900 and the countdown stops, so the five seconds that follow change
  // nothing.
  RunSeconds(2);
  EXPECT_EQ(data.Heart().Value(), 3);
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
  EXPECT_EQ(Store().GetInt("timeheart", -1), 900);
  EXPECT_FALSE(Hearts().IsCounting());

  RunSeconds(5);
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
  EXPECT_EQ(data.Heart().Value(), 3);
}

TEST_F(TimeHeartTest, CountdownStandsStillWhileTheTimeScaleIsZero) {
  Store().SetInt("counthealth", 0);
  Data();
  // Two seconds of frames pass at scale 0 without a tick. They are not made up for afterwards: one
  // second at scale 1 gives 899.
  engine::Time::SetTimeScale(0);
  for (int frame = 0; frame < 120; ++frame) engine::World::Instance().Tick(1.0 / 60);
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
  engine::Time::SetTimeScale(1);
  for (int frame = 0; frame < 60; ++frame) engine::World::Instance().Tick(1.0 / 60);
  EXPECT_EQ(Hearts().TimeCd().Value(), 899);
}

TEST_F(TimeHeartTest, SpendingAHeartKeepsTheSecondsLeftAndGainingOneRestartsFull) {
  Store().SetInt("counthealth", 2);
  auto& heart = Data().Heart();
  RunSeconds(100);
  EXPECT_EQ(Hearts().TimeCd().Value(), 800);

  // Spending a heart while the countdown runs must not restart it, or the 100 seconds already
  // waited would be lost.
  heart.SetValue(1);
  EXPECT_EQ(Hearts().TimeCd().Value(), 800);
  RunSeconds(800);
  EXPECT_EQ(heart.Value(), 2);
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
  EXPECT_TRUE(Hearts().IsCounting());

  RunSeconds(900);
  EXPECT_EQ(heart.Value(), 3);
  EXPECT_FALSE(Hearts().IsCounting());

  // From full hearts there is no wait under way, so spending one starts a countdown from 900.
  heart.SetValue(2);
  EXPECT_TRUE(Hearts().IsCounting());
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
}

TEST_F(TimeHeartTest, ACountdownCarriesOverToTheNextRun) {
  Store().SetInt("counthealth", 1);
  Data();
  RunSeconds(10);
  ASSERT_EQ(Hearts().TimeCd().Value(), 890);

  // The first run is ended before the clock moves, so the 1000 seconds count as time closed. With
  // 890 left, over is 110: one heart, no extra one, and a fresh 900.
  Data().Dispose();
  Restart();
  clock_.Advance(1000s);

  EXPECT_EQ(Data().Heart().Value(), 2);
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
}

TEST_F(TimeHeartTest, DisposeStopsTheCountdown) {
  Store().SetInt("counthealth", 1);
  Data().Dispose();
  RunSeconds(5);
  EXPECT_EQ(Hearts().TimeCd().Value(), 900);
  // Nothing may stay queued in the scheduler, since a leftover tick would still act on data that
  // has been disposed.
  EXPECT_EQ(engine::Scheduler::Instance().PendingCount(), 0u);
}

// Minutes are not carried into hours: 4200 s is shown as 70:00. Both parts are padded to two
// digits, but the minutes may grow to three, as 6000 s shows.
TEST(TimeHeartTextTest, CountdownTextShowsMinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {
      {75, "+1 Live in 01:15"}, {900, "+1 Live in 15:00"},  {899, "+1 Live in 14:59"},
      {0, "+1 Live in 00:00"},  {4200, "+1 Live in 70:00"}, {6000, "+1 Live in 100:00"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(TimeHeartController::CountdownText(seconds), text) << seconds;
  }
}

// Constructing a CalculatorDayOpen does the work, so a temporary is enough. The first one only
// stores the stamp and leaves the counter unset.
TEST_F(TimeHeartTest, DayCounterAddsADayAfterAtLeast24Hours) {
  CalculatorDayOpen{};
  EXPECT_EQ(Store().GetString("DayOpen"), engine::FormatLocalTime(clock_.Now()));
  EXPECT_EQ(Store().GetInt("CountDayOpen", -1), -1);

  clock_.Advance(25h);
  CalculatorDayOpen{};
  EXPECT_EQ(Store().GetInt("CountDayOpen", -1), 1);
  EXPECT_EQ(Store().GetString("DayOpen"), engine::FormatLocalTime(clock_.Now()));

  // A run that comes too early must leave the stamp alone. The next hour then completes 24 h since
  // the last counted day; with a moved stamp only 1 h would have passed.
  clock_.Advance(23h);
  CalculatorDayOpen{};
  EXPECT_EQ(Store().GetInt("CountDayOpen", -1), 1);

  clock_.Advance(1h);
  CalculatorDayOpen{};
  EXPECT_EQ(Store().GetInt("CountDayOpen", -1), 2);
}

// 100 hours would add a day if the stamp could be read. The unreadable text is kept, not replaced
// by the current time.
TEST_F(TimeHeartTest, UnreadableDayOpenLeavesTheCounterAlone) {
  Store().SetString("DayOpen", "not a time");
  Store().SetInt("CountDayOpen", 4);
  clock_.Advance(100h);
  CalculatorDayOpen{};
  EXPECT_EQ(Store().GetInt("CountDayOpen", -1), 4);
  EXPECT_EQ(Store().GetString("DayOpen"), "not a time");
}

}  // namespace
}  // namespace zorvik
