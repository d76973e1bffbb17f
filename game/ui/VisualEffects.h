#pragma once
// Two small visual effects.
//   GrayscaleEffectApplier  greys out its object: an interface image gets the shared
//                           "Materials/GrayscaleEffect" material on the first frame, and a
//                           sprite's own material (engine::RendererMaterial) gets its
//                           "_GrayscaleAmount" set to `effect` every frame. The drawing pass
//                           reads that float.
//   AlphaChannelPicker      swings a liquid's colour alpha between 0 and 1 by one hundredth a
//                           frame, turning at either end; the liquid of WSpawner is drawn in
//                           that colour (its tint).

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/ui/Material.h"
#include "engine/view/Renderer.h"

namespace zorvik {

class GrayscaleEffectApplier : public engine::Component {
 public:
  static constexpr const char* kMaterialPath = "Materials/GrayscaleEffect";
  static constexpr const char* kMaterialName = "GrayscaleEffect";
  static constexpr const char* kAmountProperty = "_GrayscaleAmount";

  // "effect" (0-1), "mat" (a material resource path; replaced by the image's on the first frame).
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;
  void Update() override;

  float effect = 1;
  std::shared_ptr<engine::Material> mat;
};

class AlphaChannelPicker : public engine::Component {
 public:
  static constexpr float kStep = 0.01f;

  // "WSpawner", "color", "wise" (1 or -1: the way the alpha goes).
  void Fields(engine::FieldVisitor& fields) override;
  void Update() override;

  engine::ComponentRef<engine::LiquidEmitter> WSpawner;
  // The liquid's colour as it swings, written to WSpawner's tint every frame.
  engine::Color color{};
  int wise = 1;
};

}  // namespace zorvik
