#include "objects/ObjectTypes.h"

#include "engine/Resources.h"

namespace zorvik {

void RegisterObjectTypes() {
  [[maybe_unused]] auto& registry = engine::TypeRegistry::Instance();
}

}  // namespace zorvik
