#include "app/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/view/Camera.h"
#include "level/KeyControl.h"

namespace zorvik {
namespace {

// The pull direction of a pin, in world terms, from its tag; none for another tag.
engine::Vec2 PullDirection(const engine::GameObject& pin) {
  const auto& tag = pin.Tag();
  if (tag == KeyControl::kTagTop) return {0, 1};
  if (tag == KeyControl::kTagBottom) return {0, -1};
  if (tag == KeyControl::kTagLeft) return {-1, 0};
  if (tag == KeyControl::kTagRight) return {1, 0};
  return {};
}

engine::Vec2 ToScreen(engine::Vec2 world) {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->WorldToScreenPoint(world) : world;
}

engine::Vec2 ToWorld(engine::Vec2 screen) {
  engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

// Frames that `seconds` last at the rate, at least one; a duration too long to count saturates
// (it then outlasts any run).
std::int64_t FramesFor(double seconds, int framesPerSecond) {
  constexpr double kLongest = 1e15;
  const double frames = std::min(std::round(seconds * framesPerSecond), kLongest);
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(frames));
}

}  // namespace

InputPlayer::InputPlayer(std::vector<InputAction> actions) : _actions(std::move(actions)) {
  std::stable_sort(
      _actions.begin(), _actions.end(),
      [](const InputAction& a, const InputAction& b) { return a.seconds < b.seconds; });
}

void InputPlayer::Start(const InputAction& action, int framesPerSecond) {
  switch (action.kind) {
    case InputAction::Kind::Tap:
      _gestures.push_back({action.from, action.from, 1});
      break;
    case InputAction::Kind::Swipe:
      _gestures.push_back({action.from, action.to, FramesFor(action.duration, framesPerSecond)});
      break;
    case InputAction::Kind::Pull: {
      engine::GameObject* pin = engine::World::Instance().ActiveScene().FindByName(action.name);
      if (!pin || pin->IsDestroyed()) {
        spdlog::warn("input line {}: no object named {} to pull", action.line, action.name);
        break;
      }
      // The gesture is measured in pixels, as a finger would make it.
      const engine::Vec2 fromScreen = ToScreen(pin->GetTransform().Position());
      const engine::Vec2 toScreen = fromScreen + PullDirection(*pin) * kPullPixels;
      _gestures.push_back(
          {ToWorld(fromScreen), ToWorld(toScreen), FramesFor(kPullSeconds, framesPerSecond)});
      break;
    }
    case InputAction::Kind::Press: {
      engine::Button* button = engine::EventSystem::FindButton(action.name);
      if (!button) {
        spdlog::warn("input line {}: no button named {} to press", action.line, action.name);
        break;
      }
      const auto placement = engine::PlacementOf(button->gameObject());
      if (!button->IsInteractable() || !placement) {
        spdlog::warn("input line {}: button {} cannot be pressed now", action.line, action.name);
        break;
      }
      // A tap at its centre, in screen pixels: whatever is drawn over the button takes it, as
      // it would take a finger. The pointer spreads the two over two frames.
      auto& pointer = engine::Input::Instance();
      pointer.Press(placement->ScreenCenter());
      pointer.Release(placement->ScreenCenter());
      break;
    }
  }
}

void InputPlayer::Add(InputAction action) {
  // Kept in time order behind the actions not yet started.
  auto at = std::upper_bound(_actions.begin() + static_cast<std::ptrdiff_t>(_next), _actions.end(),
                             action.seconds,
                             [](double t, const InputAction& a) { return t < a.seconds; });
  _actions.insert(at, std::move(action));
}

void InputPlayer::PlayFrame(Gesture& gesture) {
  auto& pointer = engine::Input::Instance();
  if (gesture.played == 0) {
    pointer.Press(ToScreen(gesture.from));
  } else if (gesture.played < gesture.frames) {
    const double t = static_cast<double>(gesture.played) / static_cast<double>(gesture.frames);
    pointer.Move(ToScreen(gesture.from + (gesture.to - gesture.from) * static_cast<float>(t)));
  } else {
    pointer.Release(ToScreen(gesture.to));
  }
  ++gesture.played;
}

void InputPlayer::BeforeFrame(double seconds, int framesPerSecond) {
  const double due = seconds + 0.5 / framesPerSecond;
  while (_next < _actions.size() && _actions[_next].seconds < due) {
    Start(_actions[_next++], framesPerSecond);
  }
  for (Gesture& gesture : _gestures) PlayFrame(gesture);
  std::erase_if(_gestures, [](const Gesture& g) { return g.played > g.frames; });
}

}  // namespace zorvik
