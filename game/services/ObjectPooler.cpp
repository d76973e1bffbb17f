/*
 * Hands out inactive copies of prefabs by tag, making one only when none is free. A copy's index
 * in pooledObjects is its identity: the per-tag heaps hold indexes, and _listed tells whether an
 * index is on a heap. PooledCopy::OnDisable puts an index back, and FirstFree drops stale ones as
 * it meets them.
 */
#include "services/ObjectPooler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace zorvik {
namespace {
// A min-heap of creation indexes: the earliest made copy is found first, as without the lists.
constexpr auto kLaterFirst = std::greater<std::size_t>{};
}  // namespace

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
  // Copies made before the first frame are let go, and must not report to the new lists.
  for (const auto& ref : pooledObjects) {
    engine::GameObject* copy = ref.Get();
    // Indexes restart at 0, so an old copy still reporting would list a new copy that has the same
    // index.
    if (auto* member = copy ? copy->GetComponent<PooledCopy>() : nullptr) member->_pool.reset();
  }
  pooledObjects.clear();
  _free.clear();
  _listed.clear();
}

void ObjectPooler::OnDestroy() {
  if (sharedInstance == this) sharedInstance = nullptr;
}

// The copy returned stays on its free list until it is activated, so a second request before that
// gets the same object. `parent` matters only for a new copy; a reused one stays where it is.
engine::GameObject* ObjectPooler::GetPooledObject(std::string_view tag,
                                                  engine::GameObject* parent) {
  if (engine::GameObject* free = FirstFree(tag)) return free;
  return MakeCopy(tag, parent);
}

void ObjectPooler::PushFree(std::size_t index, const std::string& tag) {
  // A copy handed out may still be listed when it goes inactive again; a second entry would
  // duplicate it.
  if (_listed[index]) return;
  _listed[index] = true;
  FreeList& list = _free[tag];
  list.push_back(index);
  std::push_heap(list.begin(), list.end(), kLaterFirst);
}

void ObjectPooler::Returned(std::size_t index, const std::string& tag) {
  if (index < pooledObjects.size()) PushFree(index, tag);
}

// With indexes 0 and 2 listed and copy 0 active, 0 is dropped and copy 2 returned. Copy 0 is
// listed again when it goes inactive.
engine::GameObject* ObjectPooler::FirstFree(std::string_view tag) {
  const auto found = _free.find(tag);
  if (found == _free.end()) return nullptr;
  FreeList& list = found->second;
  while (!list.empty()) {
    const std::size_t index = list.front();
    engine::GameObject* copy = pooledObjects[index].Get();
    if (copy && !copy->ActiveInHierarchy() && copy->CompareTag(tag)) return copy;
    std::pop_heap(list.begin(), list.end(), kLaterFirst);
    list.pop_back();
    // Must be cleared before PushFree, which ignores an index still marked as listed.
    _listed[index] = false;
    // Retagged while inactive: it is free under its new tag.
    if (copy && !copy->ActiveInHierarchy()) PushFree(index, copy->Tag());
  }
  return nullptr;
}

engine::GameObject* ObjectPooler::MakeCopy(std::string_view tag, engine::GameObject* parent) {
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
    auto& member = copy->AddComponent<PooledCopy>();
    member._pool = weak_from_this();
    // Taken before the append, so it is the new copy's own position. _listed must grow too before
    // PushFree reads it.
    member._index = pooledObjects.size();
    pooledObjects.emplace_back(copy);
    _listed.push_back(false);
    PushFree(member._index, copy->Tag());
    return copy;
  }
  return nullptr;
}

// The cast holds because only MakeCopy sets _pool, from an ObjectPooler. A copy being destroyed is
// not listed.
void PooledCopy::OnDisable() {
  auto pool = std::static_pointer_cast<ObjectPooler>(_pool.lock());
  if (!pool || pool->IsDestroyed() || gameObject().IsDestroyed()) return;
  pool->Returned(_index, gameObject().Tag());
}

}  // namespace zorvik
