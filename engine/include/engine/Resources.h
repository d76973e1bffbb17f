#pragma once
// Assets by resource path under assets/: "Prefab/Hero1" is assets/Prefab/Hero1.json. Every asset
// file is a JSON object with a "type": "Prefab" (an object tree), "Scene" (the root objects of a
// scene, found as "Scenes/<name>"), or the registered name of a data asset type ("SkinHero").
// Loads are cached: the same path gives the same object for the life of the process (or until
// ClearCache). Bad data never crashes: the load fails with a LoadError naming the file, the
// object path and the field, and the caller logs it and goes on (a call without a LoadError*
// logs it itself).
//
//   {"type": "Prefab", "root": OBJECT}
//   {"type": "Scene", "objects": [OBJECT | INSTANCE, ...]}
//   {"type": "SkinHero", "fields": {...}}
//   OBJECT    {"name": text, "tag": "Untagged", "layer": 0-31, "active": true, "position": [x, y],
//              "rotation": degrees, "scale": [x, y], "components": [COMPONENT, ...],
//              "children": [OBJECT | INSTANCE, ...]}       (all but "name" optional)
//   COMPONENT {"type": "TypeName", "id": text (optional), "fields": {...}}
//   INSTANCE  {"prefab": "Prefab/Path", and overrides of the prefab root's "name", "tag",
//              "layer", "active", "position", "rotation", "scale", and "fields":
//              {"TypeOrId": {...}} read into the root's components after their own}
// Field values: numbers (an integer also fills a float), true/false, text, [x, y] for a Vec2,
// lists, an enumeration's name or number, a resource path for a PrefabRef, and for references
// {"ref": "Path/From/Root"} ("" or "." is the root) plus "component": type name or id for a
// component (without it, the first component of the field's type); null leaves it empty.
// References start at the root of the prefab they are written in; a nested instance's objects
// are reached through the instance's name. In a scene they start at the scene: the first name
// is that of a root object. Unknown keys and fields, values of the wrong kind, references to
// nothing, a prefab that instantiates itself and trees deeper than 64 objects fail the load.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"

namespace engine {

// Where a piece of bad data is and what is wrong with it.
struct LoadError {
  std::string file;        // the asset file, as a path under the assets folder
  std::string objectPath;  // "Root/Child" inside a prefab, empty when not about an object
  std::string field;       // "ComponentType.field", empty when not about a field
  std::string message;
  // "Prefab/Map1.json: Root/Pin1: KeyControl.speed: expected a number"
  std::string ToString() const;
};

// The base of data assets (authored records such as hero skins): they read their fields as
// components do.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  virtual void Fields(FieldVisitor& /*fields*/) {}
  // Runs once after the fields are read.
  virtual void OnLoaded() {}
  // The resource path this asset was loaded from.
  const std::string& ResourcePath() const { return resourcePath_; }
  // The type name of its file ("SkinHero").
  const std::string& TypeName() const { return typeName_; }

 private:
  friend class Resources;
  std::string resourcePath_;
  std::string typeName_;
};

// Maps type names in JSON to component and data-asset types. Each type registers in one line.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <typename T>
  void RegisterComponent(std::string name) {
    components_[name] = [] {
      auto component = std::make_shared<T>();
      component->template HearContactsOf<T>();
      return std::static_pointer_cast<Component>(std::move(component));
    };
  }
  template <typename T>
  void RegisterAsset(std::string name) {
    assets_[name] = [] { return std::static_pointer_cast<DataAsset>(std::make_shared<T>()); };
  }
  std::shared_ptr<Component> CreateComponent(std::string_view name) const;
  std::shared_ptr<DataAsset> CreateAsset(std::string_view name) const;
  bool HasComponent(std::string_view name) const;

 private:
  std::map<std::string, std::function<std::shared_ptr<Component>()>, std::less<>> components_;
  std::map<std::string, std::function<std::shared_ptr<DataAsset>()>, std::less<>> assets_;
};

// A loaded object tree, checked once when loaded, instantiated any number of times.
class Prefab {
 public:
  virtual ~Prefab() = default;
  const std::string& Path() const { return path_; }
  // The tag its copies get, known without building one.
  virtual const std::string& RootTag() const = 0;
  // Builds a copy of the tree under `parent`, or as a root of `scene`. Fields and references are
  // set before any Awake; the new objects are awoken and enabled (if active) before it returns.
  // With `active` false the copy's root is made inactive first, so nothing in it wakes until
  // the caller activates it. nullptr, with `error` set, if the tree cannot be built.
  virtual GameObject* Instantiate(Scene& scene, GameObject* parent = nullptr,
                                  LoadError* error = nullptr, bool active = true) const = 0;

 protected:
  explicit Prefab(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

class Resources {
 public:
  // The assets folder; by default the one of the source tree this build came from. Changing it
  // drops the cache.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static bool Exists(std::string_view path);

  // A prefab, or nullptr with `error` set.
  static std::shared_ptr<Prefab> LoadPrefab(std::string_view path, LoadError* error = nullptr);
  // A data asset of type T, or nullptr with `error` set (also for an asset of another type).
  template <typename T>
  static std::shared_ptr<T> Load(std::string_view path, LoadError* error = nullptr) {
    auto asset = LoadAsset(path, error);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) ReportWrongType(*asset, error);
    return typed;
  }
  // Every data asset of type T in the folder `path` (not its subfolders), in the natural order
  // of the file names (skin_2 before skin_10). Files that fail to load are logged and skipped.
  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path) {
    std::vector<std::shared_ptr<T>> found;
    for (auto& asset : LoadAllAssets(path)) {
      if (auto typed = std::dynamic_pointer_cast<T>(asset)) found.push_back(std::move(typed));
    }
    return found;
  }
  static std::shared_ptr<DataAsset> LoadAsset(std::string_view path, LoadError* error = nullptr);
  static std::vector<std::shared_ptr<DataAsset>> LoadAllAssets(std::string_view path);

  // Builds the scene asset "Scenes/<name>" into `into`; installed as the world's scene loader.
  // Scenes are read afresh each time (the prefabs they use come from the cache). Nothing is
  // built if any part is bad.
  static bool BuildScene(const std::string& name, Scene& into, LoadError* error);
  static void InstallSceneLoader();

  static void ClearCache();

 private:
  static void ReportWrongType(const DataAsset& asset, LoadError* error);
};

}  // namespace engine
