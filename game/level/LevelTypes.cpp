/*
 * Binds each level component class to the name that assets use for it. The registration has to run
 * before a scene or level that names one of these components is loaded.
 */
#include "level/LevelTypes.h"

#include "engine/Resources.h"
#include "level/GameController.h"
#include "level/GameplayController.h"
#include "level/KeyControl.h"
#include "level/KeyMoveTarget.h"
#include "level/MapController.h"
#include "level/SwipeControl.h"
#include "level/TutorialHand.h"
#include "level/TutorialManager.h"

namespace zorvik {

void RegisterLevelTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  // The string is independent of the class name: a class can be renamed freely, but a changed
  // string no longer matches assets that use the old one.
  registry.RegisterComponent<GameController>("GameController");
  registry.RegisterComponent<GameplayController>("GameplayController");
  registry.RegisterComponent<MapController>("MapController");
  registry.RegisterComponent<KeyControl>("KeyControl");
  registry.RegisterComponent<KeyMoveTarget>("KeyMoveTarget");
  registry.RegisterComponent<SwipeControl>("SwipeControl");
  registry.RegisterComponent<TutorialManager>("TutorialManager");
  registry.RegisterComponent<TutorialHand>("TutorialHand");
}

}  // namespace zorvik
