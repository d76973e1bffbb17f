#include "objects/CheckReadyFire.h"

#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "objects/FireTrap.h"

namespace zorvik {

void CheckReadyFire::Fields(engine::FieldVisitor& fields) {
  fields.Field("fireTrap", fireTrap);
}

void CheckReadyFire::Start() {
  FireTrap* trap = fireTrap.Get();
  if (!trap) {
    trap = gameObject().GetComponentInParent<FireTrap>();
    if (trap) fireTrap.Bind(trap->gameObject().GetComponentShared<FireTrap>());
  }
  const auto* sensor = gameObject().GetComponent<engine::Collider2D>();
  if (!trap || !sensor) return;
  // Anything at all in front of the nozzle at the start leaves the trap as it was; the first
  // physics step tells a block apart.
  if (engine::PhysicsWorld::Instance().OverlapCollider(*sensor).empty()) trap->isReady = true;
}

void CheckReadyFire::OnTriggerStay2D(engine::Collider2D& other) {
  FireTrap* trap = fireTrap.Get();
  if (!trap || other.gameObject().Layer() != Layer::Block) return;
  trap->isReady = false;
  trap->StopFire();
}

void CheckReadyFire::OnTriggerExit2D(engine::Collider2D& other) {
  FireTrap* trap = fireTrap.Get();
  if (trap && other.gameObject().Layer() == Layer::Block) trap->isReady = true;
}

}  // namespace zorvik
