#include "characters/CharacterTypes.h"

#include "characters/HeroAnimation.h"
#include "characters/HeroAttackBox.h"
#include "characters/HeroController.h"
#include "engine/Resources.h"

namespace zorvik {

void RegisterCharacterTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  registry.RegisterComponent<Hero1>("Hero1");
  registry.RegisterComponent<HeroController>("HeroController");
  registry.RegisterComponent<HeroAnimation>("HeroAnimation");
  registry.RegisterComponent<HeroAttackBox>("HeroAttackBox");
}

}  // namespace zorvik
