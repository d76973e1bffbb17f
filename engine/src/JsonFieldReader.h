#pragma once
// Private to the resource system: reading asset files into JSON, and the field visitor that
// fills components and data assets from the "fields" object of an asset.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Fields.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace engine::assets {

// Deeper JSON than this is refused before parsing: nlohmann parses and frees deep documents
// without recursion, but copying, comparing or printing them recurses once per level.
inline constexpr int kMaxJsonDepth = 256;
// A larger asset file is refused unread: the largest shipped one is under 100 KiB.
inline constexpr std::size_t kMaxAssetBytes = std::size_t{16} << 20;

// "Prefab/Hero1" -> "Prefab/Hero1.json", the name errors use.
std::string FileOf(std::string_view resourcePath);
// Empty when the path is usable; otherwise why not (absolute, "..", empty).
std::string CheckResourcePath(std::string_view resourcePath);
// Reads and parses the asset at `resourcePath`; nullopt with `error` set on failure.
std::optional<nlohmann::json> ReadAssetJson(std::string_view resourcePath, LoadError& error);
// The two halves of the loader in Prefab.cpp; Resources.cpp caches what they return.
std::shared_ptr<engine::Prefab> LoadPrefabUncached(std::string_view resourcePath, LoadError& error);
bool BuildSceneAsset(std::string_view resourcePath, Scene& into, LoadError& error);

// Plain values as authored; each gives an error message, or empty after setting `out`.
std::string ReadInt(const nlohmann::json& j, int& out);
std::string ReadDouble(const nlohmann::json& j, double& out);
std::string ReadFloat(const nlohmann::json& j, float& out);
std::string ReadString(const nlohmann::json& j, std::string& out);
std::string ReadVec2(const nlohmann::json& j, Vec2& out);
// "must be within MIN to MAX, got VALUE", for a number outside the range its field allows.
std::string OutOfRangeText(double value, FieldRange range);
// "string", "array", or the number itself.
std::string Describe(const nlohmann::json& j);

// Rejects keys of `object` other than `allowed`; false with the offending key in `badKey`.
bool OnlyKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
              std::string& badKey);

// One reference read from the fields, handed to the loader to check or to bind later.
struct RefRequest {
  std::string field;      // "Type.field" or "Type.field[2]"
  std::string path;       // from the base object; "" and "." are the base itself
  std::string component;  // id or type name of the wanted component; empty for the first fit
  bool empty = false;     // authored as null: nothing to bind
  // Where it goes: an object reference, one component reference, or an entry of a component list.
  ObjectRef* object = nullptr;
  ComponentRefBase* single = nullptr;
  std::function<ComponentRefBase&()> append;
  std::function<void()> dropLast;
  bool WantsComponent() const { return object == nullptr; }
};

// What the reader cannot decide alone: whether references and prefab paths are good.
class RefSink {
 public:
  virtual ~RefSink() = default;
  // An error message, or empty when the reference is accepted.
  virtual std::string Ref(RefRequest request) = 0;
  virtual std::string Prefab(std::string_view path) = 0;
};

// Fills fields from a JSON object. Stops at the first error; Finish() reports keys no Field()
// call asked for. Errors carry the field as "Owner.name".
class JsonFieldReader final : public FieldVisitor {
 public:
  struct Error {
    std::string field;
    std::string message;
  };

  // `fields` may be null (nothing authored); it must outlive the reader.
  JsonFieldReader(const nlohmann::json* fields, std::string_view owner, RefSink& refs);

  // Call after the owner's Fields(); false if anything was wrong.
  bool Finish();
  const std::optional<Error>& GetError() const { return error_; }

  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, double& value) override;
  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vec2& value) override;
  void Field(std::string_view name, std::vector<int>& value) override;
  void Field(std::string_view name, std::vector<float>& value) override;
  void Field(std::string_view name, std::vector<std::string>& value) override;
  void Field(std::string_view name, std::vector<Vec2>& value) override;
  void Field(std::string_view name, ObjectRef& value) override;
  void Field(std::string_view name, std::vector<ObjectRef>& value) override;
  void Field(std::string_view name, ComponentRefBase& value) override;
  void Field(std::string_view name, PrefabRef& value) override;
  void EnumField(std::string_view name, int& value,
                 const std::vector<std::string_view>& names) override;
  void LayerMaskField(std::string_view name, LayerMask& value) override;
  using FieldVisitor::Field;

 protected:
  void OutOfRange(std::string_view name, std::string message) override;
  void ComponentList(std::string_view name, const std::function<ComponentRefBase&()>& append,
                     const std::function<void()>& dropLast) override;
  void RecordList(std::string_view name, const std::function<void(std::size_t)>& resize,
                  const std::function<void(std::size_t, FieldVisitor&)>& read) override;

 private:
  // The authored value of `name`, or nullptr if absent (or after an error).
  const nlohmann::json* Take(std::string_view name);
  void Fail(std::string_view name, std::string message);
  std::string FieldName(std::string_view name) const;
  template <typename T, typename Read>
  void ListField(std::string_view name, std::vector<T>& value, Read read);
  // Reads {"ref": ..., "component"?: ...} or null into `request`; an error message or empty.
  std::string ParseRef(const nlohmann::json& j, bool allowComponent, RefRequest& request) const;

  const nlohmann::json* fields_;
  std::string owner_;
  RefSink& refs_;
  std::set<std::string, std::less<>> seen_;
  std::optional<Error> error_;
};

}  // namespace engine::assets
