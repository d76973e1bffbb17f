/*
 * Implements clickable buttons and sliders whose value drives the anchors of a fill and a handle
 * rectangle. Slider setters go through Apply, which limits the value, redraws and then notifies,
 * except where only the look changes and UpdateVisuals is enough. Pointer input takes the reverse
 * path: a screen position becomes a share of the slider's length, then a value. Both ways must
 * agree on what the direction means.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "spdlog/spdlog.h"

namespace engine {

void Selectable::Fields(FieldVisitor& fields) {
  fields.Field("interactable", interactable_);
}

// The result tells the caller whether the click was taken; a button that is not interactable
// leaves its listeners uncalled.
bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick_.Invoke();
  return true;
}

void Slider::Fields(FieldVisitor& fields) {
  Selectable::Fields(fields);
  fields.Field("minValue", min_);
  fields.Field("maxValue", max_);
  fields.Field("wholeNumbers", wholeNumbers_);
  fields.Field("value", value_);
  fields.Field("direction", direction_,
               {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
  fields.Field("fillRect", fillRect_);
  fields.Field("handleRect", handleRect_);
  // The limits and the whole-number flag must be read before the value can be fitted to them.
  // Listeners are not told about a loaded value.
  value_ = Clamped(value_);
}

void Slider::Awake() {
  UpdateVisuals();
}

// Limits may be given in either order, but std::clamp needs low <= high, hence the sorting. With
// limits 0 and 10 and whole numbers on, 12 becomes 10 and 3.6 becomes 4.
float Slider::Clamped(float value) const {
  const float low = std::min(min_, max_);
  const float high = std::max(min_, max_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(value) : value;
}

// The change is judged after clamping, so pushing past a limit the value already sits on notifies
// nobody. Visuals are refreshed even for an equal value, because a moved limit changes the share.
// Listeners run last and see the finished state.
void Slider::Apply(float value, bool notify) {
  const float clamped = Clamped(value);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) {
  Apply(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Apply(value, false);
}

void Slider::SetMinValue(float min) {
  min_ = min;
  // The current value may lie outside the new range; applying it again pulls it in and notifies if
  // it moved.
  Apply(value_, true);
}

void Slider::SetMaxValue(float max) {
  max_ = max;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Apply(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero below.
  if (max_ == min_) return 0;
  // Swapped limits work too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(GameObject* fill) {
  fillRect_ = ObjectRef(fill);
  UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* handle) {
  handleRect_ = ObjectRef(handle);
  UpdateVisuals();
}

// Measures in the slider's local space, so the placement's transform is already undone when the
// share is taken. A share beyond either end is clamped by SetNormalizedValue.
void Slider::SetFromPointer(Vec2 screenPixels) {
  const auto placement = PlacementOf(gameObject());
  if (!placement) return;
  const Vec2 local = placement->ScreenToLocal(screenPixels);
  const Vec2 size = placement->local.Size();
  const bool horizontal =
      direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const float span = horizontal ? size.x : size.y;
  // A rectangle without length along the slider's axis has no meaningful share, and dividing by it
  // must be avoided.
  if (span <= 0) return;
  float share = horizontal ? (local.x - placement->local.min.x) / span
                           : (local.y - placement->local.min.y) / span;
  // Shares are measured from the left or bottom edge, so the other two directions are mirrored: a
  // quarter from the left means 0.75 for RightToLeft.
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) {
    share = 1 - share;
  }
  SetNormalizedValue(share);
}

void Slider::UpdateVisuals() {
  const float share = NormalizedValue();
  const bool horizontal =
      direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const bool reversed =
      direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  // Writes the coordinate on the slider's axis and leaves the cross axis at its full 0 to 1
  // stretch.
  auto along = [horizontal](Vec2& v, float value) { (horizontal ? v.x : v.y) = value; };
  if (auto* fill = fillRect_.Get()) {
    if (auto* rect = fill->GetComponent<RectTransform>()) {
      Vec2 min{0, 0};
      Vec2 max{1, 1};
      // The fill grows from the starting edge: a share of 0.25 spans 0 to 0.25, or 0.75 to 1 when
      // reversed.
      if (reversed) {
        along(min, 1 - share);
      } else {
        along(max, share);
      }
      rect->SetAnchors(min, max);
    }
  }
  if (auto* handle = handleRect_.Get()) {
    if (auto* rect = handle->GetComponent<RectTransform>()) {
      Vec2 min{0, 0};
      Vec2 max{1, 1};
      const float at = reversed ? 1 - share : share;
      // Both anchors meet at one point on the axis, so the handle moves with the value instead of
      // stretching.
      along(min, at);
      along(max, at);
      rect->SetAnchors(min, max);
    }
  }
}

}  // namespace engine
