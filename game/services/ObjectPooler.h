#pragma once
// The shared pool of repeated level objects (stones, stone puffs, enemies, arrows, the princess).
// Copies are made from prefab templates only when asked, keyed by the template's tag, and an
// object goes back to the pool simply by being deactivated. One per scene, reached through
// sharedInstance; its copies are its children (or the children of the parent asked for) and die
// with the scene.

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace zorvik {

class ObjectPooler : public engine::Component {
 public:
  struct ObjectPoolItem {
    int amountToPool = 0;  // authored, not used: nothing is made in advance
    engine::PrefabRef objectToPool;
    bool shouldExpand = true;
    void Fields(engine::FieldVisitor& fields);
  };

  static inline ObjectPooler* sharedInstance = nullptr;

  void Fields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The first inactive copy with this tag, else a new inactive copy of the first expandable
  // template with this tag placed under `parent` (or the pool), else nullptr.
  engine::GameObject* GetPooledObject(std::string_view tag, engine::GameObject* parent = nullptr);

  std::vector<ObjectPoolItem> itemsToPool;
  std::vector<engine::ObjectRef> pooledObjects;
};

}  // namespace zorvik
