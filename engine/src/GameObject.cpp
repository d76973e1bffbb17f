/*
 * Keeps the tree of game objects and works out which are active. An object is active only if it
 * and all its ancestors are, so SetActive and SetParent note the state beforehand and let
 * RefreshActivity tell the World only of a real change.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/World.h"
#include "spdlog/spdlog.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    spdlog::warn("{}: layer {} is outside 0-31; kept {}", Path(), layer, layer_);
    return;
  }
  layer_ = layer;
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActivity(wasActive);
}

void GameObject::RefreshActivity(bool wasActive) {
  const bool nowActive = ActiveInHierarchy();
  // Switching an object under an inactive parent changes activeSelf_ but not this result, so
  // nothing is sent.
  if (nowActive != wasActive) World::Instance().ActivityChanged(*this, nowActive);
}

void GameObject::Attach(std::shared_ptr<Component> component, bool awaken) {
  component->owner_ = this;
  // Taken before the move, which leaves the pointer empty.
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (awaken && !IsDestroyed() && ActiveInHierarchy()) World::Instance().Awaken(ref);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Walking up from the new parent and meeting this object would mean a cycle, and every loop over
  // parent_ would then run forever.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      spdlog::error("{}: cannot become a child of its own descendant {}", Path(), parent->Path());
      return;
    }
  }
  // World values must be read before relinking, as they depend on the old parent.
  const Vec2 worldPosition = transform_.Position();
  const float worldRotation = transform_.Rotation();
  const Vec2 worldScale = transform_.LossyScale();
  const bool wasActive = ActiveInHierarchy();

  // Keeps the object alive while the erase below drops the sibling list's pointer to it.
  std::shared_ptr<GameObject> self = shared_from_this();
  auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(oldSiblings, self);

  parent_ = parent;
  Scene* newScene = parent ? parent->scene_ : scene_;
  if (parent) {
    parent->children_.push_back(self);
  } else {
    newScene->roots_.push_back(self);
  }
  if (newScene != scene_) World::Instance().MoveToScene(*this, newScene);

  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. A zero parent scale
    // cannot be divided by, so the world scale is used as it is.
    const Vec2 parentScale = parent ? parent->transform_.LossyScale() : Vec2{1, 1};
    transform_.SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
  }
  transform_.Touch();
  RefreshActivity(wasActive);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Without the npos case, slash + 1 would wrap to 0 and the loop would never end.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty and "." steps stay put, so "a//b" equals "a/b" and an empty path finds the object
    // itself.
    if (name.empty() || name == ".") continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (!child->IsDestroyed() && child->name_ == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

}  // namespace engine
