/*
 * Drives the popups that tell the player a mode is locked, for sale or newly opened. Each popup
 * subscribes in its Awake, then deactivates its own object, and a broker message of the right kind
 * brings it back. Paying and starting line drawing are free functions that work on GameData; they
 * don't touch the popups, which follow the UnlockGold and UnlockLevel properties instead.
 * Listeners capture their popup and are stored in its Disposables.
 */
#include "ui/SelectMapNotices.h"

#include <string>

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/IModeGame.h"
#include "core/Messages.h"
#include "core/Mode4.h"
#include "engine/MessageBroker.h"
#include "engine/Scheduler.h"
#include "services/AnalyticsEvents.h"
#include "ui/LoadingScene.h"
#include "ui/SelectMapModes.h"

namespace zorvik {
namespace {

// An unset reference is skipped, so a layout may leave out the object.
void ShowObject(const engine::ObjectRef& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}
template <typename T>
void ShowComponentObject(const engine::ComponentRef<T>& ref, bool shown) {
  if (auto* c = ref.Get()) c->gameObject().SetActive(shown);
}
const char* ModeTitle(ModeGameplayType type) {
  switch (type) {
    case ModeGameplayType::Treasure:
      return "the treasure hunt";
    case ModeGameplayType::Mode3:
      return "the princess escape";
    case ModeGameplayType::Mode4:
      return "line drawing";
    case ModeGameplayType::Mode5:
      return "bombs and gold";
    case ModeGameplayType::Normal:
      break;
  }
  return "this mode";
}

}  // namespace

// The listener holds popup by reference, which is why its subscription goes into the popup's own
// Disposables and not to the caller.
void HideOnPress(engine::Component& popup, engine::ComponentRef<engine::Button>& button) {
  if (auto* b = button.Get()) {
    popup.Disposables() +=
        b->OnClick().AddListener([&popup] { popup.gameObject().SetActive(false); });
  }
}

void NotifySelectMapPopup::Fields(engine::FieldVisitor& fields) {
  fields.Field("_modeGameplayType", _modeGameplayType, ModeGameplayTypeNames());
  fields.Field("_btnPlay", _btnPlay);
  fields.Field("_closeBtn", _closeBtn);
  fields.Field("_txtUnlock", _txtUnlock);
}

// Takes a member function pointer so one helper can wire each button; a button that was not
// authored is passed over.
void NotifySelectMapPopup::Bind(engine::ComponentRef<engine::Button>& button,
                                void (NotifySelectMapPopup::*action)()) {
  if (auto* b = button.Get())
    Disposables() += b->OnClick().AddListener([this, action] { (this->*action)(); });
}

void NotifySelectMapPopup::Awake() {
  Disposables() += engine::MessageBroker::Default().Receive<NotifySelectMapPopupMessage>(
      [this](const NotifySelectMapPopupMessage& m) {
        // Several of these popups can listen to the same message type, each answering only for its
        // own mode.
        if (m.Mode == _modeGameplayType) Open();
      });
  Bind(_btnPlay, &NotifySelectMapPopup::PlayNormal);
  Bind(_closeBtn, &NotifySelectMapPopup::Close);
  gameObject().SetActive(false);
}

// Gives an empty text for a mode without a block record or with no unlock levels, which also keeps
// front() from being called on an empty list.
std::string NotifySelectMapPopup::UnlockText() const {
  const IModeGame* mode = BlockRecordOf(_modeGameplayType);
  if (!mode || mode->LvUnlockFromNormal().empty()) return {};
  // Unlock levels are stored from 0 and shown from 1: a first entry of 9 reads "Win level 10".
  return "Win level " + std::to_string(mode->LvUnlockFromNormal().front() + 1) + "\nto open " +
         ModeTitle(_modeGameplayType);
}

// UnlockText is virtual, so the label gets the derived popup's wording. It is rewritten at each
// opening because progress may have changed since the last one.
void NotifySelectMapPopup::Open() {
  if (auto* label = _txtUnlock.Get()) label->SetText(UnlockText());
  engine::MessageBroker::Default().Publish(AnimUIMenuMassage{true});
  gameObject().SetActive(true);
}

// Publishes false to undo the true sent by Open; hiding the object directly would leave the menu
// without that second message.
void NotifySelectMapPopup::Close() {
  engine::MessageBroker::Default().Publish(AnimUIMenuMassage{false});
  Track(events::MainMenu, values::OnMainMenu);
  gameObject().SetActive(false);
}

void NotifySelectMapPopup::PlayNormal() {
  // Ignores a press while a load is already under way. No level is chosen here, so GameData keeps
  // the current one.
  if (LoadingScene::IsShowing()) return;
  LoadingScene::Instance().Show(DataParam::SCENE_PLAY_GAME);
}

void PayForMode4(bool fromMenu) {
  auto& data = GameData::Instance();
  // The price itself is enough: at a price of 6000, 5999 coins open the notice, while 6000 coins
  // pay and leave 0. Returning here means that a refused payment changes nothing and sends no
  // event.
  if (data.Coin().Value() < Mode4::AmountGoldUnlock) {
    engine::MessageBroker::Default().Publish(MessagePopupMessage{});
    return;
  }
  Track(events::PopupUnlockMode, fromMenu ? values::ModeSuccess4Menu : values::ModeSuccess4Ingame);
  Track(events::CashFlow(cashflow::UnlockMap4), Mode4::AmountGoldUnlock);
  // Coins are taken before the mode is opened. Popups showing the offer react to UnlockGold, so
  // nothing here has to refresh them.
  data.Coin().SetValue(data.Coin().Value() - Mode4::AmountGoldUnlock);
  data.Mode4().UnlockByGold();
}

bool PlayMode4FromStart() {
  if (LoadingScene::IsShowing()) return false;
  // Both checks come before the level is set, so a false answer leaves the stored Mode4 level as
  // it was.
  if (!LevelShippedOrWarn(ModeGameplayType::Mode4, 0)) return false;
  GameData::Instance().Mode4().SetCurrentLevel(0);
  LoadingScene::Instance().Show(DataParam::SCENE_MODE_4);
  return true;
}

void NotifySelectMode4Popup::Fields(engine::FieldVisitor& fields) {
  NotifySelectMapPopup::Fields(fields);
  fields.Field("_unlockBtn", _unlockBtn);
  fields.Field("_playMode4Btn", _playMode4Btn);
}

void NotifySelectMode4Popup::Awake() {
  // Replaces whatever mode was authored in the inherited field, so the base class's message filter
  // answers for Mode4 alone.
  _modeGameplayType = ModeGameplayType::Mode4;
  NotifySelectMapPopup::Awake();
  if (auto* pay = _unlockBtn.Get())
    Disposables() += pay->OnClick().AddListener([] { PayForMode4(true); });
  if (auto* play = _playMode4Btn.Get())
    Disposables() += play->OnClick().AddListener([this] {
      // Hides only when a load really started; with one already running or the asset absent, the
      // popup stays open.
      if (PlayMode4FromStart()) gameObject().SetActive(false);
    });
  auto& mode4 = GameData::Instance().Mode4();
  // Both properties feed the same Refresh, since the pay button depends on the two together and
  // either may change while the popup exists.
  Disposables() += mode4.UnlockGold().Subscribe([this](bool) { Refresh(); });
  Disposables() += mode4.UnlockLevel().Subscribe([this](bool) { Refresh(); });
}

// Pay and play are never shown together. Level not reached and not paid: neither; level reached
// but not paid: pay; paid: play, whatever the level.
void NotifySelectMode4Popup::Refresh() {
  auto& mode4 = GameData::Instance().Mode4();
  const bool paid = mode4.UnlockGold().Value();
  ShowComponentObject(_unlockBtn, !paid && mode4.UnlockLevel().Value());
  ShowComponentObject(_playMode4Btn, paid);
  if (auto* label = _txtUnlock.Get()) label->SetText(UnlockText());
}

// Checks run in the order the player meets the conditions: first the level to win, then the price,
// then the message that the mode is open.
std::string NotifySelectMode4Popup::UnlockText() const {
  auto& mode4 = GameData::Instance().Mode4();
  if (!mode4.UnlockLevel().Value()) {
    return "Win level " + std::to_string(DataParam::LEVEL_UNLOCK_MODE_4 + 1) +
           "\nto open line drawing";
  }
  if (!mode4.UnlockGold().Value()) {
    return "Open line drawing\nfor " + std::to_string(Mode4::AmountGoldUnlock) + " coins";
  }
  return "Line drawing is open";
}

void NotifyUnlockNewModePopup::Fields(engine::FieldVisitor& fields) {
  fields.Field("_mode", _mode, ModeGameplayTypeNames());
  fields.Field("_closeBtn", _closeBtn);
}

void NotifyUnlockNewModePopup::Awake() {
  Disposables() += engine::MessageBroker::Default().Receive<NotifyUnlockNewModePopupMessage>(
      [this](const NotifyUnlockNewModePopupMessage& m) {
        if (m.Mode != _mode) return;
        gameObject().SetActive(true);
        const IModeGame* mode = BlockRecordOf(_mode);
        // The popup is already visible at this point; leaving early skips only the analytics
        // below.
        if (!mode || mode->LvUnlockFromNormal().empty()) return;
        // A mode can open in several blocks, each with its own unlock level. Only the first block
        // counts as unlocking the mode, so later ones show the popup without sending the event.
        const bool firstUnlock =
            GameData::Instance().CurrentLv().Value() == mode->LvUnlockFromNormal().front();
        if (!firstUnlock) return;
        if (_mode == ModeGameplayType::Mode3) Track(events::PopupUnlockMode, values::ModeSuccess3);
        if (_mode == ModeGameplayType::Treasure)
          Track(events::PopupUnlockMode, values::ModeSuccess2);
      });
  HideOnPress(*this, _closeBtn);
  gameObject().SetActive(false);
}

void NotifyUnlockNewMode4Popup::Fields(engine::FieldVisitor& fields) {
  fields.Field("_playBtn", _playBtn);
  fields.Field("_unlockGoldBtn", _unlockGoldBtn);
  fields.Field("_unlockGoldTxt", _unlockGoldTxt);
  fields.Field("_newModeUnlockTxt", _newModeUnlockTxt);
  fields.Field("_iconLock", _iconLock);
  fields.Field("_iconUnlock", _iconUnlock);
  fields.Field("_closeBtn", _closeBtn);
}

void NotifyUnlockNewMode4Popup::Awake() {
  Disposables() += engine::MessageBroker::Default().Receive<NotifyUnlockNewModePopupMessage>(
      [this](const NotifyUnlockNewModePopupMessage& m) {
        if (m.Mode == ModeGameplayType::Mode4) gameObject().SetActive(true);
      });
  if (auto* pay = _unlockGoldBtn.Get())
    Disposables() += pay->OnClick().AddListener([] { PayForMode4(false); });
  // One flag swaps two groups: the price, pay button and closed lock while unpaid, the play
  // button, its text and the open lock once paid. Paying therefore changes the popup in place,
  // without closing it.
  Disposables() += GameData::Instance().Mode4().UnlockGold().Subscribe([this](bool paid) {
    ShowComponentObject(_unlockGoldBtn, !paid);
    ShowObject(_unlockGoldTxt, !paid);
    ShowObject(_iconLock, !paid);
    ShowComponentObject(_playBtn, paid);
    ShowObject(_newModeUnlockTxt, paid);
    ShowObject(_iconUnlock, paid);
  });
  HideOnPress(*this, _closeBtn);
  gameObject().SetActive(false);
}

void NotifyKeepPlayingNormalPopup::Awake() {
  Disposables() += engine::MessageBroker::Default().Receive<NotifyKeepPlayingNormalPopupMessage>(
      [this](const NotifyKeepPlayingNormalPopupMessage&) {
        // The timer handle is kept in a member so that it outlives this callback; a further
        // message replaces it.
        _delay = engine::Scheduler::Instance().Timer(kDelaySeconds,
                                                     [this] { gameObject().SetActive(true); });
      });
  gameObject().SetActive(false);
}

}  // namespace zorvik
