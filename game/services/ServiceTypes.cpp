#include "services/ServiceTypes.h"

#include "engine/Resources.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"

namespace zorvik {

void RegisterServiceTypes() {
  auto& registry = engine::TypeRegistry::Instance();
  registry.RegisterComponent<ObjectPooler>("ObjectPooler");
  registry.RegisterComponent<MusicManager>("MusicManager");
}

}  // namespace zorvik
