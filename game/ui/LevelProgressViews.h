#pragma once
// Two small pieces of the normal level screen and its win popup.
//   ProcessGamePlayUI  a five-step bar of the current group of five normal levels: the bar's
//                      value, each slot's level icon, and the "done" and "current" marks.
//   RandomWinTxt       the win popup's headline, "You Win!" or "Congratulation!" by chance.
//   HeartsLeftTxt      the lose popup's "Hearts left: N", kept up to date.
// The first two read GameData once, on their first frame.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/IconMapLv.h"

namespace zorvik {

class ProcessGamePlayUI : public engine::Component {
 public:
  static constexpr int kSlots = 5;

  // "processIngame" (a slider from 0 to 5), "lstProcess" (five slots, each with the children
  // "done" first and "current" second). The icons come from the level-icon table (IconMapLv);
  // without it the slots keep their own.
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

 private:
  std::shared_ptr<const IconMapLv> _iconMapLv;
  engine::ComponentRef<engine::Slider> processIngame;
  std::vector<engine::ObjectRef> lstProcess;
};

class RandomWinTxt : public engine::Component {
 public:
  static constexpr const char* kYouWin = "You Win!";
  static constexpr const char* kCongratulation = "Congratulation!";

  void Start() override;
};

class HeartsLeftTxt : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace zorvik
