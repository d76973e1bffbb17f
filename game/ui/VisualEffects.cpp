/*
 * Drives two effects from per-frame updates. The grey effect settles an image's material once in
 * Start and pushes its amount into a sprite's material in each Update. The alpha swing reads the
 * liquid's tint, moves its alpha one step and writes it back, so the tint itself carries the swing
 * from frame to frame.
 */
#include "ui/VisualEffects.h"

#include <vector>

#include <spdlog/spdlog.h>

#include "engine/Fields.h"
#include "engine/ui/Graphic.h"

namespace zorvik {
namespace {

// Sums of hundredths miss 0 and 1 by a rounding error; this close counts as there.
constexpr float kEndTolerance = 1e-4f;

}  // namespace

void GrayscaleEffectApplier::Fields(engine::FieldVisitor& fields) {
  fields.Field("effect", effect);
  std::string path;
  fields.Field("mat", path);
  if (!path.empty()) mat = engine::Material::Load(path);
}

void GrayscaleEffectApplier::Start() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) return;
  const auto& current = image->GetMaterial();
  // An image that already wears a material of this name keeps it, along with whatever was set on
  // it.
  if (!current || current->Name() != kMaterialName) {
    image->SetMaterial(engine::Material::Load(kMaterialPath));
  }
  mat = image->GetMaterial();
}

void GrayscaleEffectApplier::Update() {
  if (!gameObject().GetComponent<engine::SpriteRenderer>()) return;
  auto* material = gameObject().GetComponent<engine::RendererMaterial>();
  if (material && material->HasMaterial()) material->Get().SetFloat(kAmountProperty, effect);
}

void AlphaChannelPicker::Fields(engine::FieldVisitor& fields) {
  fields.Field("WSpawner", WSpawner);
  std::vector<float> rgba{color.r, color.g, color.b, color.a};
  fields.Field("color", rgba);
  // Three numbers mean an opaque colour, with alpha 1. Any other count but four keeps the colour
  // as it was and logs a warning.
  if (rgba.size() == 3 || rgba.size() == 4) {
    color = {rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f};
  } else {
    spdlog::warn("AlphaChannelPicker.color needs 3 or 4 numbers, got {}", rgba.size());
  }
  fields.Field("wise", wise);
}

void AlphaChannelPicker::Update() {
  auto* liquid = WSpawner.Get();
  // The liquid's own colour is the one that swings, once it has one.
  if (liquid && liquid->Tint()) color = *liquid->Tint();
  color.a += static_cast<float>(wise) * kStep;
  if (color.a >= 1 - kEndTolerance) {
    if (color.a <= 1 + kEndTolerance) color.a = 1;
    wise = -wise;
  } else if (color.a <= kEndTolerance) {
    if (color.a >= -kEndTolerance) color.a = 0;
    wise = -wise;
  }
  if (liquid) liquid->SetTint(color);
}

}  // namespace zorvik
