#pragma once
// The screen and the cameras that look at the 2D world.
//
// Screen pixels count from the bottom-left corner with y up. A camera is orthographic and looks
// straight at the plane: its object's world position is the centre of the view, its orthographic
// size is half the visible height in world units, and the visible width follows from the screen's
// aspect. Camera rotation and scale are ignored.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/view/Rect.h"

namespace engine {

class Screen {
 public:
  // A portrait phone; what a headless run uses unless told otherwise.
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int Width();
  static int Height();
  // Width divided by height.
  static float Aspect();
  // Sizes below one pixel are refused (logged) and change nothing.
  static void SetSize(int width, int height);
  static void Reset();
};

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 9.95f;
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  void Fields(FieldVisitor& fields) override;

  float OrthographicSize() const { return orthographicSize_; }
  // Sizes of zero or less are refused (logged).
  void SetOrthographicSize(float size);
  float Aspect() const { return Screen::Aspect(); }
  // Half the visible width in world units.
  float HalfWidth() const { return orthographicSize_ * Aspect(); }

  Vec2 ScreenToWorldPoint(Vec2 pixels) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // The part of the world this camera shows.
  Rect ViewBounds() const;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
  // "First" is in the order the cameras were created.
  static Camera* Main();
  // Every enabled camera on an active object, in the order they were created.
  static std::vector<Camera*> AllEnabled();

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
};

}  // namespace engine
