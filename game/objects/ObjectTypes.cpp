/*
 * Enters the component classes of this folder into the engine's TypeRegistry, each under a string
 * name. The full class definitions are included because RegisterComponent is instantiated with
 * each type.
 */
#include "objects/ObjectTypes.h"

#include "engine/Resources.h"
#include "objects/Arrow.h"
#include "objects/Axe.h"
#include "objects/BearTrap.h"
#include "objects/Bomb.h"
#include "objects/BreakablePlatform.h"
#include "objects/BulletCannon.h"
#include "objects/Cannon.h"
#include "objects/CannonAnimationHandler.h"
#include "objects/CenterFan.h"
#include "objects/CheckReadyFire.h"
#include "objects/ChestControl.h"
#include "objects/CoinBonus.h"
#include "objects/CollissionObject.h"
#include "objects/DestroyObject.h"
#include "objects/Door.h"
#include "objects/Elevator.h"
#include "objects/Fan.h"
#include "objects/FireTrap.h"
#include "objects/Floor.h"
#include "objects/GasControl.h"
#include "objects/GoldCollison.h"
#include "objects/GroundMap.h"
#include "objects/HoldingOtherObject.h"
#include "objects/HoleArrow.h"
#include "objects/IgnoreCollision.h"
#include "objects/MoveFollowPath.h"
#include "objects/ObjectRotation.h"
#include "objects/PointSpawn.h"
#include "objects/Remote.h"
#include "objects/Saw.h"
#include "objects/SlideManager.h"
#include "objects/SpikeTrap.h"
#include "objects/Springs.h"
#include "objects/StoneDrop.h"
#include "objects/TeleportDoor.h"
#include "objects/WaterCollison.h"
#include "objects/Weights.h"

namespace zorvik {

// Must run before a scene or prefab that uses these names is loaded. A new component needs both
// its include and a line here. The string is separate from the C++ name, so renaming a class must
// leave the string alone or existing data will no longer match; that holds for unusual spellings
// such as "WaterCollison" too.
void RegisterObjectTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  registry.RegisterComponent<WaterCollison>("WaterCollison");
  registry.RegisterComponent<Arrow>("Arrow");
  registry.RegisterComponent<WaterParticles>("WaterParticles");
  registry.RegisterComponent<GoldCollison>("GoldCollison");
  registry.RegisterComponent<GasControl>("GasControl");
  registry.RegisterComponent<PointSpawnLava>("PointSpawnLava");
  registry.RegisterComponent<PointSpawnWater>("PointSpawnWater");
  registry.RegisterComponent<CoinBonus>("CoinBonus");
  registry.RegisterComponent<Weights>("Weights");
  registry.RegisterComponent<DestroyObject>("DestroyObject");
  registry.RegisterComponent<CollissionObject>("CollissionObject");
  // GroundMap has no fields; it knows the prize by object name, so the names given in the scene
  // matter as much as this one.
  registry.RegisterComponent<GroundMap>("GroundMap");
  registry.RegisterComponent<Remote>("Remote");
  registry.RegisterComponent<Axe>("Axe");
  registry.RegisterComponent<StoneDrop>("StoneDrop");
  registry.RegisterComponent<ChestControl>("ChestControl");
  registry.RegisterComponent<Door>("Door");
  registry.RegisterComponent<TeleportDoor>("TeleportDoor");
  registry.RegisterComponent<Elevator>("Elevator");
  registry.RegisterComponent<Springs>("Springs");
  registry.RegisterComponent<Fan>("Fan");
  registry.RegisterComponent<CenterFan>("CenterFan");
  // Its waypoints and _chainSaw are object references set through Fields, so the component may sit
  // on a different object from the one it moves.
  registry.RegisterComponent<MoveFollowPath>("MoveFollowPath");
  registry.RegisterComponent<SlideManager>("SlideManager");
  registry.RegisterComponent<Floor>("Floor");
  registry.RegisterComponent<ObjectRotation>("ObjectRotation");
  registry.RegisterComponent<BreakablePlatform>("BreakablePlatform");
  // Without fields of its own, it takes its group from the hierarchy, so the object it is placed
  // on decides which colliders are covered.
  registry.RegisterComponent<IgnoreCollision>("IgnoreCollision");
  registry.RegisterComponent<HoldingOtherObject>("HoldingOtherObject");
  registry.RegisterComponent<FireTrap>("FireTrap");
  registry.RegisterComponent<CheckReadyFire>("CheckReadyFire");
  registry.RegisterComponent<SpikeTrap>("SpikeTrap");
  registry.RegisterComponent<BearTrap>("BearTrap");
  registry.RegisterComponent<Saw>("Saw");
  registry.RegisterComponent<Bomb>("Bomb");
  registry.RegisterComponent<Cannon>("Cannon");
  registry.RegisterComponent<CannonAnimationHandler>("CannonAnimationHandler");
  registry.RegisterComponent<BulletCannon>("BulletCannon");
  // HoleArrow finds its arrows by their Arrow component, so it depends on that type being
  // registered as well.
  registry.RegisterComponent<HoleArrow>("HoleArrow");
}

}  // namespace zorvik
