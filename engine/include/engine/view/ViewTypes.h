#pragma once
// Makes the view components available to prefabs under their own names: "Camera",
// "SpriteRenderer", "FrameAnimator".

#include "engine/Resources.h"
#include "engine/view/Camera.h"
#include "engine/view/FrameAnimator.h"
#include "engine/view/Renderer.h"

namespace engine {

inline void RegisterViewTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Camera>("Camera");
  registry.RegisterComponent<SpriteRenderer>("SpriteRenderer");
  registry.RegisterComponent<FrameAnimator>("FrameAnimator");
}

}  // namespace engine
