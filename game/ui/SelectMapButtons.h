#pragma once
// The buttons that lead into a mode. On the main menu: SelectMapNormalBtn opens the normal list;
// SelectMapBtn, one per extra pull-the-pin mode, shows "unlock" or the mode's progress and opens
// its list or, while locked, its notice; SelectMapMode4Btn opens the line-drawing list once the
// mode is opened by level and by coins, else its notice. On the unlock notices of the normal
// level screen: PlayTreasurModeBtn, PlayMode3Btn, PlayMode5Btn and PlayMode4Btn pass the won
// normal level and play the mode; PlayTreasureBtn plays the treasure mode. A mode level whose
// asset is not shipped yet logs a warning and the press does nothing.
// Talks to GameData, the broker, LoadingScene and analytics.

#include <string>

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

// Binds the Button on its own object to OnPress.
class ModeButtonBase : public engine::Component {
 public:
  void Awake() override;
  virtual void OnPress() = 0;
};

class SelectMapBtn final : public ModeButtonBase {
 public:
  // "_modeGameplayType", "_lock" and "_unlock" (sprites), "_lv" (label), "_bg" (image).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnPress() override;

  bool Locked() const { return _locked; }

 private:
  void Refresh();

  ModeGameplayType _modeGameplayType = ModeGameplayType::Treasure;
  std::string _lock;
  std::string _unlock;
  engine::ComponentRef<engine::Text> _lv;
  engine::ComponentRef<engine::Image> _bg;
  bool _locked = true;
};

class SelectMapNormalBtn final : public ModeButtonBase {
 public:
  void OnPress() override;
};

class SelectMapMode4Btn final : public ModeButtonBase {
 public:
  // "_anim" (runs only while the level unlock holds), "_iconUnlock", "_iconLock", "_txtUnlocked",
  // "_txtLocked" (shown by the coin unlock), and "_bg" with the sprites "_lock" and "_unlock"
  // (also by the coin unlock); all optional.
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnPress() override;

 private:
  engine::ComponentRef<engine::FrameAnimator> _anim;
  engine::ObjectRef _iconUnlock;
  engine::ObjectRef _iconLock;
  engine::ObjectRef _txtUnlocked;
  engine::ObjectRef _txtLocked;
  engine::ComponentRef<engine::Image> _bg;
  std::string _lock;
  std::string _unlock;
};

// The mode entry buttons of the unlock notices.
class PlayModeEntryBtn : public ModeButtonBase {
 public:
  void OnPress() override;

 protected:
  virtual ModeGameplayType Mode() const = 0;
  // The won normal level is passed first (CurrentLv + 1, at most the last level).
  virtual bool PassesNormalLevel() const { return true; }

 private:
  bool _pressed = false;
};

class PlayTreasurModeBtn final : public PlayModeEntryBtn {
 protected:
  ModeGameplayType Mode() const override { return ModeGameplayType::Treasure; }
};
class PlayMode3Btn final : public PlayModeEntryBtn {
 protected:
  ModeGameplayType Mode() const override { return ModeGameplayType::Mode3; }
};
class PlayMode5Btn final : public PlayModeEntryBtn {
 protected:
  ModeGameplayType Mode() const override { return ModeGameplayType::Mode5; }
};
class PlayMode4Btn final : public PlayModeEntryBtn {
 protected:
  ModeGameplayType Mode() const override { return ModeGameplayType::Mode4; }
};
class PlayTreasureBtn final : public PlayModeEntryBtn {
 protected:
  ModeGameplayType Mode() const override { return ModeGameplayType::Treasure; }
  bool PassesNormalLevel() const override { return false; }
};

}  // namespace zorvik
