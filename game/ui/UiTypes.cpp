#include "ui/UiTypes.h"

#include "engine/Resources.h"

namespace zorvik {

void RegisterUiTypes() {
  [[maybe_unused]] auto& registry = engine::TypeRegistry::Instance();
}

}  // namespace zorvik
