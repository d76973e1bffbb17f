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
#include "engine/ui/UiDrawList.h"
#include "engine/view/Camera.h"
#include "level/KeyControl.h"
#include "ui/LoadingScene.h"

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

// The name matches the object's name, or the end of its path at a '/'.
bool NamesObject(std::string_view name, const engine::GameObject& object) {
  if (name.find('/') == std::string_view::npos) return object.Name() == name;
  const std::string path = object.Path();
  if (path == name) return true;
  return path.size() > name.size() && path.ends_with(name) &&
         path[path.size() - name.size() - 1] == '/';
}

struct PressCandidate {
  engine::Button* button = nullptr;
  std::size_t drawIndex = 0;  // later is drawn in front
};

// Every button the name matches that is drawn now and takes the pointer, back to front.
std::vector<PressCandidate> VisibleButtonsNamed(std::string_view name) {
  std::vector<PressCandidate> found;
  // The loading overlay covers every button while it shows: a press waits for the new scene.
  if (LoadingScene::IsShowing()) return found;
  const auto drawList = engine::BuildUiDrawList();
  auto& world = engine::World::Instance();
  for (const engine::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()}) {
    scene->ForEachObject([&](engine::GameObject& object) {
      if (!NamesObject(name, object)) return;
      auto* button = object.GetComponent<engine::Button>();
      if (!button || !button->IsInteractable() || !engine::PlacementOf(object)) return;
      // Drawn: one of its own graphics is in the draw list; the last one drawn counts.
      std::optional<std::size_t> drawn;
      for (std::size_t i = 0; i < drawList.size(); ++i) {
        if (drawList[i].graphic && &drawList[i].graphic->gameObject() == &object) drawn = i;
      }
      if (drawn) found.push_back({button, *drawn});
    });
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.drawIndex < b.drawIndex; });
  return found;
}

}  // namespace

InputPlayer::InputPlayer(std::vector<InputAction> actions) : _actions(std::move(actions)) {
  std::stable_sort(
      _actions.begin(), _actions.end(),
      [](const InputAction& a, const InputAction& b) { return a.seconds < b.seconds; });
}

void InputPlayer::Start(const InputAction& action, double seconds, int framesPerSecond) {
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
    case InputAction::Kind::Press:
      if (!TryPress(action, false)) {
        _pendingPresses.push_back({action, seconds + kPressWaitSeconds});
      }
      break;
  }
}

bool InputPlayer::TryPress(const InputAction& action, bool warnIfAbsent) {
  const auto candidates = VisibleButtonsNamed(action.name);
  if (candidates.empty()) {
    if (warnIfAbsent) {
      const bool exists = engine::EventSystem::FindButton(action.name) != nullptr;
      spdlog::warn("input line {}: {} {} to press within {} s", action.line,
                   exists ? "no visible, interactable button" : "no button named", action.name,
                   kPressWaitSeconds);
    }
    return false;
  }
  const engine::Button* front = candidates.back().button;
  if (candidates.size() > 1) {
    spdlog::warn("input line {}: {} names {} and {}; pressing {}, drawn in front", action.line,
                 action.name, candidates[candidates.size() - 2].button->gameObject().Path(),
                 front->gameObject().Path(), front->gameObject().Path());
  }
  // A tap at its centre, in screen pixels: whatever is drawn over the button takes it, as it
  // would take a finger. The pointer spreads the two over two frames.
  const auto placement = engine::PlacementOf(front->gameObject());
  auto& pointer = engine::Input::Instance();
  pointer.Press(placement->ScreenCenter());
  pointer.Release(placement->ScreenCenter());
  return true;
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
    Start(_actions[_next++], seconds, framesPerSecond);
  }
  // Presses waiting for their button, in the order they came; one given up on is a warning.
  std::erase_if(_pendingPresses, [&](const PendingPress& pending) {
    if (TryPress(pending.action, false)) return true;
    if (seconds < pending.giveUpAt) return false;
    TryPress(pending.action, true);
    return true;
  });
  for (Gesture& gesture : _gestures) PlayFrame(gesture);
  std::erase_if(_gestures, [](const Gesture& g) { return g.played > g.frames; });
}

}  // namespace zorvik
