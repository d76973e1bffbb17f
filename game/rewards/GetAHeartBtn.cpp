/*
 * Pays one heart for a finished rewarded video and then hides the button that offered it. Awake
 * wires the click and settles visibility, and Click hands AdsManager a callback that does the
 * paying later, when the button may already be gone.
 */
#include "rewards/GetAHeartBtn.h"

#include "core/DataParam.h"
#include "core/GameData.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {
void Track(std::string_view event, std::string_view parameter, std::string_view value) {
  if (auto* tracking = TrackingManager::Instance()) tracking->LogWith(event, parameter, value);
}
}  // namespace

void GetAHeartBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_otherDeactive", _otherDeactive);
}

void GetAHeartBtn::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    // Attached before the `_otherDeactive` return, so a button whose visibility a popup controls
    // still reacts to clicks.
    Disposables() += button->OnClick().AddListener([this] { Click(); });
  }
  // A popup that chooses its offers itself shows and hides the button.
  if (_otherDeactive) return;
  if (DataParam::remove_ads >= 1) {
    gameObject().SetActive(false);
  } else {
    gameObject().SetActive(GameData::Instance().CurrentLv().Value() % 2 == 1);
  }
}

void GetAHeartBtn::Click() {
  Track("popup_win_mode_1", "popup_win", "click_ads_more_heart");
  Track("ads_click_all_game", "click_ads", kPlacement);
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  // The callback holds a component reference instead of `this`: if the button is gone, the heart
  // is still paid and just the hiding is skipped.
  auto self = engine::ComponentRef<GetAHeartBtn>(
      std::static_pointer_cast<GetAHeartBtn>(shared_from_this()));
  ads->ShowRewardedVideo([self](bool earned) {
    if (!earned) return;
    Track("ads_all_game_complete", "click_ads_complete", kPlacement);
    auto& heart = GameData::Instance().Heart();
    // A negative count is lifted to 0 first, so -2 becomes 1, not -1.
    if (heart.Value() < 0) heart.SetValue(0);
    heart.SetValue(heart.Value() + 1);
    // One heart for each win: the offer goes once it is taken.
    if (auto* button = self.Get()) button->gameObject().SetActive(false);
  });
}

}  // namespace zorvik
