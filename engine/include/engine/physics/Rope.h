#pragma once
// A rope of linked physics segments, drawn as one line. When it starts, the rope lays `segments`
// equal segments in a straight line from its object's position to the local point `end`: each a
// child object (named "<segmentName> <i>", on the asset's layer and tag) with a dynamic
// Rigidbody2D, a BoxCollider2D as long as the segment and `width` thick, and a HingeJoint2D to the
// segment before. The first is hinged to `startBody` (or pinned to the world where the rope
// starts, unless `pinStart` is off); `endBody`, if set, hangs from the end of the last. Segments
// of one rope pass through each other; the rest of the world they touch by their layer.
//
// Cut(i) takes away the hinge at the start of segment i (what hung below falls); a finger
// stroke cuts through CrossedBy(a, b). The rope is drawn by LineRenderers on its object, one for
// each unbroken piece, with the rope's colour, line width and sorting order.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/view/Renderer.h"

namespace engine {

class Rigidbody2D;
class BoxCollider2D;
class HingeJoint2D;
class LineRenderer;

class Rope : public Component {
 public:
  // One segment a stroke crossed: its rope, its index, and where.
  struct Crossing {
    Rope* rope = nullptr;
    int segment = 0;
    Vec2 point;
  };

  // "end", "segments" (1-200), "width", "density", "friction", "segmentLayer" (-1: the rope's
  // own layer), "segmentTag", "segmentName", "startBody", "pinStart", "endBody", "color",
  // "lineWidth", "sortingOrder", "linearDamping", "angularDamping".
  void Fields(FieldVisitor& fields) override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Lays the segments now (Start does it once if nobody did before).
  void Build();
  bool IsBuilt() const { return built_; }
  int SegmentCount() const { return static_cast<int>(segments_.size()); }
  // The segment's object, or null (out of range, or destroyed).
  GameObject* Segment(int index) const;
  Rigidbody2D* SegmentBody(int index) const;
  // Takes away the hinge at the start of segment `index`; false if it was cut already or the
  // index is out of range.
  bool Cut(int index);
  bool IsCut(int index) const;
  // How many cuts the rope has had.
  int CutCount() const { return cuts_; }
  // The points the rope is drawn through, per unbroken piece, in world units.
  std::vector<std::vector<Vec2>> Pieces() const;

  // Every rope segment the stroke from `a` to `b` crosses, nearest to `a` first, among segments
  // on the layers of `mask`.
  static std::vector<Crossing> CrossedBy(Vec2 a, Vec2 b, LayerMask mask = PhysicsLayers::kAll);
  // Cuts every segment the stroke crosses (each rope once, at the first segment crossed: a
  // stroke is one cut); returns how many ropes were cut.
  static int CutAlong(Vec2 a, Vec2 b, LayerMask mask = PhysicsLayers::kAll);

  Vec2 End() const { return end_; }
  void SetEnd(Vec2 localEnd) { end_ = localEnd; }
  void SetSegments(int count) { segmentCount_ = count; }
  void SetWidth(float width) { width_ = width; }
  void SetSegmentLayer(int layer) { segmentLayer_ = layer; }
  void SetSegmentTag(std::string tag) { segmentTag_ = std::move(tag); }
  void SetEndBody(Rigidbody2D* body);
  void SetPinStart(bool pin) { pinStart_ = pin; }

 private:
  struct Link {
    ObjectRef object;
    ComponentRef<HingeJoint2D> hinge;  // to the segment before (or the start)
    bool cut = false;
  };
  void UpdateLines();

  Vec2 end_{0, -2};
  int segmentCount_ = 10;
  float width_ = 0.08f;
  float density_ = 2;
  float friction_ = 0.4f;
  float linearDamping_ = 0.05f;
  float angularDamping_ = 0.5f;
  int segmentLayer_ = -1;
  std::string segmentTag_ = "Untagged";
  std::string segmentName_ = "RopeSegment";
  ComponentRef<Rigidbody2D> startBody_;
  bool pinStart_ = true;
  ComponentRef<Rigidbody2D> endBody_;
  Color color_{0.55f, 0.36f, 0.18f, 1};
  float lineWidth_ = 0.1f;
  int sortingOrder_ = 2;

  bool built_ = false;
  int cuts_ = 0;
  float segmentLength_ = 0;
  std::vector<Link> segments_;
  ComponentRef<HingeJoint2D> endHinge_;
  std::vector<ComponentRef<LineRenderer>> lines_;
};

}  // namespace engine
