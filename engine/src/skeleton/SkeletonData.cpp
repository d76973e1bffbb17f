/*
 * Turns a skeleton JSON asset into a shared, read-only SkeletonData and answers name lookups on
 * it. Load looks in a process-wide cache first; on a miss it parses the document and hands it to
 * the loader, which fills one SkeletonData in a fixed order: bones, slots, skins, animations,
 * mixes. Later stages resolve the names they meet through the Find* methods on what earlier stages
 * stored, so the order matters. The first fault stops the load and is reported with the path of
 * the field concerned. Only a complete skeleton reaches the cache.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "JsonFieldReader.h"
#include "spdlog/fmt/fmt.h"
#include "spdlog/spdlog.h"

namespace engine {

using nlohmann::json;

namespace {

// The map is built on the first call and holds shared ownership, so a loaded skeleton stays in
// memory until ClearCache even if no caller keeps it.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
  return cache;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Indexed(std::string_view where, std::size_t index) {
  return std::string(where) + "[" + std::to_string(index) + "]";
}

// Builds the field paths used in error messages. The root has an empty path, so Member("", "type")
// gives "type", while Member("bones[2]", "name") gives "bones[2].name".
std::string Member(std::string_view where, std::string_view key) {
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

// An explicit null counts as absent here. The pointer refers into the parsed document and is valid
// only as long as that document is.
const json* Find(const json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The whole text must be hex digits: from_chars stops at the first other character, so "4g" fails
// the end check. "80" is 128 and gives 128 / 255, about 0.502. `out` is untouched on failure.
bool HexByte(std::string_view text, float& out) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  out = static_cast<float>(value) / 255.0f;
  return true;
}

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with parts from 0 to 1.
std::string ReadColor(const json& j, Color& out) {
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    // substr(1) on an empty string would throw, hence the 0; the condition below then rejects the
    // empty text.
    const std::string_view hex = std::string_view(text).substr(text.empty() ? 0 : 1);
    Color c;
    // The length is tested before the digit pairs are cut out. Decoding goes into `c`, so a bad
    // later pair leaves `out` unchanged, and with six digits the alpha keeps Color's default.
    if (text.empty() || text[0] != '#' || (hex.size() != 6 && hex.size() != 8) ||
        !HexByte(hex.substr(0, 2), c.r) || !HexByte(hex.substr(2, 2), c.g) ||
        !HexByte(hex.substr(4, 2), c.b) || (hex.size() == 8 && !HexByte(hex.substr(6, 2), c.a))) {
      return "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + assets::Describe(j);
    }
    out = c;
    return {};
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting at 1 gives a three-part colour an alpha of 1.
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!assets::ReadFloat(j[i], parts[i]).empty() || parts[i] < 0 || parts[i] > 1) {
        return "expected colour parts from 0 to 1";
      }
    }
    out = Color{parts[0], parts[1], parts[2], parts[3]};
    return {};
  }
  return "expected a colour \"#rrggbb\" or [r, g, b(, a)], got " + assets::Describe(j);
}

struct ShapeName {
  std::string_view name;
  AttachmentShape shape;
};
// Names are matched exactly, including case. The error text in ReadAttachment spells out the same
// list, so a new shape belongs in both places.
constexpr ShapeName kShapes[] = {
    {"ellipse", AttachmentShape::Ellipse},     {"rect", AttachmentShape::Rect},
    {"roundRect", AttachmentShape::RoundRect}, {"capsule", AttachmentShape::Capsule},
    {"triangle", AttachmentShape::Triangle},   {"polygon", AttachmentShape::Polygon},
    {"vector", AttachmentShape::Vector},
};

}  // namespace

// Reads one skeleton file. Every Read* returns false once something is wrong, with `error_` set
// to the first fault; nothing after it is read.
class SkeletonLoader {
 public:
  // Resets the caller's error and fills in the file at once, so Fail only has to add the field and
  // the message.
  SkeletonLoader(std::string_view path, LoadError& error)
      : data_(std::make_shared<SkeletonData>()), error_(error) {
    data_->path_ = std::string(path);
    error_ = LoadError{assets::FileOf(path), "", "", ""};
  }

  // Returns null on any fault, with the reason in `error_`; a partly filled skeleton is never
  // handed out.
  std::shared_ptr<SkeletonData> Read(const json& root) {
    if (!root.is_object()) {
      Fail("", "expected a JSON object, got " + assets::Describe(root));
      return nullptr;
    }
    // The type is checked before the keys, so a file of another kind is reported as such and not
    // as having an unknown key.
    const json* type = Find(root, "type");
    if (!type || !type->is_string() || type->get_ref<const std::string&>() != "Skeleton") {
      Fail("type", "expected \"Skeleton\", got " + (type ? assets::Describe(*type) : "nothing"));
      return nullptr;
    }
    if (!Keys(root, "", {"type", "bones", "slots", "skins", "animations", "mixes", "defaultMix"}))
      return nullptr;
    // Slots look up bones, skins size their tables by the slot count, the setup check needs slots
    // and skins, animations refer to bones, slots and skin attachments, and mixes name animations.
    // Moving a stage ahead of what it looks up would reject valid files.
    if (!ReadBones(root) || !ReadSlots(root) || !ReadSkins(root) || !CheckSetupAttachments() ||
        !ReadAnimations(root) || !ReadMixes(root)) {
      return nullptr;
    }
    return data_;
  }

 private:
  // The constant false lets callers write `return Fail(...)` or put it at the end of an `||`
  // chain.
  bool Fail(std::string where, std::string message) {
    error_.field = std::move(where);
    error_.message = std::move(message);
    return false;
  }

  // Optional fields are silent when absent, so without this check a misspelt key would simply
  // leave its default in force.
  bool Keys(const json& object, std::string_view where,
            std::initializer_list<std::string_view> allowed) {
    std::string bad;
    return assets::OnlyKeys(object, allowed, bad) || Fail(Member(where, bad), "unknown key");
  }

  bool Object(const json& j, const std::string& where) {
    return j.is_object() || Fail(where, "expected an object, got " + assets::Describe(j));
  }

  bool List(const json& j, const std::string& where) {
    return j.is_array() || Fail(where, "expected a list, got " + assets::Describe(j));
  }

  // Reads `key` of `object` with `read` if it is present; absent (or null) leaves `out` alone.
  template <typename T, typename Reader>
  bool Optional(const json& object, std::string_view where, std::string_view key, T& out,
                Reader read) {
    const json* j = Find(object, key);
    if (!j) return true;
    // Readers return an empty string for success and the fault's description otherwise.
    auto message = read(*j, out);
    return message.empty() || Fail(Member(where, key), std::move(message));
  }

  // For a required name. Empty names are refused because an empty string elsewhere means "none",
  // as for a bone without a parent or a slot without an attachment.
  bool Name(const json& object, const std::string& where, std::string_view key, std::string& out) {
    const json* j = Find(object, key);
    if (!j) return Fail(Member(where, key), "missing");
    if (auto message = assets::ReadString(*j, out); !message.empty()) {
      return Fail(Member(where, key), std::move(message));
    }
    if (out.empty()) return Fail(Member(where, key), "must not be empty");
    return true;
  }

  // When the key is absent, `out` keeps the value it came with; ReadAnimation uses this to preset
  // a duration.
  bool NonNegative(const json& object, const std::string& where, std::string_view key, float& out) {
    if (!Optional(object, where, key, out, assets::ReadFloat)) return false;
    if (out < 0) return Fail(Member(where, key), "must not be negative");
    return true;
  }

  // Works in steps: read the bones, resolve parent names to authored indexes, then reorder so that
  // a parent's index is always lower than its children's. A parent may therefore be listed after
  // its children in the file.
  bool ReadBones(const json& root) {
    const json* bones = Find(root, "bones");
    if (!bones) return Fail("bones", "missing");
    if (!List(*bones, "bones")) return false;
    if (bones->empty()) return Fail("bones", "a skeleton needs at least one bone");

    std::vector<SkeletonBone> authored(bones->size());
    // Parent names are kept aside, at the same index as their bone, because a parent further down
    // the list is not known yet.
    std::vector<std::string> parents(bones->size());
    std::map<std::string, std::size_t, std::less<>> byName;
    for (std::size_t i = 0; i < bones->size(); ++i) {
      const json& b = (*bones)[i];
      const std::string where = Indexed("bones", i);
      SkeletonBone& bone = authored[i];
      if (!Object(b, where) ||
          !Keys(b, where, {"name", "parent", "position", "rotation", "scale", "length"}) ||
          !Name(b, where, "name", bone.name) ||
          !Optional(b, where, "parent", parents[i], assets::ReadString) ||
          !Optional(b, where, "position", bone.position, assets::ReadVec2) ||
          !Optional(b, where, "rotation", bone.rotation, assets::ReadFloat) ||
          !Optional(b, where, "scale", bone.scale, assets::ReadVec2) ||
          !NonNegative(b, where, "length", bone.length)) {
        return false;
      }
      // emplace refuses a name that is already there, which is how duplicates are found.
      if (!byName.emplace(bone.name, i).second) {
        return Fail(where + ".name", "a second bone named " + Quoted(bone.name));
      }
    }

    std::vector<int> parentOf(authored.size(), -1);
    for (std::size_t i = 0; i < authored.size(); ++i) {
      // A bone with no parent, or an empty one, keeps -1 and is a root. Several roots are allowed.
      if (parents[i].empty()) continue;
      const auto it = byName.find(parents[i]);
      if (it == byName.end()) {
        return Fail(Indexed("bones", i) + ".parent", "unknown bone " + Quoted(parents[i]));
      }
      parentOf[i] = static_cast<int>(it->second);
    }

    // Parents first, otherwise in the authored order; what cannot be placed hangs in a cycle.
    std::vector<int> newIndex(authored.size(), -1);
    std::vector<std::size_t> order;
    // Sweeps the list until everything is placed or a sweep places nothing. For hand (parent arm),
    // arm (parent root), root, the first sweep places root as 0, the second arm as 1, the third
    // hand as 2, so `order` is {2, 1, 0}.
    for (bool placed = true; placed && order.size() < authored.size();) {
      placed = false;
      for (std::size_t i = 0; i < authored.size(); ++i) {
        if (newIndex[i] >= 0) continue;
        // A bone waits until its parent has an index; this is what puts parents first.
        if (parentOf[i] >= 0 && newIndex[static_cast<std::size_t>(parentOf[i])] < 0) continue;
        newIndex[i] = static_cast<int>(order.size());
        order.push_back(i);
        placed = true;
      }
    }
    if (order.size() < authored.size()) return FailCycle(authored, parentOf, newIndex);

    for (const std::size_t i : order) {
      SkeletonBone bone = std::move(authored[i]);
      // Translates the parent from its authored index to its final one, which is already smaller
      // than the index this bone is about to get.
      bone.parent = parentOf[i] < 0 ? -1 : newIndex[static_cast<std::size_t>(parentOf[i])];
      data_->bones_.push_back(std::move(bone));
    }
    return true;
  }

  // Needs at least one unplaced bone, otherwise the search for `start` would run off the end. An
  // unplaced bone has a parent that is unplaced too, so walking up never meets -1.
  bool FailCycle(const std::vector<SkeletonBone>& bones, const std::vector<int>& parentOf,
                 const std::vector<int>& placed) {
    std::size_t start = 0;
    while (placed[start] >= 0) ++start;
    // Walking up from an unplaced bone ends in the cycle; walk it once more to name it.
    std::vector<bool> seen(bones.size(), false);
    std::size_t at = start;
    // Stops at the first bone met twice, which lies on the cycle even if `start` only hangs below
    // it. With d under a, a under b and b under a, the walk d, a, b returns to a, and the chain
    // reads "a -> b -> a".
    while (!seen[at]) {
      seen[at] = true;
      at = static_cast<std::size_t>(parentOf[at]);
    }
    std::string chain = bones[at].name;
    // The end test comes after the append, so a bone that is its own parent still gives "a -> a".
    for (std::size_t next = static_cast<std::size_t>(parentOf[at]);;
         next = static_cast<std::size_t>(parentOf[next])) {
      chain += " -> " + bones[next].name;
      if (next == at) break;
    }
    return Fail(Indexed("bones", at) + ".parent", "the bones' parents form a cycle: " + chain);
  }

  // Slots are optional and keep the file's order. A slot's position here is the index that skins
  // and timelines use.
  bool ReadSlots(const json& root) {
    const json* slots = Find(root, "slots");
    if (!slots) return true;
    if (!List(*slots, "slots")) return false;
    for (std::size_t i = 0; i < slots->size(); ++i) {
      const json& s = (*slots)[i];
      const std::string where = Indexed("slots", i);
      SkeletonSlot slot;
      std::string bone;
      if (!Object(s, where) || !Keys(s, where, {"name", "bone", "attachment", "color"}) ||
          !Name(s, where, "name", slot.name) || !Name(s, where, "bone", bone) ||
          !Optional(s, where, "attachment", slot.attachment, assets::ReadString) ||
          !Optional(s, where, "color", slot.color, ReadColor)) {
        return false;
      }
      // Bones have been reordered by now, so this is the final bone index and not the position in
      // the file.
      slot.bone = data_->FindBone(bone);
      if (slot.bone < 0) return Fail(where + ".bone", "unknown bone " + Quoted(bone));
      // Runs before the slot is added, so it cannot match itself.
      if (data_->FindSlot(slot.name) >= 0) {
        return Fail(where + ".name", "a second slot named " + Quoted(slot.name));
      }
      data_->slots_.push_back(std::move(slot));
    }
    return true;
  }

  bool ReadSkins(const json& root) {
    const json* skins = Find(root, "skins");
    if (!skins) return true;
    if (!Object(*skins, "skins")) return false;
    data_->skins_.reserve(skins->size());
    // nlohmann::json iterates object keys in sorted order, so skins are stored by name and not as
    // written.
    for (const auto& item : skins->items()) {
      const std::string where = Member("skins", item.key());
      const json& s = item.value();
      if (!Object(s, where) || !Keys(s, where, {"attachments", "colors"})) return false;
      SkeletonSkin skin;
      skin.name = item.key();
      // Both tables get one entry per slot, so a slot index addresses them directly, and slots
      // this skin does not mention have an empty list and a default tint.
      skin.attachments.resize(data_->slots_.size());
      skin.tints.resize(data_->slots_.size());
      if (const json* attachments = Find(s, "attachments")) {
        if (!Object(*attachments, where + ".attachments")) return false;
        for (const auto& slotItem : attachments->items()) {
          const std::string slotWhere = Member(where + ".attachments", slotItem.key());
          const int slot = data_->FindSlot(slotItem.key());
          if (slot < 0) return Fail(slotWhere, "unknown slot");
          if (!Object(slotItem.value(), slotWhere)) return false;
          for (const auto& attachmentItem : slotItem.value().items()) {
            SkeletonAttachment attachment;
            attachment.name = attachmentItem.key();
            if (!ReadAttachment(attachmentItem.value(), Member(slotWhere, attachment.name),
                                attachment)) {
              return false;
            }
            skin.attachments[static_cast<std::size_t>(slot)].push_back(std::move(attachment));
          }
        }
      }
      if (const json* colors = Find(s, "colors")) {
        if (!Object(*colors, where + ".colors")) return false;
        for (const auto& colorItem : colors->items()) {
          const std::string colorWhere = Member(where + ".colors", colorItem.key());
          const int slot = data_->FindSlot(colorItem.key());
          if (slot < 0) return Fail(colorWhere, "unknown slot");
          // Calls the reader directly and not through Optional, so a null colour is an error here.
          if (auto message =
                  ReadColor(colorItem.value(), skin.tints[static_cast<std::size_t>(slot)]);
              !message.empty()) {
            return Fail(colorWhere, std::move(message));
          }
        }
      }
      data_->skins_.push_back(std::move(skin));
    }
    // Done after the last push_back because FindSkin points into `skins_`, and growth of the
    // vector could move the skins. Without a skin named "default" the result is null.
    data_->defaultSkin_ = data_->FindSkin("default");
    return true;
  }

  // Reads the common fields first, then applies the rules that depend on the shape: which shapes
  // may carry "vector" or "points", and how many points they need.
  bool ReadAttachment(const json& a, const std::string& where, SkeletonAttachment& out) {
    if (!Object(a, where) ||
        !Keys(a, where,
              {"shape", "vector", "size", "offset", "rotation", "color", "corner", "points"})) {
      return false;
    }
    std::string shape;
    if (!Name(a, where, "shape", shape)) return false;
    const auto* known = std::find_if(std::begin(kShapes), std::end(kShapes),
                                     [&](const ShapeName& s) { return s.name == shape; });
    if (known == std::end(kShapes)) {
      return Fail(where + ".shape",
                  "unknown shape " + Quoted(shape) +
                      " (ellipse, rect, roundRect, capsule, triangle, polygon or vector)");
    }
    out.shape = known->shape;
    if (!Optional(a, where, "size", out.size, assets::ReadVec2) ||
        !Optional(a, where, "offset", out.offset, assets::ReadVec2) ||
        !Optional(a, where, "rotation", out.rotation, assets::ReadFloat) ||
        !Optional(a, where, "color", out.color, ReadColor) ||
        !NonNegative(a, where, "corner", out.corner)) {
      return false;
    }
    // ReadVec2 also serves offsets and positions, so the sign of a size has to be checked
    // separately.
    if (out.size.x < 0 || out.size.y < 0) return Fail(where + ".size", "must not be negative");
    if (out.shape == AttachmentShape::Vector) {
      if (!Name(a, where, "vector", out.vector)) return false;
    } else if (Find(a, "vector")) {
      return Fail(where + ".vector", "only for the shape \"vector\"");
    }
    if (const json* points = Find(a, "points")) {
      if (out.shape != AttachmentShape::Polygon && out.shape != AttachmentShape::Triangle) {
        return Fail(where + ".points", "only for the shapes \"polygon\" and \"triangle\"");
      }
      if (!List(*points, where + ".points")) return false;
      for (std::size_t i = 0; i < points->size(); ++i) {
        Vec2 p;
        if (auto message = assets::ReadVec2((*points)[i], p); !message.empty()) {
          return Fail(Indexed(where + ".points", i), std::move(message));
        }
        out.points.push_back(p);
      }
    }
    // Also catches a polygon without any "points", since the list is then empty.
    if (out.shape == AttachmentShape::Polygon && out.points.size() < 3) {
      return Fail(where + ".points", "a polygon needs at least 3 points");
    }
    // A triangle may leave out its points or give an empty list; once it gives some, there must be
    // exactly three.
    if (out.shape == AttachmentShape::Triangle && !out.points.empty() && out.points.size() != 3) {
      return Fail(where + ".points", "a triangle has 3 points");
    }
    return true;
  }

  // One skin having the attachment for this slot is enough; the other skins need not have it.
  bool AttachmentKnown(int slot, std::string_view name) const {
    return std::any_of(data_->skins_.begin(), data_->skins_.end(),
                       [&](const SkeletonSkin& skin) { return skin.Find(slot, name); });
  }

  // Kept apart from ReadSlots because the skins are read after the slots. An empty attachment name
  // means the slot starts with none and is not checked.
  bool CheckSetupAttachments() {
    for (std::size_t i = 0; i < data_->slots_.size(); ++i) {
      const SkeletonSlot& slot = data_->slots_[i];
      if (!slot.attachment.empty() && !AttachmentKnown(static_cast<int>(i), slot.attachment)) {
        return Fail(Indexed("slots", i) + ".attachment", "no skin has an attachment " +
                                                             Quoted(slot.attachment) +
                                                             " for slot " + Quoted(slot.name));
      }
    }
    return true;
  }

  // Appends one entry to `out` per JSON key, so indexes match the file. With `curves` false, a
  // "curve" field is rejected and keys are stepped, as needed for names, which cannot be blended.
  // `lastTime` is only ever raised, so one variable can gather the latest time across several
  // timelines.
  template <typename V, typename ReadValue>
  bool ReadKeys(const json& keys, const std::string& where, bool curves, ReadValue readValue,
                std::vector<SkeletonKey<V>>& out, float& lastTime) {
    if (!List(keys, where)) return false;
    if (keys.empty()) return Fail(where, "a timeline needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      const std::string at = Indexed(where, i);
      SkeletonKey<V> key;
      if (!Object(k, at)) return false;
      if (curves ? !Keys(k, at, {"time", "value", "curve"}) : !Keys(k, at, {"time", "value"})) {
        return false;
      }
      const json* time = Find(k, "time");
      if (!time) return Fail(at + ".time", "missing");
      if (auto message = assets::ReadFloat(*time, key.time); !message.empty()) {
        return Fail(at + ".time", std::move(message));
      }
      if (key.time < 0) return Fail(at + ".time", "must not be negative");
      // Equal times pass: 0, 0.5, 0.5 is accepted, while 0.5, 0.4 fails at the second key.
      if (!out.empty() && key.time < out.back().time) {
        return Fail(at + ".time", "keys must be in time order");
      }
      // Uses the plain lookup and not Find, so that an explicit null reaches `readValue`; for
      // attachment keys null is a meaningful value.
      const auto value = k.find("value");
      if (value == k.end()) return Fail(at + ".value", "missing");
      if (auto message = readValue(*value, key.value); !message.empty()) {
        return Fail(at + ".value", std::move(message));
      }
      if (const json* curve = Find(k, "curve")) {
        // Stays null for a curve that is not a string, which then falls through to the error
        // below.
        const std::string* name =
            curve->is_string() ? &curve->get_ref<const std::string&>() : nullptr;
        if (name && *name == "linear") {
          key.curve = SkeletonCurve::Linear;
        } else if (name && *name == "stepped") {
          key.curve = SkeletonCurve::Stepped;
        } else if (name && *name == "smooth") {
          key.curve = SkeletonCurve::Smooth;
        } else {
          return Fail(at + ".curve", "expected \"linear\", \"stepped\" or \"smooth\", got " +
                                         assets::Describe(*curve));
        }
      }
      if (!curves) key.curve = SkeletonCurve::Stepped;
      lastTime = std::max(lastTime, key.time);
      out.push_back(std::move(key));
    }
    return true;
  }

  bool ReadAnimations(const json& root) {
    const json* animations = Find(root, "animations");
    if (!animations) return true;
    if (!Object(*animations, "animations")) return false;
    data_->animations_.reserve(animations->size());
    for (const auto& item : animations->items()) {
      SkeletonAnimationData animation;
      animation.name = item.key();
      if (!ReadAnimation(item.value(), Member("animations", item.key()), animation)) return false;
      data_->animations_.push_back(std::move(animation));
    }
    return true;
  }

  bool ReadAnimation(const json& a, const std::string& where, SkeletonAnimationData& out) {
    if (!Object(a, where) || !Keys(a, where, {"duration", "bones", "slots", "events"}))
      return false;
    // Collects the latest time over all bone, slot and event keys of this animation.
    float last = 0;
    if (const json* bones = Find(a, "bones")) {
      if (!Object(*bones, where + ".bones")) return false;
      for (const auto& item : bones->items()) {
        const std::string at = Member(where + ".bones", item.key());
        SkeletonBoneTimeline timeline;
        timeline.bone = data_->FindBone(item.key());
        if (timeline.bone < 0) return Fail(at, "unknown bone");
        const json& t = item.value();
        if (!Object(t, at) || !Keys(t, at, {"rotate", "translate", "scale"})) return false;
        // A null timeline counts as absent, whereas an empty list is a fault raised in ReadKeys.
        if (const json* k = Find(t, "rotate");
            k && !ReadKeys(*k, at + ".rotate", true, assets::ReadFloat, timeline.rotate, last)) {
          return false;
        }
        if (const json* k = Find(t, "translate");
            k &&
            !ReadKeys(*k, at + ".translate", true, assets::ReadVec2, timeline.translate, last)) {
          return false;
        }
        if (const json* k = Find(t, "scale");
            k && !ReadKeys(*k, at + ".scale", true, assets::ReadVec2, timeline.scale, last)) {
          return false;
        }
        out.bones.push_back(std::move(timeline));
      }
    }
    if (const json* slots = Find(a, "slots")) {
      if (!Object(*slots, where + ".slots")) return false;
      for (const auto& item : slots->items()) {
        const std::string at = Member(where + ".slots", item.key());
        SkeletonSlotTimeline timeline;
        timeline.slot = data_->FindSlot(item.key());
        if (timeline.slot < 0) return Fail(at, "unknown slot");
        const json& t = item.value();
        if (!Object(t, at) || !Keys(t, at, {"color", "attachment"})) return false;
        if (const json* k = Find(t, "color");
            k && !ReadKeys(*k, at + ".color", true, ReadColor, timeline.color, last)) {
          return false;
        }
        // A null value becomes the empty name, meaning that the slot shows nothing from that key
        // on.
        const auto readAttachment = [](const json& j, std::string& name) -> std::string {
          if (j.is_null()) {
            name.clear();
            return {};
          }
          return assets::ReadString(j, name);
        };
        if (const json* k = Find(t, "attachment");
            k &&
            !ReadKeys(*k, at + ".attachment", false, readAttachment, timeline.attachment, last)) {
          return false;
        }
        // Checks names after the whole timeline has been read; `i` is also the key's index in the
        // file, so the error path points at the right one.
        for (std::size_t i = 0; i < timeline.attachment.size(); ++i) {
          const std::string& name = timeline.attachment[i].value;
          if (!name.empty() && !AttachmentKnown(timeline.slot, name)) {
            return Fail(
                Indexed(at + ".attachment", i) + ".value",
                "no skin has an attachment " + Quoted(name) + " for slot " + Quoted(item.key()));
          }
        }
        out.slots.push_back(std::move(timeline));
      }
    }
    if (const json* events = Find(a, "events")) {
      if (!List(*events, where + ".events")) return false;
      for (std::size_t i = 0; i < events->size(); ++i) {
        const json& e = (*events)[i];
        const std::string at = Indexed(where + ".events", i);
        SkeletonEventKey event;
        if (!Object(e, at) || !Keys(e, at, {"time", "name"}) || !Name(e, at, "name", event.name)) {
          return false;
        }
        const json* time = Find(e, "time");
        if (!time) return Fail(at + ".time", "missing");
        if (auto message = assets::ReadFloat(*time, event.time); !message.empty()) {
          return Fail(at + ".time", std::move(message));
        }
        if (event.time < 0) return Fail(at + ".time", "must not be negative");
        last = std::max(last, event.time);
        out.events.push_back(std::move(event));
      }
      // Events may be written in any order, unlike timeline keys. The stable sort keeps file order
      // for equal times: a at 0.5, b at 0.2, c at 0.5 becomes b, a, c.
      std::stable_sort(
          out.events.begin(), out.events.end(),
          [](const SkeletonEventKey& x, const SkeletonEventKey& y) { return x.time < y.time; });
    }
    // The last key sets the default length, and an authored duration may only extend it. With the
    // last key at 1.2, no duration gives 1.2, 2 gives 2, and 1 is an error.
    out.duration = last;
    if (Find(a, "duration")) {
      if (!NonNegative(a, where, "duration", out.duration)) return false;
      if (out.duration < last) {
        return Fail(where + ".duration", fmt::format("shorter than its last key at {} s", last));
      }
    }
    return true;
  }

  bool ReadMixes(const json& root) {
    if (!NonNegative(root, "", "defaultMix", data_->defaultMix_)) return false;
    const json* mixes = Find(root, "mixes");
    if (!mixes) return true;
    if (!List(*mixes, "mixes")) return false;
    for (std::size_t i = 0; i < mixes->size(); ++i) {
      const json& m = (*mixes)[i];
      const std::string where = Indexed("mixes", i);
      SkeletonMix mix;
      if (!Object(m, where) || !Keys(m, where, {"from", "to", "duration"}) ||
          !Name(m, where, "from", mix.from) || !Name(m, where, "to", mix.to)) {
        return false;
      }
      // NonNegative accepts an absent key, so presence has to be tested first.
      if (!Find(m, "duration")) return Fail(where + ".duration", "missing");
      if (!NonNegative(m, where, "duration", mix.duration)) return false;
      // Looping over the addresses lets the comparison below tell which of the two fields is at
      // fault.
      for (const std::string* name : {&mix.from, &mix.to}) {
        if (!data_->FindAnimation(*name)) {
          return Fail(where + (name == &mix.from ? ".from" : ".to"),
                      "unknown animation " + Quoted(*name));
        }
      }
      data_->mixes_.push_back(std::move(mix));
    }
    return true;
  }

  // Filled stage by stage and searched through its own Find* methods while loading; callers of
  // Load get it as const.
  std::shared_ptr<SkeletonData> data_;
  // Belongs to the caller and must outlive the loader.
  LoadError& error_;
};

// An index out of range, including the -1 that FindSlot gives for an unknown slot, yields null.
// The result points into this skin's own list.
const SkeletonAttachment* SkeletonSkin::Find(int slot, std::string_view attachment) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= attachments.size()) return nullptr;
  for (const auto& a : attachments[static_cast<std::size_t>(slot)]) {
    if (a.name == attachment) return &a;
  }
  return nullptr;
}

// Returns null on failure, with the reason moved into `error`, or logged if `error` is null.
// Failures are not cached, so the next call tries the file again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path, LoadError* error) {
  // The root is part of the key: tests and tools switch it, and the same path then means
  // another file.
  const std::string key = (Resources::Root() / assets::FileOf(path)).string();
  auto& cache = Cache();
  // A hit leaves `*error` untouched, so callers should judge success by the returned pointer.
  if (const auto it = cache.find(key); it != cache.end()) return it->second;

  LoadError failure;
  std::shared_ptr<SkeletonData> data;
  if (const auto document = assets::ReadAssetJson(path, failure)) {
    data = SkeletonLoader(path, failure).Read(*document);
  }
  if (!data) {
    if (error) {
      *error = std::move(failure);
    } else {
      spdlog::error("{}", failure.ToString());
    }
    return nullptr;
  }
  cache.emplace(key, data);
  return data;
}

// Drops only the cache's references: skeletons still held elsewhere live on, and a later Load of
// the same path builds a separate object.
void SkeletonData::ClearCache() {
  Cache().clear();
}

// Returns the index in parents-first order, or -1 if there is no such bone.
int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Sees only the slots added so far during loading, which ReadSlots relies on to detect duplicates.
// Returns -1 if none matches.
int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer refers into this SkeletonData, so a caller must keep the shared_ptr for as long as
// it uses the skin.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& skin : skins_) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

// Null for an unknown name, which ReadMixes uses to validate both ends of a mix. The pointer lasts
// only as long as this SkeletonData.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& animation : animations_) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

}  // namespace engine
