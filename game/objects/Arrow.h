#pragma once
// An arrow in flight (the crossbowman's, from the pool "Arrow", or an arrow wall's): it switches
// itself off when it reaches a trap victim or runs into ground or a solid block, and then runs
// the callback its shooter gave it, once. Its hurt comes from the asset's contact hazard.

#include <functional>

#include "engine/Component.h"

namespace zorvik {

class Arrow : public engine::Component {
 public:
  // Runs `callback` when the arrow is next switched off (replacing any earlier one).
  void Init(std::function<void()> callback) { _cbDeactive = std::move(callback); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDisable() override;

 private:
  std::function<void()> _cbDeactive;
};

}  // namespace zorvik
