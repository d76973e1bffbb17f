#pragma once
// Fits the game's logical screen (Screen::Width() x Screen::Height(), 1080 x 1920 portrait) into
// a window's drawable pixels at the largest size that keeps its shape, centred, with bars on the
// sides or at the top and bottom. Maps window points and drawable pixels to pointer pixels
// (bottom-left origin, y up, engine/input/Pointer.h): a point in a bar maps to nothing.
//
// Drawable pixels count from the top-left with y down, as SDL's renderer does; on a high-DPI
// screen there are more of them than window points (SDL's mouse coordinates).

#include <SDL.h>

#include <optional>

#include "engine/Math.h"

namespace engine {

class Letterbox {
 public:
  Letterbox() = default;
  // `windowWidth` x `windowHeight` are window points, `drawableWidth` x `drawableHeight` the
  // renderer's pixels for the same area.
  static Letterbox Fit(int drawableWidth, int drawableHeight, int logicalWidth, int logicalHeight,
                       int windowWidth = 0, int windowHeight = 0);

  // Where the logical screen lands, in drawable pixels.
  const SDL_Rect& Viewport() const { return viewport_; }
  int LogicalWidth() const { return logicalWidth_; }
  int LogicalHeight() const { return logicalHeight_; }
  // Drawable pixels per logical pixel.
  float Scale() const { return scale_; }

  // A drawable pixel position (continuous: pixel i spans i to i + 1) in pointer pixels; nothing
  // in the bars.
  std::optional<Vec2> DrawableToPointer(Vec2 drawable) const;
  // The same, held to the screen's edge: where a gesture that strays into a bar is.
  Vec2 DrawableToPointerClamped(Vec2 drawable) const;
  // A mouse position in window points (integers name pixels; their centres count).
  Vec2 WindowToDrawable(Vec2 windowPoints) const;
  // A touch position as SDL gives it, 0-1 across the window.
  Vec2 NormalizedToDrawable(Vec2 normalized) const;
  // Pointer pixels back to drawable pixels.
  Vec2 PointerToDrawable(Vec2 pointer) const;

 private:
  SDL_Rect viewport_{0, 0, 1, 1};
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  int windowWidth_ = 1;
  int windowHeight_ = 1;
  int logicalWidth_ = 1;
  int logicalHeight_ = 1;
  float scale_ = 1;
};

}  // namespace engine
