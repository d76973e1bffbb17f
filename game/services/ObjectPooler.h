#pragma once
// The shared pool of repeated level objects (stones, stone puffs, enemies, arrows, the princess).
// Copies are made from prefab templates only when asked, keyed by the template's tag, and an
// object goes back to the pool simply by being deactivated. One per scene, reached through
// sharedInstance; its copies are its children (or the children of the parent asked for) and die
// with the scene.
//
// Each tag keeps a free list of its copies that went inactive, ordered by when they were made,
// so a request costs the same however many copies are out: every copy carries a PooledCopy that
// puts it back on the list of the tag it has then. The lists are cleaned as they are read, of
// copies that came back to life, were destroyed or changed their tag.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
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
  // Every copy made so far, in the order they were made.
  std::vector<engine::ObjectRef> pooledObjects;

 private:
  friend class PooledCopy;
  // Indexes into pooledObjects, the earliest made on top.
  using FreeList = std::vector<std::size_t>;

  // Called by a copy that went inactive.
  void Returned(std::size_t index, const std::string& tag);
  void PushFree(std::size_t index, const std::string& tag);
  // The earliest made inactive copy with this tag, left on its list.
  engine::GameObject* FirstFree(std::string_view tag);
  engine::GameObject* MakeCopy(std::string_view tag, engine::GameObject* parent);

  std::map<std::string, FreeList, std::less<>> _free;
  // Whether each copy is on a free list now, by its index.
  std::vector<bool> _listed;
};

// On each copy the pool makes: tells the pool when the copy goes inactive.
class PooledCopy : public engine::Component {
 public:
  void OnDisable() override;

 private:
  friend class ObjectPooler;
  std::weak_ptr<engine::Component> _pool;
  std::size_t _index = 0;
};

}  // namespace zorvik
