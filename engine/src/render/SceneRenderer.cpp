/*
 * Draws a frame of the scene and the interface through a Painter, and can put such a frame into a
 * surface in memory and write a surface out as a PNG. Draw picks the renderers that meet the
 * camera's view, has CollectScene gather liquids and skeletons, merges the three kinds into one
 * sorted list and hands each item to its own drawing method. The interface and the overlays follow
 * in screen space. Liquid styles are looked up by particle layer, so they must be set before Draw;
 * particles on a layer without a style are left out.
 */
#include "engine/render/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/render/VectorArt.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Material.h"
#include "engine/ui/UiDrawList.h"
#include "engine/view/Camera.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// The liquid grid step, in target pixels: fine enough that the cut edge reads as a curve.
constexpr float kLiquidCellPixels = 3.5f;

// Alpha is multiplied like the colours: an alpha of 0.8 under a tint of 0.5 comes out as 0.4.
Color Tinted(Color c, const Color& tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// A stable small number per object, so a rock keeps its shape from frame to frame without
// drawing on any random source.
std::uint32_t Hash(const void* p) {
  // Object addresses are aligned, so their lowest bits hardly differ. The shifts and the
  // multiplication bring the higher bits down before the low 32 are kept, which matters because
  // DrawRocks takes small remainders of the result. The value follows the address, so it can
  // differ in another run.
  auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return static_cast<std::uint32_t>(x);
}

// A stored amount outside the range is pulled back, so 1.3 counts as fully grey.
float GreyOf(const Material& material) {
  return std::clamp(material.GetFloat("_GrayscaleAmount"), 0.0f, 1.0f);
}

// An object without a material component, or with an empty one, keeps its full colour.
float GreyOf(const GameObject& object) {
  const RendererMaterial* material = object.GetComponent<RendererMaterial>();
  if (!material || !material->HasMaterial()) return 0;
  return GreyOf(material->Get());
}

// The order of the visit, active scene first and persistent scene second, is also the order in
// which CollectScene lists skeletons and liquids, and so settles ties when they are sorted.
void ForEachSceneObject(const std::function<void(GameObject&)>& visit) {
  World& world = World::Instance();
  world.ActiveScene().ForEachObject(visit);
  world.PersistentScene().ForEachObject(visit);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* target) : painter_(target) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::SetBackground(Color top, Color bottom) {
  backgroundTop_ = top;
  backgroundBottom_ = bottom;
}

// CollectScene keeps pointers to these entries for the length of a frame, so the table must not be
// cleared while Draw is working through its items.
void SceneRenderer::SetLiquidStyle(int layer, const LiquidStyle& style) {
  liquidStyles_[layer] = style;
}

void SceneRenderer::ClearLiquidStyles() {
  liquidStyles_.clear();
}

// Overlays are appended, so a later one paints over an earlier one. The id comes from a counter
// that a removal does not turn back, so it is not handed out again to a newer overlay.
int SceneRenderer::AddOverlay(Overlay overlay) {
  overlays_.emplace_back(nextOverlay_, std::move(overlay));
  return nextOverlay_++;
}

// An unknown id removes nothing. Draw iterates over the list while calling the overlays, so an
// overlay must not add or remove entries from inside its own call.
void SceneRenderer::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

void SceneRenderer::CollectScene(const Rect& visible, std::vector<Liquid>& liquids,
                                 std::vector<const SkeletonAnimation*>& skeletons) {
  // Untinted liquids of one layer melt into one; a tinted emitter is a liquid of its own.
  std::map<std::pair<int, const LiquidEmitter*>, std::size_t> byLayer;
  ForEachSceneObject([&](GameObject& object) {
    for (const auto& c : object.Components()) {
      // Skeletons are collected without a test against the visible rectangle, unlike the particles
      // below.
      if (auto* s = dynamic_cast<const SkeletonAnimation*>(c.get()); s && c->IsActiveAndEnabled()) {
        skeletons.push_back(s);
      }
    }
    const LiquidEmitter* emitter = object.GetComponent<LiquidEmitter>();
    if (!emitter) return;
    for (GameObject* particle : emitter->Particles()) {
      if (!particle->ActiveInHierarchy()) continue;
      const int layer = particle->Layer();
      const auto style = liquidStyles_.find(layer);
      if (style == liquidStyles_.end()) continue;
      const Vec2 at = particle->GetTransform().Position();
      // One radius for the whole liquid: the small spread of the particles' own radii only
      // dimples the field.
      const float radius = emitter->Radius();
      // The field of a particle reaches past its radius, so the cull has to allow for that. With
      // radius 0.2 and reach 2 the margin is 0.4, and a particle 0.3 outside the view still shapes
      // the visible edge.
      const float margin = radius * style->second.reach;
      if (at.x + margin < visible.min.x || at.x - margin > visible.max.x ||
          at.y + margin < visible.min.y || at.y - margin > visible.max.y) {
        continue;
      }
      // The null key is shared by the untinted emitters, which is what melts them together within
      // a layer. A tinted emitter whose particles lie on two layers gives two liquids.
      const LiquidEmitter* key = emitter->Tint() ? emitter : nullptr;
      // The value offered is the index the next liquid would get. If the key is already there,
      // emplace leaves the old index alone and slot points to it. Indices are stored because
      // pointers would not survive the growth of the vector.
      auto [slot, added] = byLayer.emplace(std::pair{layer, key}, liquids.size());
      if (added) liquids.push_back({layer, &style->second, emitter->Tint(), {}, {}});
      // Drops and particles grow in step, so one index names the same particle in both; DrawRocks
      // depends on it.
      liquids[slot->second].drops.push_back({at, radius});
      liquids[slot->second].particles.push_back(particle);
    }
  });
}

// Without a main camera the background, the interface and the overlays are still drawn, but
// nothing of the scene is.
void SceneRenderer::Draw(const SDL_Rect& viewport) {
  painter_.BeginFrame();
  stats_ = {};
  SDL_Renderer* target = painter_.Target();
  const Camera* camera = Camera::Main();
  const Vec2 center = camera ? camera->transform().Position() : Vec2{};
  const float size = camera ? camera->OrthographicSize() : Camera::kDefaultOrthographicSize;
  const ViewMapping view = ViewMapping::Camera(viewport, center, size);
  painter_.SetView(view);
  painter_.FillViewportGradient(backgroundTop_, backgroundBottom_);

  if (camera) {
    const Rect visible = view.Visible();
    std::vector<Renderer*> renderers;
    for (Renderer* r : Renderer::AllEnabled()) {
      // A renderer of no extent (a line being set up, an effect at a point) is not culled.
      const Rect bounds = r->Bounds();
      if (bounds.Overlaps(visible) || bounds.Size() == Vec2{}) renderers.push_back(r);
    }
    // This must come before the item list is built, because the position in the sorted vector
    // becomes the item's sequence.
    Renderer::SortBackToFront(renderers);
    std::vector<Liquid> liquids;
    std::vector<const SkeletonAnimation*> skeletons;
    // The items below point into liquids, so the vector has to be complete by then and must not
    // grow afterwards.
    CollectScene(visible, liquids, skeletons);

    // Sorting order first; renderers keep their order among themselves, and liquids and
    // skeletons come after the renderers of their order.
    struct Item {
      int order;
      int group;
      // The index for renderers and skeletons, but the layer number for liquids.
      int sequence;
      Renderer* renderer;
      const Liquid* liquid;
      const SkeletonAnimation* skeleton;
    };
    std::vector<Item> items;
    items.reserve(renderers.size() + liquids.size() + skeletons.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      items.push_back(
          {renderers[i]->SortingOrder(), 0, static_cast<int>(i), renderers[i], nullptr, nullptr});
    }
    for (std::size_t i = 0; i < liquids.size(); ++i) {
      items.push_back(
          {liquids[i].style->sortingOrder, 1, liquids[i].layer, nullptr, &liquids[i], nullptr});
    }
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
      items.push_back({skeletonOrder_, 2, static_cast<int>(i), nullptr, nullptr, skeletons[i]});
    }
    // At sorting order 5 a renderer (5, 0, 3) comes before a liquid (5, 1, 8), and that before a
    // skeleton (5, 2, 0). Two liquids of one layer with different tints tie on all three keys, so
    // the sort has to be stable to keep them from swapping places.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      return std::tie(a.order, a.group, a.sequence) < std::tie(b.order, b.group, b.sequence);
    });
    for (const Item& item : items) {
      if (item.renderer) {
        DrawRenderer(*item.renderer);
        ++stats_.renderers;
      } else if (item.liquid) {
        if (item.liquid->style->look == LiquidStyle::Look::Rocks) {
          DrawRocks(*item.liquid);
        } else {
          DrawLiquid(*item.liquid);
        }
        stats_.liquidDrops += static_cast<int>(item.liquid->drops.size());
      } else if (item.skeleton) {
        DrawSkeleton(*item.skeleton);
        ++stats_.skeletons;
      }
    }
  }

  // From here on coordinates are screen pixels, so the view has to change before the interface is
  // drawn.
  painter_.SetView(ViewMapping::Screen(viewport, Screen::Width(), Screen::Height()));
  DrawInterface();
  for (const auto& [id, overlay] : overlays_) overlay(painter_);
  // Lifts any clip rectangle still set, so that it does not cut off what the caller draws next on
  // the same target.
  SDL_RenderSetClipRect(target, nullptr);
  // Read last, so that the interface and the overlays are counted too.
  stats_.drawCalls = painter_.DrawCalls();
}

void SceneRenderer::DrawRenderer(Renderer& renderer) {
  DrawContext context{painter_, GreyOf(renderer.gameObject())};
  renderer.Draw(context);
}

void SceneRenderer::DrawLiquid(const Liquid& liquid) {
  const LiquidStyle& style = *liquid.style;
  // Turns the pixel step into world units: at 70 pixels per unit a cell is 3.5 / 70 = 0.05 units.
  // The grid therefore stays equally fine on screen at any zoom.
  const float cell = kLiquidCellPixels / painter_.View().pixelsPerUnit;
  BuildLiquidMeshes(liquid.drops, cell, style.reach,
                    {style.outlineCut, style.bodyCut, style.innerCut}, meshes_);
  // The colours stand in the same order as the cuts above, because mesh i is painted with colour
  // i. Outline comes first and inner last, so the later ones lie on top.
  Color colors[3] = {style.outline, style.body, style.inner};
  if (liquid.tint) {
    for (Color& c : colors) c = Tinted(c, *liquid.tint);
  }
  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    painter_.FillMesh(meshes_[i].points, meshes_[i].indices, colors[i]);
    stats_.liquidTriangles += static_cast<int>(meshes_[i].indices.size() / 3);
  }
}

void SceneRenderer::DrawRocks(const Liquid& liquid) {
  // A copy, since the tint must not change the style that other liquids of the layer share.
  LiquidStyle style = *liquid.style;
  if (liquid.tint) {
    for (Color* c : {&style.outline, &style.body, &style.inner}) *c = Tinted(*c, *liquid.tint);
  }
  // Two passes, so the outlines of neighbours sit under every rock's face and the heap reads
  // as one mass.
  std::vector<Vec2> points;
  std::vector<Vec2> face;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t d = 0; d < liquid.drops.size(); ++d) {
      const LiquidDrop& drop = liquid.drops[d];
      // Seeded by the particle and not by its index d, which shifts when another particle leaves
      // the view.
      const std::uint32_t seed = Hash(liquid.particles[d]);
      // Gives six to eight corners. A seed of 1000 leaves remainder 1 and so makes seven, turned
      // by 1000 % 360 = 280 degrees.
      const int corners = 6 + static_cast<int>(seed % 3);
      const float turn = static_cast<float>(seed % 360);
      const float radius = drop.radius * style.rockScale * (pass == 0 ? 1.18f : 1.0f);
      points.clear();
      for (int i = 0; i < corners; ++i) {
        // Each corner reads its own three bits of the seed and lands between 0.82 and 1 of the
        // radius. For seed 1000 corner 0 reads 0 and gets 0.82, corner 1 reads 5 and gets about
        // 0.95. Eight corners use 24 bits, within the 32 there are.
        const float wobble = 0.82f + 0.18f * static_cast<float>((seed >> (i * 3)) % 8) / 7.0f;
        const float a =
            (turn + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * kDegToRad;
        points.push_back(drop.center + Vec2{std::cos(a), std::sin(a)} * (radius * wobble));
      }
      painter_.FillPolygon(points, pass == 0 ? style.outline : style.body);
      if (pass == 1) {
        face.clear();
        for (const Vec2& p : points) {
          // The inner face is the rock's own outline at half size, moved off centre: by (-0.06,
          // 0.1) for a radius of 0.4.
          face.push_back(drop.center + (p - drop.center) * 0.5f + Vec2{-0.15f, 0.25f} * radius);
        }
        painter_.FillPolygon(face, style.inner);
      }
    }
  }
}

void SceneRenderer::DrawSkeleton(const SkeletonAnimation& skeleton) {
  const SkeletonPose& pose = skeleton.Pose();
  if (pose.slots.empty()) return;
  const Affine2 toWorld = skeleton.transform().LocalToWorld();
  const float grey = GreyOf(skeleton.gameObject());
  // Every solid part first gets a dark rim, all before any part's fill, so the rims merge into
  // one outline round the figure and it stands out from the level.
  constexpr float kRim = 0.022f;
  // Compared with the attachment's own size, before the slot's or the object's scale is applied.
  constexpr float kSmallest = 0.06f;
  const Color rimColor = Greyed({0.16f, 0.11f, 0.13f, 1}, grey);
  std::vector<Vec2> points;
  for (int pass = 0; pass < 2; ++pass) {
    const bool rim = pass == 0;
    for (const SkeletonPose::Slot& slot : pose.slots) {
      const SkeletonAttachment* a = slot.attachment;
      if (!a || slot.color.a <= 0) continue;
      // A rim lies under the whole part, so it would darken a part that is not nearly opaque.
      if (rim && (slot.color.a < 0.95f || std::min(a->size.x, a->size.y) < kSmallest ||
                  a->shape == AttachmentShape::Vector)) {
        continue;
      }
      const Affine2 placed = toWorld * slot.transform;
      // The rim is measured in world units whatever the part's scale.
      const float sx = std::sqrt(placed.a * placed.a + placed.b * placed.b);
      const float sy = std::sqrt(placed.c * placed.c + placed.d * placed.d);
      // Dividing by the scale cancels it later: at scale 2 the size grows by 0.022, which is 0.044
      // in the world, or one rim width on either side. A part squashed to nothing gets no growth,
      // which avoids dividing by zero.
      const Vec2 grow =
          rim && sx > 1e-6f && sy > 1e-6f ? Vec2{2 * kRim / sx, 2 * kRim / sy} : Vec2{};
      const Vec2 size = a->size + grow;
      Color color = rim ? rimColor : Greyed(slot.color, grey);
      if (rim) color.a = slot.color.a;
      switch (a->shape) {
        case AttachmentShape::Ellipse:
          painter_.FillEllipse(placed, size, color);
          break;
        case AttachmentShape::Rect:
          painter_.FillRoundedRect(placed, size, rim ? grow.x * 0.5f : 0, color);
          break;
        case AttachmentShape::RoundRect:
          // In the fill pass grow is zero, so the corner keeps its own radius.
          painter_.FillRoundedRect(placed, size, a->corner + grow.x * 0.5f, color);
          break;
        case AttachmentShape::Capsule:
          painter_.FillRoundedRect(placed, size, std::min(size.x, size.y) * 0.5f, color);
          break;
        case AttachmentShape::Triangle:
        case AttachmentShape::Polygon:
          points.clear();
          // The points are moved into world space here, so the rim's stroke width below needs no
          // division by the scale.
          for (Vec2 p : a->points) points.push_back(placed.Apply(p));
          if (rim) {
            painter_.StrokePolyline(points, 2 * kRim, 2 * kRim, color, color, true);
          } else {
            painter_.FillPolygon(points, color);
          }
          break;
        case AttachmentShape::Vector:
          if (const auto art = ArtLibrary::Find(a->vector)) {
            Painter::ArtDraw draw;
            draw.toWorld = placed;
            draw.size = a->size;
            // The tint is passed ungreyed, because the grey share goes along separately.
            draw.tint = slot.color;
            draw.grey = grey;
            painter_.DrawArt(*art, draw);
          }
          break;
      }
    }
  }
}

// Items are painted in list order, so a later one covers an earlier one.
void SceneRenderer::DrawInterface() {
  for (const UiDrawItem& item : BuildUiDrawList()) {
    if (item.kind == UiDrawItem::Kind::Text) {
      if (item.text.empty()) continue;
      // The anchor is the same point of the widget's rectangle and of the text's box.
      const Vec2 anchor = AnchorPoint(item.alignment);
      Affine2 at;
      // The rectangle is centred on its origin, hence the half. For a widget 200 wide an anchor x
      // of 0 gives -100, its left edge.
      at.tx = (anchor.x - 0.5f) * item.size.x;
      at.ty = (anchor.y - 0.5f) * item.size.y;
      // The label's size is already in screen pixels; only the widget's turn is kept.
      const Affine2 m = item.toScreen * at;
      // The root of the determinant is the mean scale: a widget scaled by 2 both ways has
      // determinant 4 and scale 2. Only the four matrix terms are divided by it; the translation
      // holds the position and must stay.
      const float scale = std::sqrt(std::fabs(item.toScreen.Determinant()));
      Affine2 unscaled = m;
      if (scale > 1e-6f) {
        unscaled.a /= scale;
        unscaled.b /= scale;
        unscaled.c /= scale;
        unscaled.d /= scale;
      }
      Painter::TextDraw draw;
      draw.toWorld = unscaled;
      draw.lineHeight = item.fontPixels;
      draw.color = item.color;
      draw.align = anchor;
      draw.font = item.font;
      painter_.DrawText(item.text, draw);
      continue;
    }
    const float grey = item.material ? GreyOf(*item.material) : 0.0f;
    const auto art = item.sprite.empty() ? nullptr : ArtLibrary::Find(item.sprite);
    // A sprite whose art could not be loaded ends up here as well.
    if (!art) {
      // An image without a sprite is a plain panel of its colour.
      painter_.FillRoundedRect(item.toScreen, item.size, 0, Greyed(item.color, grey));
      continue;
    }
    Painter::ArtDraw draw;
    draw.toWorld = item.toScreen;
    draw.size = item.size;
    draw.tint = item.color;
    draw.grey = grey;
    painter_.DrawArt(*art, draw);
  }
}

// The caller owns the returned surface and has to free it. On failure the result is null and the
// reason goes to error, if one was given.
SDL_Surface* RenderScreenshot(int width, int height,
                              const std::function<void(SceneRenderer&)>& configure,
                              std::string* error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error)
      *error = std::string("cannot make a ") + std::to_string(width) + "x" +
               std::to_string(height) + " picture: " + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("no software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    // The inner block ends the SceneRenderer and its painter before the SDL renderer they draw
    // with is destroyed.
    SceneRenderer pass(renderer);
    // Runs before Draw, so it can still set the background, liquid styles and overlays.
    if (configure) configure(pass);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    pass.Draw({0, 0, width, height});
    // SDL may hold drawing commands back in a queue; presenting makes sure they reach the surface.
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  return surface;
}

namespace {

// An SDL stream that appends what is written to a string.
SDL_RWops* StringWriter(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // The stream just borrows the string, which must outlive it.
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  // Any seek answers with the current length and moves nothing, since the stream can do no more
  // than append.
  stream->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not of bytes.
    return count;
  };
  stream->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return stream;
}

}  // namespace

// The surface stays with the caller; a converted copy is freed here. A failed conversion or stream
// leaves ok false, and SDL's message becomes the reason.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Encoded in memory, then written and closed with every error checked: a full disk fails the
  // write or the close, which the image library's own file writing would not report.
  std::string bytes;
  SDL_RWops* stream = rgba ? StringWriter(bytes) : nullptr;
  bool ok = stream && IMG_SavePNG_RW(rgba, stream, /*freedst=*/1) == 0;
  // Taken before the copy is freed, while SDL's message still belongs to the failed step.
  std::string why = ok ? "" : SDL_GetError();
  if (rgba && rgba != surface) SDL_FreeSurface(rgba);
  if (ok) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ok = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and buffered data may fail to reach the disk
    // only at this point.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) why = std::strerror(errno);
  }
  if (!ok && error) *error = path + ": " + why;
  return ok;
}

}  // namespace engine
