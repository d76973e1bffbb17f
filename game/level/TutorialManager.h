#pragma once
// The first level's tutorial: two pointing hands show which pin to pull, and a mask keeps the
// second pin out of reach until the first has left the screen. The pins call Step1 and Step2 as
// they leave. Progress lives in DataParam::tutorial and is stored only when it reaches 2.

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/physics/Collider2D.h"

namespace zorvik {

class TutorialManager : public engine::Component {
 public:
  static TutorialManager* Instance() { return _instance; }

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The first pin has left the screen.
  void Step1();
  // The second pin has left the screen.
  void Step2();

  engine::ObjectRef key2;
  engine::ObjectRef maskKey2;
  engine::ObjectRef handTuto1;
  engine::ObjectRef handTuto2;

 private:
  static void SetColliderEnabled(const engine::ObjectRef& object, bool enabled);
  static void SetShown(const engine::ObjectRef& object, bool shown);

  static inline TutorialManager* _instance = nullptr;
};

}  // namespace zorvik
