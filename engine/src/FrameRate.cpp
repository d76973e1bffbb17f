/*
 * Passes the frame rate set in the component's field to Time on awakening.
 */
#include "engine/FrameRate.h"

#include "engine/Fields.h"
#include "engine/Time.h"

namespace engine {

void FrameRate::Fields(FieldVisitor& fields) {
  fields.Field("framesPerSecond", framesPerSecond_);
}

void FrameRate::Awake() {
  Time::SetTargetFrameRate(framesPerSecond_);
}

}  // namespace engine
