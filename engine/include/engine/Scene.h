#pragma once
// A scene: the root objects of one level or menu, owned here. Objects are created through the
// scene (or instantiated from a prefab into it) and destroyed through World.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  // A new active object without components, under `parent` or as a root.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots_; }

  // An object by its path from a root ("Root/Child"), or nullptr.
  GameObject* Find(std::string_view path) const;
  // The first object with this name, depth first, active or not; nullptr if none.
  GameObject* FindByName(std::string_view name) const;
  // The first active object with this tag, or nullptr.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  // Visits every object not destroyed, depth first, parents before children.
  void ForEachObject(const std::function<void(GameObject&)>& visit) const;

  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class World;

  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
