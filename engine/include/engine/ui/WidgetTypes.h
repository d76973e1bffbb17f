#pragma once
// Makes the interface components available to prefabs under their own names: "Canvas",
// "CanvasScaler", "RectTransform", "Image", "Text", "Button", "Slider", "WorldText",
// "RendererMaterial", and the "Material" asset type.

#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldText.h"

namespace engine {

inline void RegisterWidgetTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Canvas>("Canvas");
  registry.RegisterComponent<CanvasScaler>("CanvasScaler");
  registry.RegisterComponent<RectTransform>("RectTransform");
  registry.RegisterComponent<Image>("Image");
  registry.RegisterComponent<Text>("Text");
  registry.RegisterComponent<Button>("Button");
  registry.RegisterComponent<Slider>("Slider");
  registry.RegisterComponent<WorldText>("WorldText");
  registry.RegisterComponent<RendererMaterial>("RendererMaterial");
  registry.RegisterAsset<MaterialAsset>("Material");
}

}  // namespace engine
