#pragma once
// A weight whose collider follows what it falls into: a trigger contact with a floor ("Floor")
// switches its own collider off, one with a breakable platform ("Breakable") switches it on again.

#include "engine/Component.h"

namespace zorvik {

class Weights : public engine::Component {
 public:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Collider2D* _collider2D = nullptr;
};

}  // namespace zorvik
