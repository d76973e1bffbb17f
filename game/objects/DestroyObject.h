#pragma once
// An effect that hides itself: each time it is enabled it switches its object off `timeOff`
// seconds later, which is how a puff taken from the ObjectPooler goes back to it.

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"

namespace zorvik {

class DestroyObject : public engine::Component {
 public:
  // "timeOff".
  void Fields(engine::FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void OffGameOject();

  float timeOff = 0;

 private:
  // One pending hiding at a time: a pooled effect is enabled again and again.
  engine::Disposable _off;
};

}  // namespace zorvik
