/*
 * Turns presses on the level screens and result popups into pauses, level changes, adverts and
 * tracking events. LevelButton::Awake ties a press to OnPress, and the handlers that change level
 * pass a scene to LoadLevelScene or LoadSceneWhileAlive. Level state travels over the message
 * broker: the pause popup publishes Pause and Begin, and the replay buttons listen to learn
 * whether the level has ended. Advert callbacks may come back after the scene is gone, so they
 * hold a weak pointer to their button and fetch GameData afresh instead of using members.
 */
#include "ui/LevelButtons.h"

#include <string>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "services/AdsManager.h"
#include "services/MusicManager.h"
#include "ui/LevelScreenSupport.h"
#include "ui/LoadingScene.h"

namespace zorvik {
namespace {

bool Ended(StateGame state) {
  return state == StateGame::Win || state == StateGame::Lose;
}

// Callers keep the returned handle in their Disposables, which ties the subscription to the
// component that onState captures.
engine::Disposable ReceiveStates(std::function<void(StateGame)> onState) {
  return engine::MessageBroker::Default().Receive<GameStateMessage>(
      [onState = std::move(onState)](const GameStateMessage& m) { onState(m.StateGame); });
}

// Sent with true when the pause popup opens or a level is about to load again, and with false when
// the popup closes.
void SlideLevelButtons(bool offUI) {
  engine::MessageBroker::Default().Publish(AnimUiNormalMessage{offUI});
}

// In "GamePlayTreasure" the prefix "popup_lose_mode_" gives "popup_lose_mode_2". A scene without a
// mode number adds nothing between prefix and suffix.
std::string SceneEvent(std::string_view prefix, std::string_view suffix = "") {
  return std::string(prefix) + std::string(SceneModeNumber(ActiveSceneName())) +
         std::string(suffix);
}

}  // namespace

void LoadSceneWhileAlive(const std::string& scene,
                         const std::weak_ptr<const engine::Component>& caller) {
  // The lock keeps the component in memory during the check; IsDestroyed catches one that is still
  // referenced but already destroyed.
  const auto alive = caller.lock();
  if (!alive || alive->IsDestroyed()) return;
  LoadingScene::Instance().Show(scene);
}

void LoadLevelScene(const std::string& scene, bool withAdvert, const engine::Component& caller) {
  auto* ads = AdsManager::Instance();
  if (!withAdvert || !ads) {
    LoadingScene::Instance().Show(scene);
    return;
  }
  // The scene name is copied into the callback, because the caller's string may be gone by the
  // time the advert ends.
  ads->ShowInterstitial(
      [scene, weak = caller.weak_from_this()] { LoadSceneWhileAlive(scene, weak); });
}

// A subclass that overrides Awake must call this one, or its presses are never bound. Without a
// Button on the object it returns early, which is why handlers test _btn before using it.
void LevelButton::Awake() {
  if (!_btn.BindFirstOn(gameObject())) return;
  Disposables() += _btn->OnClick().AddListener([this] { OnPress(); });
}

// Pause popup.

void PausePopup::Fields(engine::FieldVisitor& fields) {
  fields.Field("animSetting", animSetting);
  fields.Field("_closeBtn", _closeBtn);
}

void PausePopup::Awake() {
  gameObject().SetActive(false);
  // This has to arrive while the popup is inactive, since BtnSetting is what activates it.
  Disposables() += engine::MessageBroker::Default().Receive<PausePopupMessage>(
      [this](const PausePopupMessage&) { BtnSetting(); });
  Disposables() += ReceiveStates([this](StateGame state) { _stateGame = state; });
  if (auto* close = _closeBtn.Get()) {
    Disposables() += close->OnClick().AddListener([this] { ExitSetting(); });
  }
}

// The Pause state follows from the object becoming active, so BtnSetting does not publish it
// itself. The flag pairs each Begin with an earlier Pause: hiding the popup in Awake, before it
// was ever shown, must not announce Begin.
void PausePopup::OnEnable() {
  _announcedPause = true;
  engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Pause});
}

void PausePopup::OnDisable() {
  if (!_announcedPause) return;
  _announcedPause = false;
  engine::MessageBroker::Default().Publish(GameStateMessage{StateGame::Begin});
}

// The pending timer captures this and must not outlive the popup. The time scale is global, so a
// scene left while paused would otherwise hand a frozen clock to the next one.
void PausePopup::OnDestroy() {
  _hidePanel.Dispose();
  engine::Time::SetTimeScale(1);
}

void PausePopup::BtnSetting() {
  TrackUi("popup_pause_mode_1", "popup_pause", "show_popup");
  TrackUi("level_mode_1_click_button_gameplay", "click_button_gameplay",
          "pause_level_" + std::to_string(GameData::Instance().CurrentLv().Value()));
  SlideLevelButtons(true);
  // Opening again while the panel closes keeps it open.
  _hidePanel.Dispose();
  gameObject().SetActive(true);
  // Undoes the lock that ExitSetting puts on the close button; without it a reopened popup could
  // not be closed.
  if (auto* close = _closeBtn.Get()) close->SetInteractable(true);
  if (auto* panel = animSetting.Get()) {
    panel->gameObject().SetActive(true);
    panel->Play(kOnSetting);
  }
  engine::Time::SetTimeScale(0);
}

void PausePopup::ExitSetting() {
  TrackUi("popup_pause_mode_1", "popup_pause", "click_close");
  SlideLevelButtons(false);
  if (auto* close = _closeBtn.Get()) close->SetInteractable(false);
  double seconds = 0;
  if (auto* panel = animSetting.Get()) {
    panel->Play(kOffSetting);
    // Read after Play, so that the length is meant to be that of the closing animation. Without a
    // panel it stays 0 and the popup hides with no animation to wait for.
    seconds = panel->StateLength(panel->CurrentState());
  }
  engine::Time::SetTimeScale(1);
  _hidePanel.Dispose();
  // Time runs again from the line above, but Begin is published only when this timer deactivates
  // the popup and OnDisable runs. The timer counts real time, so the time scale does not stretch
  // the wait.
  _hidePanel = engine::Scheduler::Instance().Timer(
      seconds,
      [this] {
        if (auto* panel = animSetting.Get()) panel->gameObject().SetActive(false);
        gameObject().SetActive(false);
      },
      engine::TimeKind::Real);
}

void PauseBtn::OnPress() {
  engine::MessageBroker::Default().Publish(PausePopupMessage{});
}

void NormalTimeScaleBtn::OnPress() {
  engine::Time::SetTimeScale(1);
}

// Replay.

void ReplayLevelNormalBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_inPopup", _inPopup);
}

void ReplayLevelNormalBtn::Awake() {
  LevelButton::Awake();
  if (!_inPopup) {
    Disposables() += ReceiveStates([this](StateGame state) {
      // Win and Lose stick: a later Begin, such as the one a closing pause popup sends, must not
      // make an ended level look replayable.
      if (!Ended(_stateGame)) _stateGame = state;
    });
  }
}

void ReplayLevelNormalBtn::OnPress() {
  const int level = GameData::Instance().CurrentLv().Value();
  if (_inPopup) {
    TrackUi("popup_lose_mode_1", "popup_lose", "click_replay");
  } else {
    if (Ended(_stateGame)) return;
    // Sent only from the level screen; a replay from the lose popup has no running level to
    // report.
    engine::MessageBroker::Default().Publish(ReplayLevelNormalBtnClickReplayMessage{true});
    TrackUi("level_mode_1_click_button_gameplay", "click_button_gameplay",
            "replay_level_" + std::to_string(level));
  }
  if (_btn) _btn->SetInteractable(false);
  if (auto* music = MusicManager::Instance()) music->ClickPlayGame();
  SlideLevelButtons(true);
  ReloadNormalLevel(*this);
}

void ReplayLevelNormalBtn::ReloadNormalLevel(const engine::Component& caller) {
  // The stored level counts from 0 and the rule from 1. Stored level 9 is shown as 10, so it gets
  // the advert if LvShowBanner is below 10. The random draw is made only when neither fixed rule
  // applies.
  const int shown = GameData::Instance().CurrentLv().Value() + 1;
  bool advert = false;
  if (DataParam::LvShowBanner >= shown) {
    advert = false;
  } else if (shown % 5 == 0) {
    advert = true;
  } else {
    advert = engine::Random::Game().Range(0, 100) >= 51;
  }
  LoadLevelScene(std::string(DataParam::SCENE_PLAY_GAME), advert, caller);
}

void ReplayLevelBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_inPopup", _inPopup);
}

void ReplayLevelBtn::Awake() {
  LevelButton::Awake();
  auto& broker = engine::MessageBroker::Default();
  if (!_inPopup) {
    Disposables() += ReceiveStates([this](StateGame state) {
      if (!Ended(_stateGame)) _stateGame = state;
    });
  }
  Disposables() +=
      broker.Receive<CurrentLvMessage>([this](const CurrentLvMessage& m) { _currentLv = m.Lv; });
}

void ReplayLevelBtn::OnPress() {
  const std::string& scene = ActiveSceneName();
  if (_inPopup) {
    TrackUi(SceneEvent("popup_lose_mode_"), "popup_lose", "click_replay");
  } else {
    if (Ended(_stateGame)) return;
    engine::MessageBroker::Default().Publish(ReplayLevelNormalBtnClickReplayMessage{true});
    if (scene == DataParam::SCENE_PLAY_GAME) {
      TrackUi("level_mode_1_click_button_gameplay", "click_button_gameplay",
              "replay_level_" + std::to_string(GameData::Instance().CurrentLv().Value()));
    }
  }
  if (_btn) _btn->SetInteractable(false);
  // Odd levels above 3 get an advert: 5 and 7 do, 3 and 6 do not. _currentLv is 0 until a
  // CurrentLvMessage arrives, which means no advert.
  LoadLevelScene(scene, _currentLv % 2 == 1 && _currentLv > 3, *this);
}

// Skip.

bool SkipLvlNormalBtn::Allowed() {
  return DataParam::tutorial > 0;
}

void SkipLvlNormalBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_inPopup", _inPopup);
}

void SkipLvlNormalBtn::Awake() {
  LevelButton::Awake();
  if (!Allowed()) gameObject().SetActive(false);
}

void SkipLvlNormalBtn::OnPress() {
  const std::string placement = _inPopup ? "ads_skip_popup_lose" : "ads_skip_in_gameplay";
  TrackUi("ads_click_all_game", "click_ads", placement);
  if (_inPopup) {
    TrackUi("popup_lose_mode_1", "popup_lose", "click_skip");
  } else {
    TrackUi("level_mode_1_click_button_gameplay", "click_button_gameplay",
            "skip_level_" + std::to_string(GameData::Instance().CurrentLv().Value()));
  }
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  // A skip earned while the scene went away is still paid; only the scene change is dropped.
  ads->ShowRewardedVideo([placement, weak = weak_from_this()](bool earned) {
    if (!earned) return;
    TrackUi("ads_all_game_complete", "click_ads_complete", placement);
    auto& data = GameData::Instance();
    // At the last playable level this returns the same level, so the skip then reloads it.
    const int next = NextPlayableLevel(PlayMode::Normal, data.CurrentLv().Value());
    data.CurrentLv().SetValue(next);
    IModeGame& mode = data.ModeGame();
    // Reaching the unlock level through a skip opens the extra mode's new level, and the next
    // unlock level is set afterwards.
    if (next == mode.NextLvUnlockFromNormal()) {
      mode.UnlockNewLvPlay();
      mode.SetNextLvlUnlockFromNormal();
    }
    LoadSceneWhileAlive(std::string(DataParam::SCENE_PLAY_GAME), weak);
  });
}

void SkipLevelBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_inPopup", _inPopup);
}

void SkipLevelBtn::Awake() {
  LevelButton::Awake();
  _modeGame = &GameData::Instance().ModeGame();
  if (_modeGame->NoMapNewToPlay()) gameObject().SetActive(false);
}

// Asks again on start, so an answer that turned true after Awake still hides the button. Nothing
// here shows it again.
void SkipLevelBtn::Start() {
  if (_modeGame->NoMapNewToPlay()) gameObject().SetActive(false);
}

void SkipLevelBtn::OnPress() {
  const std::string placement = _inPopup ? "ads_skip_popup_lose" : "ads_skip_in_gameplay";
  TrackUi("ads_click_all_game", "click_ads", placement);
  if (_inPopup) {
    TrackUi(SceneEvent("popup_lose_mode_"), "popup_lose", "click_skip");
  } else {
    TrackUi(SceneEvent("level_mode_", "_click_button_gameplay"), "click_button_gameplay",
            "skip_level_" + std::to_string(_modeGame->CurrentLvl().Value()));
  }
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewardedVideo([placement, weak = weak_from_this()](bool earned) {
    if (!earned) return;
    TrackUi("ads_all_game_complete", "click_ads_complete", placement);
    // The mode is fetched again rather than read from _modeGame, because the button may no longer
    // exist when the video ends.
    IModeGame& mode = GameData::Instance().ModeGame();
    auto& current = mode.CurrentLvl();
    current.SetValue(NextPlayableLevel(PlayModeOf(mode), current.Value()));
    LoadSceneWhileAlive(mode.NameScene(), weak);
  });
}

// Next.

void NextLvNormalBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_winPopup", _winPopup);
}

void NextLvNormalBtn::Awake() {
  LevelButton::Awake();
  Disposables() += ReceiveStates([this](StateGame state) {
    if (state == StateGame::Win) isWin = true;
  });
}

void NextLvNormalBtn::OnPress() {
  // The flag is never reset, so a double press cannot advance two levels.
  if (_clickNext) return;
  _clickNext = true;
  if (_winPopup) TrackUi("popup_win_mode_1", "popup_win", "click_next");
  auto& data = GameData::Instance();
  const int n = NextPlayableLevel(PlayMode::Normal, data.CurrentLv().Value());
  data.CurrentLv().SetValue(n);
  // The advance is taken: a restart must not take it once more.
  data.SetHighestLvlComplete(false);
  bool advert = false;
  if (DataParam::LvShowBanner >= n + 1) {
    advert = false;
  } else {
    // Here n is the level being entered, counted from 0. Past the banner limit, n = 4 is shown as
    // level 5 and gets an advert, n = 5 gets one for being odd, and n = 6 gets none.
    advert = (n + 1) % 5 == 0 || n % 2 == 1;
  }
  LoadLevelScene(std::string(DataParam::SCENE_PLAY_GAME), advert, *this);
}

void NextLvlBtn::Awake() {
  LevelButton::Awake();
  _modeGame = &GameData::Instance().ModeGame();
}

void NextLvlBtn::OnPress() {
  if (_clickNext) return;
  _clickNext = true;
  if (ActiveSceneName() == DataParam::SCENE_PLAY_GAME) {
    TrackUi("popup_win_mode_1", "popup_win", "click_next");
  }
  // The advert depends on the level just played, read before goOn moves on: 5 shows one, 3 and 4
  // do not.
  const int level = _modeGame->CurrentLvl().Value();
  // The level advances only when this runs, after the advert if there is one. If the button is
  // gone by then, the advance still counts and just the scene load is dropped.
  auto goOn = [weak = weak_from_this()] {
    IModeGame& mode = GameData::Instance().ModeGame();
    auto& current = mode.CurrentLvl();
    current.SetValue(NextPlayableLevel(PlayModeOf(mode), current.Value()));
    LoadSceneWhileAlive(mode.NameScene(), weak);
  };
  auto* ads = AdsManager::Instance();
  if (level % 2 == 1 && level > 3 && ads) {
    ads->ShowInterstitial(goOn);
  } else {
    goOn();
  }
}

void NextLvMode4Btn::OnPress() {
  GameData::Instance().Mode4().SetNextLevel();
}

// The extra heart.

void ExtraHeartBtn::OnPress() {
  RewardTurn(ActiveSceneName(), *this);
}

void ExtraHeartBtn::RewardTurn(const std::string& scene, const engine::Component& caller) {
  TrackUi("ads_click_all_game", "click_ads", "ads_more_heart_popup_lose");
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  // An earned heart is paid even if the scene went away; only the scene change is dropped.
  ads->ShowRewardedVideo([scene, weak = caller.weak_from_this()](bool rewarded) {
    if (!rewarded) return;
    TrackUi("ads_all_game_complete", "click_ads_complete", "ads_more_heart_popup_lose");
    TrackUi("popup_lose_more_heart_gameplay", "popup_lose_more_heart", "click_extra_ads");
    if (auto* music = MusicManager::Instance()) music->ClickPlayGame();
    auto& heart = GameData::Instance().Heart();
    // Raises a negative count to 0 first, so that the reward leaves one usable heart: -1 becomes
    // 0, then 1. Adding to -1 directly would leave 0.
    if (heart.Value() < 0) heart.SetValue(0);
    heart.SetValue(heart.Value() + 1);
    SlideLevelButtons(true);
    LoadSceneWhileAlive(scene, weak);
  });
}

}  // namespace zorvik
