/*
 * Loads prefabs, data assets and scenes from files under one root folder, and caches the first two
 * by path so that repeated loads share one object. A load looks in the cache, then reads the file;
 * JSON exceptions become a LoadError, which goes to the caller or, if none was asked for, to the
 * log. A data asset file names its type, which TypeRegistry turns into a new object that then
 * reads its own fields. Changing the root drops both caches.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "JsonFieldReader.h"
#include "engine/World.h"
#include "spdlog/spdlog.h"

#ifndef ZORVIK_ASSETS_DIR
// Used when the build sets no folder; being relative, it is resolved against the working
// directory.
#define ZORVIK_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path& RootFolder() {
  static fs::path root = ZORVIK_ASSETS_DIR;
  return root;
}

// The transparent std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<Prefab>, std::less<>>& PrefabCache() {
  static std::map<std::string, std::shared_ptr<Prefab>, std::less<>> cache;
  return cache;
}

std::map<std::string, std::shared_ptr<DataAsset>, std::less<>>& AssetCache() {
  static std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> cache;
  return cache;
}

// A caller that asks for the error reports it itself; otherwise it is logged here.
void Report(LoadError error, LoadError* out) {
  if (out) {
    *out = std::move(error);
  } else {
    spdlog::error("{}", error.ToString());
  }
}

// Drops the library's leading id: "[json.exception.parse_error.101] parse error" becomes "parse
// error". Text without a closing "] " is kept whole.
std::string WithoutExceptionId(std::string_view what) {
  if (what.starts_with('[')) {
    if (const auto end = what.find("] "); end != std::string_view::npos)
      what.remove_prefix(end + 2);
  }
  return std::string(what);
}

// Data assets cannot point at objects: they live outside any scene.
class AssetSink final : public assets::RefSink {
 public:
  std::string Ref(assets::RefRequest /*request*/) override {
    return "a data asset cannot refer to objects";
  }
  // An empty result means the path is accepted; other text is the complaint. The prefab is only
  // looked for here, not loaded.
  std::string Prefab(std::string_view path) override {
    return Resources::Exists(path) ? std::string{} : "no prefab \"" + std::string(path) + "\"";
  }
};

bool IsDigit(char c) {
  // The cast matters: isdigit is undefined for a negative char, which bytes outside ASCII can be.
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Runs of digits compare by value, so skin_2 comes before skin_10.
bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      std::size_t endA = i;
      std::size_t endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      // With leading zeros skipped, the longer run is the larger number: for skin_2 and skin_10
      // the lengths are 1 and 2, so skin_2 comes first. Nothing is converted to an integer, so
      // long runs cannot overflow.
      if (endA - i != endB - j) return endA - i < endB - j;
      if (const int c = a.substr(i, endA - i).compare(b.substr(j, endB - j)); c != 0) return c < 0;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  // One name ran out first, and the shorter one sorts first: "skin" before "skin_2".
  if (i < a.size() || j < b.size()) return j < b.size();
  // Equal but for leading zeros: any fixed order will do.
  return a < b;
}

// Returns null with `error` filled in on failure. `typeName` is handed back separately because the
// caller stores it on the asset.
std::shared_ptr<DataAsset> LoadAssetUncached(std::string_view path, std::string& typeName,
                                             LoadError& error) {
  auto document = assets::ReadAssetJson(path, error);
  if (!document) return nullptr;
  const auto fail = [&](std::string field, std::string message) {
    error = LoadError{assets::FileOf(path), "", std::move(field), std::move(message)};
    return nullptr;
  };
  if (!document->is_object()) {
    return fail("", "expected a JSON object, got " + assets::Describe(*document));
  }
  const auto type = document->find("type");
  if (type == document->end()) return fail("type", "missing");
  if (!type->is_string()) return fail("type", "expected a string, got " + assets::Describe(*type));
  typeName = type->get_ref<const std::string&>();
  // Checked before the registry lookup so that the message says what the file is instead of
  // calling its type unknown.
  if (typeName == "Prefab" || typeName == "Scene") {
    return fail("type", "a " + typeName + " asset, not a data asset");
  }
  auto asset = TypeRegistry::Instance().CreateAsset(typeName);
  if (!asset) return fail("type", "unknown data asset type \"" + typeName + "\"");
  std::string badKey;
  // Unknown keys are refused, so a misspelt "fields" is reported instead of silently leaving the
  // asset with its defaults.
  if (!assets::OnlyKeys(*document, {"type", "fields"}, badKey)) return fail(badKey, "unknown key");
  // Stays null when "fields" is missing or null; both are accepted and the reader is given no
  // object.
  const json* fields = nullptr;
  if (const auto it = document->find("fields"); it != document->end() && !it->is_null()) {
    if (!it->is_object()) {
      return fail(typeName, "expected \"fields\" to be an object, got " + assets::Describe(*it));
    }
    fields = &*it;
  }
  AssetSink sink;
  assets::JsonFieldReader reader(fields, typeName, sink);
  asset->Fields(reader);
  // Finish() comes after Fields(), once the asset has asked for its values; an asset whose fields
  // were faulty is not returned.
  if (!reader.Finish()) return fail(reader.GetError()->field, reader.GetError()->message);
  return asset;
}

}  // namespace

std::string LoadError::ToString() const {
  std::string text;
  // Empty parts are skipped with their separator: file "a.json", field "type" and message
  // "missing" give "a.json: type: missing".
  for (const std::string* part : {&file, &objectPath, &field, &message}) {
    if (part->empty()) continue;
    if (!text.empty()) text += ": ";
    text += *part;
  }
  return text;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

// Calls the factory stored under the name, so each call makes its own component; an unknown name
// gives null.
std::shared_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
  const auto it = components_.find(name);
  return it == components_.end() ? nullptr : it->second();
}

std::shared_ptr<DataAsset> TypeRegistry::CreateAsset(std::string_view name) const {
  const auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : it->second();
}

bool TypeRegistry::HasComponent(std::string_view name) const {
  return components_.contains(name);
}

void Resources::SetRoot(std::filesystem::path root) {
  if (root == RootFolder()) return;
  RootFolder() = std::move(root);
  // Cached paths meant files of the old folder.
  ClearCache();
}

const std::filesystem::path& Resources::Root() {
  return RootFolder();
}

bool Resources::Exists(std::string_view path) {
  if (!assets::CheckResourcePath(path).empty()) return false;
  // The error_code overload keeps file system errors from throwing; they count as the file not
  // existing.
  std::error_code ignored;
  return fs::is_regular_file(Root() / assets::FileOf(path), ignored);
}

// Failures are not cached, so a later call for the same path reads the file again.
std::shared_ptr<Prefab> Resources::LoadPrefab(std::string_view path, LoadError* error) {
  auto& cache = PrefabCache();
  if (const auto it = cache.find(path); it != cache.end()) return it->second;
  LoadError failure;
  std::shared_ptr<Prefab> prefab;
  try {
    prefab = assets::LoadPrefabUncached(path, failure);
  } catch (const json::exception& e) {
    failure = LoadError{assets::FileOf(path), "", "", WithoutExceptionId(e.what())};
  }
  if (!prefab) {
    Report(std::move(failure), error);
    return nullptr;
  }
  cache.emplace(std::string(path), prefab);
  return prefab;
}

std::shared_ptr<DataAsset> Resources::LoadAsset(std::string_view path, LoadError* error) {
  auto& cache = AssetCache();
  if (const auto it = cache.find(path); it != cache.end()) return it->second;
  LoadError failure;
  std::shared_ptr<DataAsset> asset;
  std::string typeName;
  try {
    asset = LoadAssetUncached(path, typeName, failure);
  } catch (const json::exception& e) {
    failure = LoadError{assets::FileOf(path), "", "", WithoutExceptionId(e.what())};
  }
  if (!asset) {
    Report(std::move(failure), error);
    return nullptr;
  }
  // Path and type name are set before OnLoaded() so that it can use them. The asset enters the
  // cache only afterwards, so one whose OnLoaded() throws is not kept.
  asset->resourcePath_ = std::string(path);
  asset->typeName_ = std::move(typeName);
  asset->OnLoaded();
  cache.emplace(std::string(path), asset);
  return asset;
}

std::vector<std::shared_ptr<DataAsset>> Resources::LoadAllAssets(std::string_view path) {
  std::vector<std::shared_ptr<DataAsset>> found;
  // An empty path skips the check and lists the root folder itself.
  if (!path.empty()) {
    if (auto why = assets::CheckResourcePath(path); !why.empty()) {
      spdlog::error("{}: {}", path, why);
      return found;
    }
  }
  std::vector<std::string> names;
  std::error_code error;
  // The error_code forms of the constructor and increment() report failure without throwing; a
  // range-based for would throw on a failed step. Subfolders are not entered.
  for (fs::directory_iterator it(Root() / path, error), end; !error && it != end;
       it.increment(error)) {
    // Kept apart from `error`, so that one entry whose kind cannot be read is skipped without
    // ending the listing.
    std::error_code ignored;
    if (it->path().extension() == ".json" && it->is_regular_file(ignored)) {
      names.push_back(it->path().stem().string());
    }
  }
  if (error) {
    spdlog::error("{}: cannot list the folder: {}", path, error.message());
    return found;
  }
  // Directory order is unspecified; sorting gives callers the same order on each run.
  std::sort(names.begin(), names.end(), NaturalLess);
  const std::string prefix =
      path.empty() || path.ends_with('/') ? std::string(path) : std::string(path) + "/";
  for (const auto& name : names) {
    LoadError failure;
    // A file that fails to load, a prefab in the folder included, is logged and left out while the
    // rest still load.
    if (auto asset = LoadAsset(prefix + name, &failure)) {
      found.push_back(std::move(asset));
    } else {
      spdlog::error("{}", failure.ToString());
    }
  }
  return found;
}

void Resources::ReportWrongType(const DataAsset& asset, LoadError* error) {
  Report(LoadError{assets::FileOf(asset.ResourcePath()), "", "type",
                   "a " + asset.TypeName() + " asset, not the type asked for"},
         error);
}

bool Resources::BuildScene(const std::string& name, Scene& into, LoadError* error) {
  const std::string path = "Scenes/" + name;
  LoadError failure;
  bool built = false;
  try {
    built = assets::BuildSceneAsset(path, into, failure);
  } catch (const json::exception& e) {
    failure = LoadError{assets::FileOf(path), "", "", WithoutExceptionId(e.what())};
  }
  if (!built) Report(std::move(failure), error);
  return built;
}

void Resources::InstallSceneLoader() {
  // Adapts BuildScene to the loader's signature, flattening the LoadError into text. Passing
  // `failure` keeps BuildScene from logging the error itself.
  World::Instance().SetSceneLoader([](const std::string& name, Scene& into, std::string& error) {
    LoadError failure;
    if (BuildScene(name, into, &failure)) return true;
    error = failure.ToString();
    return false;
  });
}

// Objects still held elsewhere stay alive through their shared_ptr, but the next load of the same
// path creates a new one.
void Resources::ClearCache() {
  PrefabCache().clear();
  AssetCache().clear();
}

}  // namespace engine
