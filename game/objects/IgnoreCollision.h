#pragma once
// A group of colliders that pass through each other: on its first frame it gathers the colliders
// of its object and active children and makes every pair of them ignore each other. Colliders
// from outside may be let through the group under an id (AddToIgnoreList) and let collide again
// half a second after EnableColliders(id). Talks to PhysicsWorld::IgnoreCollision only.

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace zorvik {

class IgnoreCollision : public engine::Component {
 public:
  static constexpr double kEnableDelaySeconds = 0.5;

  void Start() override;

  void AddIgnoreList(int id, const std::vector<engine::Collider2D*>& list);
  void AddToIgnoreList(int id, engine::Collider2D& collider);
  // Between `collider` and every collider of the group: collisions off (ignore) or back on.
  void IgnoreForigineCollider(engine::Collider2D& collider, bool ignore);
  // After half a second, FinalEnable(id).
  void EnableColliders(int id);
  // The colliders under `id` collide with the group again and the id is forgotten.
  void FinalEnable(int id);
  // IgnoreForigineCollider, and the collider joins the group (ignore) or leaves it.
  void IgnoreCollider(engine::Collider2D& collider, bool ignore);
  // Takes the collider out of the group, leaving the physics settings as they are.
  void Remove(engine::Collider2D& collider);

  std::vector<engine::Collider2D*> Colliders() const;
  bool HasIgnoreList(int id) const { return igList.contains(id); }

 private:
  using Ref = engine::ComponentRef<engine::Collider2D>;
  static Ref RefTo(engine::Collider2D& collider);
  bool InGroup(const engine::Collider2D& collider) const;

  std::map<int, std::vector<Ref>> igList;
  std::vector<Ref> colliders;
};

}  // namespace zorvik
