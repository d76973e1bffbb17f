/*
 * Makes a rope out of box segments joined by hinges, and draws it as one line for each connected
 * piece. Build runs once and creates the segments from the object's position to end_, each hinged
 * to the one before. Segment i owns the hinge at its near end, so Cut(i) separates it from segment
 * i - 1. Pieces follows those cuts, and LateUpdate turns its result into line positions. Built
 * ropes also join a shared list, which CrossedBy and CutAlong search for the segments a line hits.
 */
#include "engine/physics/Rope.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Fields.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace engine {
namespace {

constexpr int kMostSegments = 200;
constexpr float kFarthest = 1.0e4f;

// The live ropes, for the stroke query.
std::vector<Rope*>& Ropes() {
  // Created on first use, so it does not depend on the order in which static objects are set up.
  static std::vector<Rope*> ropes;
  return ropes;
}

template <typename T>
ComponentRef<T> RefTo(T& component) {
  return ComponentRef<T>(std::static_pointer_cast<T>(component.shared_from_this()));
}

}  // namespace

void Rope::Fields(FieldVisitor& fields) {
  fields.Field("end", end_);
  fields.CheckRange("end", end_, -kFarthest, kFarthest);
  fields.Field("segments", segmentCount_);
  fields.CheckRange("segments", segmentCount_, 1, kMostSegments);
  fields.Field("width", width_);
  fields.CheckRange("width", width_, 1e-3f, 10.0f);
  fields.Field("density", density_);
  fields.CheckRange("density", density_, 1e-3f, 1e4f);
  fields.Field("friction", friction_);
  fields.CheckRange("friction", friction_, 0.0f, 100.0f);
  fields.Field("linearDamping", linearDamping_);
  fields.CheckRange("linearDamping", linearDamping_, 0.0f, 1e3f);
  fields.Field("angularDamping", angularDamping_);
  fields.CheckRange("angularDamping", angularDamping_, 0.0f, 1e3f);
  fields.Field("segmentLayer", segmentLayer_);
  fields.CheckRange("segmentLayer", segmentLayer_, -1, PhysicsLayers::kCount - 1);
  fields.Field("segmentTag", segmentTag_);
  fields.Field("segmentName", segmentName_);
  fields.Field("startBody", startBody_);
  fields.Field("pinStart", pinStart_);
  fields.Field("endBody", endBody_);
  ColorField(fields, "color", color_, "Rope");
  fields.Field("lineWidth", lineWidth_);
  fields.CheckRange("lineWidth", lineWidth_, 0.0f, 10.0f);
  fields.Field("sortingOrder", sortingOrder_);
}

void Rope::Start() {
  // Code may have called Build before Start, and the rope must not be made twice.
  if (!built_) Build();
}

void Rope::SetEndBody(Rigidbody2D* body) {
  // Build reads this when it makes the last hinge, so a rope already built keeps the end it has.
  endBody_ = body ? RefTo(*body) : ComponentRef<Rigidbody2D>();
}

void Rope::Build() {
  if (built_ || IsDestroyed()) return;
  Scene* scene = gameObject().GetScene();
  // built_ is still false here, so Build can be tried again once the object is in a scene.
  if (!scene) return;
  built_ = true;
  Ropes().push_back(this);

  const Vec2 start = transform().Position();
  const Vec2 finish = transform().TransformPoint(end_);
  const int count = std::clamp(segmentCount_, 1, kMostSegments);
  const float length = Vec2::Distance(start, finish);
  // When both ends coincide there is no direction to divide out, so the rope hangs down. The
  // minimum length below keeps its segments from having no size.
  const Vec2 along = length > 1e-6f ? (finish - start) / length : Vec2{0, -1};
  segmentLength_ = std::max(length, 1e-3f) / static_cast<float>(count);
  const float degrees = std::atan2(along.y, along.x) * kRadToDeg;
  const int layer = segmentLayer_ >= 0 ? segmentLayer_ : gameObject().Layer();

  Rigidbody2D* before = startBody_.Get();
  std::vector<Collider2D*> colliders;
  for (int i = 0; i < count; ++i) {
    GameObject& piece = scene->CreateObject(segmentName_ + " " + std::to_string(i));
    // Built while inactive, so that the hinge finds its body in place.
    piece.SetActive(false);
    piece.SetLayer(layer);
    piece.SetTag(segmentTag_);
    // Places the centre of each segment: a rope 10 long with 20 segments has pieces of 0.5,
    // centred at 0.25, 0.75 and so on along it.
    piece.GetTransform().SetPosition(start +
                                     along * (segmentLength_ * (static_cast<float>(i) + 0.5f)));
    piece.GetTransform().SetRotation(degrees);
    auto& body = piece.AddComponent<Rigidbody2D>();
    body.SetLinearDamping(linearDamping_);
    body.SetAngularDamping(angularDamping_);
    auto& box = piece.AddComponent<BoxCollider2D>();
    box.SetSize({segmentLength_, width_});
    box.SetDensity(density_);
    box.SetFriction(friction_);
    colliders.push_back(&box);

    Link link;
    link.object = ObjectRef(&piece);
    // Later segments always get a hinge. The first gets one only with a start body or a pin; with
    // the pin alone `before` is null, which fixes the hinge to the world.
    if (i > 0 || before || pinStart_) {
      auto& hinge = piece.AddComponent<HingeJoint2D>();
      // Local x runs along the rope because the piece was turned that way, so this is its near
      // end.
      hinge.SetAnchor({-segmentLength_ * 0.5f, 0});
      hinge.SetConnectedBody(before);
      link.hinge = RefTo(hinge);
    } else {
      link.cut = true;  // a loose start is as good as cut there
    }
    // The last segment may carry a second hinge at its far end. It is kept in endHinge_ and not in
    // the link, so Cut leaves the weight attached.
    if (i == count - 1) {
      if (Rigidbody2D* weight = endBody_.Get()) {
        auto& hinge = piece.AddComponent<HingeJoint2D>();
        hinge.SetAnchor({segmentLength_ * 0.5f, 0});
        hinge.SetConnectedBody(weight);
        endHinge_ = RefTo(hinge);
      }
    }
    piece.SetActive(true);
    before = &body;
    segments_.push_back(std::move(link));
  }
  PhysicsWorld& physics = PhysicsWorld::Instance();
  // Every pair is covered, not just neighbours, so the rope can fold over itself and cut pieces
  // still pass through each other. The number of pairs grows with the square: 200 segments make
  // 19,900.
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      physics.IgnoreCollision(*colliders[i], *colliders[j]);
    }
  }
  UpdateLines();
}

GameObject* Rope::Segment(int index) const {
  if (index < 0 || index >= SegmentCount()) return nullptr;
  return segments_[static_cast<std::size_t>(index)].object.Get();
}

Rigidbody2D* Rope::SegmentBody(int index) const {
  GameObject* piece = Segment(index);
  return piece ? piece->GetComponent<Rigidbody2D>() : nullptr;
}

// Index 0 is the joint at the start of the rope. Returns false for an index out of range, a joint
// already cut and a loose start, which Build marks as cut.
bool Rope::Cut(int index) {
  if (index < 0 || index >= SegmentCount()) return false;
  Link& link = segments_[static_cast<std::size_t>(index)];
  if (link.cut) return false;
  link.cut = true;
  ++cuts_;
  if (HingeJoint2D* hinge = link.hinge.Get()) {
    hinge->SetEnabled(false);  // the joint goes now, the component at the end of the frame
    World::Instance().Destroy(*hinge);
  }
  return true;
}

bool Rope::IsCut(int index) const {
  return index >= 0 && index < SegmentCount() && segments_[static_cast<std::size_t>(index)].cut;
}

// A piece has one point more than it has segments: five segments cut at 2 give a line of 3 points
// and one of 4. Segments whose object is gone are passed over.
std::vector<std::vector<Vec2>> Rope::Pieces() const {
  std::vector<std::vector<Vec2>> pieces;
  const float half = segmentLength_ * 0.5f;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    GameObject* piece = segments_[i].object.Get();
    if (!piece) continue;
    const Transform& t = piece->GetTransform();
    if (pieces.empty() || segments_[i].cut) {
      pieces.emplace_back();
      pieces.back().push_back(t.TransformPoint({-half, 0}));
    }
    pieces.back().push_back(t.TransformPoint({half, 0}));
  }
  return pieces;
}

void Rope::LateUpdate() {
  UpdateLines();
}

void Rope::UpdateLines() {
  const auto pieces = Pieces();
  // Renderers are only ever added. Those beyond the number of pieces get no positions below and so
  // draw nothing.
  while (lines_.size() < pieces.size()) {
    auto& line = gameObject().AddComponent<LineRenderer>();
    line.SetUseWorldSpace(true);
    line.SetWidth(lineWidth_, lineWidth_);
    line.SetColors(color_, color_);
    line.SetSortingOrder(sortingOrder_);
    lines_.push_back(RefTo(line));
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    LineRenderer* line = lines_[i].Get();
    if (!line) continue;
    line->SetPositions(i < pieces.size() ? pieces[i] : std::vector<Vec2>{});
  }
}

void Rope::OnDestroy() {
  // Leaves the list first, so that the stroke query cannot hand out a pointer to a rope that is
  // gone.
  std::erase(Ropes(), this);
  for (Link& link : segments_) {
    if (GameObject* piece = link.object.Get()) World::Instance().Destroy(*piece);
  }
  segments_.clear();
}

std::vector<Rope::Crossing> Rope::CrossedBy(Vec2 a, Vec2 b, LayerMask mask) {
  std::vector<Crossing> crossings;
  // Saves the physics query when no rope has been built.
  if (Ropes().empty()) return crossings;
  for (const RaycastHit2D& hit : PhysicsWorld::Instance().LinecastAll(a, b, mask)) {
    const GameObject* object = &hit.collider->gameObject();
    for (Rope* rope : Ropes()) {
      if (rope->IsDestroyed()) continue;
      for (int i = 0; i < rope->SegmentCount(); ++i) {
        // The crossings keep the order in which the line query gives its hits, and CutAlong
        // depends on that.
        if (rope->Segment(i) == object) crossings.push_back({rope, i, hit.point});
      }
    }
  }
  return crossings;
}

int Rope::CutAlong(Vec2 a, Vec2 b, LayerMask mask) {
  std::vector<Rope*> cut;
  for (const Crossing& crossing : CrossedBy(a, b, mask)) {
    // Only the first crossing of each rope is cut, so a rope that loops over the line several
    // times loses one joint. The result is the number of ropes crossed.
    if (std::find(cut.begin(), cut.end(), crossing.rope) != cut.end()) continue;
    cut.push_back(crossing.rope);
    crossing.rope->Cut(crossing.segment);
  }
  return static_cast<int>(cut.size());
}

}  // namespace engine
