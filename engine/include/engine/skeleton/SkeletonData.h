#pragma once
// The authored side of skeletal animation: the bones, slots, skins and animations of one
// skeleton asset ("Skeletons/Hero" is assets/Skeletons/Hero.json; the format is described in
// docs/skeleton-format.md). SkeletonAnimation plays it and SkeletonPose poses it. A file is read
// once and shared by everyone who plays it; the data never changes after loading. The loader
// checks the whole file and refuses a bad one with a LoadError naming the file, the place in it
// and the fault.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/view/Renderer.h"

namespace engine {

// How a key moves on to the next one.
enum class SkeletonCurve { Linear, Stepped, Smooth };

template <typename V>
struct SkeletonKey {
  float time = 0;
  V value{};
  SkeletonCurve curve = SkeletonCurve::Linear;
};

struct SkeletonBone {
  std::string name;
  int parent = -1;  // index of the parent, always lower than this bone's own; -1 for a root
  Vec2 position{};  // setup pose, in the parent's space
  float rotation = 0;
  Vec2 scale{1, 1};
  float length = 0;  // along the bone's x axis; for tools and debug drawing
};

enum class AttachmentShape { Ellipse, Rect, RoundRect, Capsule, Triangle, Polygon, Vector };

// A part drawn on a slot: a shape of `size` centred on `offset` in the bone's space, turned by
// `rotation`. The screen draws it; nothing here depends on how.
struct SkeletonAttachment {
  std::string name;
  AttachmentShape shape = AttachmentShape::Rect;
  std::string vector;  // Vector: the name of a vector drawing
  Vec2 size{1, 1};
  Vec2 offset{};
  float rotation = 0;
  Color color{};
  float corner = 0;          // RoundRect: corner radius
  std::vector<Vec2> points;  // Polygon and Triangle: corners in the shape's own space
};

struct SkeletonSlot {
  std::string name;
  int bone = 0;
  Color color{};           // setup colour
  std::string attachment;  // shown in the setup pose; empty for none
};

// What a skin dresses each slot in: attachments by name, and a tint over the slot's colour.
struct SkeletonSkin {
  std::string name;
  std::vector<std::vector<SkeletonAttachment>> attachments;  // by slot index
  std::vector<Color> tints;                                  // by slot index; white if untinted

  const SkeletonAttachment* Find(int slot, std::string_view attachment) const;
};

// Rotation keys are degrees added to the setup rotation, translation keys are added to the
// setup position, scale keys multiply the setup scale.
struct SkeletonBoneTimeline {
  int bone = 0;
  std::vector<SkeletonKey<float>> rotate;
  std::vector<SkeletonKey<Vec2>> translate;
  std::vector<SkeletonKey<Vec2>> scale;
};

// Colour keys replace the slot's colour; attachment keys (an empty name hides the slot) always
// step.
struct SkeletonSlotTimeline {
  int slot = 0;
  std::vector<SkeletonKey<Color>> color;
  std::vector<SkeletonKey<std::string>> attachment;
};

struct SkeletonEventKey {
  float time = 0;
  std::string name;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonBoneTimeline> bones;
  std::vector<SkeletonSlotTimeline> slots;
  std::vector<SkeletonEventKey> events;  // in time order
};

struct SkeletonMix {
  std::string from;
  std::string to;
  float duration = 0;
};

class SkeletonData {
 public:
  // The skeleton at resource path `path`, or nullptr with `error` set (logged when no `error`
  // is given). Cached per file under the current resource root.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path,
                                                  LoadError* error = nullptr);
  static void ClearCache();

  const std::string& Path() const { return path_; }

  // Parents come before their children.
  const std::vector<SkeletonBone>& Bones() const { return bones_; }
  // In draw order: the first is drawn at the back.
  const std::vector<SkeletonSlot>& Slots() const { return slots_; }
  const std::vector<SkeletonSkin>& Skins() const { return skins_; }
  const std::vector<SkeletonAnimationData>& Animations() const { return animations_; }
  const std::vector<SkeletonMix>& Mixes() const { return mixes_; }
  float DefaultMix() const { return defaultMix_; }

  // -1 when there is none of that name.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const SkeletonSkin* FindSkin(std::string_view name) const;
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;
  // The skin named "default", whose attachments every other skin falls back on; may be null.
  const SkeletonSkin* DefaultSkin() const { return defaultSkin_; }

 private:
  friend class SkeletonLoader;

  std::string path_;
  std::vector<SkeletonBone> bones_;
  std::vector<SkeletonSlot> slots_;
  std::vector<SkeletonSkin> skins_;
  std::vector<SkeletonAnimationData> animations_;
  std::vector<SkeletonMix> mixes_;
  float defaultMix_ = 0;
  const SkeletonSkin* defaultSkin_ = nullptr;
};

}  // namespace engine
