#pragma once
// How components and data assets read the fields authored in prefab and asset JSON. A component
// lists its fields in Fields(FieldVisitor&); the loader passes a visitor that fills those present
// in the JSON and reports unknown fields and values of the wrong kind with the file, the object
// path and the field name. Absent fields keep the values the constructor gave.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class Prefab;

// A reference to another prefab by resource path ("Prefab/Object/Water"), loaded on demand.
class PrefabRef {
 public:
  PrefabRef() = default;
  explicit PrefabRef(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  bool Empty() const { return path_.empty(); }
  // The prefab, or nullptr (logged) if it cannot be loaded.
  std::shared_ptr<Prefab> Load() const;

 private:
  std::string path_;
};

// The values a number field allows, both ends included. The loader refuses an authored value
// outside them with a load error naming the field, so that nothing absurd reaches the physics.
struct FieldRange {
  double min;
  double max;
};

namespace field_ranges {
// Positions, offsets and outline points: a level is tens of units across.
inline constexpr FieldRange Placement{-1e4, 1e4};
// Friction, bounciness: not negative.
inline constexpr FieldRange Coefficient{0, 1e3};
// Densities, masses and damping: not negative.
inline constexpr FieldRange NotNegative{0, 1e6};
// Sizes of shapes: positive, and no larger than the placements allow.
inline constexpr FieldRange Size{1e-3, 1e4};
// Speeds in units (or degrees) a second.
inline constexpr FieldRange Speed{-1e4, 1e4};
// Gravity scales and other signed factors.
inline constexpr FieldRange Factor{-1e3, 1e3};
}  // namespace field_ranges

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, std::vector<int>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<Vec2>& value) = 0;
  // {"ref": "path/from/prefab/root"}; "" or "." is the root. null leaves it empty.
  virtual void Field(std::string_view name, ObjectRef& value) = 0;
  virtual void Field(std::string_view name, std::vector<ObjectRef>& value) = 0;
  // {"ref": "path", "component": "TypeName"} (the type may be left out: the first that fits).
  virtual void Field(std::string_view name, ComponentRefBase& value) = 0;
  // "Prefab/Path" as text.
  virtual void Field(std::string_view name, PrefabRef& value) = 0;
  // An enumeration, authored as one of `names` (by position) or as its number.
  virtual void EnumField(std::string_view name, int& value,
                         const std::vector<std::string_view>& names) = 0;
  // A set of physics layers, authored as a list of layer numbers (0-31) and layer names
  // ([10, "FaceHero"], names as PhysicsLayers::SetName gave them before the load) or as the mask
  // itself (a number: bit n stands for layer n). A visitor with no use for masks leaves it alone.
  virtual void LayerMaskField(std::string_view /*name*/, LayerMask& /*value*/) {}

  // Numbers (each coordinate, each entry of a list) that must lie within `range`.
  void Field(std::string_view name, int& value, FieldRange range) {
    Field(name, value);
    CheckRange(name, value, range);
  }
  void Field(std::string_view name, float& value, FieldRange range) {
    Field(name, value);
    CheckRange(name, value, range);
  }
  void Field(std::string_view name, Vec2& value, FieldRange range) {
    Field(name, value);
    CheckRange(name, value.x, range) && CheckRange(name, value.y, range);
  }
  void Field(std::string_view name, std::vector<Vec2>& value, FieldRange range) {
    Field(name, value);
    for (const Vec2& point : value) {
      if (!CheckRange(name, point.x, range) || !CheckRange(name, point.y, range)) break;
    }
  }

  // Says that the value just read into `name` is not allowed; a loader makes it a load error that
  // names the field (the first error of an asset wins). Visitors that only look ignore it.
  void Reject(std::string_view name, std::string why) { OutOfRange(name, std::move(why)); }
  // Rejects a number that is not finite or lies outside [min, max].
  void CheckRange(std::string_view name, float value, float min, float max);
  void CheckRange(std::string_view name, Vec2 value, float min, float max);
  void CheckRange(std::string_view name, int value, int min, int max);

  template <typename E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value, const std::vector<std::string_view>& names = {}) {
    int raw = static_cast<int>(value);
    EnumField(name, raw, names);
    value = static_cast<E>(raw);
  }
  template <typename T>
  void Field(std::string_view name, std::vector<ComponentRef<T>>& value) {
    ComponentList(
        name, [&value]() -> ComponentRefBase& { return value.emplace_back(); },
        [&value] { value.pop_back(); });
  }
  // A list of records (structs with their own Fields), each authored as an object.
  template <typename T>
  requires requires(T& record, FieldVisitor& fields) { record.Fields(fields); }
  void Field(std::string_view name, std::vector<T>& value) {
    RecordList(
        name,
        [&value](std::size_t count) {
          value.clear();
          value.resize(count);
        },
        [&value](std::size_t index, FieldVisitor& fields) { value[index].Fields(fields); });
  }

 protected:
  // Told of a field whose value lies outside the range it allows; a loader fails the load with
  // `message`. Visitors that do not load ignore it.
  virtual void OutOfRange(std::string_view /*name*/, std::string /*message*/) {}
  // False (after OutOfRange) when `value` lies outside `range`.
  bool CheckRange(std::string_view name, double value, FieldRange range);

  // Appends one reference per list entry; `dropLast` undoes an entry that could not be bound.
  virtual void ComponentList(std::string_view name,
                             const std::function<ComponentRefBase&()>& append,
                             const std::function<void()>& dropLast) = 0;
  // Gives the list its authored length with `resize`, then has `read` fill each entry from a
  // visitor of that entry's object. A visitor with no use for records leaves the list alone.
  virtual void RecordList(std::string_view /*name*/,
                          const std::function<void(std::size_t)>& /*resize*/,
                          const std::function<void(std::size_t, FieldVisitor&)>& /*read*/) {}
};

}  // namespace engine
