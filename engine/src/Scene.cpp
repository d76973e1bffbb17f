/*
 * Creates objects in a scene's tree and searches it. Parents own their children and the scene owns
 * the roots, so the raw pointers and references handed out do not keep objects alive. The name and
 * tag searches share one depth-first walk that skips destroyed objects along with their children.
 */
#include "engine/Scene.h"

namespace engine {

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  // The parent's scene wins over this one, so a child shares its parent's scene.
  Scene* owner = parent ? parent->scene_ : this;
  auto object = std::make_shared<GameObject>(std::move(name), owner);
  GameObject& ref = *object;
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return ref;
}

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->IsDestroyed() || root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // "A/B" looks for B under a root named A; if that fails, later roots with the same name are
    // tried.
    if (auto* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
  // Copies of the child lists, so that a visit may add or destroy objects.
  std::function<void(const std::vector<std::shared_ptr<GameObject>>&)> walk =
      [&](const std::vector<std::shared_ptr<GameObject>>& objects) {
        const auto snapshot = objects;
        for (const auto& object : snapshot) {
          if (object->IsDestroyed()) continue;
          visit(*object);
          walk(object->Children());
        }
      };
  walk(roots_);
}

GameObject* Scene::FindByName(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The walk cannot stop early, so `!found` keeps the first match.
    if (!found && o.Name() == name) found = &o;
  });
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.CompareTag(tag) && o.ActiveInHierarchy()) found = &o;
  });
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  ForEachObject([&](GameObject& o) {
    if (o.CompareTag(tag) && o.ActiveInHierarchy()) found.push_back(&o);
  });
  return found;
}

}  // namespace engine
