/*
 * Turns keyframed skeleton data into a drawable pose in stages. A local pose is first filled with
 * the setup values, then sampled timelines overwrite the channels that have keys, a second local
 * pose may be blended in, and the result is composed into world transforms and tinted slots.
 * SetToSetup sizes the arrays that the later stages index, so it has to run first. Attachment
 * names travel as pointers into the skeleton and animation data, so that data must outlive the
 * local pose.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An lvalue of the same const type as a stored name, so the conditional in BuildSkeletonPose can
// yield a reference without copying a string.
const std::string kNone;

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

// -180 to 180.
float Wrapped(float degrees) {
  // The floor counts the whole turns to remove: 350 gives 350 - 360 = -10. Exactly 180 comes out
  // as -180, so the upper end of the range is excluded.
  return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

// Returns a reference either to a key's own value or to `scratch`, so the caller's scratch must
// live as long as the result is used. Keys must be non-empty and sorted by time.
template <typename V>
const V& Sample(const std::vector<SkeletonKey<V>>& keys, float time, V& scratch) {
  // Finds the first key strictly later than `time`. Its left neighbour is therefore at or before
  // `time`, which keeps the divisor below above zero even when keys share a time.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time,
                       [](float t, const SkeletonKey<V>& key) { return t < key.time; });
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const SkeletonKey<V>& key = *(next - 1);
  if (key.curve == SkeletonCurve::Stepped) return key.value;
  float t = (time - key.time) / (next->time - key.time);
  // With keys at 1 and 3, time 1.5 gives t = 0.25, which smoothing turns into 0.0625 * 2.5 =
  // 0.15625.
  if (key.curve == SkeletonCurve::Smooth) t = t * t * (3 - 2 * t);
  scratch = Lerp(key.value, next->value, t);
  return scratch;
}

// Attachments never blend between keys.
const std::string& Step(const std::vector<SkeletonKey<std::string>>& keys, float time) {
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time,
                       [](float t, const SkeletonKey<std::string>& key) { return t < key.time; });
  return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace

void SkeletonLocalPose::SetToSetup(const SkeletonData& data) {
  const auto& boneData = data.Bones();
  bones.resize(boneData.size());
  for (std::size_t i = 0; i < boneData.size(); ++i) {
    bones[i] = {boneData[i].position, boneData[i].rotation, boneData[i].scale};
  }
  const auto& slotData = data.Slots();
  slotColors.resize(slotData.size());
  attachments.resize(slotData.size());
  for (std::size_t i = 0; i < slotData.size(); ++i) {
    slotColors[i] = slotData[i].color;
    attachments[i] = &slotData[i].attachment;
  }
}

void SampleAnimation(const SkeletonData& data, const SkeletonAnimationData& animation, float time,
                     SkeletonLocalPose& pose) {
  time = std::clamp(time, 0.0f, animation.duration);
  const auto& bones = data.Bones();
  for (const auto& timeline : animation.bones) {
    const auto bone = static_cast<std::size_t>(timeline.bone);
    const SkeletonBone& setup = bones[bone];
    SkeletonBoneLocal& local = pose.bones[bone];
    if (!timeline.rotate.empty()) {
      float scratch = 0;
      // Rotation and translation keys are offsets from the setup pose and scale keys are factors
      // on it, whereas colour and attachment keys replace the setup value outright.
      local.rotation = setup.rotation + Sample(timeline.rotate, time, scratch);
    }
    if (!timeline.translate.empty()) {
      Vec2 scratch;
      local.position = setup.position + Sample(timeline.translate, time, scratch);
    }
    if (!timeline.scale.empty()) {
      Vec2 scratch;
      const Vec2 factor = Sample(timeline.scale, time, scratch);
      local.scale = {setup.scale.x * factor.x, setup.scale.y * factor.y};
    }
  }
  for (const auto& timeline : animation.slots) {
    const auto slot = static_cast<std::size_t>(timeline.slot);
    if (!timeline.color.empty()) {
      Color scratch;
      pose.slotColors[slot] = Sample(timeline.color, time, scratch);
    }
    if (!timeline.attachment.empty()) {
      pose.attachments[slot] = &Step(timeline.attachment, time);
    }
  }
}

// Blends `to` into `from` in place. Both poses must come from the same skeleton, because the sizes
// of `from` are used to index `to`.
void BlendLocalPose(SkeletonLocalPose& from, const SkeletonLocalPose& to, float weight) {
  if (weight <= 0) return;
  weight = std::min(weight, 1.0f);
  for (std::size_t i = 0; i < from.bones.size(); ++i) {
    SkeletonBoneLocal& a = from.bones[i];
    const SkeletonBoneLocal& b = to.bones[i];
    a.position = Lerp(a.position, b.position, weight);
    // Takes the short way round: from 170 to -170 the difference of -340 wraps to 20, so a weight
    // of 0.5 gives 180 instead of 0.
    a.rotation += Wrapped(b.rotation - a.rotation) * weight;
    a.scale = Lerp(a.scale, b.scale, weight);
  }
  for (std::size_t i = 0; i < from.slotColors.size(); ++i) {
    from.slotColors[i] = Lerp(from.slotColors[i], to.slotColors[i], weight);
    // Names cannot be mixed, so any positive weight switches to the attachment of `to`.
    from.attachments[i] = to.attachments[i];
  }
}

void BuildSkeletonPose(const SkeletonData& data, const SkeletonSkin* skin,
                       const SkeletonLocalPose& local, float alpha, SkeletonPose& out) {
  const auto& bones = data.Bones();
  out.bones.resize(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const SkeletonBoneLocal& l = local.bones[i];
    const Affine2 own = Affine2::FromTRS(l.position, l.rotation, l.scale);
    out.bones[i].local = l;
    // Reads the parent's world transform from this same pass, so parents must precede their
    // children in the bone list. A negative parent marks a root.
    out.bones[i].world = bones[i].parent < 0
                             ? own
                             : out.bones[static_cast<std::size_t>(bones[i].parent)].world * own;
  }

  const SkeletonSkin* fallback = data.DefaultSkin();
  const Color fade{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
  const auto& slots = data.Slots();
  out.slots.resize(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int index = static_cast<int>(i);
    const std::string& name = local.attachments[i] ? *local.attachments[i] : kNone;
    const SkeletonAttachment* attachment = nullptr;
    if (!name.empty()) {
      // The chosen skin wins, and the default skin fills in the names it lacks.
      if (skin) attachment = skin->Find(index, name);
      if (!attachment && fallback) attachment = fallback->Find(index, name);
    }
    SkeletonPose::Slot& posed = out.slots[i];
    posed.slot = index;
    posed.attachment = attachment;
    const Affine2& bone = out.bones[static_cast<std::size_t>(slots[i].bone)].world;
    Color color = local.slotColors[i] * fade;
    // Tints are indexed by slot, so a skin needs one for every slot of the skeleton.
    if (skin) color = color * skin->tints[i];
    if (attachment) {
      posed.transform = bone * Affine2::FromTRS(attachment->offset, attachment->rotation, {1, 1});
      color = color * attachment->color;
    } else {
      posed.transform = bone;
    }
    posed.color = color;
  }
}

}  // namespace engine
