#pragma once
// Hands the pointer (engine/input/Pointer.h) to the interface before the level sees it.
//
// Once a frame, the first time anyone asks (a canvas's Update, or level input asking whether the
// pointer is the interface's), a press is hit-tested against the raycast targets of every
// enabled canvas, front to back (UiDrawList.h gives the order); the front-most one hit decides,
// and the press goes to the nearest Selectable at or above it if that one is interactable. That
// widget then gets the drags, and on release a click if the pointer is still over it. Such a
// gesture is the interface's from its press frame through its release frame: level input checks
// PointerConsumed() and leaves it alone.
//
// A widget that is not interactable takes nothing, so a press on a greyed-out button reaches the
// level beneath it.

#include <string_view>

#include "engine/Math.h"

namespace engine {

class Button;
class Graphic;
class Selectable;

class EventSystem {
 public:
  // Handles this frame's pointer; later calls in the same frame do nothing.
  static void Process();
  // This frame's gesture belongs to the interface (processing the frame first if needed).
  static bool PointerConsumed();
  // A raycast target is under the pointer.
  static bool IsPointerOverUi();

  // The front-most raycast target at a point, or nullptr.
  static Graphic* RaycastAt(Vec2 screenPixels);
  // The selectable a press at the point would go to, interactable or not, or nullptr.
  static Selectable* SelectableAt(Vec2 screenPixels);
  // A button of this name in the active scene or the lasting one: the first that is active and
  // enabled, else the first at all; nullptr if there is none.
  static Button* FindButton(std::string_view name);
};

}  // namespace engine
