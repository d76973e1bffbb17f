/*
 * Keeps a group of colliders whose members ignore each other, and applies the same setting between
 * the group and colliders from outside. Start builds the group; igList remembers outsiders by id
 * until FinalEnable restores their collisions, normally through the timer of EnableColliders.
 * References are resolved at each use, so a collider that has gone is skipped.
 */
#include "objects/IgnoreCollision.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/physics/PhysicsWorld.h"

namespace zorvik {

IgnoreCollision::Ref IgnoreCollision::RefTo(engine::Collider2D& collider) {
  return Ref(std::static_pointer_cast<engine::Collider2D>(collider.shared_from_this()));
}

void IgnoreCollision::Start() {
  colliders.clear();
  for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>()) {
    colliders.push_back(RefTo(*c));
  }
  auto& physics = engine::PhysicsWorld::Instance();
  // Starting j after i visits each pair once and never pairs a collider with itself: three
  // colliders give (0,1), (0,2) and (1,2).
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      physics.IgnoreCollision(*colliders[i].Get(), *colliders[j].Get());
    }
  }
}

std::vector<engine::Collider2D*> IgnoreCollision::Colliders() const {
  std::vector<engine::Collider2D*> out;
  for (const Ref& ref : colliders) {
    if (auto* c = ref.Get()) out.push_back(c);
  }
  return out;
}

bool IgnoreCollision::InGroup(const engine::Collider2D& collider) const {
  return std::any_of(colliders.begin(), colliders.end(),
                     [&](const Ref& ref) { return ref.Get() == &collider; });
}

void IgnoreCollision::AddIgnoreList(int id, const std::vector<engine::Collider2D*>& list) {
  for (engine::Collider2D* collider : list) {
    if (collider) AddToIgnoreList(id, *collider);
  }
}

void IgnoreCollision::AddToIgnoreList(int id, engine::Collider2D& collider) {
  igList[id].push_back(RefTo(collider));
  IgnoreForigineCollider(collider, true);
}

void IgnoreCollision::IgnoreForigineCollider(engine::Collider2D& collider, bool ignore) {
  auto& physics = engine::PhysicsWorld::Instance();
  for (engine::Collider2D* own : Colliders()) physics.IgnoreCollision(collider, *own, ignore);
}

// The id is looked up when the timer fires, so colliders added under it during the delay are
// enabled as well. The callback holds this, which is why the timer is handed to Disposables.
void IgnoreCollision::EnableColliders(int id) {
  Disposables().Add(
      engine::Scheduler::Instance().Timer(kEnableDelaySeconds, [this, id] { FinalEnable(id); }));
}

void IgnoreCollision::FinalEnable(int id) {
  const auto it = igList.find(id);
  // An unknown id is harmless: a second timer for the same id finds the entry already erased and
  // stops here.
  if (it == igList.end()) return;
  for (const Ref& ref : it->second) {
    if (auto* c = ref.Get()) IgnoreForigineCollider(*c, false);
  }
  igList.erase(it);
}

void IgnoreCollision::IgnoreCollider(engine::Collider2D& collider, bool ignore) {
  // The physics setting comes before the list change, so a newcomer is not yet in the group and is
  // not paired with itself.
  IgnoreForigineCollider(collider, ignore);
  if (ignore && !InGroup(collider)) colliders.push_back(RefTo(collider));
  if (!ignore) Remove(collider);
}

void IgnoreCollision::Remove(engine::Collider2D& collider) {
  std::erase_if(colliders, [&](const Ref& ref) { return ref.Get() == &collider; });
}

}  // namespace zorvik
