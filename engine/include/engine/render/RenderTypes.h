#pragma once
// Makes the drawing components available to prefabs under their own names: "ShapeRenderer",
// "LineRenderer", "ParticleSystem", "CameraFit".

#include "engine/Resources.h"
#include "engine/render/CameraFit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

inline void RegisterRenderTypes(TypeRegistry& registry) {
  registry.RegisterComponent<ShapeRenderer>("ShapeRenderer");
  registry.RegisterComponent<LineRenderer>("LineRenderer");
  registry.RegisterComponent<ParticleSystem>("ParticleSystem");
  registry.RegisterComponent<CameraFit>("CameraFit");
}

}  // namespace engine
