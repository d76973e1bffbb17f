#pragma once
// The displays of hearts and of the heart countdown, on engine::Text labels and engine::Slider
// bars, fed by GameData::Heart() and TimeHeartController::TimeCd(). Subscriptions go with the
// component.
//   TimeHeart       the bar shows the heart count, the label the countdown text
//   TimeHeartTxt    the countdown label, hidden (its own object) while hearts are above 2
//   AmountHeartTxt  the count in figures, its label's parent shown only above 3 hearts (three
//                   are drawn as icons)
//   ShowHeartLose   a bar following the heart count

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class TimeHeart : public engine::Component {
 public:
  // "txtTimeCD", "slCountTurn".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

  engine::ComponentRef<engine::Text> txtTimeCD;
  engine::ComponentRef<engine::Slider> slCountTurn;
};

class TimeHeartTxt : public engine::Component {
 public:
  // "txtTimeCD" (may be left out), "txtTimeCD2" (never written).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

  engine::ComponentRef<engine::Text> txtTimeCD;
  engine::ComponentRef<engine::Text> txtTimeCD2;
};

class AmountHeartTxt : public engine::Component {
 public:
  static constexpr int kHeartIcons = 3;

  // "_text".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  engine::ComponentRef<engine::Text> _text;
};

class ShowHeartLose : public engine::Component {
 public:
  // "_slider": the bar; the one on this object when not set.
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  engine::ComponentRef<engine::Slider> _slider;
};

}  // namespace zorvik
