#pragma once
// The progress labels of the menus: each writes its text into the engine::Text on its own object
// when created (texts from core/ProgressLabels.h). UpdateCurrentLv follows the highest normal
// level reached; the others state what opens each extra mode.

#include <string>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"

namespace zorvik {

class UpdateCurrentLv : public engine::Component {
 public:
  // "suffix": text after the level number.
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

  std::string suffix;
};

class UpdateLevelUnlockTreasureMode : public engine::Component {
 public:
  void Awake() override;
};

class UpdateLevelUnlockMode3 : public engine::Component {
 public:
  void Awake() override;
};

class UpdateLevelUnlockMode5 : public engine::Component {
 public:
  void Awake() override;
};

class UpdateLevelUnlockMode4 : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace zorvik
