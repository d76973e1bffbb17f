#pragma once
// What the local advert network draws. AdvertScreen is the full-screen advert: "Advertisement",
// a countdown, and the close button "BtnCloseAd", over everything and catching every press. It
// lives in the objects that survive scene loads, so a scene change under it does not end the
// advert. AdBannerView is the bottom strip (kBannerHeight of the reference screen) of the banner.
// Both are built from their prefabs ("Prefab/Ads/Advert", "Prefab/Ads/Banner"); without the
// asset the network runs on unseen.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class LocalAdNetwork;

class AdvertScreen : public engine::Component {
 public:
  static constexpr const char* kPrefab = "Prefab/Ads/Advert";

  // Shows the advert screen of `network`'s open advert; disposing the handle removes it.
  static engine::Disposable Open(LocalAdNetwork& network, bool rewarded);

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  // After the timers of the frame, so the countdown shows this frame's time.
  void LateUpdate() override;

 private:
  void Refresh();

  LocalAdNetwork* _network = nullptr;
  bool _rewarded = false;
  engine::ComponentRef<engine::Text> _countdown;
  engine::ComponentRef<engine::Button> _close;
};

class AdBannerView {
 public:
  static constexpr const char* kPrefab = "Prefab/Ads/Banner";
  // Shows or hides the strip, building it on first show.
  static void Show(bool visible);
  // Whether the strip is on screen; read by tests.
  static bool Visible();
};

}  // namespace zorvik
