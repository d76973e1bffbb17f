#pragma once
// The player's values that outlive a level: coins, hearts, normal-level progress, sound and music
// switches, unlimited hearts, the extra-mode records and the hero in use. One instance per
// process, built on the first Instance() call. Each value is read from the settings store
// (engine::SettingsStore::Current()) the first time it is asked for and written back on every
// change, so there is no separate save step. Screens subscribe to the reactive properties to
// redraw and must release their subscriptions when destroyed.

#include <memory>

#include "core/IModeGame.h"
#include "core/Mode4.h"
#include "core/ModeGamePlay.h"
#include "core/SkinHero.h"
#include "core/TimeHeartController.h"
#include "engine/Disposable.h"
#include "engine/Reactive.h"

namespace zorvik {

class GameData {
 public:
  static GameData& Instance();
  // Disposes and drops the instance; the next Instance() builds a new one from the store.
  static void ResetForTesting();

  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  ~GameData();

  // "UnlimitedHeart"; turning it on sets 999 hearts and announces the gift.
  engine::BoolReactiveProperty& UnlimitedHeart();
  engine::BoolReactiveProperty& Sound();  // "soundsetting"
  engine::BoolReactiveProperty& Music();  // "musicsetting"
  // "counthealth"; stays 999 in memory while hearts are unlimited.
  engine::IntReactiveProperty& Heart();
  // "gold"; every change is reported to analytics.
  engine::IntReactiveProperty& Coin();
  // "currentlevel"; lifts HighestLvlNormal.
  engine::IntReactiveProperty& CurrentLv();
  engine::IntReactiveProperty& HighestLvlNormal();  // "HighestLvNormal"
  // "HighestLvComplete": a won normal level whose advance is still pending.
  bool HighestLvlComplete() const;
  void SetHighestLvlComplete(bool value);

  ModeGamePlay& ModeTreasure();
  ModeGamePlay& Mode3();
  ModeGamePlay& Mode5();
  // The extra mode chosen for the next level; the treasure mode until one is chosen.
  IModeGame& ModeGame();
  void SetModeGame(IModeGame& mode) { _modeGame = &mode; }
  ::zorvik::Mode4& Mode4();

  // The hero in use, or nullptr when there are no hero assets.
  std::shared_ptr<SkinHero> CurrentSkinHero();
  void SetCurrentSkinHero(std::shared_ptr<SkinHero> hero) { _currentSkinHero = std::move(hero); }

  ::zorvik::TimeHeartController& TimeHeartController() { return *_timeHeartController; }

  // Switches adverts off for good and announces it.
  void RemoveAds();
  // Stops the heart countdown; the application is quitting.
  void Dispose();

 private:
  GameData() = default;
  void Init();

  engine::BoolReactiveProperty& StoredBool(std::unique_ptr<engine::BoolReactiveProperty>& cell,
                                           std::string_view key, bool defaultValue);

  std::unique_ptr<engine::BoolReactiveProperty> _unlimitedHeart;
  std::unique_ptr<engine::BoolReactiveProperty> _sound;
  std::unique_ptr<engine::BoolReactiveProperty> _music;
  std::unique_ptr<engine::IntReactiveProperty> _heart;
  std::unique_ptr<engine::IntReactiveProperty> _coin;
  std::unique_ptr<engine::IntReactiveProperty> _currentLv;
  std::unique_ptr<engine::IntReactiveProperty> _highestLvlNormal;
  std::unique_ptr<ModeGamePlay> _treasure;
  std::unique_ptr<ModeGamePlay> _mode3;
  std::unique_ptr<ModeGamePlay> _mode5;
  IModeGame* _modeGame = nullptr;
  std::unique_ptr<::zorvik::Mode4> _mode4;
  std::shared_ptr<SkinHero> _currentSkinHero;
  engine::DisposableBag _subscriptions;
  // Last, so that it goes first: it holds a subscription to Heart.
  std::unique_ptr<::zorvik::TimeHeartController> _timeHeartController;
};

}  // namespace zorvik
