/*
 * Replays queued pointer events into per-frame state, stopping after a press or release that
 * changes the held state, so a press and release queued together show up as down in one frame and
 * up in the next.
 */
#include "engine/input/Pointer.h"

namespace engine {

void Pointer::BeginFrame() {
  down_ = false;
  up_ = false;
  moves_.clear();
  while (!queue_.empty()) {
    const Event event = queue_.front();
    queue_.pop_front();
    position_ = event.position;
    moves_.push_back(event.position);
    if (event.kind == Kind::Press && !held_) {
      held_ = true;
      down_ = true;
      return;
    }
    if (event.kind == Kind::Release && held_) {
      held_ = false;
      up_ = true;
      return;
    }
  }
}

void Pointer::Reset() {
  queue_.clear();
  moves_.clear();
  position_ = {};
  down_ = false;
  held_ = false;
  up_ = false;
}

Pointer& Input::Instance() {
  static Pointer pointer;
  return pointer;
}

}  // namespace engine
