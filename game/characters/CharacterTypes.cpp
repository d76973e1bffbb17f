/*
 * Binds the character components to text names in the engine's shared type registry, so that code
 * holding only a name can reach the class. It creates no component itself, and it has to run
 * before the first lookup of these names.
 */
#include "characters/CharacterTypes.h"

#include "characters/AnimShake.h"
#include "characters/Enemy1.h"
#include "characters/EnemyAnimation.h"
#include "characters/EnemyCrossBow.h"
#include "characters/HeroAnimation.h"
#include "characters/HeroAttackBox.h"
#include "characters/HeroController.h"
#include "characters/PrincessAnimation.h"
#include "characters/PrincessControl.h"
#include "characters/SpawnEnemy.h"
#include "characters/Spider.h"
#include "characters/SpiderAnimation.h"
#include "characters/Thief.h"
#include "characters/ThiefAnimation.h"
#include "engine/Resources.h"

namespace zorvik {

void RegisterCharacterTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  // The string is a key of its own, not derived from the class: renaming the class leaves it as it
  // is, while changing the string breaks whatever looks the component up by the old name. A new
  // component needs its own entry.
  registry.RegisterComponent<Hero1>("Hero1");
  registry.RegisterComponent<HeroController>("HeroController");
  registry.RegisterComponent<HeroAnimation>("HeroAnimation");
  registry.RegisterComponent<HeroAttackBox>("HeroAttackBox");
  registry.RegisterComponent<Enemy1>("Enemy1");
  registry.RegisterComponent<EnemyCrossBow>("EnemyCrossBow");
  registry.RegisterComponent<EnemyAnimation>("EnemyAnimation");
  registry.RegisterComponent<SpawnEnemy>("SpawnEnemy");
  registry.RegisterComponent<AnimShake>("AnimShake");
  registry.RegisterComponent<Spider>("Spider");
  registry.RegisterComponent<SpiderAnimation>("SpiderAnimation");
  registry.RegisterComponent<Thief>("Thief");
  registry.RegisterComponent<PrincessControl>("PrincessControl");
  registry.RegisterComponent<PrincessAnimation>("PrincessAnimation");
  registry.RegisterComponent<ThiefAnimation>("ThiefAnimation");
}

}  // namespace zorvik
