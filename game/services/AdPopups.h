#pragma once
// The advert service's three small scene pieces. BannerInGamePlay (level scenes) shows or hides
// the bottom banner on its first frame by DataParam::remove_ads. NoInternetPopup opens on
// NoInternetPopupMessage (no video could be shown) and MessagePopup on MessagePopupMessage (a
// short notice); each hides itself when created and again on its close button "_close".

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class BannerInGamePlay : public engine::Component {
 public:
  void Start() override;
};

// Shared by the two popups: which message opens them is their only difference.
class MessageOpenedPopup : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  // How often it was opened; read by tests.
  int TimesShown() const { return _timesShown; }

 protected:
  virtual engine::Disposable SubscribeToMessage() = 0;
  void Open();

 private:
  engine::ComponentRef<engine::Button> _close;
  int _timesShown = 0;
};

class NoInternetPopup final : public MessageOpenedPopup {
 protected:
  engine::Disposable SubscribeToMessage() override;
};

class MessagePopup final : public MessageOpenedPopup {
 protected:
  engine::Disposable SubscribeToMessage() override;
};

}  // namespace zorvik
