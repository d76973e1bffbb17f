#pragma once
// Keeps the view a level was authored for on screens of other shapes. Levels are laid out for
// the 9:16 portrait screen with the camera's authored orthographic size; on a narrower screen
// this raises the camera's size until that whole width shows again, and on a wider one it keeps
// the height (and shows more at the sides). On a 9:16 screen it changes nothing. Sits next to
// the Camera it fits, typically the main camera of a level scene.

#include "engine/Component.h"

namespace engine {

class CameraFit : public Component {
 public:
  // "referenceWidth", "referenceHeight" (the shape levels are authored for, 1080 x 1920),
  // "orthographicSize" (the authored size; absent: the camera's own when this wakes).
  void Fields(FieldVisitor& fields) override;
  void Awake() override;
  void LateUpdate() override;

  // The orthographic size that shows the reference view on a screen of `aspect` (width over
  // height).
  float FittedSize(float aspect) const;

 private:
  void Fit();

  float referenceWidth_ = 1080;
  float referenceHeight_ = 1920;
  float authoredSize_ = 0;
  float fittedAspect_ = 0;
};

}  // namespace engine
