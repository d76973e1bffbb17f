/*
 * Turns pointer state into presses, drags, releases and clicks on Selectables. Process is driven
 * by Canvas::Update or PointerConsumed, whichever comes first in a frame, and keeps the current
 * gesture in one shared PointerState. A hit is the front-most raycast target under the pointer,
 * from which the search climbs to the nearest Selectable.
 */
#include "engine/ui/EventSystem.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UiPrivate.h"

namespace engine {
namespace {

struct PointerState {
  std::weak_ptr<Component> pressed;
  std::int64_t processedFrame = -1;
  bool gestureOnUi = false;
  bool gestureEnds = false;  // released this frame: the gesture is over from the next one
  // Held by an end-of-frame hook alone: World::Reset drops the hooks, and with them this
  // token, which tells the next caller to start afresh.
  std::weak_ptr<int> worldToken;
};

PointerState& State() {
  static auto* state = new PointerState();
  if (state->worldToken.expired()) {
    *state = PointerState{};
    auto token = std::make_shared<int>(0);
    state->worldToken = token;
    World::Instance().AddEndOfFrameHook([token] {});
  }
  return *state;
}

// Climbing lets a label on a child object count as a hit on the button above it.
Selectable* SelectableOver(Graphic& graphic) {
  for (const GameObject* o = &graphic.gameObject(); o; o = o->Parent()) {
    if (auto* selectable = o->GetComponent<Selectable>()) return selectable;
  }
  return nullptr;
}

}  // namespace

Graphic* EventSystem::RaycastAt(Vec2 screenPixels) {
  // Drawn back to front, so the last one hit is the front-most.
  Graphic* front = nullptr;
  ui::ForEachGraphic([&](Graphic& graphic, const UiPlacement& placement) {
    if (graphic.RaycastTarget() && placement.ContainsScreenPoint(screenPixels)) front = &graphic;
  });
  return front;
}

Selectable* EventSystem::SelectableAt(Vec2 screenPixels) {
  Graphic* hit = RaycastAt(screenPixels);
  return hit ? SelectableOver(*hit) : nullptr;
}

void EventSystem::Process() {
  PointerState& state = State();
  if (state.processedFrame == Time::FrameCount()) return;
  state.processedFrame = Time::FrameCount();
  // The reset waits for the next processed frame: a UI press in frame 10 released in frame 15 is
  // still consumed in 15, but not in 16.
  if (state.gestureEnds) {
    state.gestureOnUi = false;
    state.gestureEnds = false;
  }
  const Pointer& pointer = Input::Instance();
  const Vec2 at = pointer.Position();
  if (pointer.ButtonDown()) {
    state.pressed.reset();
    state.gestureOnUi = false;
    Selectable* target = SelectableAt(at);
    if (target && target->IsInteractable()) {
      state.pressed = target->weak_from_this();
      state.gestureOnUi = true;
      target->pressed_ = true;
      target->OnPointerDown(at);
    }
    return;
  }
  auto pressed = std::static_pointer_cast<Selectable>(state.pressed.lock());
  // Others may still share ownership of a destroyed component, so a successful lock() is not
  // enough.
  if (pressed && pressed->IsDestroyed()) pressed.reset();
  if (pointer.Button()) {
    if (pressed && pressed->IsInteractable()) pressed->OnDrag(at);
    return;
  }
  if (!pointer.ButtonUp()) return;
  state.gestureEnds = true;
  // The state is cleared before the callbacks run, while the local shared pointer keeps the target
  // alive through them.
  state.pressed.reset();
  if (!pressed) return;
  pressed->pressed_ = false;
  pressed->OnPointerUp(at);
  // Tested after OnPointerUp, which may have changed the target. Releasing elsewhere ends the
  // press without a click.
  if (pressed->IsInteractable() && SelectableAt(at) == pressed.get()) pressed->OnPointerClick();
}

bool EventSystem::PointerConsumed() {
  // Processing first keeps the answer current even when the caller runs before any canvas updates.
  Process();
  return State().gestureOnUi;
}

bool EventSystem::IsPointerOverUi() {
  return RaycastAt(Input::Instance().Position()) != nullptr;
}

Button* EventSystem::FindButton(std::string_view name) {
  World& world = World::Instance();
  Button* anyNamed = nullptr;
  Button* activeNamed = nullptr;
  for (const Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
    scene->ForEachObject([&](GameObject& object) {
      // The visit is not cut short once an active match is found, so the remaining objects are
      // skipped here. An inactive button is only the fallback after both scenes.
      if (activeNamed || object.Name() != name) return;
      auto* button = object.GetComponent<Button>();
      if (!button) return;
      if (!anyNamed) anyNamed = button;
      if (button->IsActiveAndEnabled()) activeNamed = button;
    });
    if (activeNamed) return activeNamed;
  }
  return anyNamed;
}

}  // namespace engine
