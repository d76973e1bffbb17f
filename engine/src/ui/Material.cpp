#include "engine/ui/Material.h"

#include <map>

#include "engine/Fields.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// "UI/Glow" gives "Glow"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Materials made for paths without an asset, so that each path still gives one material.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& StandIns() {
  static auto* made = new std::map<std::string, std::shared_ptr<Material>, std::less<>>();
  return *made;
}

}  // namespace

float Material::GetFloat(std::string_view property, float fallback) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  // Looking up by view first means a std::string key is built only for a new property.
  if (auto it = floats_.find(property); it != floats_.end()) {
    it->second = value;
  } else {
    floats_.emplace(std::string(property), value);
  }
}

void Material::ClearStandIns() {
  StandIns().clear();
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  // Material assets must load wherever a material is asked for, also where nobody registered
  // the widget types (tools, tests of single components); registering again is harmless.
  static const bool registered = [] {
    TypeRegistry::Instance().RegisterAsset<MaterialAsset>("Material");
    return true;
  }();
  (void)registered;
  if (Resources::Exists(path)) {
    if (auto asset = Resources::Load<MaterialAsset>(path)) return asset->Get();
  }
  auto& made = StandIns();
  if (auto it = made.find(path); it != made.end()) return it->second;
  spdlog::info("material \"{}\" has no asset; using a plain material of that name", path);
  auto material = std::make_shared<Material>(LastPart(path));
  made.emplace(std::string(path), material);
  return material;
}

void MaterialAsset::FloatProperty::Fields(FieldVisitor& fields) {
  fields.Field("name", name);
  fields.Field("value", value);
}

void MaterialAsset::Fields(FieldVisitor& fields) {
  fields.Field("name", name_);
  fields.Field("floats", floats_);
}

void MaterialAsset::OnLoaded() {
  material_->SetName(name_.empty() ? LastPart(ResourcePath()) : name_);
  for (const auto& property : floats_) material_->SetFloat(property.name, property.value);
}

void RendererMaterial::Fields(FieldVisitor& fields) {
  fields.Field("material", path_);
}

void RendererMaterial::Awake() {
  // A material given through Set before Awake wins over the authored path.
  if (loaded_ || path_.empty()) return;
  Set(*Material::Load(path_));
}

void RendererMaterial::Set(const Material& material) {
  // This is a copy, so later changes to the shared material do not reach this renderer.
  material_ = material;
  loaded_ = true;
}

}  // namespace engine
