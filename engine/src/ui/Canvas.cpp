/*
 * Computes where UI objects land on screen and visits their graphics from back to front. A
 * placement pairs a local rectangle with a map into canvas units; it starts at
 * Canvas::RootPlacement, and ChildPlacement derives each level from the one above. PlacementOf
 * follows that chain down to one object, while ui::ForEachGraphic walks the trees under the
 * enabled canvases. Canvas units become pixels only in UiPlacement::ToScreen, using the factor
 * from CanvasScaler.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"
#include "spdlog/spdlog.h"
#include "ui/UiPrivate.h"

namespace engine {
namespace {

// Never freed: canvases may outlive ordinary statics when the world is torn down at exit.
std::vector<Canvas*>& Canvases() {
  static auto* canvases = new std::vector<Canvas*>();
  return *canvases;
}

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

// The nearest canvas at or above `object` that is not destroyed.
Canvas* CanvasOver(const GameObject& object, std::vector<const GameObject*>& path) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    // Collected child first and without the canvas's own object, so PlacementOf walks it
    // backwards. An object that holds the canvas itself leaves the path empty and gets the root
    // placement.
    path.push_back(o);
  }
  return nullptr;
}

}  // namespace

Affine2 UiPlacement::ToScreen() const {
  const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
  Affine2 scale;
  scale.a = factor;
  scale.d = factor;
  // The scale stands on the left so it is applied last: with a factor of 2, canvas point (100, 50)
  // becomes pixel (200, 100).
  return scale * toCanvas;
}

std::array<Vec2, 4> UiPlacement::ScreenCorners() const {
  const Affine2 map = ToScreen();
  return {map.Apply(local.min), map.Apply({local.max.x, local.min.y}), map.Apply(local.max),
          map.Apply({local.min.x, local.max.y})};
}

Rect UiPlacement::ScreenBounds() const {
  const auto corners = ScreenCorners();
  Rect bounds{corners[0], corners[0]};
  for (const Vec2& c : corners) bounds = bounds.Union({c, c});
  return bounds;
}

Vec2 UiPlacement::ScreenCenter() const {
  return ToScreen().Apply(local.Center());
}

Vec2 UiPlacement::ScreenToLocal(Vec2 screenPixels) const {
  return ToScreen().Inverse().Apply(screenPixels);
}

bool UiPlacement::ContainsScreenPoint(Vec2 screenPixels) const {
  const Affine2 map = ToScreen();
  // A widget scaled to nothing has no inverse and nothing to hit.
  if (std::abs(map.Determinant()) < 1e-9f) return false;
  // A negative sizeDelta can outweigh the anchored span and turn the size negative; such a widget
  // is never hit.
  const Vec2 size = local.Size();
  if (size.x <= 0 || size.y <= 0) return false;
  // Taking the point back into local space, not testing the screen bounds, keeps hits inside the
  // true outline of a rotated widget.
  return local.Contains(map.Inverse().Apply(screenPixels));
}

Canvas::Canvas() {
  Canvases().push_back(this);
}

Canvas::~Canvas() {
  std::erase(Canvases(), this);
}

void Canvas::Fields(FieldVisitor& fields) {
  fields.Field("sortingOrder", sortingOrder_);
}

void Canvas::Update() {
  // Several canvases may call this in one frame; Process remembers the frame it handled, so the
  // later calls return at once.
  EventSystem::Process();
}

float Canvas::ScaleFactor() const {
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  const float factor = scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
  // Size() divides by this, so it must be positive. A screen width of 0 makes the scaler's blend
  // NaN, which fails the comparison too and yields 1.
  return factor > 0 ? factor : 1.0f;
}

Vec2 Canvas::Size() const {
  return Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} /
         ScaleFactor();
}

UiPlacement Canvas::RootPlacement() const {
  UiPlacement root;
  root.canvas = const_cast<Canvas*>(this);
  root.local = {{0, 0}, Size()};
  return root;
}

std::vector<Canvas*> Canvas::AllEnabled() {
  std::vector<Canvas*> enabled;
  for (Canvas* canvas : Canvases()) {
    if (canvas->IsActiveAndEnabled()) enabled.push_back(canvas);
  }
  // A stable sort leaves canvases with equal sorting order in the order they were constructed.
  // RaycastAt depends on later meaning nearer the front.
  std::stable_sort(enabled.begin(), enabled.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortingOrder() < b->SortingOrder();
  });
  return enabled;
}

void CanvasScaler::Fields(FieldVisitor& fields) {
  fields.Field("uiScaleMode", mode_, {"ConstantPixelSize", "ScaleWithScreenSize"});
  // The visitor may overwrite the field in place, so the old value is kept to fall back on.
  // ScaleFactor divides by both components.
  const Vec2 reference = reference_;
  fields.Field("referenceResolution", reference_);
  if (reference_.x < 1 || reference_.y < 1) {
    spdlog::warn("CanvasScaler.referenceResolution {}x{} is too small; kept {}x{}", reference_.x,
                 reference_.y, reference.x, reference.y);
    reference_ = reference;
  }
  fields.Field("matchWidthOrHeight", match_);
  match_ = std::clamp(match_, 0.0f, 1.0f);
  fields.Field("scaleFactor", constantFactor_);
  if (constantFactor_ <= 0) constantFactor_ = 1;
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  if (resolution.x < 1 || resolution.y < 1) {
    spdlog::warn("CanvasScaler reference resolution {}x{} refused", resolution.x, resolution.y);
    return;
  }
  reference_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  // Zero, negative and NaN factors are ignored without a warning, and the previous factor stays.
  if (factor > 0) constantFactor_ = factor;
}

float CanvasScaler::ScaleFactor() const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
  // Blending in log space makes doubling and halving cancel out. With ratios of 2 for width and
  // 0.5 for height, the logs are 1 and -1; a match of 0.5 gives 0, hence a factor of 1, where a
  // plain average would give 1.25.
  const float logWidth = std::log2(static_cast<float>(Screen::Width()) / reference_.x);
  const float logHeight = std::log2(static_cast<float>(Screen::Height()) / reference_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child) {
  // Without a RectTransform the child takes its parent's full size and turns about its centre.
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{0, 0};
  if (const auto* rect = child.GetComponent<RectTransform>()) {
    anchorMin = rect->AnchorMin();
    anchorMax = rect->AnchorMax();
    pivot = rect->Pivot();
    sizeDelta = rect->SizeDelta();
  }
  const Transform& t = child.GetTransform();
  const Vec2 parentSize = parent.local.Size();
  const Vec2 low = parent.local.min + Mul(parentSize, anchorMin);
  const Vec2 high = parent.local.min + Mul(parentSize, anchorMax);
  // The anchors span a part of the parent and sizeDelta is added to it: in a 200x100 parent,
  // anchors (0,0) to (1,1) with sizeDelta (-20,-10) give 180x90.
  const Vec2 size = (high - low) + sizeDelta;
  const Vec2 pivotAt = low + Mul(high - low, pivot) + t.LocalPosition();

  UiPlacement placement;
  placement.canvas = parent.canvas;
  // The map puts the local origin at the pivot, so rotation and scale act about it. The rectangle
  // below is therefore measured from the pivot: 180x90 with pivot (0.5,0.5) runs from (-90,-45) to
  // (90,45).
  placement.toCanvas =
      parent.toCanvas * Affine2::FromTRS(pivotAt, t.LocalRotation(), t.LocalScale());
  const Vec2 below = Mul(size, pivot);
  placement.local = {-below, size - below};
  return placement;
}

std::optional<UiPlacement> PlacementOf(const GameObject& object) {
  std::vector<const GameObject*> path;
  Canvas* canvas = CanvasOver(object, path);
  if (!canvas) return std::nullopt;
  UiPlacement placement = canvas->RootPlacement();
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    placement = ChildPlacement(placement, **it);
  return placement;
}

// With stretched anchors the size depends on the parents, so each call works out the whole
// placement again. Outside a canvas only sizeDelta is known.
Vec2 RectTransform::Size() const {
  if (auto placement = PlacementOf(gameObject())) return placement->local.Size();
  return sizeDelta_;
}

void RectTransform::Fields(FieldVisitor& fields) {
  fields.Field("anchorMin", anchorMin_);
  fields.Field("anchorMax", anchorMax_);
  fields.Field("pivot", pivot_);
  fields.Field("sizeDelta", sizeDelta_);
}

namespace ui {

namespace {

void Walk(const GameObject& object, const UiPlacement& placement,
          const std::function<void(Graphic&, const UiPlacement&)>& visit) {
  for (auto* graphic : object.GetComponents<Graphic>()) {
    if (graphic->IsActiveAndEnabled()) visit(*graphic, placement);
  }
  // A copy: a visitor may change the hierarchy.
  const auto children = object.Children();
  for (const auto& child : children) {
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    // A nested canvas is listed in AllEnabled by itself, so entering it here would visit its
    // graphics twice. While it is disabled, its own graphics are not visited at all.
    if (child->GetComponent<Canvas>()) continue;
    Walk(*child, ChildPlacement(placement, *child), visit);
  }
}

}  // namespace

void ForEachGraphic(const std::function<void(Graphic&, const UiPlacement&)>& visit) {
  for (Canvas* canvas : Canvas::AllEnabled()) {
    Walk(canvas->gameObject(), canvas->RootPlacement(), visit);
  }
}

}  // namespace ui
}  // namespace engine
