#pragma once
// The drawing pass: draws the running world as the main camera sees it into a viewport of an
// SDL_Renderer, back to front. It only reads: sprite renderers (with their art, FrameAnimator
// frame and RendererMaterial grey-out), world text, shape, line and particle renderers, the
// particles of liquid emitters grouped by their physics layer, and skeleton poses; then the
// interface (BuildUiDrawList) and any overlays, in screen pixels. Drawing never changes the
// game, and drawing or not drawing a frame gives the same run.
//
// Liquids are drawn by the style set for the layer their particles are on: melted into smooth
// blobs (outline, surface band and inside) or as heaps of rocks. A style has a sorting order and is
// drawn in front of renderers of the same order. Particles on layers without a style are not
// drawn (the game sets the styles: the engine knows no layer numbers).
//
// The same pass runs through an accelerated renderer in a window and the software renderer
// headless (RenderScreenshot).

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/LiquidMesh.h"
#include "engine/render/Painter.h"
#include "engine/view/Renderer.h"

namespace engine {

class GameObject;
class SkeletonAnimation;

struct LiquidStyle {
  enum class Look { Blob, Rocks };
  Look look = Look::Blob;
  // Blob: the ring round the liquid, the band along its surface and the deeper inside.
  // Rocks: each rock's outline, its face and its lit top.
  Color outline{0.1f, 0.3f, 0.7f, 1};
  Color body{0.45f, 0.75f, 1, 1};
  Color inner{0.2f, 0.55f, 0.95f, 1};
  int sortingOrder = 0;
  // Blob: how far each particle reaches into the field, in its radii.
  float reach = 2.6f;
  // Blob: field values where the outline, the body and the inside are cut (a lone particle's
  // centre is 1; inside a pool the field is about 2).
  float outlineCut = 0.22f;
  float bodyCut = 0.5f;
  float innerCut = 1.25f;
  // Rocks: how big a rock is over the particle.
  float rockScale = 1.35f;
};

struct FrameStats {
  int renderers = 0;    // drawn (after culling)
  int liquidDrops = 0;  // particles melted or heaped
  int liquidTriangles = 0;
  int skeletons = 0;
  int drawCalls = 0;
};

class SceneRenderer {
 public:
  // Drawn in screen pixels (bottom-left origin, y up) over the world.
  using Overlay = std::function<void(Painter&)>;

  explicit SceneRenderer(SDL_Renderer* target);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The vertical gradient behind everything, in the camera's viewport.
  void SetBackground(Color top, Color bottom);
  // The sky behind every scene unless set otherwise: light blue at the top of the view, sand at
  // the bottom (interface text over it must be dark to read).
  static constexpr Color kDefaultBackgroundTop{0.74f, 0.88f, 0.95f, 1};
  static constexpr Color kDefaultBackgroundBottom{0.96f, 0.9f, 0.78f, 1};
  void SetLiquidStyle(int layer, const LiquidStyle& style);
  void ClearLiquidStyles();
  // Skeletons have no renderer of their own; they are drawn at this sorting order.
  void SetSkeletonSortingOrder(int order) { skeletonOrder_ = order; }

  // Returns an id for RemoveOverlay. Overlays draw in the order they were added.
  int AddOverlay(Overlay overlay);
  void RemoveOverlay(int id);

  // Draws the world into `viewport` (target pixels), which shows the whole logical screen
  // (Screen::Width() x Screen::Height()). The rest of the target is left alone.
  void Draw(const SDL_Rect& viewport);

  Painter& GetPainter() { return painter_; }
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct Liquid {
    int layer;
    const LiquidStyle* style;
    // The emitter's tint; emitters of one layer without a tint are drawn as one liquid.
    std::optional<Color> tint;
    std::vector<LiquidDrop> drops;
    std::vector<const GameObject*> particles;  // lined up with drops
  };

  void DrawRenderer(Renderer& renderer);
  void DrawLiquid(const Liquid& liquid);
  void DrawRocks(const Liquid& liquid);
  void DrawSkeleton(const SkeletonAnimation& skeleton);
  void DrawInterface();
  void CollectScene(const Rect& visible, std::vector<Liquid>& liquids,
                    std::vector<const SkeletonAnimation*>& skeletons);

  Painter painter_;
  Color backgroundTop_ = kDefaultBackgroundTop;
  Color backgroundBottom_ = kDefaultBackgroundBottom;
  std::map<int, LiquidStyle> liquidStyles_;
  int skeletonOrder_ = 6;
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlay_ = 1;
  FrameStats stats_;
  std::vector<LiquidMesh> meshes_;
};

// Renders the world as it stands, with the software renderer, into a new `width` x `height`
// RGBA surface (the caller frees it); `configure` sets up the pass first (styles, overlays).
// Null with `error` when the surface or renderer cannot be made.
SDL_Surface* RenderScreenshot(int width, int height,
                              const std::function<void(SceneRenderer&)>& configure,
                              std::string* error);
// Writes `surface` as an 8-bit RGBA PNG; false with `error` on failure.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace engine
