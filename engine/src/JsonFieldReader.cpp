/*
 * Loads asset JSON from disk and copies its values into fields by name. ReadAssetJson limits size
 * and nesting before parsing. A JsonFieldReader then answers Field calls: Take looks up the key, a
 * Read helper converts the value, and Fail records a problem. The first error sticks and makes
 * later Take calls return null, so callers need not check after each field. Finish belongs after
 * the last field, since it reports authored keys that nobody asked for. References are not
 * resolved here but handed to the RefSink as requests.
 */
#include "JsonFieldReader.h"

#include "spdlog/fmt/fmt.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/FileRead.h"

namespace engine::assets {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The 1-based byte at which `text` opens more than `limit` nested arrays or objects, or 0.
std::size_t TooDeepAt(std::string_view text, int limit) {
  // With a limit of 2, "[[[" returns 3. This is only a count, not validation: mismatched brackets
  // are left for the parser to reject.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside strings do not nest. The escaped flag keeps \" from ending a string, and
    // also consumes the second backslash of a pair so that a quote after it does end the string.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ", which tells a reader
// nothing.
std::string WithoutExceptionId(const char* what) {
  std::string_view text = what;
  if (text.starts_with('[')) {
    if (const auto end = text.find("] "); end != std::string_view::npos)
      text.remove_prefix(end + 2);
  }
  return std::string(text);
}

}  // namespace

// Names a value for error messages. Containers are summarised rather than printed, and floats get
// the stream's default six significant digits, so 0.123456789 shows as 0.123457.
std::string Describe(const json& j) {
  switch (j.type()) {
    case json::value_t::string: {
      // Enough to recognise the value without flooding the log.
      constexpr std::size_t kShown = 40;
      const std::string& text = j.get_ref<const std::string&>();
      return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
    }
    case json::value_t::number_float: {
      std::ostringstream text;
      text << j.get<double>();
      return text.str();
    }
    case json::value_t::number_integer:
      return std::to_string(j.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return std::to_string(j.get<std::uint64_t>());
    case json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case json::value_t::array:
      return "a list of " + std::to_string(j.size());
    case json::value_t::object:
      return "an object";
    default:
      // Null ends up here and is described as "null".
      return std::string(j.type_name());
  }
}

// Like the other Read helpers, returns an empty string on success, and on failure an error text
// with out left untouched. A float is refused even when whole, so 3.0 is not an integer here.
std::string ReadInt(const json& j, int& out) {
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // Read as signed, 18446744073709551615 would become -1 and pass the range check.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return "out of range for an integer";
    out = static_cast<int>(v);
    return {};
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return "out of range for an integer";
    out = static_cast<int>(v);
    return {};
  }
  return "expected an integer, got " + Describe(j);
}

std::string ReadDouble(const json& j, double& out) {
  if (!j.is_number()) return "expected a number, got " + Describe(j);
  const double v = j.get<double>();
  if (!std::isfinite(v)) return "out of range for a number";
  out = v;
  return {};
}

std::string ReadFloat(const json& j, float& out) {
  double v = 0;
  if (auto error = ReadDouble(j, v); !error.empty()) return error;
  // A finite double can still be too large for a float: 1e39 passes ReadDouble but fails here.
  if (!std::isfinite(static_cast<float>(v))) return "out of range for a number";
  out = static_cast<float>(v);
  return {};
}

std::string ReadString(const json& j, std::string& out) {
  if (!j.is_string()) return "expected a string, got " + Describe(j);
  out = j.get<std::string>();
  return {};
}

// The %.6g format drops trailing zeros, giving texts such as "must be within 0 to 1, got 1.5".
std::string OutOfRangeText(double value, FieldRange range) {
  const auto text = [](double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", number);
    return std::string(buffer);
  };
  return "must be within " + text(range.min) + " to " + text(range.max) + ", got " + text(value);
}

std::string ReadVec2(const json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2) return "expected [x, y], got " + Describe(j);
  // Filled separately so that a good x followed by a bad y does not leave out half changed.
  Vec2 v;
  if (!ReadFloat(j[0], v.x).empty() || !ReadFloat(j[1], v.y).empty()) {
    return "expected [x, y] of two numbers";
  }
  out = v;
  return {};
}

namespace {

std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string joined;
  for (const auto& n : names) {
    if (!joined.empty()) joined += ", ";
    joined += n;
  }
  return joined;
}

}  // namespace

std::string FileOf(std::string_view resourcePath) {
  return std::string(resourcePath) + ".json";
}

// Returns an empty string for an acceptable path, otherwise the reason. It compares whole segments
// between slashes, so "a/../b" is refused while "a..b" passes.
std::string CheckResourcePath(std::string_view resourcePath) {
  if (resourcePath.empty()) return "empty resource path";
  if (resourcePath.front() == '/') return "a resource path is relative to the assets folder";
  std::string_view rest = resourcePath;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    if (rest.substr(0, slash) == "..") return "a resource path must stay inside the assets folder";
    // With no slash left, slash + 1 would wrap to 0 and yield the same text again, so the last
    // segment has to end the loop explicitly.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return {};
}

std::optional<json> ReadAssetJson(std::string_view resourcePath, LoadError& error) {
  error = LoadError{};
  error.file = FileOf(resourcePath);
  // The assignment is also the test: an empty message means the path is acceptable. It runs before
  // the path is joined to the root and the disk is touched.
  if (error.message = CheckResourcePath(resourcePath); !error.message.empty()) return std::nullopt;

  const fs::path file = Resources::Root() / error.file;
  FileReadFault fault;
  std::string reason;
  std::optional<std::string> read = ReadRegularFile(file, kMaxAssetBytes, reason, fault);
  if (!read) {
    // The error already names the file; the reason after the path is what is new.
    const std::string prefix = "cannot read " + file.string() + ": ";
    if (reason.starts_with(prefix)) reason = reason.substr(prefix.size());
    error.message = fault == FileReadFault::NotFound ? std::string("file not found")
                                                     : "cannot read the file: " + reason;
    return std::nullopt;
  }
  const std::string& text = *read;
  // Checked on the raw text, so input nested too deeply never reaches the parser.
  if (const std::size_t at = TooDeepAt(text, kMaxJsonDepth); at != 0) {
    error.message = "malformed JSON at byte " + std::to_string(at) + ": nested deeper than " +
                    std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    error.message =
        "malformed JSON at byte " + std::to_string(e.byte) + ": " + WithoutExceptionId(e.what());
  } catch (const json::exception& e) {
    // Reached for errors other than syntax, such as a number like 1e999 that no double can hold;
    // those carry no byte position.
    error.message = "malformed JSON: " + WithoutExceptionId(e.what());
  }
  return std::nullopt;
}

// Stops at the first key not in the allowed list and names it in badKey, which stays unchanged
// when the result is true.
bool OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed,
              std::string& badKey) {
  for (const auto& item : object.items()) {
    bool known = false;
    for (const auto key : allowed) known = known || item.key() == key;
    if (!known) {
      badKey = item.key();
      return false;
    }
  }
  return true;
}

// fields may be null, meaning nothing was authored: Take then finds nothing, values keep their
// defaults and Finish succeeds. Otherwise the JSON must outlive the reader, which keeps only the
// pointer.
JsonFieldReader::JsonFieldReader(const json* fields, std::string_view owner, RefSink& refs)
    : fields_(fields), owner_(owner), refs_(refs) {}

bool JsonFieldReader::Finish() {
  if (error_) return false;
  if (!fields_) return true;
  for (const auto& item : fields_->items()) {
    // A key counts as seen only once a Field call has asked for it, so a misspelt key is reported
    // here instead of being silently ignored.
    if (!seen_.contains(item.key())) {
      Fail(item.key(), "unknown field");
      return false;
    }
  }
  return true;
}

// Null means there is nothing to do, either because the key is absent or because an earlier field
// failed; callers then leave their value alone. The pointer leads into the caller's JSON, not to a
// copy.
const json* JsonFieldReader::Take(std::string_view name) {
  if (error_ || !fields_) return nullptr;
  const auto it = fields_->find(name);
  if (it == fields_->end()) return nullptr;
  // Only authored keys are checked by Finish; a copy of a pooled prefab asks for dozens of
  // fields that are not there.
  seen_.emplace(name);
  return &*it;
}

void JsonFieldReader::Fail(std::string_view name, std::string message) {
  // Only the first error is kept, since it is the one that stopped the reading.
  if (!error_) error_ = Error{FieldName(name), std::move(message)};
}

void JsonFieldReader::OutOfRange(std::string_view name, std::string message) {
  Fail(name, std::move(message));
}

// Names nest, because RecordList passes the result on as the owner of each entry: "Spawner.waves"
// at index 2 gives "Spawner.waves[2].count" for its count field.
std::string JsonFieldReader::FieldName(std::string_view name) const {
  return owner_ + "." + std::string(name);
}

void JsonFieldReader::Field(std::string_view name, int& value) {
  if (const json* j = Take(name)) {
    // On error ReadInt leaves value as it was, so the default survives a bad entry. The other
    // scalar overloads rely on the same rule.
    if (auto error = ReadInt(*j, value); !error.empty()) Fail(name, std::move(error));
  }
}

void JsonFieldReader::Field(std::string_view name, float& value) {
  if (const json* j = Take(name)) {
    if (auto error = ReadFloat(*j, value); !error.empty()) Fail(name, std::move(error));
  }
}

void JsonFieldReader::Field(std::string_view name, double& value) {
  if (const json* j = Take(name)) {
    if (auto error = ReadDouble(*j, value); !error.empty()) Fail(name, std::move(error));
  }
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
  if (const json* j = Take(name)) {
    // Numbers do not stand in for booleans: 0 and 1 are errors.
    if (j->is_boolean()) {
      value = j->get<bool>();
    } else {
      Fail(name, "expected true or false, got " + Describe(*j));
    }
  }
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
  if (const json* j = Take(name)) {
    if (auto error = ReadString(*j, value); !error.empty()) Fail(name, std::move(error));
  }
}

void JsonFieldReader::Field(std::string_view name, Vec2& value) {
  if (const json* j = Take(name)) {
    if (auto error = ReadVec2(*j, value); !error.empty()) Fail(name, std::move(error));
  }
}

namespace {

std::string Indexed(std::string_view name, std::size_t index) {
  return std::string(name) + "[" + std::to_string(index) + "]";
}

}  // namespace

// Shared by the plain list overloads, with read converting one entry. For [1, "a"] read as
// integers, the error names index 1 and the old list stays. An empty array does replace the list,
// unlike a missing key.
template <typename T, typename Read>
void JsonFieldReader::ListField(std::string_view name, std::vector<T>& value, Read read) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Fail(name, "expected a list, got " + Describe(*j));
  std::vector<T> list(j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    if (auto error = read((*j)[i], list[i]); !error.empty()) {
      return Fail(Indexed(name, i), std::move(error));
    }
  }
  // Replaced as a whole, and only when every entry is good.
  value = std::move(list);
}

void JsonFieldReader::Field(std::string_view name, std::vector<int>& value) {
  ListField(name, value, ReadInt);
}
void JsonFieldReader::Field(std::string_view name, std::vector<float>& value) {
  ListField(name, value, ReadFloat);
}
void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
  ListField(name, value, ReadString);
}
void JsonFieldReader::Field(std::string_view name, std::vector<Vec2>& value) {
  ListField(name, value, ReadVec2);
}

// Checks only the shape of a reference and copies its parts into request; whether the target
// exists is for the sink to decide. Null is valid and sets empty. A returned text is an error.
std::string JsonFieldReader::ParseRef(const json& j, bool allowComponent,
                                      RefRequest& request) const {
  const char* expected = allowComponent ? "expected {\"ref\": path, \"component\": type} or null"
                                        : "expected {\"ref\": path} or null";
  if (j.is_null()) {
    request.empty = true;
    return {};
  }
  if (!j.is_object()) return std::string(expected) + ", got " + Describe(j);
  std::string badKey;
  // Where components are not allowed, a "component" key is reported as unknown rather than
  // ignored.
  if (!(allowComponent ? OnlyKeys(j, {"ref", "component"}, badKey)
                       : OnlyKeys(j, {"ref"}, badKey))) {
    return "unknown key \"" + badKey + "\" in a reference";
  }
  const auto ref = j.find("ref");
  if (ref == j.end() || !ref->is_string()) return expected;
  request.path = ref->get<std::string>();
  if (const auto component = j.find("component"); component != j.end()) {
    if (!component->is_string() || component->get_ref<const std::string&>().empty()) {
      return "expected \"component\" to be a component type or id";
    }
    // Without a "component" key the request's component stays at its initial value, and that is
    // not an error.
    request.component = component->get<std::string>();
  }
  return {};
}

void JsonFieldReader::Field(std::string_view name, ObjectRef& value) {
  const json* j = Take(name);
  if (!j) return;
  RefRequest request;
  if (auto error = ParseRef(*j, false, request); !error.empty()) return Fail(name, error);
  // Null needs no lookup, so the reference is cleared here and the sink never hears of it.
  if (request.empty) {
    value = ObjectRef{};
    return;
  }
  request.field = FieldName(name);
  // The request carries the address of the field itself, so the object holding it must not move
  // while the sink may still write there.
  request.object = &value;
  if (auto error = refs_.Ref(std::move(request)); !error.empty()) Fail(name, std::move(error));
}

void JsonFieldReader::Field(std::string_view name, std::vector<ObjectRef>& value) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Fail(name, "expected a list, got " + Describe(*j));
  // All entries are parsed before the list is touched, so a malformed one leaves the old list
  // whole. An error from the sink comes later, when the list has already been replaced.
  std::vector<RefRequest> requests(j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    if (auto error = ParseRef((*j)[i], false, requests[i]); !error.empty()) {
      return Fail(Indexed(name, i), std::move(error));
    }
  }
  // The references point into the list, so it gets its final size first.
  value.assign(requests.size(), ObjectRef{});
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // A null entry keeps its place as a default reference, so later entries do not shift to other
    // indexes.
    if (requests[i].empty) continue;
    requests[i].field = FieldName(Indexed(name, i));
    requests[i].object = &value[i];
    if (auto error = refs_.Ref(std::move(requests[i])); !error.empty()) {
      return Fail(Indexed(name, i), std::move(error));
    }
  }
}

void JsonFieldReader::Field(std::string_view name, ComponentRefBase& value) {
  const json* j = Take(name);
  if (!j) return;
  RefRequest request;
  if (auto error = ParseRef(*j, true, request); !error.empty()) return Fail(name, error);
  if (request.empty) return;
  request.field = FieldName(name);
  request.single = &value;
  if (auto error = refs_.Ref(std::move(request)); !error.empty()) Fail(name, std::move(error));
}

void JsonFieldReader::ComponentList(std::string_view name,
                                    const std::function<ComponentRefBase&()>& append,
                                    const std::function<void()>& dropLast) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Fail(name, "expected a list, got " + Describe(*j));
  std::vector<RefRequest> requests(j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    if (auto error = ParseRef((*j)[i], true, requests[i]); !error.empty()) {
      return Fail(Indexed(name, i), std::move(error));
    }
  }
  // Null entries go to the sink too, with empty set. The list is not sized here, so each request
  // carries the append and dropLast callbacks instead of an element's address.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    requests[i].field = FieldName(Indexed(name, i));
    requests[i].append = append;
    requests[i].dropLast = dropLast;
    if (auto error = refs_.Ref(std::move(requests[i])); !error.empty()) {
      return Fail(Indexed(name, i), std::move(error));
    }
  }
}

void JsonFieldReader::RecordList(std::string_view name,
                                 const std::function<void(std::size_t)>& resize,
                                 const std::function<void(std::size_t, FieldVisitor&)>& read) {
  const json* j = Take(name);
  if (!j) return;
  if (!j->is_array()) return Fail(name, "expected a list, got " + Describe(*j));
  // The shape of all entries is checked before resize, so a list with a wrong entry changes
  // nothing. Errors inside an entry come after it and leave the records read so far in place.
  for (std::size_t i = 0; i < j->size(); ++i) {
    if (!(*j)[i].is_object()) {
      return Fail(Indexed(name, i), "expected an object, got " + Describe((*j)[i]));
    }
  }
  // Sized first: references read into an entry point into the list.
  resize(j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    // Each entry gets its own reader, so unknown keys are checked per entry, while all share one
    // sink. Its owner name already holds the full path with the index.
    JsonFieldReader entry(&(*j)[i], FieldName(Indexed(name, i)), refs_);
    read(i, entry);
    if (!entry.Finish()) {
      // Copied directly because the nested name is complete; Fail would put the owner in front a
      // second time.
      error_ = entry.GetError();
      return;
    }
  }
}

void JsonFieldReader::Field(std::string_view name, PrefabRef& value) {
  const json* j = Take(name);
  if (!j) return;
  // Null and an empty string both mean no prefab, and neither reaches the path check or the sink.
  if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
    value = PrefabRef{};
    return;
  }
  if (!j->is_string()) return Fail(name, "expected a prefab path, got " + Describe(*j));
  const std::string& path = j->get_ref<const std::string&>();
  if (auto error = CheckResourcePath(path); !error.empty()) return Fail(name, std::move(error));
  // The sink is asked before value is assigned, so a refused prefab leaves the old reference in
  // place.
  if (auto error = refs_.Prefab(path); !error.empty()) return Fail(name, std::move(error));
  value = PrefabRef(path);
}

// Accepts a name or its index. A name's position is its value, so with names A, B and C both "B"
// and 1 store 1. The match is exact, including case. With no names given, any integer that fits an
// int is accepted and strings are refused.
void JsonFieldReader::EnumField(std::string_view name, int& value,
                                const std::vector<std::string_view>& names) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_string()) {
    const std::string& text = j->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == text) {
        value = static_cast<int>(i);
        return;
      }
    }
    if (names.empty()) return Fail(name, "expected a number, got \"" + text + "\"");
    return Fail(name, "expected one of " + JoinNames(names) + ", got \"" + text + "\"");
  }
  if (!j->is_number()) {
    return Fail(name, names.empty() ? "expected a number, got " + Describe(*j)
                                    : "expected one of " + JoinNames(names) + " or a number, got " +
                                          Describe(*j));
  }
  int raw = 0;
  if (auto error = ReadInt(*j, raw); !error.empty()) return Fail(name, std::move(error));
  // Testing for an empty list first also keeps names.size() - 1 in the message from wrapping
  // around. With three names the text says 0-2.
  if (!names.empty() && (raw < 0 || raw >= static_cast<int>(names.size()))) {
    return Fail(name, std::to_string(raw) + " is out of range 0-" +
                          std::to_string(names.size() - 1) + " (" + JoinNames(names) + ")");
  }
  value = raw;
}

// A number is taken as the finished mask, while a list has its layers combined. The list may mix
// numbers and names, repeats change nothing, and an empty list gives kNone.
void JsonFieldReader::LayerMaskField(std::string_view name, LayerMask& value) {
  const json* j = Take(name);
  if (!j) return;
  if (j->is_number()) {
    // Lets only non-negative integers through to the unsigned read below; 3.5 would otherwise be
    // cut to 3 and accepted.
    const bool whole =
        j->is_number_unsigned() || (j->is_number_integer() && j->get<std::int64_t>() >= 0);
    if (!whole || j->get<std::uint64_t>() > PhysicsLayers::kAll) {
      return Fail(name, "expected a mask from 0 to 4294967295, got " + Describe(*j));
    }
    value = static_cast<LayerMask>(j->get<std::uint64_t>());
    return;
  }
  if (!j->is_array()) {
    return Fail(name, "expected a list of layer numbers or names, or a mask, got " + Describe(*j));
  }
  LayerMask mask = PhysicsLayers::kNone;
  for (std::size_t i = 0; i < j->size(); ++i) {
    const json& entry = (*j)[i];
    int layer = -1;
    if (entry.is_string()) {
      const std::string& layerName = entry.get_ref<const std::string&>();
      layer = PhysicsLayers::NameToLayer(layerName);
      if (layer < 0)
        return Fail(Indexed(name, i), "no physics layer is named \"" + layerName + "\"");
    } else if (entry.is_number_integer()) {
      // A number too large for an int is turned into -1, so it gets the same message as any other
      // layer outside the range.
      if (auto error = ReadInt(entry, layer); !error.empty()) layer = -1;
      if (layer < 0 || layer >= PhysicsLayers::kCount) {
        return Fail(Indexed(name, i), "layer " + Describe(entry) + " is outside 0-31");
      }
    } else {
      return Fail(Indexed(name, i), "expected a layer number or name, got " + Describe(entry));
    }
    mask |= PhysicsLayers::Bit(layer);
  }
  // Replaced as a whole, and only when every entry is good.
  value = mask;
}

}  // namespace engine::assets

namespace engine {

bool FieldVisitor::CheckRange(std::string_view name, double value, FieldRange range) {
  // Both bounds are included. Written as a test for being inside, so NaN, which fails every
  // comparison, is reported as out of range.
  if (value >= range.min && value <= range.max) return true;
  OutOfRange(name, assets::OutOfRangeText(value, range));
  return false;
}

namespace {
std::string RangeText(double min, double max) {
  return fmt::format("must lie in [{}, {}]", min, max);
}
}  // namespace

void FieldVisitor::CheckRange(std::string_view name, float value, float min, float max) {
  // Must come first: NaN is neither below min nor above max, so the range test alone would let it
  // pass. Infinities are refused whatever the bounds are.
  if (!std::isfinite(value)) {
    Reject(name, "must be a finite number");
  } else if (value < min || value > max) {
    Reject(name, fmt::format("{} {}", value, RangeText(min, max)));
  }
}

void FieldVisitor::CheckRange(std::string_view name, Vec2 value, float min, float max) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
    // Both components share the same bounds. The range message below prints the pair and says
    // "each", without singling out the one that failed.
    Reject(name, "must be finite numbers");
  } else if (value.x < min || value.x > max || value.y < min || value.y > max) {
    Reject(name, fmt::format("[{}, {}]: each {}", value.x, value.y, RangeText(min, max)));
  }
}

void FieldVisitor::CheckRange(std::string_view name, int value, int min, int max) {
  // An int is always finite, so the range test is enough. The bounds become doubles for the text,
  // which hold every int exactly.
  if (value < min || value > max) Reject(name, fmt::format("{} {}", value, RangeText(min, max)));
}

}  // namespace engine
