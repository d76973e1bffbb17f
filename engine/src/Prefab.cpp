// Prefab and scene assets: parsed and checked once into a tree of object definitions, then built
// into live objects as often as asked.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "JsonFieldReader.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace assets {
namespace {

using nlohmann::json;

// Deeper trees are surely a mistake, and building one recurses once per level.
constexpr int kMaxObjectDepth = 64;
// An object's own scale; negative mirrors it.
constexpr FieldRange kScaleRange{-1e3, 1e3};
// Where an object may end up once combined with its parents, and how large.
constexpr FieldRange kWorldPlacement = field_ranges::Placement;
constexpr double kMaxWorldScale = 1e4;
// The physics bodies (colliders and liquid particles) one instantiation, a level with everything
// in it, may hold: far above what a level needs, and low enough to keep the physics budget.
constexpr int kMaxBodies = 2500;

// Declared ahead because the two types need each other: an ObjectDef points to a LoadedPrefab,
// which holds a whole ObjectDef tree by value.
class LoadedPrefab;

struct ComponentDef {
  std::string type;
  std::string id;
  json fields;  // an object, or null when none were authored
};

// One object as authored. TreeParser fills it, and the initial values here are what a plain object
// gets for each key its JSON leaves out.
struct ObjectDef {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec2 position{};
  float rotation = 0;
  Vec2 scale{1, 1};
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  // Set for a nested instance: its components and children are those of this prefab's root,
  // and the properties above are the root's with the instance's overrides.
  std::shared_ptr<const LoadedPrefab> instanceOf;
  // For an instance: fields of its root's components read after the prefab's own, keyed by
  // component id or type name.
  json fieldOverrides;
};

// A checked tree. A scene is a tree whose nameless root stands for the scene itself.
struct Tree {
  std::string file;
  ObjectDef root;
  int depth = 1;  // levels of objects, counting those of nested instances
};

// The tree does not change once constructed, so Instantiate can be const and build any number of
// copies from the same definitions.
class LoadedPrefab final : public Prefab {
 public:
  LoadedPrefab(std::string path, Tree tree) : Prefab(std::move(path)), tree_(std::move(tree)) {}
  const Tree& GetTree() const { return tree_; }
  const std::string& RootTag() const override { return tree_.root.tag; }
  GameObject* Instantiate(Scene& scene, GameObject* parent, LoadError* error,
                          bool active) const override;

 private:
  Tree tree_;
};

const ObjectDef& Content(const ObjectDef& def) {
  return def.instanceOf ? def.instanceOf->GetTree().root : def;
}
// Errors about components or children taken from a nested prefab must name the file they were
// written in, not the file that holds the instance.
const std::string& ContentFile(const ObjectDef& def, const std::string& file) {
  return def.instanceOf ? def.instanceOf->GetTree().file : file;
}

// The empty parent is the case of a top object: "" and "Hero" give "Hero", then "Hero" and "Arm"
// give "Hero/Arm".
std::string JoinPath(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

// Calls `visit` with each name of a path, skipping empty and "." parts as GameObject::Find does.
template <typename Visit>
bool ForEachPathPart(std::string_view path, Visit&& visit) {
  // "A//./B" visits "A" and then "B". An empty path visits nothing and still returns true, which
  // is how "" and "." come to mean the starting object itself. False means that `visit` stopped
  // the walk.
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (!visit(part)) return false;
  }
  return true;
}

// Each name is matched against direct children only, and the first of several siblings with the
// same name wins. Stepping through Content lets a path enter a nested instance, so the result may
// point into another prefab's tree.
const ObjectDef* FindDef(const ObjectDef& base, std::string_view path) {
  const ObjectDef* current = &base;
  const bool found = ForEachPathPart(path, [&](std::string_view name) {
    const auto& children = Content(*current).children;
    const auto it = std::find_if(children.begin(), children.end(),
                                 [&](const ObjectDef& c) { return c.name == name; });
    if (it == children.end()) return false;
    current = &*it;
    return true;
  });
  return found ? current : nullptr;
}

// Component definitions by id first, then by type name.
template <typename Entry, typename DefOf>
const Entry* FindComponent(const std::vector<Entry>& entries, std::string_view wanted,
                           DefOf&& defOf) {
  // Two passes, so that an id beats a type name even when it comes later: for a component of type
  // "A" followed by one with id "A", asking for "A" gives the second. Empty ids are skipped, as
  // they mean that none was authored. The result points into `entries` and lasts only as long as
  // that vector is left unchanged.
  for (const auto& e : entries) {
    if (!defOf(e).id.empty() && defOf(e).id == wanted) return &e;
  }
  // With several components of one type the first is taken; the others can be reached only by id.
  for (const auto& e : entries) {
    if (defOf(e).type == wanted) return &e;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Prefabs being loaded, outermost first: one that shows up again instantiates itself.
std::vector<std::string>& LoadingStack() {
  // Shared by all loads, because a nested prefab is read by a TreeParser of its own that knows
  // nothing of the files around it.
  static std::vector<std::string> stack;
  return stack;
}

// Ties the stack entry to a scope, so that each early return of a failed load still removes it.
// Copying is disabled because a copy would pop a second entry. The destructor drops whatever is
// last, so guards have to end in reverse order, as nested locals do.
class LoadingGuard {
 public:
  explicit LoadingGuard(std::string_view path) { LoadingStack().emplace_back(path); }
  ~LoadingGuard() { LoadingStack().pop_back(); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;
};

// Reads the object tree of one file into definitions, checking its structure.
class TreeParser {
 public:
  TreeParser(std::string file, LoadError& error) : file_(std::move(file)), error_(error) {}

  // `fallbackPath` names the object in errors until its name is known.
  bool ParseObject(json& j, const std::string& parentPath, const std::string& fallbackPath,
                   int depth, ObjectDef& out) {
    // `j` is not const because component fields and overrides are moved out of it; after parsing,
    // the document no longer holds them. The top object has depth 1, so level 64 is still accepted
    // and level 65 is refused.
    if (!j.is_object()) return Fail(fallbackPath, "", "expected an object, got " + Describe(j));
    if (depth > kMaxObjectDepth) return TooDeep(fallbackPath, "");
    maxDepth_ = std::max(maxDepth_, depth);
    // The presence of the key decides. An instance takes its content from the prefab, so
    // "components" or "children" beside "prefab" is refused there as an unknown key.
    if (j.contains("prefab")) return ParseInstance(j, parentPath, fallbackPath, depth, out);

    // The name is read before the other keys so that later errors can give the real path, such as
    // "Hero/Arm" instead of "Hero/children[0]".
    const auto name = j.find("name");
    if (name == j.end()) return Fail(fallbackPath, "name", "missing");
    if (!ReadName(*name, fallbackPath, out.name)) return false;
    const std::string path = JoinPath(parentPath, out.name);
    std::string badKey;
    if (!OnlyKeys(j,
                  {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                   "children"},
                  badKey)) {
      return Fail(path, badKey, "unknown key");
    }
    if (!ReadProperties(j, path, out)) return false;

    if (const auto components = j.find("components"); components != j.end()) {
      if (!components->is_array()) {
        return Fail(path, "components", "expected a list, got " + Describe(*components));
      }
      for (std::size_t i = 0; i < components->size(); ++i) {
        if (!ParseComponent((*components)[i], path, i, out.components)) return false;
      }
    }
    if (const auto children = j.find("children"); children != j.end()) {
      if (!children->is_array()) {
        return Fail(path, "children", "expected a list, got " + Describe(*children));
      }
      // Sized in full before the recursion: each child is filled through a reference to its
      // element, which growing the vector would invalidate.
      out.children.resize(children->size());
      for (std::size_t i = 0; i < children->size(); ++i) {
        const std::string fallback = path + "/children[" + std::to_string(i) + "]";
        if (!ParseObject((*children)[i], path, fallback, depth + 1, out.children[i])) return false;
      }
    }
    return true;
  }

  int MaxDepth() const { return maxDepth_; }

  // Returns false so that a caller can record the error and give up in one statement.
  // BuildSceneAsset also uses it for faults outside any object.
  bool Fail(std::string objectPath, std::string field, std::string message) {
    error_ = LoadError{file_, std::move(objectPath), std::move(field), std::move(message)};
    return false;
  }

 private:
  bool TooDeep(const std::string& objectPath, const std::string& field) {
    return Fail(objectPath, field,
                "the object tree is deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  }

  bool ReadName(const json& j, const std::string& objectPath, std::string& out) {
    if (auto error = ReadString(j, out); !error.empty()) return Fail(objectPath, "name", error);
    if (out.empty()) return Fail(objectPath, "name", "must not be empty");
    // Paths are split at '/', so an object named "A/B" could not be found: the search would look
    // for "A" and then for its child "B".
    if (out.find('/') != std::string::npos) {
      return Fail(objectPath, "name", Quoted(out) + " must not contain '/'");
    }
    return true;
  }

  // The properties an object and an instance share; absent ones keep what `out` has.
  bool ReadProperties(const json& j, const std::string& path, ObjectDef& out) {
    // Each reader returns an error text, empty on success. A missing key counts as success and
    // leaves the value alone, which gives a plain object its defaults and an instance the values
    // copied from its prefab's root.
    const auto read = [&](const char* key, auto&& reader, auto& value) {
      const auto it = j.find(key);
      if (it == j.end()) return true;
      if (auto error = reader(*it, value); !error.empty()) return Fail(path, key, error);
      return true;
    };
    const auto readBool = [](const json& v, bool& value) -> std::string {
      if (!v.is_boolean()) return "expected true or false, got " + Describe(v);
      value = v.get<bool>();
      return {};
    };
    // Read into a local first, so that a refused layer does not overwrite the one already in
    // `out`.
    const auto readLayer = [](const json& v, int& value) -> std::string {
      int layer = 0;
      if (auto error = ReadInt(v, layer); !error.empty()) return error;
      if (layer < 0 || layer > 31) return std::to_string(layer) + " is out of range 0-31";
      value = layer;
      return {};
    };
    // Builds a reader for one range, so that position and scale share the code but not the limits.
    // The range is captured by value because the returned lambda outlives this call.
    const auto within = [](FieldRange range) {
      return [range](const json& v, Vec2& value) -> std::string {
        Vec2 authored;
        if (auto error = ReadVec2(v, authored); !error.empty()) return error;
        for (const float coordinate : {authored.x, authored.y}) {
          // Written as a negated "inside" test because NaN fails both comparisons and is thereby
          // refused; testing for "below or above" would let it through.
          if (!(coordinate >= range.min && coordinate <= range.max)) {
            return OutOfRangeText(coordinate, range);
          }
        }
        value = authored;
        return {};
      };
    };
    // The && chain stops at the first fault, so the recorded error is that of the first bad key in
    // this order, not in the order of the file.
    return read("tag", ReadString, out.tag) && read("layer", readLayer, out.layer) &&
           read("active", readBool, out.active) &&
           read("position", within(field_ranges::Placement), out.position) &&
           read("rotation", ReadFloat, out.rotation) &&
           read("scale", within(kScaleRange), out.scale);
  }

  bool ParseComponent(json& j, const std::string& path, std::size_t index,
                      std::vector<ComponentDef>& out) {
    const std::string where = "components[" + std::to_string(index) + "]";
    if (!j.is_object()) return Fail(path, where, "expected an object, got " + Describe(j));
    std::string badKey;
    if (!OnlyKeys(j, {"type", "id", "fields"}, badKey)) {
      return Fail(path, where + "." + badKey, "unknown key");
    }
    ComponentDef def;
    const auto type = j.find("type");
    if (type == j.end()) return Fail(path, where + ".type", "missing");
    if (auto error = ReadString(*type, def.type); !error.empty()) {
      return Fail(path, where + ".type", error);
    }
    // Tested before the fields are taken, so that later steps can create a component of this type
    // to try them on.
    if (!TypeRegistry::Instance().HasComponent(def.type)) {
      return Fail(path, def.type, "unknown component type");
    }
    if (const auto id = j.find("id"); id != j.end()) {
      if (auto error = ReadString(*id, def.id); !error.empty())
        return Fail(path, where + ".id", error);
      // References and overrides pick a component by id and take the first match, so a second
      // component with the same id could not be reached. Only this object's earlier components are
      // compared; other objects may reuse the id.
      for (const auto& other : out) {
        if (other.id == def.id) return Fail(path, where + ".id", Quoted(def.id) + " is used twice");
      }
    }
    // An authored null is treated like a missing key: `def.fields` stays null, and the component
    // is later read with nothing authored.
    if (const auto fields = j.find("fields"); fields != j.end() && !fields->is_null()) {
      if (!fields->is_object()) {
        return Fail(path, def.type,
                    "expected \"fields\" to be an object, got " + Describe(*fields));
      }
      // Moved, not copied: the document is not needed any more.
      def.fields = std::move(*fields);
    }
    out.push_back(std::move(def));
    return true;
  }

  bool ParseInstance(json& j, const std::string& parentPath, const std::string& fallbackPath,
                     int depth, ObjectDef& out) {
    // The object's final name may come from the prefab, which is not loaded yet. Until then errors
    // use the authored name if there is one, and otherwise the position in the parent's list.
    std::string path = fallbackPath;
    if (const auto name = j.find("name"); name != j.end()) {
      std::string overridden;
      if (!ReadName(*name, fallbackPath, overridden)) return false;
      path = JoinPath(parentPath, overridden);
    }
    std::string badKey;
    if (!OnlyKeys(
            j,
            {"prefab", "name", "position", "rotation", "scale", "active", "tag", "layer", "fields"},
            badKey)) {
      return Fail(path, badKey, "unknown key");
    }
    std::string prefabPath;
    // ParseObject has already seen the key. That matters because operator[] on a non-const json
    // object inserts a null for a missing one.
    if (auto error = ReadString(j["prefab"], prefabPath); !error.empty()) {
      return Fail(path, "prefab", error);
    }
    if (auto error = CheckResourcePath(prefabPath); !error.empty()) {
      return Fail(path, "prefab", error);
    }
    auto& stack = LoadingStack();
    // Must come before the load below, which would otherwise recurse without end. If A holds B and
    // B holds A, the stack is A, B when A comes up again, and the message reads "A -> B -> A".
    if (std::find(stack.begin(), stack.end(), prefabPath) != stack.end()) {
      std::string chain;
      for (auto it = std::find(stack.begin(), stack.end(), prefabPath); it != stack.end(); ++it) {
        chain += *it + " -> ";
      }
      return Fail(path, "prefab", "the prefab instantiates itself: " + chain + prefabPath);
    }
    // Bounds the recursion from file to file. The depth test further down cannot do this, as it
    // needs the nested tree's depth, which is known only once the nested load has returned.
    if (static_cast<int>(stack.size()) >= kMaxObjectDepth) return TooDeep(path, "prefab");
    if (!Resources::Exists(prefabPath))
      return Fail(path, "prefab", "no prefab " + Quoted(prefabPath));

    LoadError nestedError;
    auto nested = std::dynamic_pointer_cast<const LoadedPrefab>(
        Resources::LoadPrefab(prefabPath, &nestedError));
    if (!nested) {
      // The fault is in the other file; its own location says the most.
      error_ = std::move(nestedError);
      return false;
    }
    const Tree& tree = nested->GetTree();
    const ObjectDef& root = tree.root;
    // The root's properties are copied first and the instance's own keys read over them
    // afterwards; in the opposite order the prefab would overwrite the overrides. Components and
    // children are not copied but reached through `instanceOf`.
    out.name = root.name;
    out.tag = root.tag;
    out.layer = root.layer;
    out.active = root.active;
    out.position = root.position;
    out.rotation = root.rotation;
    out.scale = root.scale;
    // ReadName accepted this value above, so it is known to be a string that is not empty and has
    // no '/'.
    if (const auto name = j.find("name"); name != j.end()) out.name = name->get<std::string>();
    path = JoinPath(parentPath, out.name);
    // The nested root sits on the instance's own level, hence the minus one: an instance at depth
    // 3 of a prefab 4 levels deep reaches level 3 - 1 + 4 = 6.
    if (depth - 1 + tree.depth > kMaxObjectDepth) return TooDeep(path, "prefab");
    maxDepth_ = std::max(maxDepth_, depth - 1 + tree.depth);
    if (!ReadProperties(j, path, out)) return false;
    if (const auto fields = j.find("fields"); fields != j.end() && !fields->is_null()) {
      // Overrides have to be checked here, because CheckComponents returns at once for an
      // instance. They are moved only afterwards, as the check reads them in place.
      if (!CheckFieldOverrides(*fields, root, path)) return false;
      out.fieldOverrides = std::move(*fields);
    }
    // Sharing ownership keeps the nested definitions alive for as long as this tree, and with them
    // the pointers that Builder takes into them.
    out.instanceOf = std::move(nested);
    return true;
  }

  // {"TypeOrId": {"field": value}} against the components of the instance's root.
  bool CheckFieldOverrides(const json& fields, const ObjectDef& root, const std::string& path);

  std::string file_;
  LoadError& error_;
  int maxDepth_ = 1;
};

// A component created only to be handed to checks, on an object of its own outside any scene.
struct Scratch {
  // Declared before `component` because members are initialized in this order and destroyed in
  // reverse: the object is there before the component is attached and goes after it.
  std::shared_ptr<GameObject> object = std::make_shared<GameObject>("", nullptr);
  std::shared_ptr<Component> component;
  explicit Scratch(std::string_view type)
      : component(TypeRegistry::Instance().CreateComponent(type)) {
    if (component) object->Attach(component, false);
  }
};

// Checks references against the definitions while a tree is loaded.
class CheckingSink final : public RefSink {
 public:
  // `base` is kept by reference, so the tree must stay where it is while the sink is in use.
  // `baseIsScene` marks a base that is only the nameless root of a scene.
  CheckingSink(const ObjectDef& base, bool baseIsScene) : base_(base), baseIsScene_(baseIsScene) {}

  std::string Ref(RefRequest request) override {
    if (request.empty) return {};
    const ObjectDef* target = FindDef(base_, request.path);
    // In a scene, "" and "." lead to the nameless root, which never becomes a GameObject, so they
    // are refused. In a prefab the same paths mean its root and are fine.
    if (!target || (baseIsScene_ && target == &base_))
      return "no object at " + Quoted(request.path);
    if (!request.WantsComponent()) return {};

    // The reference belongs to the scratch component under test. For a list an entry is appended
    // just to try the binding and dropped again, so each entry is judged alone and the list does
    // not grow.
    ComponentRefBase* ref = request.single ? request.single : &request.append();
    std::string error = CheckComponent(*target, request.path, request.component, *ref);
    if (!request.single) request.dropLast();
    return error;
  }

  // Only asks whether the prefab exists and does not load it, so a component may refer to the very
  // prefab it is part of. Only real nesting, handled by ParseInstance, is refused as a cycle.
  std::string Prefab(std::string_view path) override {
    return Resources::Exists(path) ? std::string{} : "no prefab " + Quoted(path);
  }

 private:
  // The definitions hold only type names, so whether a component fits is found by creating one of
  // that type and letting the reference try to bind it.
  static std::string CheckComponent(const ObjectDef& target, const std::string& path,
                                    const std::string& wanted, ComponentRefBase& ref) {
    const auto& components = Content(target).components;
    // A named component has to fit by itself: if it does not, the check fails even when another
    // component of the object would have fitted.
    if (!wanted.empty()) {
      const ComponentDef* def = FindComponent(
          components, wanted, [](const ComponentDef& d) -> const ComponentDef& { return d; });
      if (!def) return "no component " + Quoted(wanted) + " on " + Quoted(path);
      Scratch scratch(def->type);
      if (!scratch.component || !ref.Bind(scratch.component)) {
        return "component " + Quoted(wanted) + " on " + Quoted(path) + " does not fit this field";
      }
      return {};
    }
    // Without a name the first component that fits is enough, in the order they were authored.
    for (const auto& def : components) {
      Scratch scratch(def.type);
      if (scratch.component && ref.Bind(scratch.component)) return {};
    }
    return "no component on " + Quoted(path) + " fits this field";
  }

  const ObjectDef& base_;
  bool baseIsScene_;
};

// Runs every component's Fields() over its authored fields once, so that a tree that loads
// builds without surprises. Nested instances were checked when their own prefab loaded.
bool CheckComponents(const ObjectDef& def, const std::string& path, const std::string& file,
                     CheckingSink& sink, LoadError& error) {
  if (def.instanceOf) return true;
  for (const auto& component : def.components) {
    Scratch scratch(component.type);
    if (!scratch.component) {
      error = LoadError{file, path, component.type, "unknown component type"};
      return false;
    }
    // Fields() is run even when nothing was authored; the reader then gets a null pointer, which
    // it takes as an empty set of fields.
    JsonFieldReader reader(component.fields.is_null() ? nullptr : &component.fields, component.type,
                           sink);
    scratch.component->Fields(reader);
    if (!reader.Finish()) {
      error = LoadError{file, path, reader.GetError()->field, reader.GetError()->message};
      return false;
    }
  }
  for (const auto& child : def.children) {
    if (!CheckComponents(child, JoinPath(path, child.name), file, sink, error)) return false;
  }
  return true;
}

// Defined down here because it needs Scratch and CheckingSink, which come after the class. Only
// the fields named in the override are read, and their references start at the prefab's root, as
// they do in Builder::Build.
bool TreeParser::CheckFieldOverrides(const json& fields, const ObjectDef& root,
                                     const std::string& path) {
  if (!fields.is_object())
    return Fail(path, "fields", "expected an object, got " + Describe(fields));
  CheckingSink sink(root, false);
  for (const auto& [key, values] : fields.items()) {
    const ComponentDef* def = FindComponent(
        root.components, key, [](const ComponentDef& d) -> const ComponentDef& { return d; });
    if (!def) return Fail(path, "fields." + key, "the prefab's root has no such component");
    if (!values.is_object()) {
      return Fail(path, "fields." + key, "expected an object, got " + Describe(values));
    }
    Scratch scratch(def->type);
    JsonFieldReader reader(&values, def->type, sink);
    scratch.component->Fields(reader);
    if (!reader.Finish()) return Fail(path, reader.GetError()->field, reader.GetError()->message);
  }
  return true;
}

// Reads the top of an asset file: a JSON object of the expected type with only `keys`.
bool CheckTop(const json& j, const std::string& file, std::string_view expectedType,
              std::initializer_list<std::string_view> keys, LoadError& error) {
  // Errors at this level have no object path, since no object has been read yet.
  const auto fail = [&](std::string field, std::string message) {
    error = LoadError{file, "", std::move(field), std::move(message)};
    return false;
  };
  if (!j.is_object()) return fail("", "expected a JSON object, got " + Describe(j));
  const auto type = j.find("type");
  if (type == j.end()) return fail("type", "missing");
  if (!type->is_string()) return fail("type", "expected a string, got " + Describe(*type));
  const std::string& name = type->get_ref<const std::string&>();
  // The type is compared before the keys, so that loading a scene as a prefab says "a Scene asset,
  // not a Prefab" instead of complaining about the key "objects".
  if (name != expectedType) {
    // The asset made here is thrown away at once; it only tells whether the registry knows the
    // type, which selects one of the two messages below.
    const bool known = name == "Prefab" || name == "Scene" ||
                       TypeRegistry::Instance().CreateAsset(name) != nullptr;
    return fail("type", known ? "a " + name + " asset, not a " + std::string(expectedType)
                              : "unknown asset type " + Quoted(name));
  }
  std::string badKey;
  // The caller has to include "type" in `keys`, or each file would fail on it.
  if (!OnlyKeys(j, keys, badKey)) return fail(badKey, "unknown key");
  return true;
}

// Builds definitions into objects. Serves as the field readers' reference sink: references are
// kept and bound once every object exists.
class Builder final : public RefSink {
 public:
  // One Builder serves one instantiation: the body count, the open references and the component
  // table all build up over its Build calls, and a single Resolve has to follow them.
  explicit Builder(Scene& scene) : scene_(scene) {}

  // `base` is the object references start from; null for a scene, unless `selfIsBase`.
  // `created` is set as soon as the object exists, so that a failed build can be undone.
  bool Build(const ObjectDef& def, GameObject* parent, const std::string& file, GameObject* base,
             bool selfIsBase, GameObject*& created, LoadError& error) {
    GameObject& object = scene_.CreateObject(def.name, parent);
    created = &object;
    // Before any component is attached, so that those of an inactive object stay asleep.
    if (!def.active) object.SetActive(false);
    object.SetTag(def.tag);
    object.SetLayer(def.layer);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(def.position);
    transform.SetLocalRotation(def.rotation);
    transform.SetLocalScale(def.scale);
    // Checked combined with the parents, before any body can be made from it.
    if (std::string fault = CheckWorldPlacement(transform); !fault.empty()) {
      // CheckWorldPlacement puts the field name in front of the text. "position: combined..." is
      // split at the first colon into the field "position" and the message "combined...", with the
      // + 2 skipping the colon and the space.
      error = LoadError{file, object.Path(), fault.substr(0, fault.find(':')),
                        fault.substr(fault.find(':') + 2)};
      return false;
    }

    const ObjectDef& content = Content(def);
    const std::string& contentFile = ContentFile(def, file);
    // An instance starts a new base, so that paths written inside its prefab work wherever it is
    // placed. Other objects pass on the base they were given, which for plain scene objects is
    // null and makes Find search the scene's roots.
    GameObject* contentBase = selfIsBase || def.instanceOf ? &object : base;
    auto& built = components_[&object];
    for (const auto& component : content.components) {
      auto instance = TypeRegistry::Instance().CreateComponent(component.type);
      if (!instance) {
        error = LoadError{contentFile, object.Path(), component.type, "unknown component type"};
        return false;
      }
      object.Attach(instance, false);
      // Recorded with its definition because a live component is later looked up by id, and that
      // lookup reads the id from the definition.
      built.push_back({&component, instance});
      // Must be set before Fields() runs: Ref() is called from inside it and stores this context
      // with each reference, to know where its path starts and which object and file to name in an
      // error.
      context_ = {contentBase, &object, &contentFile};
      JsonFieldReader reader(component.fields.is_null() ? nullptr : &component.fields,
                             component.type, *this);
      instance->Fields(reader);
      if (!reader.Finish()) {
        error = LoadError{contentFile, object.Path(), reader.GetError()->field,
                          reader.GetError()->message};
        return false;
      }
      // A second pass over the same component: fields missing from the overrides keep what the
      // prefab's own pass gave them. An error here names the file with the instance, where the
      // override was written.
      if (const json* overrides = OverridesFor(def, component)) {
        JsonFieldReader overriding(overrides, component.type, *this);
        instance->Fields(overriding);
        if (!overriding.Finish()) {
          error = LoadError{file, object.Path(), overriding.GetError()->field,
                            overriding.GetError()->message};
          return false;
        }
      }
      // Comes after both passes, so that an emitter is asked for its count once its authored and
      // overridden values are in place.
      if (!CountBodies(*instance)) {
        error = LoadError{contentFile, object.Path(), component.type,
                          "more than " + std::to_string(kMaxBodies) +
                              " physics bodies (colliders and liquid particles) in one level"};
        return false;
      }
    }
    for (const auto& child : content.children) {
      // The child's pointer is not needed: on failure the caller destroys the topmost object, to
      // which this one belongs.
      GameObject* ignored = nullptr;
      if (!Build(child, &object, contentFile, contentBase, false, ignored, error)) return false;
    }
    return true;
  }

  // Scene objects a scene's references start from, in order.
  void AddSceneRoot(GameObject& root) { sceneRoots_.push_back(&root); }

  // Runs after the last Build, because a reference may point to an object or component built later
  // than its owner. It stops at the first failure, and the caller then has to destroy what was
  // built.
  bool Resolve(LoadError& error) {
    for (auto& pending : pending_) {
      RefRequest& request = pending.request;
      // An authored null still adds an entry to the list, left unbound, so that the ones after it
      // keep their index: [a, null, b] gives three entries with b at index 2.
      if (request.empty) {
        request.append();
        continue;
      }
      const auto fail = [&](std::string message) {
        error = LoadError{*pending.context.file, pending.context.owner->Path(), request.field,
                          std::move(message)};
        return false;
      };
      GameObject* target = Find(pending.context.base, request.path);
      if (!target) return fail("no object at " + Quoted(request.path));
      if (request.object) {
        *request.object = ObjectRef(target);
        continue;
      }
      ComponentRefBase& ref = request.single ? *request.single : request.append();
      bool bound = false;
      if (request.component.empty()) {
        bound = ref.BindFirstOn(*target);
      } else {
        // Looked up in the table of built components, with the same id-then-type search as during
        // the check, so both settle on the same definition.
        const auto built = components_.find(target);
        const Built* entry =
            built == components_.end()
                ? nullptr
                : FindComponent(built->second, request.component,
                                [](const Built& b) -> const ComponentDef& { return *b.def; });
        bound = entry && ref.Bind(entry->component);
      }
      if (!bound) {
        if (!request.single) request.dropLast();
        return fail(request.component.empty()
                        ? "no component on " + Quoted(request.path) + " fits this field"
                        : "component " + Quoted(request.component) + " on " + Quoted(request.path) +
                              " does not fit this field");
      }
    }
    pending_.clear();
    return true;
  }

  std::string Ref(RefRequest request) override {
    // The context is copied, as `context_` is overwritten for the next component. The request
    // points into the component being read, so that component has to stay alive until Resolve;
    // `components_` holds it.
    pending_.push_back({std::move(request), context_});
    return {};
  }
  // Checked when the tree was loaded.
  std::string Prefab(std::string_view /*path*/) override { return {}; }

 private:
  // The instance's overrides for one of its root's components, matched as references match.
  static const json* OverridesFor(const ObjectDef& def, const ComponentDef& component) {
    if (!def.fieldOverrides.is_object()) return nullptr;
    const auto& roots = Content(def).components;
    for (const auto& [key, values] : def.fieldOverrides.items()) {
      // Definitions are compared by address, so `component` must be an element of this same list
      // and not a copy. With two components of type "T" and no ids, the key "T" applies to the
      // first one only.
      const ComponentDef* target =
          FindComponent(roots, key, [](const ComponentDef& d) -> const ComponentDef& { return d; });
      if (target == &component) return &values;
    }
    return nullptr;
  }

  struct Built {
    // Points into the definition tree, which therefore has to outlive the Builder.
    const ComponentDef* def;
    std::shared_ptr<Component> component;
  };
  struct Context {
    GameObject* base = nullptr;
    GameObject* owner = nullptr;
    // Points to the name stored in a Tree, so that tree must still exist when Resolve reports an
    // error.
    const std::string* file = nullptr;
  };
  struct Pending {
    RefRequest request;
    Context context;
  };

  GameObject* Find(GameObject* base, std::string_view path) const {
    // Inside a prefab the base is a live object that can search for itself. The rest of this
    // method handles scenes, whose top objects have no common parent.
    if (base) return base->Find(path);
    GameObject* current = nullptr;
    const bool found = ForEachPathPart(path, [&](std::string_view name) {
      // The first name is looked up among the scene's roots and each further one below the object
      // found so far. An empty path leaves `current` null and so finds nothing, in line with
      // CheckingSink.
      if (current) {
        current = current->Find(name);
      } else {
        const auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                                     [&](GameObject* r) { return r->Name() == name; });
        current = it == sceneRoots_.end() ? nullptr : *it;
      }
      return current != nullptr;
    });
    return found ? current : nullptr;
  }

  // Adds what `component` will put into the physics world; false beyond the bound.
  bool CountBodies(const Component& component) {
    if (dynamic_cast<const Collider2D*>(&component)) {
      ++bodies_;
    } else if (const auto* emitter = dynamic_cast<const LiquidEmitter*>(&component)) {
      // A negative count is taken as zero, so that it cannot lower the total and make room for
      // other bodies. With 2 colliders, an emitter of 2498 just fits the limit of 2500, and one
      // more collider is refused.
      bodies_ += std::max(emitter->Count(), 0);
    }
    return bodies_ <= kMaxBodies;
  }

  // "position: ..." or "scale: ..." when the object's world placement is out of bounds.
  static std::string CheckWorldPlacement(const Transform& transform) {
    // Own values within their limits can still add up to too much under moved or scaled parents,
    // so the combined placement is tested separately from the one in ReadProperties.
    const Vec2 position = transform.Position();
    for (const float coordinate : {position.x, position.y}) {
      if (!(coordinate >= kWorldPlacement.min && coordinate <= kWorldPlacement.max)) {
        return "position: combined with its parents, " +
               OutOfRangeText(coordinate, kWorldPlacement);
      }
    }
    const Vec2 scale = transform.LossyScale();
    for (const float factor : {scale.x, scale.y}) {
      // The absolute value is used because mirrored objects have negative factors. Exactly 1e4
      // passes, and NaN is refused by the negated test.
      if (!(std::fabs(factor) <= kMaxWorldScale)) {
        return "scale: combined with its parents, " +
               OutOfRangeText(factor, {-kMaxWorldScale, kMaxWorldScale});
      }
    }
    return {};
  }

  Scene& scene_;
  int bodies_ = 0;
  Context context_;
  std::vector<Pending> pending_;
  std::vector<GameObject*> sceneRoots_;
  std::unordered_map<const GameObject*, std::vector<Built>> components_;
};

// Builds the whole tree asleep, binds its references and only then wakes it, so that no component
// wakes up with a reference still open. On failure the partly built objects are removed and null
// is returned.
GameObject* LoadedPrefab::Instantiate(Scene& scene, GameObject* parent, LoadError* error,
                                      bool active) const {
  LoadError failure;
  GameObject* root = nullptr;
  try {
    if (parent && parent->IsDestroyed()) {
      failure = LoadError{tree_.file, "", "",
                          "cannot instantiate under the destroyed " + Quoted(parent->Path())};
    } else {
      Builder builder(scene);
      // Build gets `selfIsBase` as true, so references start at the new root and not at `parent`.
      // `root` is set as soon as the object exists, even if Build then fails.
      if (builder.Build(tree_.root, parent, tree_.file, nullptr, true, root, failure) &&
          builder.Resolve(failure)) {
        // Nothing is awake yet, so this is as good as creating it inactive.
        if (!active) root->SetActive(false);
        World::Instance().AwakenSubtree(*root);
        return root;
      }
    }
  } catch (const json::exception& e) {
    // The exception leaves `root` as it was, so the cleanup below covers this way out too.
    failure = LoadError{tree_.file, "", "", e.what()};
  }
  // Null if the failure came before any object was created, for instance with a destroyed parent.
  if (root) World::Instance().DestroyImmediate(*root);
  // The failure is either handed over or logged, not both: a caller that passes `error` has to
  // report it.
  if (error) {
    *error = std::move(failure);
  } else {
    spdlog::error("{}", failure.ToString());
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<engine::Prefab> LoadPrefabUncached(std::string_view resourcePath,
                                                   LoadError& error) {
  auto document = ReadAssetJson(resourcePath, error);
  if (!document) return nullptr;
  Tree tree{FileOf(resourcePath), {}, 1};
  if (!CheckTop(*document, tree.file, "Prefab", {"type", "root"}, error)) return nullptr;
  const auto root = document->find("root");
  if (root == document->end()) {
    error = LoadError{tree.file, "", "root", "missing"};
    return nullptr;
  }
  // Has to be in place before parsing starts, since ParseObject loads nested prefabs and they look
  // for this path on the stack.
  LoadingGuard loading(resourcePath);
  TreeParser parser(tree.file, error);
  if (!parser.ParseObject(*root, "", "root", 1, tree.root)) return nullptr;
  tree.depth = parser.MaxDepth();
  // The references can be checked only now that the whole tree is parsed, as they may point to any
  // object in it. The sink refers to `tree.root`, so the tree is moved into the prefab only after
  // the checks.
  CheckingSink sink(tree.root, false);
  if (!CheckComponents(tree.root, tree.root.name, tree.file, sink, error)) return nullptr;
  return std::make_shared<LoadedPrefab>(std::string(resourcePath), std::move(tree));
}

bool BuildSceneAsset(std::string_view resourcePath, Scene& into, LoadError& error) {
  auto document = ReadAssetJson(resourcePath, error);
  if (!document) return false;
  Tree tree{FileOf(resourcePath), {}, 1};
  if (!CheckTop(*document, tree.file, "Scene", {"type", "objects"}, error)) return false;
  TreeParser parser(tree.file, error);
  // Without "objects" the scene is simply empty, which counts as success.
  if (const auto objects = document->find("objects"); objects != document->end()) {
    if (!objects->is_array()) return parser.Fail("", "objects", "expected a list");
    tree.root.children.resize(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const std::string fallback = "objects[" + std::to_string(i) + "]";
      // Each top object starts at depth 1 with an empty parent path: the nameless root is not an
      // object and takes no level.
      if (!parser.ParseObject((*objects)[i], "", fallback, 1, tree.root.children[i])) return false;
    }
  }
  CheckingSink sink(tree.root, true);
  for (const auto& object : tree.root.children) {
    if (!CheckComponents(object, object.name, tree.file, sink, error)) return false;
  }

  // One Builder for all objects, so that references can cross from one root to another and the
  // body limit covers the scene as a whole.
  Builder builder(into);
  std::vector<GameObject*> roots;
  bool built = true;
  for (const auto& object : tree.root.children) {
    GameObject* root = nullptr;
    built = builder.Build(object, nullptr, tree.file, nullptr, false, root, error);
    // Kept even when Build failed, because the object may exist half built and has to be destroyed
    // below with the others.
    if (root) {
      roots.push_back(root);
      builder.AddSceneRoot(*root);
    }
    if (!built) break;
  }
  if (!built || !builder.Resolve(error)) {
    // Removes only the roots made by this call; objects that were already in `into` are left
    // alone.
    for (GameObject* root : roots) World::Instance().DestroyImmediate(*root);
    return false;
  }
  // Waking waits until each root is built and bound, so that a component that wakes early can
  // already use references into later roots.
  for (GameObject* root : roots) World::Instance().AwakenSubtree(*root);
  return true;
}

}  // namespace assets

// Gives null on failure after logging the reason, so callers need to test the result but not to
// report it. An empty path is caught first and gets a message of its own.
std::shared_ptr<Prefab> PrefabRef::Load() const {
  if (path_.empty()) {
    spdlog::error("an empty prefab reference cannot be loaded");
    return nullptr;
  }
  LoadError error;
  auto prefab = Resources::LoadPrefab(path_, &error);
  if (!prefab) spdlog::error("{}", error.ToString());
  return prefab;
}

}  // namespace engine
