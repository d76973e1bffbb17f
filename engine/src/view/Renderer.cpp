/*
 * Keeps the list of living renderers, orders them for drawing and picking, and tells components
 * when their renderer enters or leaves a camera's view. Order is decided by sorting order, then
 * hierarchy position, then component position, and both sorting and picking use that same rule.
 * The first renderer made installs an end-of-frame hook that runs UpdateVisibility, and later ones
 * reinstall it if it was dropped. SpriteRenderer supplies bounds from its transformed rectangle.
 */
#include "engine/view/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/view/Camera.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// Never freed: renderers may outlive ordinary statics when the world is torn down at exit.
std::vector<Renderer*>& Renderers() {
  static auto* renderers = new std::vector<Renderer*>();
  return *renderers;
}

// World::Reset drops every end-of-frame hook without telling anyone; the hook holds the only
// strong reference to this token, so an expired token means the check must be installed again.
std::weak_ptr<int>& HookToken() {
  static auto* token = new std::weak_ptr<int>();
  return *token;
}

void EnsureVisibilityHook() {
  if (!HookToken().expired()) return;
  auto token = std::make_shared<int>(0);
  HookToken() = token;
  // The lambda holds its own copy of the token; once the local one goes at return, the token lives
  // exactly as long as the hook.
  World::Instance().AddEndOfFrameHook([token] { Renderer::UpdateVisibility(); });
}

// Where an object sits in the hierarchy order: its scene, then its index among siblings at
// each level from the root down. Comparing these lexicographically puts parents before children.
using HierarchyKey = std::vector<std::size_t>;

// Lower ranks are drawn first, so at equal sorting order the persistent scene lies in front of the
// active one, and other scenes in front of both.
std::size_t SceneRank(const Scene* scene) {
  World& world = World::Instance();
  if (scene == &world.ActiveScene()) return 0;
  if (scene == &world.PersistentScene()) return 1;
  return 2;
}

template <typename List>
std::size_t IndexIn(const List& siblings, const GameObject& object) {
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& s) { return s.get() == &object; });
  // An object that is not in the list gets the list's size, which places it after its siblings.
  return static_cast<std::size_t>(it - siblings.begin());
}

// Collected from the object up to the root and then reversed, so that the scene leads. The second
// child of the third root in the active scene gets {0, 2, 1}; its parent's {0, 2} is a prefix and
// so compares lower.
HierarchyKey KeyOf(const GameObject& object) {
  HierarchyKey key;
  const GameObject* o = &object;
  for (; o->Parent(); o = o->Parent()) key.push_back(IndexIn(o->Parent()->Children(), *o));
  const Scene* scene = o->GetScene();
  key.push_back(scene ? IndexIn(scene->Roots(), *o) : 0);
  key.push_back(SceneRank(scene));
  std::reverse(key.begin(), key.end());
  return key;
}

std::size_t ComponentIndex(const Renderer& renderer) {
  const auto& components = renderer.gameObject().Components();
  const auto it = std::find_if(components.begin(), components.end(),
                               [&](const auto& c) { return c.get() == &renderer; });
  return static_cast<std::size_t>(it - components.begin());
}

// A lower key is drawn earlier, hence further back. The component index separates renderers on the
// same object.
struct DrawKey {
  int sortingOrder;
  HierarchyKey hierarchy;
  std::size_t component;

  bool operator<(const DrawKey& o) const {
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    if (hierarchy != o.hierarchy) return hierarchy < o.hierarchy;
    return component < o.component;
  }
};

DrawKey DrawKeyOf(const Renderer& r) {
  return {r.SortingOrder(), KeyOf(r.gameObject()), ComponentIndex(r)};
}

}  // namespace

Renderer::Renderer() {
  Renderers().push_back(this);
  EnsureVisibilityHook();
}

Renderer::~Renderer() {
  std::erase(Renderers(), this);
}

void Renderer::Fields(FieldVisitor& fields) {
  fields.Field("sortingOrder", sortingOrder_);
}

bool Renderer::DrawnInFront(const Renderer& a, const Renderer& b) {
  if (&a == &b) return false;
  // Settles the common case without building hierarchy keys, which walk up the parents and search
  // the siblings at each level.
  if (a.sortingOrder_ != b.sortingOrder_) return a.sortingOrder_ > b.sortingOrder_;
  return DrawKeyOf(b) < DrawKeyOf(a);
}

// Picks by bounds alone, so a point in an empty corner of a rotated sprite's box still hits it.
// Returns null when nothing enabled is there.
Renderer* Renderer::FrontmostAt(Vec2 worldPoint) {
  Renderer* front = nullptr;
  for (Renderer* r : Renderers()) {
    if (!r->IsActiveAndEnabled() || !r->Bounds().Contains(worldPoint)) continue;
    if (!front || DrawnInFront(*r, *front)) front = r;
  }
  return front;
}

void Renderer::SortBackToFront(std::vector<Renderer*>& renderers) {
  // Each key is built once up front; building them inside the comparison would repeat the
  // hierarchy walk many times over.
  std::vector<std::pair<DrawKey, Renderer*>> keyed;
  keyed.reserve(renderers.size());
  for (Renderer* r : renderers) keyed.emplace_back(DrawKeyOf(*r), r);
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) renderers[i] = keyed[i].second;
}

std::vector<Renderer*> Renderer::AllEnabled() {
  std::vector<Renderer*> enabled;
  for (Renderer* r : Renderers()) {
    if (r->IsActiveAndEnabled()) enabled.push_back(r);
  }
  return enabled;
}

// Compares each enabled renderer with the camera views and calls handlers only where the answer
// changed. With no enabled camera there are no views, so nothing is seen. A disabled renderer is
// skipped and keeps its last state until it is enabled again.
void Renderer::UpdateVisibility() {
  std::vector<Rect> views;
  for (const Camera* camera : Camera::AllEnabled()) views.push_back(camera->ViewBounds());

  // Handlers may create, destroy or move anything; work from weak references taken up front,
  // and judge every renderer by the cameras as they stood at the start.
  std::vector<std::weak_ptr<Component>> checked;
  checked.reserve(Renderers().size());
  for (Renderer* r : Renderers()) {
    if (r->IsActiveAndEnabled()) checked.push_back(r->weak_from_this());
  }
  for (const auto& weak : checked) {
    const auto locked = weak.lock();
    auto* r = static_cast<Renderer*>(locked.get());
    // An earlier handler in this pass may have destroyed or disabled this renderer.
    if (!r || !r->IsActiveAndEnabled()) continue;
    const Rect bounds = r->Bounds();
    const bool seen = std::any_of(views.begin(), views.end(),
                                  [&](const Rect& view) { return view.Overlaps(bounds); });
    if (seen == r->visible_) continue;
    // Stored before the handlers run, so they already find the new state in place.
    r->visible_ = seen;
    // Iterates over a copy, since a handler may add or remove components on this object.
    const auto components = r->gameObject().Components();
    for (const auto& c : components) {
      if (!c->IsActiveAndEnabled()) continue;
      if (seen) {
        c->OnBecameVisible();
      } else {
        c->OnBecameInvisible();
      }
    }
  }
}

void SpriteRenderer::Fields(FieldVisitor& fields) {
  Renderer::Fields(fields);
  fields.Field("sprite", sprite_);
  fields.Field("size", size_);
  fields.Field("offset", offset_);
  ColorField(fields, "color", color_, "SpriteRenderer");

  fields.Field("flipX", flipX_);
  fields.Field("flipY", flipY_);
}

// Gives the axis-aligned box around the transformed corners, so rotation enlarges it: a 2 by 2
// sprite turned by 45 degrees has bounds about 2.83 wide.
Rect SpriteRenderer::Bounds() const {
  const Affine2 toWorld = transform().LocalToWorld();
  const Vec2 half = size_ * 0.5f;
  const Vec2 corners[] = {offset_ + Vec2{-half.x, -half.y}, offset_ + Vec2{half.x, -half.y},
                          offset_ + Vec2{-half.x, half.y}, offset_ + Vec2{half.x, half.y}};
  const Vec2 first = toWorld.Apply(corners[0]);
  // Starts at a real corner; an empty box at the origin would stretch the result to include the
  // origin.
  Rect bounds{first, first};
  for (const Vec2& corner : corners) {
    const Vec2 p = toWorld.Apply(corner);
    bounds = bounds.Union({p, p});
  }
  return bounds;
}

// Ignores sorting order. An object is not later than itself, and a child is later than its parent.
bool IsLaterInHierarchy(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  return KeyOf(b) < KeyOf(a);
}

void ColorField(FieldVisitor& fields, std::string_view name, Color& color, std::string_view owner) {
  // Starts from the current colour, so a visitor that only reads the list out sees it, and one
  // that leaves it alone changes nothing.
  std::vector<float> rgba{color.r, color.g, color.b, color.a};
  fields.Field(name, rgba);
  if (rgba.size() == 3 || rgba.size() == 4) {
    // Three numbers mean opaque: alpha becomes 1 and does not keep its earlier value.
    color = {rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f};
  } else {
    spdlog::warn("{}.{} needs 3 or 4 numbers, got {}; kept the previous colour", owner, name,
                 rgba.size());
  }
}

}  // namespace engine
