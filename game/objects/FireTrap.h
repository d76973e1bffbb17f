#pragma once
// A fire jet. On its first frame it stretches its burning area and its flames by `size`, then
// burns for ever in cycles: while it is ready, the flames (listfire) play, the sound
// PlayFireTrap starts and the burning area (thisBoxTrap, whose object carries the contact
// hazard) switches on for timePlay seconds; then it rests for timeDelay seconds. Its sensor
// (CheckReadyFire) keeps it unready, and puts it out, while a block stands in front of the nozzle.

#include <vector>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace zorvik {

class FireTrap : public engine::Component {
 public:
  // "timePlay", "timeDelay", "size", "listfire", "thisBoxTrap".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void OnDestroy() override;

  // Starts another burn cycle now.
  void PlayFire();
  // Stops every flame and switches the burning area off.
  void StopFire();
  // The burning area is on.
  bool IsBurning() const;

  float timePlay = 2;
  float timeDelay = 2;
  float size = 1;
  bool isReady = true;

 private:
  void Burn();
  void Rest();

  std::vector<engine::ComponentRef<engine::ParticleSystem>> listfire;
  engine::ComponentRef<engine::BoxCollider2D> thisBoxTrap;
  engine::Disposable _cycle;
};

}  // namespace zorvik
