#pragma once
// Draws world-space primitives with SDL2's renderer: vector art quads (simple, sliced, tiled,
// tinted, greyed out), filled polygons and meshes, thick lines and text (SDL2_ttf, DejaVu Sans).
// The same code draws through an accelerated renderer in a window and the software renderer
// headless. It owns the textures it makes for one SDL_Renderer (rasterised art, rendered text)
// and frees those not used for a while.
//
// A ViewMapping says where the world lands in the target: a viewport in target pixels (y down,
// as SDL counts), the world point at its centre and the pixels per world unit. Overlays that
// draw in screen pixels (bottom-left origin, y up) use ViewMapping::Screen, which makes world
// units screen pixels. SceneRenderer is the usual caller; overlay and custom drawers get one.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/view/Renderer.h"

struct _TTF_Font;

namespace engine {

class VectorArt;

struct ViewMapping {
  SDL_Rect viewport{0, 0, 1, 1};
  Vec2 center{};
  float pixelsPerUnit = 1;

  // The view of an orthographic camera at `center` showing `orthographicSize` world units above
  // and below it.
  static ViewMapping Camera(const SDL_Rect& viewport, Vec2 center, float orthographicSize);
  // Screen pixels of a screen `screenWidth` x `screenHeight` (bottom-left origin, y up) shown
  // in `viewport`.
  static ViewMapping Screen(const SDL_Rect& viewport, int screenWidth, int screenHeight);

  Vec2 ToPixels(Vec2 world) const;
  Vec2 ToWorld(Vec2 pixels) const;
  // The world rectangle the viewport shows.
  Rect Visible() const;
};

// Where SDL2_ttf finds the game's font, and the folder of its other faces.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

class Painter {
 public:
  explicit Painter(SDL_Renderer* target);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  SDL_Renderer* Target() const { return target_; }
  void SetView(const ViewMapping& view);
  const ViewMapping& View() const { return view_; }

  // Marks the start of a frame: textures unused for a few seconds of frames are freed.
  void BeginFrame();
  // Frees every texture made so far; they are made again as they are drawn (after the renderer
  // lost them).
  void ForgetTextures();

  // The art `art` over a rectangle of `size` local units centred on the origin of `toWorld`'s
  // local space (y up). `grey` (0-1) moves the colours to their luminance. `state` and `frame`
  // pick the parts of an animated drawing.
  struct ArtDraw {
    Affine2 toWorld;
    Vec2 size{1, 1};
    Color tint{};
    float grey = 0;
    bool flipX = false;
    bool flipY = false;
    std::string_view state;
    int frame = 0;
  };
  void DrawArt(const VectorArt& art, const ArtDraw& draw);

  // Filled shapes in world units. A polygon may be concave but must not cross itself.
  void FillPolygon(const std::vector<Vec2>& points, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  void FillEllipse(const Affine2& toWorld, Vec2 size, Color color);
  void FillRoundedRect(const Affine2& toWorld, Vec2 size, float cornerRadius, Color color);
  // Triangles of world points, three indices each.
  void FillMesh(const std::vector<Vec2>& points, const std::vector<int>& indices, Color color);
  // A polyline of varying width and colour (linear from start to end), mitred joins.
  void StrokePolyline(const std::vector<Vec2>& points, float startWidth, float endWidth,
                      Color startColor, Color endColor, bool closed);
  // A whole-viewport vertical gradient.
  void FillViewportGradient(Color top, Color bottom);

  // Text whose lines are `lineHeight` world units apart, set in DejaVu Sans (`font` names
  // another face of the family, such as "DejaVuSans-Bold"; empty for the game's font). The
  // text's box is placed so that the point `align` of it (0,0 its bottom-left, 1,1 its
  // top-right) sits on the origin of `toWorld`'s local space. False when no font can be loaded
  // (logged once).
  struct TextDraw {
    Affine2 toWorld;
    float lineHeight = 1;
    Color color{};
    Vec2 align{0.5f, 0.5f};
    std::string_view font;
  };
  bool DrawText(std::string_view text, const TextDraw& draw);

  // Draw calls of the current frame (for benchmarks and tests).
  int DrawCalls() const { return drawCalls_; }
  // Art rasterisations done so far.
  int Rasterisations() const { return rasterisations_; }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
  };
  struct Quad {
    Vec2 corners[4];  // world: bottom-left, bottom-right, top-right, top-left
    float u0, v0, u1, v1;
  };

  CachedTexture* ArtTexture(const VectorArt& art, float pixelsPerUnit, std::string_view state,
                            int frame, bool grey);
  CachedTexture* TextTexture(std::string_view text, const std::string& fontPath, int pointSize);
  _TTF_Font* Font(const std::string& path, int pointSize);
  // The font's line height over its point size.
  float LineHeightPerPoint();
  void DrawQuads(const CachedTexture& texture, const std::vector<Quad>& quads, Color color);
  void Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
              const std::vector<int>& indices);
  SDL_Vertex Vertex(Vec2 world, SDL_Color color, float u = 0, float v = 0) const;

  SDL_Renderer* target_;
  ViewMapping view_;
  std::int64_t frame_ = 0;
  int drawCalls_ = 0;
  int rasterisations_ = 0;
  // Keyed by art file, state, frame, density step and grey.
  std::map<std::tuple<std::string, std::string, int, int, bool>, CachedTexture> art_;
  std::map<std::tuple<std::string, std::string, int>, CachedTexture> text_;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
  bool fontFailed_ = false;
  float lineHeightPerPoint_ = 0;
  bool ttfStarted_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

// Colours as SDL takes them.
SDL_Color ToSdl(Color color);
// `color` moved towards its luminance by `amount` (0-1).
Color Greyed(Color color, float amount);
Color operator*(Color a, Color b);

// Cuts a simple polygon (either winding) into triangles; indices into `points`.
std::vector<int> Triangulate(const std::vector<Vec2>& points);

}  // namespace engine
