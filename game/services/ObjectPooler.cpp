#include "services/ObjectPooler.h"

#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace zorvik {

void ObjectPooler::ObjectPoolItem::Fields(engine::FieldVisitor& fields) {
  fields.Field("amountToPool", amountToPool);
  fields.Field("objectToPool", objectToPool);
  fields.Field("shouldExpand", shouldExpand);
}

void ObjectPooler::Fields(engine::FieldVisitor& fields) {
  fields.Field("itemsToPool", itemsToPool);
}

void ObjectPooler::Awake() {
  sharedInstance = this;
}

void ObjectPooler::Start() {
  pooledObjects.clear();
}

void ObjectPooler::OnDestroy() {
  if (sharedInstance == this) sharedInstance = nullptr;
}

engine::GameObject* ObjectPooler::GetPooledObject(std::string_view tag,
                                                  engine::GameObject* parent) {
  for (const auto& ref : pooledObjects) {
    engine::GameObject* o = ref.Get();
    if (o && !o->ActiveInHierarchy() && o->CompareTag(tag)) return o;
  }
  for (const auto& item : itemsToPool) {
    if (!item.shouldExpand) continue;
    auto prefab = item.objectToPool.Load();
    if (!prefab || prefab->RootTag() != tag) continue;
    engine::GameObject& under = parent ? *parent : gameObject();
    // Made inactive, so that it wakes only when the caller has placed and activated it.
    engine::LoadError error;
    engine::GameObject* copy = prefab->Instantiate(*under.GetScene(), &under, &error,
                                                   /*active=*/false);
    if (!copy) {
      spdlog::error("pool: {}", error.ToString());
      return nullptr;
    }
    pooledObjects.emplace_back(copy);
    return copy;
  }
  return nullptr;
}

}  // namespace zorvik
