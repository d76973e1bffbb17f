/*
 * Builds each player value on first request and ties it to the settings store through a
 * subscriber, so assigning a property is what saves it. Values are linked: unlimited hearts push
 * the heart count, and the current level lifts the highest one. These links call back into the
 * accessors, so a cell must be filled before its subscription starts. The subscribers use this
 * instance and the current store, and the heart controller is built after the instance is
 * reachable.
 */
#include "core/GameData.h"

#include <climits>

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "core/Messages.h"
#include "core/StoredRange.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {

constexpr int kUnlimitedHearts = 999;
// Also the baseline of the coin subscriber: with an empty store both sides read 300, so the first
// run sees a change of 0 instead of a gain of 300.
constexpr int kDefaultCoin = 300;
constexpr int kDefaultHeart = 3;

engine::SettingsStore& Store() {
  return engine::SettingsStore::Current();
}

// A function-local static exists from its first use, so the slot is ready whichever file asks for
// it first.
std::unique_ptr<GameData>& InstanceSlot() {
  static std::unique_ptr<GameData> instance;
  return instance;
}

}  // namespace

GameData& GameData::Instance() {
  auto& slot = InstanceSlot();
  if (!slot) {
    slot.reset(new GameData());
    // Set before Init, so that code reached from the heart catch-up finds this instance.
    slot->Init();
  }
  return *slot;
}

void GameData::ResetForTesting() {
  auto& slot = InstanceSlot();
  if (!slot) return;
  slot->Dispose();
  slot.reset();
}

GameData::~GameData() = default;

// Kept apart from the constructor because the slot is still empty while that runs; a nested
// Instance() call would then start building another GameData.
void GameData::Init() {
  _timeHeartController = std::make_unique<::zorvik::TimeHeartController>(*this);
}

// Fills the caller's cell once and returns the same property afterwards. The switch is stored as 1
// or 0, and a stored number other than 1 reads as false.
engine::BoolReactiveProperty& GameData::StoredBool(
    std::unique_ptr<engine::BoolReactiveProperty>& cell, std::string_view key, bool defaultValue) {
  if (!cell) {
    cell = std::make_unique<engine::BoolReactiveProperty>(
        Store().GetInt(key, defaultValue ? 1 : 0) == 1);
    // The lambda owns a copy of the key, since the view is only sure to be valid during this call.
    _subscriptions += cell->Subscribe(
        [key = std::string(key)](const bool& value) { Store().SetInt(key, value ? 1 : 0); });
  }
  return *cell;
}

engine::BoolReactiveProperty& GameData::UnlimitedHeart() {
  if (!_unlimitedHeart) {
    // The cell is assigned before subscribing: the subscriber reaches Heart(), whose own
    // subscriber asks for UnlimitedHeart() again and must find it already built.
    _unlimitedHeart = std::make_unique<engine::BoolReactiveProperty>(
        Store().GetInt(DataParam::UNLIMITED_HEART, 0) == 1);
    // Runs at once with the stored value, so a stored true announces the gift again in every run.
    _subscriptions += _unlimitedHeart->Subscribe([this](const bool& value) {
      Store().SetInt(DataParam::UNLIMITED_HEART, value ? 1 : 0);
      if (!value) return;
      Heart().SetValue(kUnlimitedHearts);
      engine::MessageBroker::Default().Publish(
          ShowReceivedItemPopupMessage{{Gift(1, Gift::Type::Unlimited_Heart)}});
    });
  }
  return *_unlimitedHeart;
}

engine::BoolReactiveProperty& GameData::Sound() {
  return StoredBool(_sound, DataParam::SOUNDSETTING, true);
}

engine::BoolReactiveProperty& GameData::Music() {
  return StoredBool(_music, DataParam::MUSICSETTING, true);
}

engine::IntReactiveProperty& GameData::Heart() {
  if (!_heart) {
    _heart = std::make_unique<engine::IntReactiveProperty>(
        ReadStoredInt(DataParam::COUNTHEALTH, kDefaultHeart, StoredRanges::Heart));
    // The store keeps the value last assigned while memory stays at 999 with unlimited hearts.
    _subscriptions += _heart->Subscribe([this](const int& value) {
      if (UnlimitedHeart().Value()) Heart().SetValue(kUnlimitedHearts);
      // Runs after the nested assignment of 999, so this write is the last one to reach the store.
      Store().SetInt(DataParam::COUNTHEALTH, value);
    });
  }
  return *_heart;
}

engine::IntReactiveProperty& GameData::Coin() {
  if (!_coin) {
    _coin = std::make_unique<engine::IntReactiveProperty>(
        ReadStoredInt(DataParam::GOLD, kDefaultCoin, StoredRanges::Coin));
    // The change is the new balance minus the stored one, taken in long long so that it cannot
    // overflow before clamping. With 300 stored, a new balance of 350 reports an addition of 50,
    // and 250 reports a subtraction of 50.
    _subscriptions += _coin->Subscribe([](const int& value) {
      // The stored value may still be the out-of-range one this balance was clamped from.
      const int change =
          Clamped(static_cast<long long>(value) - Store().GetInt(DataParam::GOLD, kDefaultCoin),
                  {INT_MIN, INT_MAX});
      if (auto* tracking = TrackingManager::Instance()) {
        if (change >= 1) {
          tracking->LogWith("sum_coin", "sum_coins_addition", change);
        } else {
          tracking->LogWith("sum_coin", "sum_coin_subtraction", -change);
        }
      }
      // Must stay after the comparison above, which needs the previous balance still in the store.
      Store().SetInt(DataParam::GOLD, value);
    });
  }
  return *_coin;
}

engine::IntReactiveProperty& GameData::CurrentLv() {
  if (!_currentLv) {
    int level = ReadStoredInt(DataParam::CURRENTLEVEL, 0, StoredRanges::NormalLevel);
    // A won level whose advance never happened: the application ended on the win screen.
    if (HighestLvlComplete()) {
      // With 12 stored and the flag set, play resumes at 13. On the last level the number stays,
      // but the flag is still cleared. The raised level is saved when the subscription below first
      // runs.
      if (level < DataParam::TOTAL_NORMAL_MAP) ++level;
      SetHighestLvlComplete(false);
    }
    _currentLv = std::make_unique<engine::IntReactiveProperty>(level);
    _subscriptions += _currentLv->Subscribe([this](const int& value) {
      Store().SetInt(DataParam::CURRENTLEVEL, value);
      auto& highest = HighestLvlNormal();
      // Going back to an older level leaves the record alone: with 12 reached, selecting 5 changes
      // only the current level.
      if (highest.Value() < value) highest.SetValue(value);
    });
  }
  return *_currentLv;
}

engine::IntReactiveProperty& GameData::HighestLvlNormal() {
  if (!_highestLvlNormal) {
    _highestLvlNormal = std::make_unique<engine::IntReactiveProperty>(
        ReadStoredInt(DataParam::HighestLvNormal, 0, StoredRanges::NormalLevel));
    _subscriptions += _highestLvlNormal->Subscribe(
        [](const int& value) { Store().SetInt(DataParam::HighestLvNormal, value); });
  }
  return *_highestLvlNormal;
}

// Read from the store on each call, without a cached property, so nobody can subscribe to this
// flag.
bool GameData::HighestLvlComplete() const {
  return Store().GetInt(DataParam::HighestLvComplete, 0) == 1;
}

void GameData::SetHighestLvlComplete(bool value) {
  Store().SetInt(DataParam::HighestLvComplete, value ? 1 : 0);
}

ModeGamePlay& GameData::ModeTreasure() {
  if (!_treasure)
    _treasure = std::make_unique<ModeGamePlay>("treasure", 69, DataParam::SCENE_TREASURE);
  return *_treasure;
}

ModeGamePlay& GameData::Mode3() {
  if (!_mode3) _mode3 = std::make_unique<ModeGamePlay>("mode3", 69, DataParam::SCENE_MODE_3);
  return *_mode3;
}

ModeGamePlay& GameData::Mode5() {
  if (!_mode5) _mode5 = std::make_unique<ModeGamePlay>("mode5", 74, DataParam::SCENE_MODE_5);
  return *_mode5;
}

IModeGame& GameData::ModeGame() {
  // The pointer does not own its mode; the default points into _treasure, which lives as long as
  // this instance.
  if (!_modeGame) _modeGame = &ModeTreasure();
  return *_modeGame;
}

::zorvik::Mode4& GameData::Mode4() {
  if (!_mode4) _mode4 = std::make_unique<::zorvik::Mode4>();
  return *_mode4;
}

// The first hero marked as in use wins and is cached, so later changes of that mark do not alter
// the result; SetCurrentSkinHero does.
std::shared_ptr<SkinHero> GameData::CurrentSkinHero() {
  if (!_currentSkinHero) {
    const auto heroes = engine::Resources::LoadAll<SkinHero>("SkinHeros");
    for (const auto& hero : heroes) {
      if (hero->useSkin()) {
        _currentSkinHero = hero;
        break;
      }
    }
    // With no hero marked, the first loaded one stands in. With no assets the cache stays empty
    // and the next call searches again.
    if (!_currentSkinHero && !heroes.empty()) _currentSkinHero = heroes.front();
  }
  return _currentSkinHero;
}

void GameData::RemoveAds() {
  DataParam::remove_ads = 1;
  Store().SetInt(DataParam::REMOVEADS, 1);
  // A failed save is only logged: the flag in memory is already set and the popup still follows.
  if (!Store().Save()) spdlog::error("the settings store could not be saved after removing ads");
  engine::MessageBroker::Default().Publish(
      ShowReceivedItemPopupMessage{{Gift(1, Gift::Type::Remove_Ads)}});
}

// Only the heart controller is stopped; the properties and their subscriptions keep working until
// the instance is destroyed.
void GameData::Dispose() {
  if (_timeHeartController) _timeHeartController->Dispose();
}

}  // namespace zorvik
