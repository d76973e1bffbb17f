#pragma once
// A button that gives hero pieces for a rewarded video, away from the hero shop (the lose popup,
// the pause popup). A watched video credits `_amount` pieces of `_typeHero` (drawn at random from
// the three piece types when `_randomHeroType`) and, with `_showEffReceive`, announces them with
// ShowReceivedItemPopupMessage. Talks to AdsManager, TrackingManager and Extension::AddGiftData.

#include "core/Gift.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class WatchAdsGetPieceHeroBtn : public engine::Component {
 public:
  static constexpr const char* kPlacement = "ads_pause_piece";

  // "_amount", "_amountTxt", "_typeHero", "_randomHeroType", "_showEffReceive".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  void Click();
  Gift::Type TypeHero() const { return _typeHero; }

 private:
  int _amount = 2;
  engine::ComponentRef<engine::Text> _amountTxt;
  Gift::Type _typeHero = Gift::Type::Piece_Hero_1;
  bool _randomHeroType = false;
  bool _showEffReceive = false;
};

}  // namespace zorvik
