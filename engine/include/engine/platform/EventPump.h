#pragma once
// Turns SDL's events into what the game sees: the mouse and touch become one pointer
// (engine/input/Pointer.h) in logical screen pixels, and the window and app lifecycle become
// app events for the loop (quit, going to the background and back, focus).
//
// Pointer rules:
//   - one gesture at a time: the first press (left mouse button or a finger) owns it until its
//     release; other fingers and buttons meanwhile are ignored;
//   - events SDL makes up from the other kind (mouse events from touch, which == SDL_TOUCH_MOUSEID,
//     and touch events from the mouse, touchId == SDL_MOUSE_TOUCHID) are dropped, so a swipe is
//     one gesture whether or not SDL doubles it;
//   - a press in the letterbox bars is ignored with its whole gesture; a gesture that strays into
//     a bar moves along the screen's edge;
//   - moves without a press are passed on only over the screen (the pointer's hover position);
//   - going to the background ends a gesture in progress with a release where it was.
// Nothing here reads the clock or the world: the loop decides what each app event does.

#include <SDL.h>

#include <cstdint>

#include "engine/input/Pointer.h"
#include "engine/platform/Letterbox.h"

namespace engine {

enum class AppEvent {
  None,
  Quit,
  EnterBackground,  // the app stops being seen: pause and save
  EnterForeground,  // seen again: resume
  FocusLost,
  FocusGained,
  Resized,        // the drawable size may have changed: fit the letterbox again
  RendererReset,  // the renderer lost its textures: make them again
};

class EventPump {
 public:
  explicit EventPump(Pointer& pointer) : pointer_(pointer) {}

  void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
  const Letterbox& GetLetterbox() const { return letterbox_; }
  // Off, player input is dropped (a replayed input file owns the pointer).
  void SetPointerEnabled(bool enabled) { pointerEnabled_ = enabled; }

  // Handles one event; returns what it means for the loop.
  AppEvent Handle(const SDL_Event& event);

  bool GestureActive() const { return source_ != Source::None; }
  bool InBackground() const { return background_; }

 private:
  enum class Source { None, Mouse, Touch };

  void Press(Source source, std::int64_t finger, Vec2 drawable);
  void Move(Source source, std::int64_t finger, Vec2 drawable);
  void Release(Source source, std::int64_t finger, Vec2 drawable);
  void CancelGesture();
  AppEvent Background(bool background);

  Pointer& pointer_;
  Letterbox letterbox_;
  bool pointerEnabled_ = true;
  Source source_ = Source::None;
  std::int64_t finger_ = 0;
  Vec2 last_{};
  bool background_ = false;
};

}  // namespace engine
