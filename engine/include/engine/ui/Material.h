#pragma once
// Materials: a named shader setting with float properties ("_GrayscaleAmount") that the drawing
// pass reads when it draws an image or a sprite. Images share the material they are given, as
// an asset is shared; a RendererMaterial gives the sprite renderer on its object a copy of its
// own, so that setting a property there changes that sprite alone.
//
// Asset form, loaded by resource path ("Materials/GrayscaleEffect"):
//   {"type": "Material", "fields": {"name": "GrayscaleEffect",
//                                   "floats": [{"name": "_GrayscaleAmount", "value": 1}]}}
// "name" defaults to the last part of the path.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool HasFloat(std::string_view property) const { return floats_.contains(property); }
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetFloat(std::string_view property, float value);
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

  // The material asset at `path`, shared by every caller. Without such an asset, a material
  // named after the path's last part with no properties, also shared (logged once).
  static std::shared_ptr<Material> Load(std::string_view path);
  // Forgets the materials made for paths without an asset (they carry the floats set on them).
  static void ClearStandIns();

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
};

// The "Material" asset type.
class MaterialAsset : public DataAsset {
 public:
  void Fields(FieldVisitor& fields) override;
  void OnLoaded() override;
  const std::shared_ptr<Material>& Get() const { return material_; }

 private:
  struct FloatProperty {
    std::string name;
    float value = 0;
    void Fields(FieldVisitor& fields);
  };
  std::string name_;
  std::vector<FloatProperty> floats_;
  std::shared_ptr<Material> material_ = std::make_shared<Material>();
};

// The material of the sprite renderer on this object: "material" is a resource path, copied on
// Awake (or when set) so that this renderer owns its properties.
class RendererMaterial : public Component {
 public:
  void Fields(FieldVisitor& fields) override;
  void Awake() override;

  bool HasMaterial() const { return loaded_; }
  Material& Get() { return material_; }
  const Material& Get() const { return material_; }
  void Set(const Material& material);

 private:
  std::string path_;
  bool loaded_ = false;
  Material material_;
};

}  // namespace engine
