#include "characters/CharacterTypes.h"

#include "engine/Resources.h"

namespace zorvik {

void RegisterCharacterTypes() {
  [[maybe_unused]] auto& registry = engine::TypeRegistry::Instance();
}

}  // namespace zorvik
