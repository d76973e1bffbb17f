#pragma once
// Posing a skeleton, apart from playing and drawing it. SkeletonLocalPose holds what animations
// change (each bone's position, rotation and scale in its parent's space; each slot's colour and
// attachment name); SkeletonAnimation samples its tracks into one and blends them, and
// BuildSkeletonPose turns it into a SkeletonPose: every bone's transform in the skeleton's space
// and every slot's resolved attachment, transform and colour, in draw order, ready for a drawing
// pass (which multiplies by the object's transform) or a test.

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct SkeletonBoneLocal {
  Vec2 position{};
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct SkeletonLocalPose {
  std::vector<SkeletonBoneLocal> bones;         // by bone index
  std::vector<Color> slotColors;                // by slot index
  std::vector<const std::string*> attachments;  // by slot index; into the data, "" for none

  // Everything as in the setup pose of `data`.
  void SetToSetup(const SkeletonData& data);
};

// Writes the values `animation` keys at `time` (seconds, clamped to the animation) over `pose`;
// what it does not key is left alone.
void SampleAnimation(const SkeletonData& data, const SkeletonAnimationData& animation, float time,
                     SkeletonLocalPose& pose);

// `from` moved towards `to` by `weight` (0 keeps `from`, 1 gives `to`). Rotations take the
// shorter way round; an attachment switches to `to`'s as soon as the weight is above 0.
void BlendLocalPose(SkeletonLocalPose& from, const SkeletonLocalPose& to, float weight);

struct SkeletonPose {
  struct Bone {
    Affine2 world;  // bone space to skeleton space
    SkeletonBoneLocal local;
  };
  struct Slot {
    int slot = 0;                                    // index in the data's slots
    const SkeletonAttachment* attachment = nullptr;  // null: nothing drawn
    // The attachment's own space (the shape centred at the origin, `size` wide and high) to the
    // skeleton's space: the bone's transform, then the attachment's offset and rotation.
    Affine2 transform;
    // The slot's colour times the skin's tint times the attachment's colour times the alpha.
    Color color;
  };
  std::vector<Bone> bones;  // by bone index
  std::vector<Slot> slots;  // every slot, in draw order
};

// Dresses `local` in `skin` (falling back on the data's default skin; either may be null).
void BuildSkeletonPose(const SkeletonData& data, const SkeletonSkin* skin,
                       const SkeletonLocalPose& local, float alpha, SkeletonPose& out);

}  // namespace engine
