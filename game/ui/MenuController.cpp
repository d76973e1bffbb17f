/*
 * Turns menu presses into changes of GameData values, panel animations and scene loads. Awake
 * subscribes to the menu message and the two sound settings and binds the buttons; those
 * subscriptions go into Disposables, which OnDestroy clears. The heart count gates both ways into
 * a level, BtnPlayGame and CheckPlayTreasure, and both fall back to the no-hearts panel. Closing
 * the settings panel ends in a timer kept in `_offSetting`, which reopening cancels.
 */
#include "ui/MenuController.h"

#include <string>

#include "core/CalculatorDayOpen.h"
#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Messages.h"
#include "core/Startup.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "engine/World.h"
#include "services/AdsManager.h"
#include "services/MusicManager.h"
#include "services/TrackingManager.h"
#include "ui/LoadingScene.h"

namespace zorvik {
namespace {
void Track(std::string_view event, std::string_view parameter, std::string_view value) {
  if (auto* tracking = TrackingManager::Instance()) tracking->LogWith(event, parameter, value);
}
void Show(engine::ObjectRef& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}
}  // namespace

CalculatorDayOpen* DayOpenCounter() {
  static std::unique_ptr<CalculatorDayOpen> counter;
  if (!counter) counter = std::make_unique<CalculatorDayOpen>();
  return counter.get();
}

void MenuController::Fields(engine::FieldVisitor& fields) {
  fields.Field("txtLevel", txtLevel);
  fields.Field("setting", _setting);
  fields.Field("playBtn", _playBtn);
  fields.Field("getHeart", _getHeart);
  fields.Field("exitHeart", _exitHeart);
  fields.Field("exitSetting", _exitSetting);
  fields.Field("music", _music);
  fields.Field("sound", _sound);
  fields.Field("heartPanel", heartPanel);
  fields.Field("settingPanel", settingPanel);
  fields.Field("onSound", onSound);
  fields.Field("offSound", offSound);
  fields.Field("onMusic", onMusic);
  fields.Field("offMusic", offMusic);
  fields.Field("animUI", animUI);
  fields.Field("animSetting", animSetting);
}

void MenuController::Play(engine::ComponentRef<engine::FrameAnimator>& animator,
                          const char* state) {
  if (auto* playing = animator.Get()) playing->Play(state);
}

void MenuController::SetSettingButtonsInteractable(bool interactable) {
  for (auto* button : {&_music, &_sound, &_exitSetting}) {
    if (auto* b = button->Get()) b->SetInteractable(interactable);
  }
}

void MenuController::Bind(engine::ComponentRef<engine::Button>& button,
                          void (MenuController::*action)()) {
  // The listener captures `this`, so its subscription has to be released with the controller; a
  // button that is not set is skipped.
  if (auto* b = button.Get())
    Disposables() += b->OnClick().AddListener([this, action] { (this->*action)(); });
}

void MenuController::ShowSwitch(engine::ObjectRef& on, engine::ObjectRef& off, bool value) {
  Show(on, value);
  Show(off, !value);
}

void MenuController::Awake() {
  mc = this;
  WriteFirstStartDefaults();
  Play(animUI, kOnUI);
  LoadDataParamFromStore();
  Disposables() += engine::MessageBroker::Default().Receive<AnimUIMenuMassage>(
      [this](const AnimUIMenuMassage& m) { Play(animUI, m.offUI ? kOffUI : kOnUI); });
  auto& data = GameData::Instance();
  // The switches follow the stored values, not the presses, so MusicSetting and SoundSetting flip
  // the setting and leave the pictures to these two subscriptions.
  Disposables() += data.Sound().Subscribe([this](bool on) { ShowSwitch(onSound, offSound, on); });
  Disposables() += data.Music().Subscribe([this](bool on) { ShowSwitch(onMusic, offMusic, on); });
  Bind(_setting, &MenuController::BtnSetting);
  Bind(_playBtn, &MenuController::BtnPlayGame);
  Bind(_getHeart, &MenuController::RewardHeart);
  Bind(_exitHeart, &MenuController::BtnExitHeartPanel);
  Bind(_exitSetting, &MenuController::ExitSetting);
  Bind(_music, &MenuController::MusicSetting);
  Bind(_sound, &MenuController::SoundSetting);
  Show(heartPanel, false);
  Show(settingPanel, false);
}

void MenuController::Start() {
  auto& data = GameData::Instance();
  if (auto* label = txtLevel.Get()) {
    // Levels count from 0 and TOTAL_NORMAL_MAP is used as the last index, hence both additions: a
    // highest level of 4 with a total of 99 reads "LEVEL 5/100".
    label->SetText("LEVEL " + std::to_string(data.HighestLvlNormal().Value() + 1) + "/" +
                   std::to_string(DataParam::TOTAL_NORMAL_MAP + 1));
  }
  if (auto* music = MusicManager::Instance()) music->SetMusicBg();
  if (auto* ads = AdsManager::Instance()) ads->HideBanner();
  // Called for its effect of creating the counter; the returned pointer is not needed here.
  DayOpenCounter();
}

void MenuController::OnDestroy() {
  Disposables().Clear();
  // The closing timer is held outside Disposables and captures `this`, so it is cancelled
  // separately.
  _offSetting.Dispose();
  // Another menu controller may have taken over `mc` in its own Awake, and its pointer must
  // survive this one's end.
  if (mc == this) mc = nullptr;
}

void MenuController::BtnPlayGame() {
  Track("main_menu", "click_show_main", "click_start");
  if (auto* music = MusicManager::Instance()) music->ClickPlayGame();
  auto& data = GameData::Instance();
  // The heart is checked here but not spent.
  if (data.Heart().Value() > 0) {
    Play(animUI, kOnUI);
    // Play always continues at the highest level reached.
    data.CurrentLv().SetValue(data.HighestLvlNormal().Value());
    LoadingScene::Instance().Show(DataParam::SCENE_PLAY_GAME);
    return;
  }
  ShowHeartPanel();
}

void MenuController::ShowHeartPanel() {
  Show(heartPanel, true);
  Track("no_life_main_popup", "popup_no_life", "show_popup");
  // Restarts the numbering of the heart button's analytics each time the panel opens.
  _countClickGetHeart = 0;
}

bool MenuController::CheckPlayTreasure(const std::function<void(bool)>& callback) {
  const bool canPlay = GameData::Instance().Heart().Value() > 0;
  if (canPlay) {
    Play(animUI, kOnUI);
  } else {
    ShowHeartPanel();
  }
  // Called on both outcomes, after the buttons or the panel have been dealt with.
  if (callback) callback(canPlay);
  return canPlay;
}

void MenuController::RewardHeart() {
  Track("ads_click_all_game", "click_ads", "ads_more_heart_menu_home");
  // The suffix is the number of earlier presses since the panel opened: the first press logs
  // "click_get_heart_0", the second "click_get_heart_1".
  Track("no_life_main_popup", "popup_no_life",
        "click_get_heart_" + std::to_string(_countClickGetHeart));
  ++_countClickGetHeart;
  auto* ads = AdsManager::Instance();
  // Without an advert service the press is still logged and counted, but no heart is given.
  if (!ads) return;
  // Captures nothing and calls a static method, so the reward can still be granted if the menu is
  // gone when the video ends.
  ads->ShowRewardedVideo([](bool earned) {
    if (!earned) return;
    Track("ads_all_game_complete", "click_ads_complete", "ads_more_heart_menu_home");
    VdPlusHeart();
  });
}

void MenuController::VdPlusHeart() {
  auto& heart = GameData::Instance().Heart();
  // A negative count is lifted to 0 first, so one reward always leaves at least one heart: -2
  // becomes 1, not -1.
  if (heart.Value() < 0) heart.SetValue(0);
  heart.SetValue(heart.Value() + 1);
}

void MenuController::BtnExitHeartPanel() {
  Track("main_menu", "click_show_main", "on_main_menu");
  Show(heartPanel, false);
}

void MenuController::BtnSetting() {
  Track("main_menu", "click_show_main", "click_setting");
  Track("setting_main", "click_setting", "show_popup");
  Play(animUI, kOffUI);
  // Opening again while a close is under way keeps the panel: the pending hide is dropped.
  _offSetting.Dispose();
  // The dropped timer would have cleared this flag and enabled the buttons again, so both are done
  // here; with the flag left set, ExitSetting would return at once and the panel could not be
  // closed.
  _clickExitSetting = false;
  SetSettingButtonsInteractable(true);
  Show(settingPanel, true);
  Play(animSetting, kOnSetting);
}

void MenuController::ExitSetting() {
  // A second press during the closing would restart the animation and its timer.
  if (_clickExitSetting) return;
  _clickExitSetting = true;
  Track("setting_main", "click_setting", "click_off");
  Play(animUI, kOnUI);
  Play(animSetting, kOffSetting);
  SetSettingButtonsInteractable(false);
  const auto* closing = animSetting.Get();
  // Read after Play has switched to the closing state, so that the panel stays visible for that
  // state's length; without an animator the delay is 0.
  const double seconds = closing ? closing->StateLength(closing->CurrentState()) : 0;
  _offSetting.Dispose();
  _offSetting = engine::Scheduler::Instance().Timer(seconds, [this] {
    Show(settingPanel, false);
    _clickExitSetting = false;
    SetSettingButtonsInteractable(true);
  });
}

void MenuController::MusicSetting() {
  auto& music = GameData::Instance().Music();
  music.SetValue(!music.Value());
  Track("setting_main", "click_setting", music.Value() ? "click_music_off" : "click_music_on");
}

void MenuController::SoundSetting() {
  auto& sound = GameData::Instance().Sound();
  sound.SetValue(!sound.Value());
  Track("setting_main", "click_setting", sound.Value() ? "click_sound_off" : "click_sound_on");
}

void BackMenuSceneBtn::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    Disposables() += button->OnClick().AddListener([this] { OnPress(); });
  }
}

void BackMenuSceneBtn::OnPress() {
  Track("main_menu", "click_show_main", "on_main_menu");
  auto& broker = engine::MessageBroker::Default();
  // Both messages go out whichever screen the button sits on, so it does not need to know the mode
  // being played.
  broker.Publish(AnimUiTreasureMessage{true});
  broker.Publish(AnimUiNormalMessage{true});
  const bool fromLevel = engine::World::Instance().ActiveScene().Name() != DataParam::SCENE_MENU;
  LoadingScene::Instance().Show(DataParam::SCENE_MENU);
  // A press made in the menu scene itself reloads it but does not count as a return from a level.
  if (fromLevel) ++DataParam::CountBackMenu;
}

}  // namespace zorvik
