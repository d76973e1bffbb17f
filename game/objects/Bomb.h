#pragma once
// A bomb (IActive). Its blast area (_collisionObj, a trigger with the contact hazard) is off until
// it explodes: a remote switch sets it off, and a hanging bomb also goes off on the first contact
// of its own collider (it explodes where it lands). Exploding, it plays the sound Bomb and its
// explosion on its skeleton with the blast area on; when one pass of the explosion is over the
// bomb is gone. Every further call before then replays the explosion; a gone bomb stays gone.

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/ObjectInterfaces.h"

namespace zorvik {

class Bomb : public engine::Component, public IActive {
 public:
  // "_animation" (optional: its own), "_play", "_collisionObj", "_hanging".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void ActiveObject() override { PlayExplosion(); }

  // Whether it hangs, as a level authors it.
  void SetHanging(bool hanging) { _hanging = hanging; }

  void PlayExplosion();
  void Complete(const engine::SkeletonCompleteEvent& trackEntry);
  // The blast area is on.
  bool IsExploding() const;

 private:
  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  std::string _play;
  engine::ObjectRef _collisionObj;
  bool _hanging = false;
};

}  // namespace zorvik
