#pragma once
// The widgets the pointer works: buttons and sliders. The event system (EventSystem.h) hands
// them presses, drags and releases that land on their graphics; a widget that is not
// interactable, or not active and enabled, takes none, and the press falls through to the level.
// Listeners are added with a Disposable that removes them: keep it in the listener's bag.

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Disposable.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Subject.h"

namespace engine {

// Listeners called in the order they were added. A listener may add listeners (they hear only
// later events) or remove any, itself included.
template <typename... Args>
class UiEvent {
 public:
  [[nodiscard]] Disposable AddListener(std::function<void(Args...)> listener) {
    return listeners_.Subscribe([listener = std::move(listener)](const std::tuple<Args...>& args) {
      std::apply(listener, args);
    });
  }
  void RemoveAllListeners() { listeners_.Clear(); }
  void Invoke(Args... args) { listeners_.Notify(std::tuple<Args...>(args...)); }
  std::size_t ListenerCount() const { return listeners_.SubscriberCount(); }

 private:
  Subject<std::tuple<Args...>> listeners_;
};

class Selectable : public Component {
 public:
  // "interactable".
  void Fields(FieldVisitor& fields) override;
  void OnDisable() override { pressed_ = false; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, active and enabled: takes the pointer.
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
  // Held down by the pointer now.
  bool IsPressed() const { return pressed_; }

 protected:
  friend class EventSystem;
  virtual void OnPointerDown(Vec2 /*screenPixels*/) {}
  virtual void OnDrag(Vec2 /*screenPixels*/) {}
  virtual void OnPointerUp(Vec2 /*screenPixels*/) {}
  // Released over the widget that took the press.
  virtual void OnPointerClick() {}

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  UiEvent<>& OnClick() { return onClick_; }
  // Clicks as a tap would: only while interactable. Whether it clicked.
  bool Click();

 protected:
  void OnPointerClick() override { Click(); }

 private:
  UiEvent<> onClick_;
};

// A bar showing a value between a minimum and a maximum by the extent of its fill object; a
// press or drag on it sets the value from the pointer along its direction. `fillRect` gets
// anchors spanning the filled share of the slider, `handleRect` anchors at its end; both need a
// RectTransform.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Selectable's fields plus "minValue" (0), "maxValue" (1), "wholeNumbers", "value",
  // "direction", "fillRect", "handleRect".
  void Fields(FieldVisitor& fields) override;
  void Awake() override;

  float Value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); notifies OnValueChanged on a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetMinValue(float min);
  void SetMaxValue(float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  // 0 at the minimum, 1 at the maximum; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  void SetFillRect(GameObject* fill);
  void SetHandleRect(GameObject* handle);

  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

 protected:
  void OnPointerDown(Vec2 screenPixels) override { SetFromPointer(screenPixels); }
  void OnDrag(Vec2 screenPixels) override { SetFromPointer(screenPixels); }

 private:
  float Clamped(float value) const;
  void Apply(float value, bool notify);
  void SetFromPointer(Vec2 screenPixels);
  void UpdateVisuals();

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  ObjectRef fillRect_;
  ObjectRef handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
