#pragma once
// The controller of the main menu "MainMenu": writes the first-start defaults, shows the player's
// level, starts the normal mode with the play button while a heart is left, and runs the
// settings panel (music and sound switches) and the no-hearts panel (a heart for a rewarded
// video). Its main buttons slide away ("OffUI" on `animUI`) while a popup or list is open
// (AnimUIMenuMassage) and back ("OnUI"); the settings panel opens and closes with "OnSetting"
// and "OffSetting" on `animSetting`. Talks to GameData, the advert, analytics and sound
// services, and LoadingScene.
//
// BackMenuSceneBtn is the level screens' back-to-menu button.

#include <memory>

#include <functional>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class CalculatorDayOpen;

class MenuController : public engine::Component {
 public:
  // The live menu controller, or nullptr.
  static inline MenuController* mc = nullptr;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static constexpr const char* kOnUI = "OnUI";
  static constexpr const char* kOffUI = "OffUI";
  static constexpr const char* kOnSetting = "OnSetting";
  static constexpr const char* kOffSetting = "OffSetting";

  void BtnPlayGame();
  // For the extra modes' level lists: with no hearts opens the no-hearts panel and answers
  // false, otherwise brings the main buttons back and answers true; the answer also goes to
  // `callback` when one is given.
  bool CheckPlayTreasure(const std::function<void(bool)>& callback = {});
  void RewardHeart();
  static void VdPlusHeart();
  void BtnExitHeartPanel();
  void BtnSetting();
  void ExitSetting();
  void MusicSetting();
  void SoundSetting();

  int CountClickGetHeart() const { return _countClickGetHeart; }

 private:
  void Bind(engine::ComponentRef<engine::Button>& button, void (MenuController::*action)());
  void ShowSwitch(engine::ObjectRef& on, engine::ObjectRef& off, bool value);
  void ShowHeartPanel();
  // The settings panel's buttons take presses only while it is open, not while it closes.
  void SetSettingButtonsInteractable(bool interactable);
  static void Play(engine::ComponentRef<engine::FrameAnimator>& animator, const char* state);

  engine::ComponentRef<engine::Text> txtLevel;
  engine::ComponentRef<engine::Button> _setting;
  engine::ComponentRef<engine::Button> _playBtn;
  engine::ComponentRef<engine::Button> _getHeart;
  engine::ComponentRef<engine::Button> _exitHeart;
  engine::ComponentRef<engine::Button> _exitSetting;
  engine::ComponentRef<engine::Button> _music;
  engine::ComponentRef<engine::Button> _sound;
  engine::ObjectRef heartPanel;
  engine::ObjectRef settingPanel;
  engine::ObjectRef onSound;
  engine::ObjectRef offSound;
  engine::ObjectRef onMusic;
  engine::ObjectRef offMusic;
  engine::ComponentRef<engine::FrameAnimator> animUI;
  engine::ComponentRef<engine::FrameAnimator> animSetting;
  engine::Disposable _offSetting;
  bool _clickExitSetting = false;
  int _countClickGetHeart = 0;
};

class BackMenuSceneBtn : public engine::Component {
 public:
  void Awake() override;
  void OnPress();
};

// The day counter, created once per process by the first main menu.
CalculatorDayOpen* DayOpenCounter();

}  // namespace zorvik
