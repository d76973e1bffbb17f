/*
 * Filters each contact with the floor by the other object's exact name and then by the state of
 * the win pins, and publishes a message only when both tests pass.
 */
#include "objects/GroundMap.h"

#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/physics/Collision2D.h"
#include "level/MapController.h"
#include "objects/ObjectRules.h"

namespace zorvik {

void GroundMap::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (!other || (other->Name() != kGoldObjectName && other->Name() != kChestObjectName)) return;
  const MapController* map = MapController::Instance();
  // With no MapController, or while a key in lstKeyWin is still active, the landing goes
  // unreported and is not remembered.
  if (!map || MapController::AnyKeyActive(map->lstKeyWin)) return;
  engine::MessageBroker::Default().Publish(HeroControllerMessage{HeroMessageType::PrizeOnGround});
}

}  // namespace zorvik
