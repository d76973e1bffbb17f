/*
 * Widens an orthographic camera on screens narrower than the reference shape, so the reference
 * width stays visible; LateUpdate refits when the aspect changes.
 */
#include "engine/render/CameraFit.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/view/Camera.h"

namespace engine {

void CameraFit::Fields(FieldVisitor& fields) {
  fields.Field("referenceWidth", referenceWidth_);
  fields.Field("referenceHeight", referenceHeight_);
  fields.Field("orthographicSize", authoredSize_);
}

void CameraFit::Awake() {
  // Read before Fit overwrites the camera's size; later fits start from this value, so they do not
  // build up.
  if (authoredSize_ <= 0) {
    if (const Camera* camera = gameObject().GetComponent<Camera>()) {
      authoredSize_ = camera->OrthographicSize();
    }
  }
  Fit();
}

void CameraFit::LateUpdate() {
  if (Screen::Aspect() != fittedAspect_) Fit();
}

float CameraFit::FittedSize(float aspect) const {
  const float reference = referenceHeight_ > 0 ? referenceWidth_ / referenceHeight_ : aspect;
  if (aspect <= 0 || aspect >= reference) return authoredSize_;
  // With size 5, reference 2 and aspect 1, this gives 10: half the width is 5 * 2 = 10 * 1.
  return authoredSize_ * reference / aspect;
}

void CameraFit::Fit() {
  fittedAspect_ = Screen::Aspect();
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera || authoredSize_ <= 0) return;
  camera->SetOrthographicSize(FittedSize(fittedAspect_));
}

}  // namespace engine
