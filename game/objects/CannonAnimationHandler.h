#pragma once
// The skeleton of a cannon, on a child of the Cannon. Shoot() plays the shooting animation once;
// when it reaches its release event (_eventShoot) the handler sends true on its shot stream,
// which the cannon answers by firing. Talks to the SkeletonAnimation on its own object.

#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Subject.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace zorvik {

class CannonAnimationHandler : public engine::Component {
 public:
  // "_animation" (optional: its own), "_shoot", "_idle", "_eventShoot".
  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override { Initialize(); }
  void OnDestroy() override { Dispose(); }

  // The shot stream: true at each release event of the shooting animation.
  engine::Subject<bool>& EventShootObservable() { return eventShoot; }
  void Shoot();
  void Idle();
  void Initialize();
  void HandleShoot(const engine::SkeletonNamedEvent& event);
  // Ends the shot stream.
  void Dispose() { eventShoot.Clear(); }

 private:
  engine::ComponentRef<engine::SkeletonAnimation> _animation;
  engine::Subject<bool> eventShoot;
  std::string _shoot;
  std::string _idle;
  std::string _eventShoot;
};

}  // namespace zorvik
