/*
 * Turns a click into a rewarded-video request and, once the video is earned, into a credited gift
 * of hero pieces. Awake fixes the piece type for the button's lifetime, so it has to run before
 * Click builds the gift. The callback works on copies and needs nothing from the scene.
 */
#include "rewards/WatchAdsGetPieceHeroBtn.h"

#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/Extension.h"
#include "core/Messages.h"
#include "engine/MessageBroker.h"
#include "engine/Random.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {
void Track(std::string_view event, std::string_view parameter, std::string_view value) {
  if (auto* tracking = TrackingManager::Instance()) tracking->LogWith(event, parameter, value);
}
bool IsPieceType(Gift::Type type) {
  return type == Gift::Type::Piece_Hero_1 || type == Gift::Type::Piece_Hero_2 ||
         type == Gift::Type::Piece_Hero_3;
}
}  // namespace

void WatchAdsGetPieceHeroBtn::Fields(engine::FieldVisitor& fields) {
  fields.Field("_amount", _amount);
  fields.Field("_amountTxt", _amountTxt);
  fields.Field("_typeHero", _typeHero, GiftTypeNames());
  fields.Field("_randomHeroType", _randomHeroType);
  fields.Field("_showEffReceive", _showEffReceive);
}

void WatchAdsGetPieceHeroBtn::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    Disposables() += button->OnClick().AddListener([this] { Click(); });
  }
  // The label is optional; an amount of 2 reads "+2".
  if (auto* label = _amountTxt.Get()) label->SetText("+" + std::to_string(_amount));
  if (_randomHeroType) {
    static constexpr Gift::Type kPieces[] = {Gift::Type::Piece_Hero_1, Gift::Type::Piece_Hero_2,
                                             Gift::Type::Piece_Hero_3};
    // The draw happens once here, not per click, so TypeHero() and later payouts agree. The index
    // must stay within 0 to 2, the bounds of kPieces.
    _typeHero = kPieces[engine::Random::Game().Range(0, 3)];
  } else if (!IsPieceType(_typeHero)) {
    // A type set in the scene data may be some other gift. It is replaced here, so Click can pay
    // `_typeHero` without checking it again.
    spdlog::warn("{}: WatchAdsGetPieceHeroBtn needs a hero piece type; giving Piece_Hero_1",
                 gameObject().Path());
    _typeHero = Gift::Type::Piece_Hero_1;
  }
}

void WatchAdsGetPieceHeroBtn::Click() {
  Track("ads_click_all_game", "click_ads", kPlacement);
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  const Gift gift{_amount, _typeHero};
  const bool announce = _showEffReceive;
  // Nothing of the button is used: earned pieces are paid even if the scene went away.
  ads->ShowRewardedVideo([gift, announce](bool earned) {
    // An unearned video ends here, before the completion event, the credit and the popup.
    if (!earned) return;
    Track("ads_all_game_complete", "click_ads_complete", kPlacement);
    Extension::AddGiftData(gift, false);
    if (announce) {
      // Published after the credit, so whoever handles the message finds the pieces already added.
      engine::MessageBroker::Default().Publish(ShowReceivedItemPopupMessage{{gift}});
    }
  });
}

}  // namespace zorvik
