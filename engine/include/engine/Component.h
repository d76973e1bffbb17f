#pragma once
// The base of every behaviour. A component lives on one GameObject, which owns it, and the engine
// calls it through the lifecycle below. Subscriptions and timers it opens go into Disposables(),
// which is cleared when it is destroyed, so no handler ever runs on a destroyed component.
//
// Lifecycle, in order:
//   Awake        once, when its object is first active in the hierarchy (at once for an active one)
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  every physics step;  Update and LateUpdate every frame
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when it or its object is destroyed (after OnDisable)
// plus application pause, focus and quit, contacts, and visibility notifications.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Disposable.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider2D;
struct Collision2D;

// The contact callbacks a component class overrides, one bit each. The physics world calls only
// these, and keeps no record of a contact that nobody hears after its start.
using ContactKinds = std::uint8_t;
namespace contact_kind {
constexpr ContactKinds kCollisionEnter = 1u << 0;
constexpr ContactKinds kCollisionStay = 1u << 1;
constexpr ContactKinds kCollisionExit = 1u << 2;
constexpr ContactKinds kTriggerEnter = 1u << 3;
constexpr ContactKinds kTriggerStay = 1u << 4;
constexpr ContactKinds kTriggerExit = 1u << 5;
constexpr ContactKinds kCollision = kCollisionEnter | kCollisionStay | kCollisionExit;
constexpr ContactKinds kTrigger = kTriggerEnter | kTriggerStay | kTriggerExit;
constexpr ContactKinds kAll = kCollision | kTrigger;
}  // namespace contact_kind

template <typename T>
constexpr ContactKinds ContactsHeardBy();

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  // The switch of this component alone; the object's activity still applies.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  // The contact callbacks its class overrides (all of them for a component made other than by
  // AddComponent or a prefab, which cannot tell).
  ContactKinds HeardContacts() const { return heardContacts_; }

  DisposableBag& Disposables() { return disposables_; }

  // Reads (and, for tools, writes) the fields authored in a prefab. References between objects
  // are resolved after the whole prefab is read, before Awake.
  virtual void Fields(FieldVisitor& /*fields*/) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Contacts of this object's colliders, delivered after the physics step, each only to the
  // classes that override it (see ContactsHeardBy).
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  // The object's visual has left (or entered) the view of every camera.
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}

 private:
  friend class GameObject;
  friend class World;
  friend class TypeRegistry;
  template <typename T>
  void HearContactsOf() {
    heardContacts_ = ContactsHeardBy<T>();
  }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyed_ = false;
  std::size_t worldIndex_ = 0;  // slot in the world's list of live components
  ContactKinds heardContacts_ = contact_kind::kAll;
  DisposableBag disposables_;
};

// Whether T (or a class between it and Component) overrides each contact callback: an
// inherited one is still Component's own member.
template <typename T>
constexpr ContactKinds ContactsHeardBy() {
  using namespace contact_kind;
  using OnCollision = void (Component::*)(const Collision2D&);
  using OnTrigger = void (Component::*)(Collider2D&);
  ContactKinds kinds = 0;
  if (!std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision>) kinds |= kCollisionEnter;
  if (!std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision>) kinds |= kCollisionStay;
  if (!std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision>) kinds |= kCollisionExit;
  if (!std::is_same_v<decltype(&T::OnTriggerEnter2D), OnTrigger>) kinds |= kTriggerEnter;
  if (!std::is_same_v<decltype(&T::OnTriggerStay2D), OnTrigger>) kinds |= kTriggerStay;
  if (!std::is_same_v<decltype(&T::OnTriggerExit2D), OnTrigger>) kinds |= kTriggerExit;
  return kinds;
}

}  // namespace engine
