/*
 * Turns SDL events into a single pointer and a stream of app events. Handle first answers quit,
 * renderer, background and window events, then, if the pointer is enabled, converts mouse and
 * finger positions to drawable pixels and passes them to Press, Move or Release. `source_` and
 * `finger_` record who holds the pointer from press to release, and others are ignored meanwhile.
 * `last_` keeps the latest position so that a gesture can be ended without an event.
 */
#include "engine/platform/EventPump.h"

namespace engine {

void EventPump::Press(Source source, std::int64_t finger, Vec2 drawable) {
  // The first press owns the pointer: a second finger, or the mouse during a touch, is ignored
  // until the owner releases.
  if (source_ != Source::None) return;
  const auto at = letterbox_.DrawableToPointer(drawable);
  // A press on the bars around the picture starts no gesture, so its later moves and release are
  // not treated as a drag.
  if (!at) return;
  source_ = source;
  finger_ = finger;
  last_ = *at;
  pointer_.Press(*at);
}

void EventPump::Move(Source source, std::int64_t finger, Vec2 drawable) {
  if (source_ == Source::None) {
    // Hovering: a mouse over the screen only.
    if (source != Source::Mouse) return;
    if (const auto at = letterbox_.DrawableToPointer(drawable)) pointer_.Move(*at);
    return;
  }
  if (source != source_ || finger != finger_) return;
  // Clamped, so a drag that leaves the picture carries on along its edge instead of stopping.
  last_ = letterbox_.DrawableToPointerClamped(drawable);
  pointer_.Move(last_);
}

void EventPump::Release(Source source, std::int64_t finger, Vec2 drawable) {
  if (source_ == Source::None || source != source_ || finger != finger_) return;
  last_ = letterbox_.DrawableToPointerClamped(drawable);
  pointer_.Release(last_);
  source_ = Source::None;
}

// Ends a held gesture at its last known position, so the pointer is not left pressed when the app
// goes to the background.
void EventPump::CancelGesture() {
  if (source_ == Source::None) return;
  pointer_.Release(last_);
  source_ = Source::None;
}

AppEvent EventPump::Background(bool background) {
  // SDL sends a "will" and a "did" event for each change, and a window can report both minimised
  // and hidden; only the first is passed on.
  if (background == background_) return AppEvent::None;
  background_ = background;
  if (background) CancelGesture();
  return background ? AppEvent::EnterBackground : AppEvent::EnterForeground;
}

AppEvent EventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return AppEvent::Quit;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return AppEvent::RendererReset;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      return Background(true);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return Background(false);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // On a desktop, a minimised window is the app in the background.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return Background(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          return Background(false);
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return AppEvent::FocusLost;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return AppEvent::FocusGained;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return AppEvent::Resized;
        default:
          return AppEvent::None;
      }
    default:
      break;
  }
  // Checked after the app events, which must get through even while the pointer is off.
  if (!pointerEnabled_) return AppEvent::None;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // SDL can also report a touch as mouse events. The finger events already cover it, so these
      // copies are skipped to avoid handling one touch twice.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      const Vec2 at =
          letterbox_.WindowToDrawable({static_cast<float>(b.x), static_cast<float>(b.y)});
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Press(Source::Mouse, 0, at);
      } else {
        Release(Source::Mouse, 0, at);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) break;
      Move(Source::Mouse, 0,
           letterbox_.WindowToDrawable({static_cast<float>(m.x), static_cast<float>(m.y)}));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // The reverse case: touches that SDL makes up from the mouse.
      if (f.touchId == SDL_MOUSE_TOUCHID) break;
      // Finger positions come as fractions of the window, unlike the mouse's window points, hence
      // the different conversion.
      const Vec2 at = letterbox_.NormalizedToDrawable({f.x, f.y});
      const auto finger = static_cast<std::int64_t>(f.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        Press(Source::Touch, finger, at);
      } else if (event.type == SDL_FINGERUP) {
        Release(Source::Touch, finger, at);
      } else {
        Move(Source::Touch, finger, at);
      }
      break;
    }
    default:
      break;
  }
  return AppEvent::None;
}

}  // namespace engine
