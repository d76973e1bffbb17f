#pragma once
// Two small pieces of the normal level screen and its win popup.
//   ProcessGamePlayUI  a five-step bar of the current group of five normal levels: the bar's
//                      value, each slot's level icon, and the "done" and "current" marks.
//   RandomWinTxt       the win popup's headline, "You Win!" or "Congratulation!" by chance.
//   HeartsLeftTxt      the lose popup's "Hearts left: N", kept up to date.
// The first two read GameData once, on their first frame.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace zorvik {

class ProcessGamePlayUI : public engine::Component {
 public:
  static constexpr int kSlots = 5;

  // "_iconMapLv" (the icon sprite of each normal level index; a level without one keeps the
  // slot's own), "processIngame" (a slider from 0 to 5), "lstProcess" (five slots, each with the
  // children "done" first and "current" second).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

 private:
  std::vector<std::string> _iconMapLv;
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
