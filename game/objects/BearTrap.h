#pragma once
// A bear trap lying open ("idle" on its frame animator). The first trap victim to enter its
// trigger springs it: it plays "action", and on the next frame plays the sound BearTrap, stops
// its own body and switches its own trigger off, inert for good. The bite itself is the contact
// hazard on the same object.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/view/FrameAnimator.h"

namespace zorvik {

class BearTrap : public engine::Component {
 public:
  // "_anim" (optional: its own).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  bool IsSprung() const { return _sprung; }

 private:
  void GoInert();

  engine::ComponentRef<engine::FrameAnimator> _anim;
  bool _sprung = false;
  engine::Disposable _nextFrame;
};

}  // namespace zorvik
