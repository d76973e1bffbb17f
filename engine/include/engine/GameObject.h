#pragma once
// A node of a scene: name, tag, physics layer, active flag, a transform, children and components.
// The scene owns its root objects, an object owns its children and components. Code that keeps a
// reference across frames keeps a weak one (Weak(), ObjectRef, ComponentRef), never a raw pointer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Physics layer number, 0-31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Runs OnEnable/OnDisable (and a first Awake) on every component whose activity changes.
  void SetActive(bool active);

  // Pending destruction at the end of the frame, or destroyed.
  bool IsDestroyed() const { return destroyPending_ || destroyed_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  GameObject* Parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }
  // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
  // world placement is kept and the local one recomputed.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // A descendant by a path of names separated by '/', or nullptr.
  GameObject* Find(std::string_view path) const;
  // "Root/Child/Grandchild".
  std::string Path() const;

  std::weak_ptr<GameObject> Weak() { return weak_from_this(); }

  // Adds a component. On an object active in the hierarchy it is awoken and enabled at once.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    component->template HearContactsOf<T>();
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // Attaches a component built elsewhere (the prefab loader); `awaken` false defers its Awake.
  void Attach(std::shared_ptr<Component> component, bool awaken = true);
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::shared_ptr<T> GetComponentShared() const {
    for (const auto& c : components_) {
      if (auto t = std::dynamic_pointer_cast<T>(c); t && !c->IsDestroyed()) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
    }
    return found;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

 private:
  friend class Scene;
  friend class World;
  friend class Component;

  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* t : GetComponents<T>()) found.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
  }
  void RefreshActivity(bool wasActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_;
};

// A weak reference to an object; Get() is nullptr once it is destroyed (or pending destruction).
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object) : target_(object ? object->Weak() : std::weak_ptr<GameObject>{}) {}
  GameObject* Get() const {
    auto locked = target_.lock();
    return locked && !locked->IsDestroyed() ? locked.get() : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  GameObject* operator->() const { return Get(); }

 private:
  std::weak_ptr<GameObject> target_;
};

// The part of a component reference the prefab loader binds without knowing the type.
class ComponentRefBase {
 public:
  virtual ~ComponentRefBase() = default;
  // Binds to `component` if it has the right type; false otherwise.
  virtual bool Bind(const std::shared_ptr<Component>& component) = 0;
  // Binds to the first component of the right type on `object`; false if there is none.
  virtual bool BindFirstOn(GameObject& object) = 0;
};

// A weak reference to a component; Get() is nullptr once it or its object is destroyed.
template <typename T>
class ComponentRef final : public ComponentRefBase {
 public:
  ComponentRef() = default;
  ComponentRef(const std::shared_ptr<T>& component) : target_(component) {}
  T* Get() const {
    auto locked = target_.lock();
    return locked && !locked->IsDestroyed() && !locked->gameObject().IsDestroyed() ? locked.get()
                                                                                   : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }

  bool Bind(const std::shared_ptr<Component>& component) override {
    auto typed = std::dynamic_pointer_cast<T>(component);
    if (!typed) return false;
    target_ = typed;
    return true;
  }
  bool BindFirstOn(GameObject& object) override {
    auto typed = object.GetComponentShared<T>();
    if (!typed) return false;
    target_ = typed;
    return true;
  }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace engine
