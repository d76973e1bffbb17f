#pragma once
// The main menu's heart badge: the number of hearts in figures, always shown (the menu has no
// row of heart icons), so the player sees why play may open the no-hearts panel. The countdown
// to the next heart beside it is TimeHeartTxt's, which hides above two hearts; "_fullLabel"
// takes its place then. Talks to GameData.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace zorvik {

class HeartCountTxt final : public engine::Component {
 public:
  // "_text": the label (the one on this object when not set); "_fullLabel" (optional): shown
  // above two hearts.
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

 private:
  engine::ComponentRef<engine::Text> _text;
  engine::ObjectRef _fullLabel;
};

}  // namespace zorvik
