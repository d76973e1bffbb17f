#include "objects/ObjectTypes.h"

#include "engine/Resources.h"
#include "objects/Arrow.h"
#include "objects/Axe.h"
#include "objects/ChestControl.h"
#include "objects/CoinBonus.h"
#include "objects/CollissionObject.h"
#include "objects/DestroyObject.h"
#include "objects/GasControl.h"
#include "objects/GoldCollison.h"
#include "objects/GroundMap.h"
#include "objects/PointSpawn.h"
#include "objects/Remote.h"
#include "objects/StoneDrop.h"
#include "objects/WaterCollison.h"
#include "objects/Weights.h"

namespace zorvik {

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
  registry.RegisterComponent<GroundMap>("GroundMap");
  registry.RegisterComponent<Remote>("Remote");
  registry.RegisterComponent<Axe>("Axe");
  registry.RegisterComponent<StoneDrop>("StoneDrop");
  registry.RegisterComponent<ChestControl>("ChestControl");
}

}  // namespace zorvik
