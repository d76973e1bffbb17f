/*
 * Makes two types known to the engine's registry by name, before anything loads them by name.
 */
#include "core/CoreTypes.h"

#include "core/SaveData.h"
#include "core/SkinHero.h"
#include "engine/Resources.h"

namespace zorvik {

void RegisterCoreTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  registry.RegisterAsset<SkinHero>("SkinHero");
  registry.RegisterComponent<SaveData>("SaveData");
}

}  // namespace zorvik
