#pragma once
// Registers every component type of the engine under its own name, for prefabs and scenes.

#include "engine/FrameRate.h"
#include "engine/Resources.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/WidgetTypes.h"
#include "engine/view/ViewTypes.h"

namespace engine {

inline void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterViewTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterWidgetTypes(registry);
  registry.RegisterComponent<SkeletonAnimation>("SkeletonAnimation");
  RegisterAudioTypes(registry);
  RegisterRenderTypes(registry);
  registry.RegisterComponent<FrameRate>("FrameRate");
}

}  // namespace engine
