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

}  // namespace

std::int64_t InputPlayer::LastFrame() const {
  std::int64_t last = _actions.empty() ? 0 : _actions.back().frame;
  if (!_steps.empty()) last = std::max(last, _steps.rbegin()->first);
  return last + kPullFrames;
}

void InputPlayer::Drag(std::int64_t frame, engine::Vec2 from, engine::Vec2 to, int frames) {
  frames = std::max(frames, 1);
  _steps[frame].push_back({Kind::Press, from});
  for (int i = 1; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    _steps[frame + i].push_back({Kind::Move, from + (to - from) * t});
  }
  _steps[frame + frames].push_back({Kind::Release, to});
}

void InputPlayer::Start(const InputAction& action, std::int64_t frame) {
  switch (action.kind) {
    case InputAction::Kind::Tap:
      Drag(frame, action.from, action.from, 1);
      break;
    case InputAction::Kind::Swipe:
      Drag(frame, action.from, action.to, static_cast<int>(std::llround(action.duration * 60.0)));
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
      Drag(frame, ToWorld(fromScreen), ToWorld(toScreen), kPullFrames);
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
  // Kept in frame order behind the actions not yet started.
  auto at = std::upper_bound(_actions.begin() + static_cast<std::ptrdiff_t>(_next), _actions.end(),
                             action.frame,
                             [](std::int64_t f, const InputAction& a) { return f < a.frame; });
  _actions.insert(at, std::move(action));
}

void InputPlayer::BeforeFrame(std::int64_t frame) {
  while (_next < _actions.size() && _actions[_next].frame <= frame) Start(_actions[_next++], frame);
  auto it = _steps.find(frame);
  if (it == _steps.end()) return;
  auto& pointer = engine::Input::Instance();
  for (const auto& step : it->second) {
    const engine::Vec2 screen = ToScreen(step.world);
    switch (step.kind) {
      case Kind::Press:
        pointer.Press(screen);
        break;
      case Kind::Move:
        pointer.Move(screen);
        break;
      case Kind::Release:
        pointer.Release(screen);
        break;
    }
  }
  _steps.erase(it);
}

}  // namespace zorvik
