/*
 * Runs a normal-mode level scene from set-up to result. Awake subscribes to game-state messages
 * and the buttons; Start settles which level is played, publishes it and sets a timer that spawns
 * the level and hero shortly after. CurrentLv in GameData is the shared link between these steps.
 * Win and lose messages arrive through OnGameState, which records the result and reports it to
 * analytics.
 */
#include "level/GameController.h"

#include "core/DataParam.h"
#include "core/Extension.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "core/StoredRange.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "level/LevelLoading.h"
#include "services/AdsManager.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"
#include "services/TrackingManager.h"
#include "ui/LevelButtons.h"
#include "ui/LoadingScene.h"

namespace zorvik {
namespace {
void Track(std::string_view event, std::string_view parameter, std::string_view value) {
  // Without a tracking manager the event is dropped and play goes on.
  if (auto* tracking = TrackingManager::Instance()) tracking->LogWith(event, parameter, value);
}
}  // namespace

void GameController::Fields(engine::FieldVisitor& fields) {
  fields.Field("btnx2", btnx2);
  fields.Field("finishPanel", finishPanel);
  fields.Field("txtCurrenLevel", _levelLabel);
  fields.Field("btnHome", _btnHome);
  fields.Field("btnSetting", _btnSetting);
}

void GameController::Awake() {
  stateGame = StateGame::Begin;
  Disposables() += engine::MessageBroker::Default().Receive<GameStateMessage>(
      [this](const GameStateMessage& m) { OnGameState(m.StateGame); });
  if (auto* home = _btnHome.Get())
    Disposables() += home->OnClick().AddListener([this] { BtnHome(); });
  if (auto* setting = _btnSetting.Get()) {
    Disposables() += setting->OnClick().AddListener([this] { BtnSetting(); });
  }
}

void GameController::Start() {
  auto& data = GameData::Instance();
  // Clears the mark that makes CurrentLv advance when it is first read, so CurrentLv must already
  // have been read by now; StartGameData() does that at the menu.
  data.SetHighestLvlComplete(false);
  if (auto* music = MusicManager::Instance()) music->SetMusicBg();
  // Waits 0.1 s: everything below happens before the level is in the scene.
  Disposables() +=
      engine::Scheduler::Instance().Timer(kSpawnDelay, [this] { SpawnLevelAndHero(); });
  if (auto* button = btnx2.Get()) button->SetActive(true);
  // Label, analytics and the spawned level all name the level that is really played.
  const int level =
      ShippedLevelAtMost(data.CurrentLv().Value(), DataParam::TOTAL_NORMAL_MAP, NormalLevelPath);
  // Written back because SpawnLevelAndHero and OnGameState read CurrentLv again instead of
  // receiving this local value.
  data.CurrentLv().SetValue(level);
  _txtCurrenLevel = "Level " + std::to_string(level + 1);
  if (auto* label = _levelLabel.Get()) label->SetText(_txtCurrenLevel);
  // TOTAL_NORMAL_MAP is compared as an index, so it is the last level itself. The event goes out
  // when that level starts, not when it is won.
  if (level == DataParam::TOTAL_NORMAL_MAP) {
    const int days = ReadStoredInt(DataParam::CountDayOpen, 0, StoredRanges::Count);
    Track("end_level", "day",
          "day_" + std::to_string(days) + "_level_" +
              Extension::CovertLvStr(DataParam::TOTAL_NORMAL_MAP + 1));
  }
  auto& broker = engine::MessageBroker::Default();
  broker.Publish(CurrentLvMessage{level});
  // This also comes back to OnGameState, subscribed since Awake, which leaves the state at Begin.
  broker.Publish(GameStateMessage{StateGame::Begin});
}

void GameController::SpawnLevelAndHero() {
  auto& scene = *gameObject().GetScene();
  const int level = GameData::Instance().CurrentLv().Value();
  _level = SpawnLevel(scene, NormalLevelPath(level));
  // A scene without a pooler passes nullptr on to SpawnHero.
  engine::GameObject* pool =
      ObjectPooler::sharedInstance ? &ObjectPooler::sharedInstance->gameObject() : nullptr;
  _objPlayer = SpawnHero(scene, pool);
  engine::MessageBroker::Default().Publish(AnimUiNormalMessage{false});
  Track("level_mode_1_play", "play", "play_level_" + Extension::CovertLvStr(level));
}

void GameController::OnGameState(StateGame state) {
  // The first result is final: the test looks at the state before this message, so a Win is
  // tracked and stored, and a Lose or Begin arriving after it is ignored.
  if (stateGame == StateGame::Win || stateGame == StateGame::Lose) return;
  const int shown = GameData::Instance().CurrentLv().Value() + 1;
  if (state == StateGame::Win) {
    Track("level_mode_1_win", "win", "win_level_" + Extension::CovertLvStr(shown));
  } else if (state == StateGame::Lose) {
    Track("level_mode_1_lose", "lose", "lose_level_" + Extension::CovertLvStr(shown));
  }
  stateGame = state;
}

void GameController::BtnHome() {
  // The first tap sets the flag, so further taps while the menu loads do not start a second load.
  if (_clickNext) return;
  _clickNext = true;
  engine::MessageBroker::Default().Publish(AnimUiNormalMessage{true});
  if (auto* ads = AdsManager::Instance()) ads->HideBanner();
  LoadingScene::Instance().Show(DataParam::SCENE_MENU);
}

void GameController::BtnSetting() {
  // Only asks for the popup; stateGame is not changed here.
  engine::MessageBroker::Default().Publish(PausePopupMessage{});
}

void GameController::OffFinishPanel() {
  if (auto* panel = finishPanel.Get()) panel->SetActive(false);
}

void GameController::RewardTurn() {
  ExtraHeartBtn::RewardTurn(std::string(DataParam::SCENE_PLAY_GAME), *this);
}

}  // namespace zorvik
