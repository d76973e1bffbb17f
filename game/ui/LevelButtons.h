#pragma once
// The buttons of a level screen and of its result popups: pause with its settings panel, replay,
// skip the level for a rewarded video, next level, the extra heart for a video, and the time
// scale reset. Each sits on its button (the pause popup on its popup) and binds its own press.
// They decide when an interstitial plays between levels and keep the level state honest: a replay
// pressed during a running level tells the lose popup to stay closed. `_inPopup` and `_winPopup`
// say, per scene, whether the button sits in a result popup, which picks its analytics labels.
// Talks to GameData, the broker, AdsManager, TrackingManager, MusicManager and LoadingScene.

#include <functional>
#include <memory>
#include <string>

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class IModeGame;

// Base of the buttons below: binds OnPress to the Button on its own object.
class LevelButton : public engine::Component {
 public:
  void Awake() override;
  virtual void OnPress() = 0;

 protected:
  engine::ComponentRef<engine::Button> _btn;
};

// The pause popup: opens on PausePopupMessage with its settings panel and freezes the level;
// closing resumes it. While it shows the level's state is Pause, once it hides Begin again.
class PausePopup : public engine::Component {
 public:
  static constexpr const char* kOnSetting = "OnSetting";
  static constexpr const char* kOffSetting = "OffSetting";

  // "animSetting" (the settings panel's animator; the panel is its object), "_closeBtn".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void BtnSetting();
  void ExitSetting();

 private:
  engine::ComponentRef<engine::FrameAnimator> animSetting;
  engine::ComponentRef<engine::Button> _closeBtn;
  engine::Disposable _hidePanel;
  StateGame _stateGame = StateGame::Begin;
  bool _announcedPause = false;
};

// Opens the pause popup (scenes whose controller does not carry the pause button).
class PauseBtn : public LevelButton {
 public:
  void OnPress() override;
};

// Sets the time scale back to 1.
class NormalTimeScaleBtn : public LevelButton {
 public:
  void OnPress() override;
};

// Replays the normal level; in the lose popup (`_inPopup`) or on the level screen.
class ReplayLevelNormalBtn : public LevelButton {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnPress() override;

  // Loads "PlayGame" again for the level now played, with an interstitial first by the rule of
  // the level (none up to the banner level, always on every fifth, else one time in two).
  static void ReloadNormalLevel(const engine::Component& caller);

 private:
  bool _inPopup = false;
  StateGame _stateGame = StateGame::Begin;
};

// Replays a level of an extra mode (its active scene).
class ReplayLevelBtn : public LevelButton {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnPress() override;

 private:
  bool _inPopup = false;
  StateGame _stateGame = StateGame::Begin;
  int _currentLv = 0;
};

// Skips the normal level for a rewarded video; hidden until the tutorial was completed once.
class SkipLvlNormalBtn : public LevelButton {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnPress() override;

  // Whether a skip may show: the first-level tutorial is done.
  static bool Allowed();

 private:
  bool _inPopup = false;
};

// Skips a level of an extra mode for a rewarded video; hidden while the mode has no new level.
class SkipLevelBtn : public LevelButton {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnPress() override;

 private:
  bool _inPopup = false;
  IModeGame* _modeGame = nullptr;
};

// Goes on to the next normal level; only the first press counts.
class NextLvNormalBtn : public LevelButton {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnPress() override;

  bool isWin = false;

 private:
  bool _winPopup = false;
  bool _clickNext = false;
};

// Goes on to the next level of an extra mode.
class NextLvlBtn : public LevelButton {
 public:
  void Awake() override;
  void OnPress() override;

 private:
  IModeGame* _modeGame = nullptr;
  bool _clickNext = false;
};

// The line-drawing mode's next level: the mode loads it itself.
class NextLvMode4Btn : public LevelButton {
 public:
  void OnPress() override;
};

// An extra heart for a rewarded video after the last heart was lost: the watched video gives one
// heart and plays the level again.
class ExtraHeartBtn : public LevelButton {
 public:
  void OnPress() override;

  // Asks for the video; `scene` is loaded again once the heart is paid, while `caller` lives.
  static void RewardTurn(const std::string& scene, const engine::Component& caller);
};

// Loads `scene` through the loading overlay, after an interstitial when `withAdvert` (the advert
// service's callback always comes back; without the service it loads at once). A callback that
// comes back after `caller` has gone with its scene (the game is closing) changes nothing.
void LoadLevelScene(const std::string& scene, bool withAdvert, const engine::Component& caller);

// Loads `scene` while `caller` still lives.
void LoadSceneWhileAlive(const std::string& scene,
                         const std::weak_ptr<const engine::Component>& caller);

}  // namespace zorvik
