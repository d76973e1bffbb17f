/*
 * Plays a level without input and reports what can be judged by watching it: its layout, whether
 * its important objects are in plain view, and whether it stays still. InspectLevel drives the run
 * and the order matters: the layout is taken just after the level arrives, the view is checked
 * once it has settled, and movement is measured from that moment on. ScreenMap puts the view,
 * buttons and banner into world units, so drawn bounds can be compared with them directly. Faults
 * are gathered as plain sentences and joined per check, with null for a passed check.
 * LayoutContains works on the stored layouts alone and needs no running level.
 */
#include "LevelInspection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/LevelRun.h"
#include "characters/PrincessControl.h"
#include "characters/Thief.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/view/Camera.h"
#include "engine/view/Renderer.h"
#include "level/KeyControl.h"
#include "level/MapController.h"
#include "objects/CoinBonus.h"
#include "objects/CollissionObject.h"
#include "objects/ObjectInterfaces.h"
#include "objects/OwnMotion.h"
#include "objects/TrapKinds.h"
#include "ui/ReferenceScreen.h"

namespace zorvik::check {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// The text is cut at 95 characters, so callers add object names outside the pattern; that also
// keeps a percent sign in a name from being read as a conversion. A pattern with one conversion
// simply ignores b.
std::string Format(const char* pattern, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// Game seconds as frames at the run's frame rate (the level scene's own).
std::int64_t Frames(const LevelRun& run, double seconds) {
  // Rounds to the nearest frame: at 50 frames per second, 0.2 s is frame 10.
  return static_cast<std::int64_t>(std::llround(seconds * run.FramesPerSecond()));
}

// Joins reasons into one, the first few named.
std::optional<std::string> Summarise(const std::string& check, std::vector<std::string> faults) {
  // Eight faults give the first six joined by "; " and then "; and 2 more", so callers that care
  // which ones are named must put the worst first.
  if (faults.empty()) return std::nullopt;
  constexpr std::size_t kNamed = 6;
  std::string text = check + ": ";
  for (std::size_t i = 0; i < faults.size() && i < kNamed; ++i) {
    text += (i ? "; " : "") + faults[i];
  }
  if (faults.size() > kNamed) text += "; and " + std::to_string(faults.size() - kNamed) + " more";
  return text;
}

// A passed check is stored as null rather than left out; CheckLevels skips null findings.
nlohmann::json OrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// The union of what is drawn now by the object and its children. Disabled or inactive renderers do
// not count, and nullopt means that nothing is drawn, which callers take as nothing to test.
std::optional<Rect> VisualBounds(const GameObject& object, bool withParticles = true) {
  std::optional<Rect> bounds;
  for (auto* renderer : object.GetComponentsInChildren<engine::Renderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    if (!withParticles && dynamic_cast<const engine::ParticleSystem*>(renderer)) continue;
    const Rect r = renderer->Bounds();
    bounds = bounds ? bounds->Union(r) : r;
  }
  return bounds;
}

// Where the parts of the object's skeletons (and its children's) are drawn now.
std::optional<Rect> SkeletonBounds(const GameObject& object) {
  std::optional<Rect> bounds;
  for (auto* skeleton : object.GetComponentsInChildren<engine::SkeletonAnimation>()) {
    if (!skeleton->IsActiveAndEnabled()) continue;
    const engine::Affine2 toWorld = skeleton->transform().LocalToWorld();
    for (const auto& slot : skeleton->Pose().slots) {
      if (!slot.attachment) continue;
      const Vec2 half = slot.attachment->size * 0.5f;
      // A polygon's corners are its own; its size means nothing.
      std::vector<Vec2> corners = slot.attachment->points;
      if (corners.empty()) {
        // The image is centred on its slot: a size of 2 by 1 gives corners from (-1, -0.5) to (1,
        // 0.5).
        corners = {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                   Vec2{-half.x, half.y}};
      }
      for (const Vec2 corner : corners) {
        // Each corner is moved into the world before it joins the union, so a turned or scaled
        // part still lies wholly inside the upright box.
        const Vec2 p = (toWorld * slot.transform).Apply(corner);
        const Rect dot{p, p};
        bounds = bounds ? bounds->Union(dot) : dot;
      }
    }
  }
  return bounds;
}

// A trap's drawing: its renderers and its skeletons. Its particles are left out: a particle
// system's bounds are the square it could fill in every direction, but a fire trap's flames leave
// the nozzle one way only, so a nozzle on the floor by a wall would count as out of view.
std::optional<Rect> TrapBounds(const GameObject& object) {
  auto bounds = VisualBounds(object, false);
  if (auto skeleton = SkeletonBounds(object))
    bounds = bounds ? bounds->Union(*skeleton) : *skeleton;
  return bounds;
}

// A character's or a reward's drawing: its renderers and its skeletons (the thief and the
// princess are skeletons only).
std::optional<Rect> DrawnBounds(const GameObject& object) {
  auto bounds = VisualBounds(object);
  if (auto skeleton = SkeletonBounds(object))
    bounds = bounds ? bounds->Union(*skeleton) : *skeleton;
  return bounds;
}

// `visit` on `object` and every descendant, depth first.
template <typename Visit>
void Walk(const GameObject& object, const Visit& visit) {
  visit(object);
  for (const auto& child : object.Children()) Walk(*child, visit);
}

// True for an object that blocks others and stays put: at least one enabled collider that is no
// trigger and has either no body or a static one.
bool OnFixedCollider(const GameObject& object) {
  for (auto* collider : object.GetComponents<engine::Collider2D>()) {
    if (collider->IsTrigger() || !collider->Enabled()) continue;
    const auto* body = collider->AttachedRigidbody();
    if (!body || body->GetBodyType() == engine::BodyType::Static) return true;
  }
  return false;
}

// The screen as the level screen lays it out, in world units of the authored view.
class ScreenMap {
 public:
  ScreenMap() {
    const engine::Camera* camera = engine::Camera::Main();
    const Vec2 centre = camera ? camera->gameObject().GetTransform().Position() : Vec2{};
    const Vec2 half{kAuthoredOrthographicSize * kAuthoredAspect, kAuthoredOrthographicSize};
    // Set before the banner and the buttons, because ToWorld maps pixels through it.
    view_ = {centre - half, centre + half};
    inner_ = {view_.min + Vec2{kViewMargin, kViewMargin},
              view_.max - Vec2{kViewMargin, kViewMargin}};
    const float pixelsHigh = static_cast<float>(engine::Screen::Height());
    // The banner spans the full width from the bottom up. Its height is given in reference units:
    // on a screen half as high as the reference, 100 units become 50 pixels.
    banner_ = ToWorld({{0, 0},
                       {static_cast<float>(engine::Screen::Width()),
                        kBannerHeight * pixelsHigh / kReferenceHeight}});
    for (engine::Canvas* canvas : engine::Canvas::AllEnabled()) {
      for (auto* button : canvas->gameObject().GetComponentsInChildren<engine::Button>()) {
        // Buttons are gathered once, as they stand at construction, so a ScreenMap describes only
        // the moment it was made.
        if (!button->IsActiveAndEnabled()) continue;
        if (auto placement = engine::PlacementOf(button->gameObject())) {
          buttons_.push_back({button->gameObject().Name(), ToWorld(placement->ScreenBounds())});
        }
      }
    }
  }

  const Rect& View() const { return view_; }

  // Why `bounds` of `what` is not in plain view, or nullopt when it is.
  std::optional<std::string> Fault(const std::string& what, const Rect& bounds) const {
    // The whole box has to lie within the inner view; a single side in the margin is enough for a
    // fault.
    const bool inside = bounds.min.x >= inner_.min.x && bounds.min.y >= inner_.min.y &&
                        bounds.max.x <= inner_.max.x && bounds.max.y <= inner_.max.y;
    if (!inside) {
      return what + " reaches " + Outside(bounds);
    }
    // Buttons and banner are tried only for bounds inside the inner view, and the first hit is
    // returned, so a call gives one reason at most.
    for (const auto& [name, rect] : buttons_) {
      if (Touches(bounds, rect)) return what + " lies under the button " + Quoted(name);
    }
    if (Touches(bounds, banner_)) return what + " lies under the bottom banner";
    return std::nullopt;
  }

 private:
  // A point counts as under a rectangle on its edge too.
  static bool Touches(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
  }

  // Where `b` leaves the inner view: "x 6.20, beyond the view's right edge (5.60)".
  std::string Outside(const Rect& b) const {
    // The test is made against the inner view but the message names the outer edge, and the
    // wording tells whether the bounds have crossed that edge or only come too close to it.
    auto edge = [&](const char* axis, float value, float viewEdge, bool beyond, const char* side) {
      const std::string where = beyond ? ", beyond the view's " : ", within 0.3 of the view's ";
      return Format((std::string(axis) + " %.2f" + where + side + " (%.2f)").c_str(), value,
                    viewEdge);
    };
    if (b.min.x < inner_.min.x)
      return edge("x", b.min.x, view_.min.x, b.min.x < view_.min.x, "left edge");
    if (b.max.x > inner_.max.x)
      return edge("x", b.max.x, view_.max.x, b.max.x > view_.max.x, "right edge");
    if (b.min.y < inner_.min.y)
      return edge("y", b.min.y, view_.min.y, b.min.y < view_.min.y, "bottom");
    // Fault calls this only for bounds that leave the inner view, so with the other three sides
    // ruled out it must be the top.
    return edge("y", b.max.y, view_.max.y, b.max.y > view_.max.y, "top");
  }

  // Scales linearly from pixels to the view: pixel (0, 0) becomes the view's lower left corner,
  // and half the screen's width and height its centre.
  Rect ToWorld(const Rect& pixels) const {
    const Vec2 size = view_.Size();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    auto map = [&](Vec2 p) {
      return Vec2{view_.min.x + p.x / w * size.x, view_.min.y + p.y / h * size.y};
    };
    return {map(pixels.min), map(pixels.max)};
  }

  Rect view_;
  // The view less a margin on every side; this is the area that objects must stay in.
  Rect inner_;
  Rect banner_;
  std::vector<std::pair<std::string, Rect>> buttons_;
};

// Sorts each active object of the level into the first kind that fits and tests the bounds that
// suit this kind. The walk goes on into the children even after a match, so a part with a kind of
// its own is tested separately.
std::optional<std::string> CheckInView(const GameObject& level) {
  const ScreenMap screen;
  std::vector<std::string> faults;
  std::map<std::string, bool> reported;  // one fault per named thing
  auto test = [&](const std::string& what, const Rect& bounds) {
    // Keyed by the description, so ten coins of the same name yield one fault, not ten. An object
    // in plain view leaves the entry false, and the next one of that name is still tested.
    if (reported[what]) return;
    if (auto fault = screen.Fault(what, bounds)) {
      reported[what] = true;
      faults.push_back(*fault);
    }
  };
  const Vec2 viewSize = screen.View().Size();

  Walk(level, [&](const GameObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (const auto* key = o.GetComponent<KeyControl>()) {
      // The ring end of the bar, towards which it is pulled: the pin's local down.
      const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
      const float half = sprite ? sprite->Size().y * 0.5f : 0.5f;
      const Vec2 grab = key->transform().TransformPoint({0, -half});
      // A box of no size: only the point where the player grabs the pin must be visible, and the
      // rest of the bar may leave the view.
      test("the grab end of pin " + Quoted(o.Name()), {grab, grab});
      return;
    }
    if (o.GetComponent<IReward>() || o.GetComponent<CoinBonus>()) {
      if (auto bounds = DrawnBounds(o)) test("the reward " + Quoted(o.Name()), *bounds);
      return;
    }
    if (o.GetComponent<Thief>()) {
      if (auto bounds = DrawnBounds(o)) test("the thief " + Quoted(o.Name()), *bounds);
      return;
    }
    if (const std::string_view trap = TrapKindOf(o); !trap.empty()) {
      if (auto bounds = TrapBounds(o)) test("the trap " + Quoted(o.Name()), *bounds);
      return;
    }
    // Hazards are measured by their renderers alone, particles included, unlike traps.
    if (o.GetComponent<CollissionObject>() || o.CompareTag("Gas")) {
      if (auto bounds = VisualBounds(o)) test("the hazard " + Quoted(o.Name()), *bounds);
      return;
    }
    // Of the liquids only lava is tested. Its bounds are the union of a square around each active
    // drop, and an emitter with no active drop is skipped.
    if (const auto* emitter = o.GetComponent<engine::LiquidEmitter>();
        emitter && emitter->Layer() == Layer::Lava) {
      std::optional<Rect> bounds;
      for (const GameObject* particle : emitter->Particles()) {
        if (!particle->ActiveInHierarchy()) continue;
        const Vec2 p = particle->GetTransform().Position();
        const Vec2 r{emitter->Radius(), emitter->Radius()};
        const Rect drop{p - r, p + r};
        bounds = bounds ? bounds->Union(drop) : drop;
      }
      if (bounds) test("the lava " + Quoted(o.Name()), *bounds);
      return;
    }
    // Floors are exempt, and so are colliders inside a pin, since a pin is judged by its grab end
    // alone.
    if (!o.CompareTag("Floor") && OnFixedCollider(o) && !o.GetComponentInParent<KeyControl>()) {
      const auto bounds = VisualBounds(o);
      if (!bounds) return;
      const Vec2 size = bounds->Size();
      // A piece as wide or as high as the whole view frames the level and could never fit inside
      // the margin, so it is not held to it.
      const bool frame = size.x >= viewSize.x || size.y >= viewSize.y;
      if (!frame) test("the wall " + Quoted(o.Name()), *bounds);
    }
  });
  // The princess comes from the pool, which keeps her outside the level's tree.
  if (const PrincessControl* princess = PrincessControl::Instance();
      princess && princess->gameObject().ActiveInHierarchy()) {
    if (auto bounds = DrawnBounds(princess->gameObject())) test("the princess", *bounds);
  }
  return Summarise("in view", std::move(faults));
}

// Watches every body from the first second on.
class MovementWatch {
 public:
  // Must run after every frame: an object's record continues only if the previous call saw it too.
  void Sample(const engine::Scene& scene) {
    ++generation_;
    scene.ForEachObject([&](GameObject& o) {
      if (!o.ActiveInHierarchy()) return;
      const auto* body = o.GetComponent<engine::Rigidbody2D>();
      if (!body || body->GetBodyType() == engine::BodyType::Static) return;
      // Bodies with a motion of their own are expected to move and are no sign of an unsettled
      // level.
      if (OwnMotionOf(o)) return;
      const Vec2 here = o.GetTransform().Position();
      auto [entry, fresh] = watched_.try_emplace(&o, Watched{o.Name(), here, 0, 0});
      // A body last seen in sample 4 and met again in sample 6 was away in between, so it starts
      // afresh from where it is now. Otherwise an object switched off and placed elsewhere would
      // count as having moved the whole way.
      if (!fresh && entry->second.seen + 1 != generation_) entry->second = {o.Name(), here, 0, 0};
      Watched& w = entry->second;
      w.seen = generation_;
      // Measures distance from the starting place, not the path: a body that swings 1 unit out and
      // back keeps 1, and one that jitters on the spot stays near 0.
      w.farthest = std::max(w.farthest, Vec2::Distance(here, w.from));
    });
  }

  // Groups the bodies that moved too far by name, so a heap of sliding coins becomes one fault
  // with a count and the longest distance among them.
  std::vector<std::string> Faults() const {
    struct Group {
      int count = 0;
      float farthest = 0;
    };
    std::map<std::string, Group> moved;
    for (const auto& [object, w] : watched_) {
      if (w.farthest <= kMostMovement) continue;
      auto& group = moved[w.name];
      ++group.count;
      group.farthest = std::max(group.farthest, w.farthest);
    }
    std::vector<std::pair<std::string, Group>> sorted(moved.begin(), moved.end());
    // Largest movement first, because Summarise names only the first few faults.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.farthest > b.second.farthest; });
    std::vector<std::string> faults;
    for (const auto& [name, group] : sorted) {
      std::string text = group.count > 1 ? std::to_string(group.count) + " bodies " + Quoted(name)
                                         : "the body " + Quoted(name);
      faults.push_back(text +
                       Format(" moved up to %.2f units after the first second", group.farthest, 0));
    }
    return faults;
  }

 private:
  struct Watched {
    // A copy, because the object may be gone by the time Faults runs.
    std::string name;
    Vec2 from;
    float farthest = 0;
    std::uint64_t seen = 0;
  };
  // The pointers serve as keys only and are not followed after the sample that took them.
  std::unordered_map<const GameObject*, Watched> watched_;
  std::uint64_t generation_ = 0;
};

// Finds liquid that leaked out or fell from where it was placed, which MovementWatch would report
// only drop by drop. It reads the positions of the current frame, so it belongs at the end of the
// run.
std::vector<std::string> LiquidFaults(const GameObject& level) {
  std::vector<std::string> faults;
  for (const auto* emitter : level.GetComponentsInChildren<engine::LiquidEmitter>(true)) {
    // The area is centred on the emitter: at y 2 with a height of 1 the bottom is 1.5, and a drop
    // at 0.5 lies 1.0 below it.
    const float bottom = emitter->transform().Position().y - emitter->Area().y * 0.5f;
    std::optional<float> lowest;
    for (const GameObject* particle : emitter->Particles()) {
      if (!particle->ActiveInHierarchy()) continue;
      const float y = particle->GetTransform().Position().y;
      lowest = lowest ? std::min(*lowest, y) : y;
    }
    if (lowest && *lowest < bottom - kMostLiquidDrop) {
      faults.push_back("the liquid " + Quoted(emitter->gameObject().Name()) +
                       Format(" came to rest %.2f units below the bottom of the area it was "
                              "emitted into (y %.2f)",
                              bottom - *lowest, bottom));
    }
  }
  return faults;
}

// Describes the fixed parts of a level for the copy check. It looks at the level's direct children
// only, and keeps liquids and whatever has a collider without a dynamic body; loose bodies drop
// out.
nlohmann::json LayoutOf(const GameObject& level) {
  nlohmann::json layout = nlohmann::json::array();
  for (const auto& child : level.Children()) {
    const GameObject& o = *child;
    const auto* emitter = o.GetComponent<engine::LiquidEmitter>();
    bool fixed = false;
    for (auto* collider : o.GetComponents<engine::Collider2D>()) {
      const auto* body = collider->AttachedRigidbody();
      // Wider than OnFixedCollider: triggers, disabled colliders and any body that is not dynamic
      // count as well.
      if (!body || body->GetBodyType() != engine::BodyType::Dynamic) fixed = true;
    }
    if (!emitter && !fixed) continue;
    // Tag, layer and sprite or liquid layer together form the kind, which LayoutContains requires
    // to be equal, so a wall with another sprite is a different object.
    std::string kind = o.Tag() + "|" + std::to_string(o.Layer()) + "|";
    Vec2 size = o.GetTransform().LossyScale();
    if (emitter) {
      kind += "liquid " + std::to_string(emitter->Layer());
      // A liquid's size is the area it fills, not the scale of its object.
      size = emitter->Area();
    } else if (const auto* sprite = o.GetComponent<engine::SpriteRenderer>()) {
      kind += sprite->Sprite();
    }
    const Vec2 p = o.GetTransform().Position();
    layout.push_back({{"name", o.Name()},
                      {"kind", kind},
                      {"position", {p.x, p.y}},
                      {"rotation", o.GetTransform().Rotation()},
                      {"size", {size.x, size.y}}});
  }
  return layout;
}

}  // namespace

nlohmann::json InspectLevel(const solve::LevelTarget& target,
                            const std::filesystem::path& assetsDir,
                            const std::filesystem::path& dataDir, bool layoutOnly) {
  LevelRun run(solve::RunOptionsFor(target, assetsDir, dataDir));
  std::string error;
  if (!run.Start(error)) return {{"error", error}};
  // The level arrives 0.1 s after the scene.
  const std::int64_t arrived = Frames(run, 0.2);
  while (run.Frame() < arrived) run.Step();
  MapController* map = MapController::Instance();
  if (!map) return {{"error", "the scene loaded no level"}};
  const GameObject& level = map->gameObject();
  // Taken at the same early frame for every level, before loose things have had time to settle, so
  // that layouts of different levels can be compared.
  nlohmann::json result = {{"layout", LayoutOf(level)}};
  if (layoutOnly) return result;

  std::optional<std::string> decided;
  // Runs up to the given frame or until the level is won or lost, whichever comes first. Once
  // decided is set, later calls do nothing, so the remaining checks judge the scene as it stood at
  // that moment.
  auto stepUntil = [&](std::int64_t frame, MovementWatch* watch) {
    while (run.Frame() < frame && !decided) {
      run.Step();
      if (watch) watch->Sample(engine::World::Instance().ActiveScene());
      if (auto outcome = run.Outcome()) {
        decided = std::string(*outcome == StateGame::Win ? "won" : "lost") +
                  Format(" at %.2f s without input", run.Seconds(), 0);
      }
    }
  };
  stepUntil(Frames(run, kSettleSeconds), nullptr);
  result["in_view"] = OrNull(CheckInView(level));
  MovementWatch watch;
  // Records the starting places before the next step; without it the movement of the first frame
  // would go unnoticed.
  watch.Sample(engine::World::Instance().ActiveScene());
  stepUntil(Frames(run, kRestSeconds), &watch);

  std::vector<std::string> faults;
  // A level that ends without any input is not at rest, even if no body moved too far. The outcome
  // goes first so that it is always among the named faults.
  if (decided) faults.push_back("the level is " + *decided);
  for (auto& fault : watch.Faults()) faults.push_back(std::move(fault));
  for (auto& fault : LiquidFaults(level)) faults.push_back(std::move(fault));
  result["at_rest"] = OrNull(Summarise("at rest", std::move(faults)));
  return result;
}

// True when each object of `part` has a partner of its own in `whole`. Names are stored in the
// layout but not compared, so renaming an object does not hide a copy.
bool LayoutContains(const nlohmann::json& whole, const nlohmann::json& part) {
  // An empty part would match everything, so a level without fixed objects is never called a copy.
  if (part.empty() || part.size() > whole.size()) return false;
  // Each object of `whole` can serve once: two equal pins in `part` need two in `whole`.
  std::vector<bool> used(whole.size(), false);
  auto near = [](const nlohmann::json& a, const nlohmann::json& b, float within) {
    // The limit holds for each axis by itself: offsets of 0.08 in x and 0.08 in y pass, although
    // the distance is about 0.11.
    return std::abs(a[0].get<float>() - b[0].get<float>()) <= within &&
           std::abs(a[1].get<float>() - b[1].get<float>()) <= within;
  };
  for (const auto& object : part) {
    bool matched = false;
    for (std::size_t i = 0; i < whole.size() && !matched; ++i) {
      const auto& other = whole[i];
      if (used[i] || other["kind"] != object["kind"]) continue;
      // Takes the shorter way round the circle: 359.5 against 0.5 degrees differ by 359, which
      // becomes -1 and still matches.
      const float turn =
          std::remainder(other["rotation"].get<float>() - object["rotation"].get<float>(), 360.0f);
      if (near(other["position"], object["position"], 0.1f) &&
          near(other["size"], object["size"], 0.1f) && std::abs(turn) <= 1.0f) {
        used[i] = true;
        matched = true;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace zorvik::check
