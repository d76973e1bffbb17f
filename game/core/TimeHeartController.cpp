#include "core/TimeHeartController.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/StoredRange.h"
#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"

namespace zorvik {
namespace {

engine::SettingsStore& Store() {
  return engine::SettingsStore::Current();
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, "0");
  return text;
}

}  // namespace

TimeHeartController::TimeHeartController(GameData& data) : _data(data) {
  Init();
}

TimeHeartController::~TimeHeartController() {
  Dispose();
}

engine::IntReactiveProperty& TimeHeartController::TimeCd() {
  if (!timeCD) {
    timeCD = std::make_unique<engine::IntReactiveProperty>(
        ReadStoredInt(DataParam::TIMEHEART, baseTime, StoredRanges::HeartCountdown));
  }
  return *timeCD;
}

void TimeHeartController::Init() {
  CalculatorOffGame();
  _heartSubscription = _data.Heart().Subscribe([this](const int& hearts) {
    if (hearts > 2) {
      StopCount();
    } else {
      StartCount();
    }
  });
}

void TimeHeartController::CalculatorOffGame() {
  auto& heart = _data.Heart();
  if (heart.Value() > 2 || !Store().HasKey(DataParam::LASTTIMEHEART)) return;
  const std::string stored = Store().GetString(DataParam::LASTTIMEHEART);
  const auto lastTick = engine::ParseLocalTime(stored);
  if (!lastTick) {
    spdlog::warn("lasttimeheart \"{}\" is not a time; no hearts caught up", stored);
    return;
  }
  // A stored time later than now (a clock that was once set ahead) counts as now: otherwise a
  // clock set years ahead and back again would stop hearts for years. Spans are kept within a
  // year so that a stored time from another century cannot overflow the count.
  constexpr std::int64_t kYear = 365LL * 24 * 3600;
  const auto span =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now() - *lastTick);
  const int elapsed = static_cast<int>(std::clamp<std::int64_t>(span.count(), 0, kYear));
  auto& timeCd = TimeCd();
  const int over = elapsed - timeCd.Value();
  if (over < 1) {
    timeCd.SetValue(timeCd.Value() - elapsed);
  } else {
    heart.SetValue(heart.Value() + 1);
    if (over >= baseTime) {
      heart.SetValue(heart.Value() + (over >= 2 * baseTime ? 2 : 1));
      if (heart.Value() >= 3) heart.SetValue(3);
    }
    // The rest of the elapsed time is dropped: the new countdown starts full.
    timeCd.SetValue(baseTime);
  }
  Store().SetInt(DataParam::TIMEHEART, timeCd.Value());
}

void TimeHeartController::StartCount() {
  TimeCd().SetValue(ReadStoredInt(DataParam::TIMEHEART, baseTime, StoredRanges::HeartCountdown));
  _disposableCoolTime.Dispose();
  _disposableCoolTime = engine::Scheduler::Instance().Interval(
      1.0, [this] { Tick(); }, engine::TimeKind::Game);
}

void TimeHeartController::Tick() {
  auto& timeCd = TimeCd();
  timeCd.SetValue(timeCd.Value() - 1);
  if (timeCd.Value() <= 0) {
    // Runs the heart subscription, which restarts or stops this countdown.
    auto& heart = _data.Heart();
    heart.SetValue(heart.Value() + 1);
    timeCd.SetValue(baseTime);
  }
  Store().SetString(DataParam::LASTTIMEHEART, engine::FormatLocalTime(engine::Clock::Now()));
  Store().SetInt(DataParam::TIMEHEART, timeCd.Value());
}

void TimeHeartController::StopCount() {
  _disposableCoolTime.Dispose();
  TimeCd().SetValue(baseTime);
  Store().SetInt(DataParam::TIMEHEART, baseTime);
}

void TimeHeartController::Dispose() {
  _disposableCoolTime.Dispose();
  _heartSubscription.Dispose();
}

std::string TimeHeartController::CountdownText(int seconds) {
  return "+1 Live in " + TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace zorvik
