/*
 * Turns presses on the mode buttons into either a popup message or a scene change. ModeButtonBase
 * connects the Button to the virtual OnPress, and each class decides there. The select buttons
 * publish a message to open a list or a notice, while the entry buttons set the level and mode in
 * GameData and then load the mode's scene.
 */
#include "ui/SelectMapButtons.h"

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/IModeGame.h"
#include "core/Messages.h"
#include "core/Mode4.h"
#include "core/ModeGamePlay.h"
#include "engine/MessageBroker.h"
#include "services/AnalyticsEvents.h"
#include "ui/LoadingScene.h"
#include "ui/SelectMapModes.h"

namespace zorvik {
namespace {

void ShowObject(const engine::ObjectRef& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// A derived class that overrides Awake must call this one, or its OnPress is never bound. An
// object without a Button is left unbound.
void ModeButtonBase::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    Disposables() += button->OnClick().AddListener([this] { OnPress(); });
}

void SelectMapBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_modeGameplayType", _modeGameplayType, ModeGameplayTypeNames());
  fields.Field("_lock", _lock);
  fields.Field("_unlock", _unlock);
  fields.Field("_lv", _lv);
  fields.Field("_bg", _bg);
}

void SelectMapBtn::Start() {
  Refresh();
}

// The lock depends on the current normal level, not on the mode's own progress. Both level numbers
// are stored from 0, so a current level of 2 with PlayToLv at 9 reads "Lv 3/10". A type without a
// record changes nothing.
void SelectMapBtn::Refresh() {
  IModeGame* mode = BlockRecordOf(_modeGameplayType);
  if (!mode) return;
  _locked = IsModeLocked(*mode, GameData::Instance().CurrentLv().Value());
  if (auto* bg = _bg.Get()) bg->SetSprite(_locked ? _lock : _unlock);
  if (auto* label = _lv.Get()) {
    label->SetText(_locked ? "unlock"
                           : "Lv " + std::to_string(mode->CurrentLvl().Value() + 1) + "/" +
                                 std::to_string(mode->PlayToLv() + 1));
  }
}

void SelectMapBtn::OnPress() {
  // Takes the lock state afresh, as the normal level may have changed since Start.
  Refresh();
  IModeGame* mode = BlockRecordOf(_modeGameplayType);
  if (!mode) return;
  Track(events::MainMenu, values::ClickMode2);
  // Set before publishing, so that whoever handles the message already finds this mode selected.
  GameData::Instance().SetModeGame(*mode);
  auto& broker = engine::MessageBroker::Default();
  if (_locked) {
    broker.Publish(NotifySelectMapPopupMessage{_modeGameplayType});
  } else {
    broker.Publish(SelectMapPopupMessage{SelectMapMessageType::Open, _modeGameplayType});
  }
}

void SelectMapNormalBtn::OnPress() {
  engine::MessageBroker::Default().Publish(
      SelectMapPopupMessage{SelectMapMessageType::Open, ModeGameplayType::Normal});
}

void SelectMapMode4Btn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_anim", _anim);
  fields.Field("_iconUnlock", _iconUnlock);
  fields.Field("_iconLock", _iconLock);
  fields.Field("_txtUnlocked", _txtUnlocked);
  fields.Field("_txtLocked", _txtLocked);
  fields.Field("_bg", _bg);
  fields.Field("_lock", _lock);
  fields.Field("_unlock", _unlock);
}

void SelectMapMode4Btn::Awake() {
  ModeButtonBase::Awake();
  auto& mode4 = GameData::Instance().Mode4();
  Disposables() += mode4.UnlockLevel().Subscribe([this](bool unlocked) {
    if (auto* anim = _anim.Get()) anim->SetEnabled(unlocked);
  });
  Disposables() += mode4.UnlockGold().Subscribe([this](bool unlocked) {
    ShowObject(_iconUnlock, unlocked);
    ShowObject(_txtUnlocked, unlocked);
    ShowObject(_iconLock, !unlocked);
    ShowObject(_txtLocked, !unlocked);
    // With no lock sprite authored, the background keeps its image in both states.
    if (auto* bg = _bg.Get(); bg && !_lock.empty()) bg->SetSprite(unlocked ? _unlock : _lock);
  });
}

void SelectMapMode4Btn::OnPress() {
  auto& broker = engine::MessageBroker::Default();
  if (GameData::Instance().Mode4().CanPlay()) {
    broker.Publish(SelectMapPopupMessage{SelectMapMessageType::Open, ModeGameplayType::Mode4});
  } else {
    broker.Publish(NotifySelectMapPopupMessage{ModeGameplayType::Mode4});
  }
}

void PlayModeEntryBtn::OnPress() {
  if (_pressed) return;
  const ModeGameplayType type = Mode();
  if (!LevelShippedOrWarn(type, CurrentLevelOfMode(type))) return;
  // Set only after the level check, so a refused press can be repeated, while an accepted one
  // cannot advance the normal level twice.
  _pressed = true;
  auto& data = GameData::Instance();
  // The bound stops the advance at TOTAL_NORMAL_MAP: one below it still moves up to it, and at it
  // the level stays.
  if (PassesNormalLevel() && data.CurrentLv().Value() < DataParam::TOTAL_NORMAL_MAP) {
    data.CurrentLv().SetValue(data.CurrentLv().Value() + 1);
  }
  // The record may be null, in which case the selected mode is left as it was and the scene still
  // loads.
  if (IModeGame* record = BlockRecordOf(type); record && PassesNormalLevel()) {
    data.SetModeGame(*record);
  }
  LoadingScene::Instance().Show(InfoOf(PlayModeOf(type)).scene);
}

}  // namespace zorvik
