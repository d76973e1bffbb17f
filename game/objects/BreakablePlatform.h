#pragma once
// The trigger below or around a breakable platform: with _isDamageObject set, anything that
// enters it but a character (layers 20, 9, 21, 25) destroys the platform, the trigger's parent
// object. Characters never break it.

#include "engine/Component.h"
#include "engine/Fields.h"

namespace zorvik {

class BreakablePlatform : public engine::Component {
 public:
  // "_isDamageObject".
  void Fields(engine::FieldVisitor& fields) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  bool _isDamageObject = false;
};

}  // namespace zorvik
