#pragma once
// The win screen's "a heart for a video" button: a watched video gives one heart, once. With
// `_otherDeactive` the popup that holds it decides when it shows (the normal win popup's offer);
// otherwise it is hidden while adverts are switched off ("removeads") and shows after the wins of
// odd level indices. Talks to
// AdsManager, TrackingManager and GameData.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class GetAHeartBtn : public engine::Component {
 public:
  static constexpr const char* kPlacement = "ads_more_heart_popup_win";

  // "_otherDeactive".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void Click();

 private:
  bool _otherDeactive = false;
};

}  // namespace zorvik
