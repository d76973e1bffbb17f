#pragma once
// The notices around the level lists.
//   NotifySelectMapPopup     (menu) a locked mode: how it opens, and a play button that sends
//                            the player to the normal mode to open it.
//   NotifySelectMode4Popup   (menu) the line-drawing notice: pay 6000 coins to open it once its
//                            level is reached, or play it once opened.
//   NotifyUnlockNewModePopup (normal level screen) a mode block was just opened by a win.
//   NotifyUnlockNewMode4Popup (normal level screen) the line-drawing offer after a win.
//   NotifyKeepPlayingNormalPopup shows itself one second after its message.
// Each hides itself when created and opens on its broker message for its own mode; the menu's
// slide their main buttons away while open (AnimUIMenuMassage). The optional "_txtUnlock" label
// says what opens the mode. Talks to GameData, the broker, LoadingScene and analytics.

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

// Hides `popup` when `button` (if set) is pressed.
void HideOnPress(engine::Component& popup, engine::ComponentRef<engine::Button>& button);

class NotifySelectMapPopup : public engine::Component {
 public:
  // "_modeGameplayType", "_btnPlay", "_closeBtn", "_txtUnlock" (all but the first optional).
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void Open();
  void Close();
  void PlayNormal();
  ModeGameplayType Mode() const { return _modeGameplayType; }

 protected:
  void Bind(engine::ComponentRef<engine::Button>& button, void (NotifySelectMapPopup::*action)());
  // The text of "_txtUnlock" for this mode.
  virtual std::string UnlockText() const;

  ModeGameplayType _modeGameplayType = ModeGameplayType::Treasure;
  engine::ComponentRef<engine::Button> _btnPlay;
  engine::ComponentRef<engine::Button> _closeBtn;
  engine::ComponentRef<engine::Text> _txtUnlock;
};

// Pays for or plays the line-drawing mode; shared by the menu's notice and the level screen's
// offer. Pay: with fewer than Mode4::AmountGoldUnlock coins the not-enough-coins notice opens;
// otherwise the coins go and the mode opens by coins.
void PayForMode4(bool fromMenu);
// Plays line-drawing level 1, if its asset is shipped (else warns and answers false).
bool PlayMode4FromStart();

class NotifySelectMode4Popup final : public NotifySelectMapPopup {
 public:
  // NotifySelectMapPopup's fields plus "_unlockBtn" (pay) and "_playMode4Btn".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

 protected:
  std::string UnlockText() const override;

 private:
  void Refresh();

  engine::ComponentRef<engine::Button> _unlockBtn;
  engine::ComponentRef<engine::Button> _playMode4Btn;
};

class NotifyUnlockNewModePopup : public engine::Component {
 public:
  // "_mode", "_closeBtn" (optional: hides the notice, so a mode that cannot be played yet is
  // no dead end).
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

 private:
  ModeGameplayType _mode = ModeGameplayType::Treasure;
  engine::ComponentRef<engine::Button> _closeBtn;
};

class NotifyUnlockNewMode4Popup final : public engine::Component {
 public:
  // "_playBtn", "_unlockGoldBtn", "_unlockGoldTxt", "_newModeUnlockTxt", "_iconLock",
  // "_iconUnlock", "_closeBtn". Opens on NotifyUnlockNewModePopup/Message for Mode4.
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

 private:
  engine::ComponentRef<engine::Button> _playBtn;
  engine::ComponentRef<engine::Button> _unlockGoldBtn;
  engine::ObjectRef _unlockGoldTxt;
  engine::ObjectRef _newModeUnlockTxt;
  engine::ObjectRef _iconLock;
  engine::ObjectRef _iconUnlock;
  engine::ComponentRef<engine::Button> _closeBtn;
};

class NotifyKeepPlayingNormalPopup final : public engine::Component {
 public:
  static constexpr double kDelaySeconds = 1;

  void Awake() override;

 private:
  engine::Disposable _delay;
};

}  // namespace zorvik
