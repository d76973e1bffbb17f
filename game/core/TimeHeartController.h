#pragma once
// Heart regeneration: while the player has at most two hearts a 900-second countdown runs on the
// game clock and each time it runs out one heart is added. The countdown carries across runs
// through "timeheart" (seconds left) and "lasttimeheart" (time of the last tick); on start the
// hearts that grew while the game was closed are added at once. Built by GameData, which it feeds
// through GameData::Heart(); the heart displays read TimeCd().

#include <memory>
#include <string>

#include "engine/Disposable.h"
#include "engine/Reactive.h"

namespace zorvik {

class GameData;

class TimeHeartController {
 public:
  static constexpr int baseTime = 900;  // seconds per heart

  // Runs Init().
  explicit TimeHeartController(GameData& data);
  TimeHeartController(const TimeHeartController&) = delete;
  TimeHeartController& operator=(const TimeHeartController&) = delete;
  ~TimeHeartController();

  // Seconds left until the next heart.
  engine::IntReactiveProperty& TimeCd();

  void Init();
  // Adds the hearts that grew while the game was closed.
  void CalculatorOffGame();
  void StartCount();
  void StopCount();
  // Stops the countdown for good; the application is quitting.
  void Dispose();

  bool IsCounting() const { return !_disposableCoolTime.IsDisposed(); }

  // "+1 Live in 14:59".
  static std::string CountdownText(int seconds);

 private:
  void Tick();

  GameData& _data;
  std::unique_ptr<engine::IntReactiveProperty> timeCD;
  engine::Disposable _disposableCoolTime;
  engine::Disposable _heartSubscription;
};

}  // namespace zorvik
