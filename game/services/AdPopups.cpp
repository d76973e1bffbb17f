/*
 * Scene pieces that react to the advert service: one sets the banner when a level starts, the
 * others are popups opened by broker messages. The popups share one base that subscribes, hides
 * itself and waits; Open then counts and shows it.
 */
#include "services/AdPopups.h"

#include "core/DataParam.h"
#include "core/Messages.h"
#include "engine/Fields.h"
#include "engine/MessageBroker.h"
#include "services/AdsManager.h"
#include "ui/PopupExtension.h"

namespace zorvik {

void BannerInGamePlay::Start() {
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  if (DataParam::remove_ads != 0) {
    ads->HideBanner();
  } else {
    ads->ShowBanner();
  }
}

void MessageOpenedPopup::Fields(engine::FieldVisitor& fields) {
  fields.Field("_close", _close);
}

void MessageOpenedPopup::Awake() {
  // The subscription belongs to the component, not to its visible state, so the message still
  // reaches a popup that has just hidden itself below.
  Disposables() += SubscribeToMessage();
  if (auto* close = _close.Get()) {
    Disposables() += close->OnClick().AddListener([this] { gameObject().SetActive(false); });
  }
  gameObject().SetActive(false);
}

void MessageOpenedPopup::Open() {
  ++_timesShown;
  PopupExtension::ShowPopup(transform(), false);
}

engine::Disposable NoInternetPopup::SubscribeToMessage() {
  return engine::MessageBroker::Default().Receive<NoInternetPopupMessage>(
      [this](const NoInternetPopupMessage&) { Open(); });
}

engine::Disposable MessagePopup::SubscribeToMessage() {
  return engine::MessageBroker::Default().Receive<MessagePopupMessage>(
      [this](const MessagePopupMessage&) { Open(); });
}

}  // namespace zorvik
