#pragma once
// The small level labels of the level screens: LevelNormalUI follows the normal mode's current
// level, LevelTreasureUI the current extra mode's, 0.1 s after the screen starts; each writes
// "Level " + (level + 1) into its label(s). Talk to GameData.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace zorvik {

class LevelNormalUI final : public engine::Component {
 public:
  // "_text", "_text2" (either may be empty).
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;

 private:
  engine::ComponentRef<engine::Text> _text;
  engine::ComponentRef<engine::Text> _text2;
};

class LevelTreasureUI final : public engine::Component {
 public:
  // "_text", "_delay".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

 private:
  engine::ComponentRef<engine::Text> _text;
  float _delay = 0.1f;
};

}  // namespace zorvik
