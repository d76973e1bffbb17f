/*
 * Turns vector art, text and plain shapes given in world units into SDL draw calls. A ViewMapping
 * converts world units (y up) to pixels (y down), and drawing reads the current one from view_, so
 * SetView has to come before the shapes it applies to. Art and text are rasterised into textures
 * that stay in art_ and text_, stamped with the frame of their last use; BeginFrame advances that
 * frame counter and frees the stale ones. Textured quads go through DrawQuads and untextured
 * triangles through Submit. vertices_ and indices_ are scratch buffers reused between calls, so
 * nothing in them outlives one draw.
 */
#include "engine/render/Painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/VectorArt.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// Art textures are made in steps of 3% of density, so slowly changing sizes share a texture
// and none is more than 1.5% off the size it is drawn at.
constexpr float kDensityStep = 1.03f;
// Limit in pixels on the longer side of an art texture, applied before the density is rounded to a
// step; rounding up can pass it by about 1.5%.
constexpr int kMaxTextureSide = 2048;
// Frames a texture may go unused before it is freed, and how often that is checked.
constexpr std::int64_t kUnusedFrames = 300;
constexpr std::int64_t kSweepEvery = 60;

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Positive when b lies counter-clockwise of a with y up; the winding tests below rest on this
// sign.
float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise rings. The unit square (0,0) (1,0) (1,1) (0,1) adds
// 0 + 1 + 1 + 0 = 2, so its area is 1.
float SignedArea(const std::vector<Vec2>& points) {
  float area = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    area += Cross(points[i], points[(i + 1) % n]);
  }
  return area * 0.5f;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so a vertex that merely
// touches a candidate ear still blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross(b - a, p - a);
  const float d2 = Cross(c - b, p - b);
  const float d3 = Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Greys every pixel of an RGBA32 surface in place, keeping alpha.
void GreySurface(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, not by width * 4, since SDL may pad them.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      std::uint8_t* p = row + x * 4;
      // The weights add up to 256, so the shift divides exactly and white stays 255. They are the
      // integer form of the weights in Greyed, which keeps greyed textures and greyed tints in
      // agreement.
      const auto l = static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
      p[0] = p[1] = p[2] = l;
    }
  }
  SDL_UnlockSurface(surface);
}

Affine2 Mirror(bool flipX, bool flipY) {
  Affine2 m;
  m.a = flipX ? -1.0f : 1.0f;
  m.d = flipY ? -1.0f : 1.0f;
  return m;
}

// Where tiles of `tile` length fall over [from, to], the first starting at `from`; each span
// comes with the part of the tile (0-1) it shows. Starting at an edge keeps a narrow strip (a
// thin wall) showing the same side of every tile.
struct TileSpan {
  float from, to, t0, t1;
};
// From 0 to 2.5 with tile 1 gives 0-1, 1-2 and 2-2.5, the last with t 0 to 0.5, so a partial tile
// is cut rather than squeezed.
std::vector<TileSpan> TileSpans(float from, float to, float tile) {
  std::vector<TileSpan> spans;
  // A zero tile would never advance the loop below, so it yields no spans, as does an empty range.
  if (tile <= 1e-6f || to <= from) return spans;
  // Guards against absurd counts from a near-zero scale.
  if ((to - from) / tile > 4096) tile = (to - from) / 4096;
  for (float start = from; start < to; start += tile) {
    const float a = std::max(start, from);
    const float b = std::min(start + tile, to);
    // Drops the sliver that rounding in the running sum can leave at the far end.
    if (b - a > 1e-7f) spans.push_back({a, b, (a - start) / tile, (b - start) / tile});
  }
  return spans;
}

}  // namespace

SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Moves each channel towards the colour's brightness and leaves alpha alone. Pure red at amount
// 0.5 becomes 0.6495, 0.1495, 0.1495, since its brightness is 0.299.
Color Greyed(Color c, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return c;
  const float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
  return {c.r + (l - c.r) * amount, c.g + (l - c.g) * amount, c.b + (l - c.b) * amount, c.a};
}

Color operator*(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Ear clipping: cuts off one convex corner at a time, provided no other vertex lies in it, until
// three are left. The result holds triples of indices into points, n - 2 triangles for n points,
// and is empty for fewer than three. Concave outlines and either winding are accepted.
std::vector<int> Triangulate(const std::vector<Vec2>& points) {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  std::vector<int> ring(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
  // The convexity and inside tests assume counter-clockwise order, so a clockwise ring is
  // reversed. Only the index ring changes, and the output still refers to the caller's points.
  if (SignedArea(points) < 0) std::reverse(ring.begin(), ring.end());
  out.reserve(static_cast<std::size_t>(3 * (n - 2)));
  std::size_t guard = 0;
  std::size_t i = 0;
  // guard counts the corners tried since the last ear. It ends the loop on outlines that cross
  // themselves or have collapsed, where no ear may be found.
  while (ring.size() > 3 && guard < ring.size() * ring.size() + 16) {
    ++guard;
    const std::size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m];
    const int ib = ring[i % m];
    const int ic = ring[(i + 1) % m];
    const Vec2 a = points[static_cast<std::size_t>(ia)];
    const Vec2 b = points[static_cast<std::size_t>(ib)];
    const Vec2 c = points[static_cast<std::size_t>(ic)];
    // Strictly positive, so reflex and straight corners are not ears.
    bool ear = Cross(b - a, c - b) > 0;
    for (std::size_t k = 0; ear && k < m; ++k) {
      const int ik = ring[k];
      if (ik == ia || ik == ib || ik == ic) continue;
      if (InTriangle(points[static_cast<std::size_t>(ik)], a, b, c)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {ia, ib, ic});
      // The next corner slides into place i, so i is not advanced here; the check at the end of
      // the loop wraps it if the last one was removed.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
    } else {
      ++i;
    }
    if (i >= ring.size()) i = 0;
  }
  // What is left (a triangle, or a degenerate remainder) is fanned.
  for (std::size_t k = 1; k + 1 < ring.size(); ++k)
    out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
  return out;
}

// orthographicSize is half the visible height in world units: a 720-pixel viewport with size 5
// gives 720 / 10 = 72 pixels per unit. The lower bound avoids dividing by zero.
ViewMapping ViewMapping::Camera(const SDL_Rect& viewport, Vec2 center, float orthographicSize) {
  ViewMapping view;
  view.viewport = viewport;
  view.center = center;
  view.pixelsPerUnit = static_cast<float>(viewport.h) / (2 * std::max(orthographicSize, 1e-6f));
  return view;
}

// World units here are pixels of the nominal screen, with (0,0) at its bottom left. Scale comes
// from height alone: a 1080-high screen in a 540-high viewport draws at 0.5, and a different
// aspect ratio shows more or less at the sides.
ViewMapping ViewMapping::Screen(const SDL_Rect& viewport, int screenWidth, int screenHeight) {
  ViewMapping view;
  view.viewport = viewport;
  view.center = {static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
  view.pixelsPerUnit =
      static_cast<float>(viewport.h) / static_cast<float>(std::max(screenHeight, 1));
  return view;
}

// y is subtracted because pixel rows run down. With a 1280x720 viewport at 0,0, centre (0,0) and
// 72 pixels per unit, world (1,1) lands on (712, 288).
Vec2 ViewMapping::ToPixels(Vec2 world) const {
  return {static_cast<float>(viewport.x) + static_cast<float>(viewport.w) * 0.5f +
              (world.x - center.x) * pixelsPerUnit,
          static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * 0.5f -
              (world.y - center.y) * pixelsPerUnit};
}

// Exact inverse of ToPixels. It divides by pixelsPerUnit, which is 0 for a viewport of height 0,
// so such a view must not be asked.
Vec2 ViewMapping::ToWorld(Vec2 pixels) const {
  return {center.x +
              (pixels.x - static_cast<float>(viewport.x) - static_cast<float>(viewport.w) * 0.5f) /
                  pixelsPerUnit,
          center.y -
              (pixels.y - static_cast<float>(viewport.y) - static_cast<float>(viewport.h) * 0.5f) /
                  pixelsPerUnit};
}

// The viewport's bottom-left pixel corner has the smallest world x and y and its top-right the
// largest, so the two corners come out in min, max order.
Rect ViewMapping::Visible() const {
  const Vec2 a =
      ToWorld({static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h)});
  const Vec2 b =
      ToWorld({static_cast<float>(viewport.x + viewport.w), static_cast<float>(viewport.y)});
  return {a, b};
}

// SDL draws untextured geometry with the renderer's blend mode, so translucent shapes depend on
// this setting. Code that changes it has to put it back, as FillViewportGradient does.
Painter::Painter(SDL_Renderer* target) : target_(target) {
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

// The textures belong to target_, so the Painter has to be destroyed before that renderer is.
Painter::~Painter() {
  for (auto& [key, t] : art_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : text_) SDL_DestroyTexture(t.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

// Also clips to the viewport, so a shape reaching past its edge does not spill into another view.
void Painter::SetView(const ViewMapping& view) {
  view_ = view;
  SDL_RenderSetClipRect(target_, &view_.viewport);
}

// Call once per frame, before drawing: texture ages are counted in these calls, and drawCalls_
// restarts from 0.
void Painter::BeginFrame() {
  ++frame_;
  drawCalls_ = 0;
  if (frame_ % kSweepEvery != 0) return;
  auto sweep = [this](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      // Together with the 60-frame check this frees a texture 301 to 360 frames after its last
      // use. One last used on frame 59 goes at 360, one used on frame 60 at 420.
      if (frame_ - it->second.lastUsed > kUnusedFrames) {
        SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(art_);
  sweep(text_);
}

// Drops art and text textures but keeps the fonts; the next draw rasterises again what it needs.
// Remembered failures go too, so those are retried. Pointers obtained from ArtTexture or
// TextTexture are invalid afterwards.
void Painter::ForgetTextures() {
  for (auto& [key, t] : art_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : text_) SDL_DestroyTexture(t.texture);
  art_.clear();
  text_.clear();
}

SDL_Vertex Painter::Vertex(Vec2 world, SDL_Color color, float u, float v) const {
  const Vec2 p = view_.ToPixels(world);
  return {{p.x, p.y}, color, {u, v}};
}

// A null texture draws in the vertex colours alone. One call counts as one draw call however many
// triangles it holds, which is why callers gather a whole shape first.
void Painter::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  SDL_RenderGeometry(target_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  ++drawCalls_;
}

// Finds or makes the texture for this art at about the wanted density, in texture pixels per
// drawing unit. The pointer belongs to art_ and is null if the art could not be rasterised or
// uploaded.
Painter::CachedTexture* Painter::ArtTexture(const VectorArt& art, float pixelsPerUnit,
                                            std::string_view state, int frame, bool grey) {
  const float largest = std::max(art.Width(), art.Height());
  // These two lines keep the longer side between 1 and kMaxTextureSide pixels. They divide by the
  // drawing's longer side, which must be above 0.
  pixelsPerUnit = std::min(pixelsPerUnit, static_cast<float>(kMaxTextureSide) / largest);
  pixelsPerUnit = std::max(pixelsPerUnit, 1.0f / largest);
  // Steps are even on a log scale. A density of 2 gives ln 2 / ln 1.03 = 23.45, so step 23, and is
  // rasterised at 1.03^23 = 1.974.
  const int step = static_cast<int>(std::lround(std::log(pixelsPerUnit) / std::log(kDensityStep)));
  // Still art leaves state and frame out of the key, so all its users share one texture whatever
  // state they pass.
  const bool animated = art.Animated();
  auto key = std::make_tuple(art.File(), animated ? std::string(state) : std::string(),
                             animated ? frame : 0, step, grey);
  auto it = art_.find(key);
  if (it == art_.end()) {
    std::string error;
    SDL_Surface* surface =
        RasteriseArt(art, std::pow(kDensityStep, static_cast<float>(step)), state, frame, &error);
    ++rasterisations_;
    // A failure is stored as well, with a null texture, so broken art is neither rasterised nor
    // logged again on each draw.
    CachedTexture made;
    if (surface) {
      if (grey) GreySurface(surface);
      made.texture = SDL_CreateTextureFromSurface(target_, surface);
      made.width = surface->w;
      made.height = surface->h;
      SDL_FreeSurface(surface);
      if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
      } else {
        spdlog::warn("{}: texture: {}", art.File(), SDL_GetError());
      }
    } else {
      spdlog::warn("{}", error);
    }
    it = art_.emplace(std::move(key), made).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

// Corners run bottom left, bottom right, top right, top left in the drawing's own frame, matching
// (u0,v1), (u1,v1), (u1,v0), (u0,v0). Copies go out inside the loop and triangles after it, so
// callers cannot rely on the order of overlapping quads within one call.
void Painter::DrawQuads(const CachedTexture& texture, const std::vector<Quad>& quads, Color color) {
  vertices_.clear();
  indices_.clear();
  const SDL_Color c = ToSdl(color);
  bool modulated = false;
  for (const Quad& q : quads) {
    const Vec2 p0 = view_.ToPixels(q.corners[0]);
    const Vec2 p1 = view_.ToPixels(q.corners[1]);
    const Vec2 p2 = view_.ToPixels(q.corners[2]);
    const Vec2 p3 = view_.ToPixels(q.corners[3]);
    constexpr float kEps = 1e-3f;
    // Rectangles square to the screen (turned by a multiple of 90 degrees, mirrored or not) are
    // copied: in the software renderer that is many times faster than two triangles, and it
    // keeps them away from SDL's own conversion of such triangles, which loses quarter turns.
    const Vec2 e1 = p1 - p0;  // along u
    const Vec2 e2 = p3 - p0;  // against v
    const bool e1Across = std::fabs(e1.y) < kEps;
    const bool e1Down = std::fabs(e1.x) < kEps;
    // Beyond the right angle, the side from p1 to p2 must equal e2, or the four corners are not a
    // rectangle.
    const bool square =
        ((e1Across && std::fabs(e2.x) < kEps) || (e1Down && std::fabs(e2.y) < kEps)) &&
        std::fabs(p2.x - p1.x - e2.x) < kEps && std::fabs(p2.y - p1.y - e2.y) < kEps;
    // When both flags are set the bottom edge has almost no length and no direction can be read
    // from it, so the quad is left to the triangle path.
    if (square && (e1Across != e1Down)) {
      // Colour and alpha are set on the texture once for the whole list, and only if some quad is
      // copied; triangles carry the colour in their vertices.
      if (!modulated) {
        SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture.texture, c.a);
        modulated = true;
      }
      const auto w = static_cast<float>(texture.width);
      const auto h = static_cast<float>(texture.height);
      // Source edges are rounded one by one, so slices sharing a u or v share a texel edge: u 0.25
      // to 0.5 of 100 texels gives x 25, width 25. A slice thinner than a texel still gets one.
      const int sx = static_cast<int>(std::lround(q.u0 * w));
      const int sy = static_cast<int>(std::lround(q.v0 * h));
      const SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(q.u1 * w)) - sx),
                         std::max(1, static_cast<int>(std::lround(q.v1 * h)) - sy)};
      // Whole pixels, rounded edge by edge, so neighbouring tiles and slices meet exactly.
      const float left = std::round(std::min({p0.x, p1.x, p2.x, p3.x}));
      const float right = std::round(std::max({p0.x, p1.x, p2.x, p3.x}));
      const float top = std::round(std::min({p0.y, p1.y, p2.y, p3.y}));
      const float bottom = std::round(std::max({p0.y, p1.y, p2.y, p3.y}));
      // A quad whose edges round to the same pixel is left out, for instance one from 10.2 to
      // 10.4.
      if (right <= left || bottom <= top) continue;
      // SDL turns clockwise (y runs down) about the rectangle's centre, after flipping.
      const double angle = e1Across ? (e1.x > 0 ? 0.0 : 180.0) : (e1.y > 0 ? 90.0 : 270.0);
      const bool quarter = e1Down;
      // SDL wants the rectangle as it is before turning, so a quarter turn swaps the sides about
      // the same centre. To cover x 0-10 and y 0-40, dst is 40 by 10 at (-15, 15), and the turn
      // brings it upright.
      const float dw = quarter ? bottom - top : right - left;
      const float dh = quarter ? right - left : bottom - top;
      const SDL_FRect dst{(left + right - dw) * 0.5f, (top + bottom - dh) * 0.5f, dw, dh};
      // The texture's down axis, turned by the angle, must point from p3 to p0.
      const float radians = static_cast<float>(angle) * kDegToRad;
      const Vec2 turnedDown{-std::sin(radians), std::cos(radians)};
      // With no mirroring the angle is 0, turnedDown is (0,1) and e2 points up, so there is no
      // flip. Mirrored in x, e1 points left: the angle is 180, turnedDown is (0,-1) and matches
      // e2, and a vertical flip plus a half turn gives exactly that mirror image.
      const bool flip = Vec2::Dot(turnedDown, e2) > 0;
      SDL_RenderCopyExF(target_, texture.texture, &src, &dst, angle, nullptr,
                        flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
      ++drawCalls_;
      continue;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{p0.x, p0.y}, c, {q.u0, q.v1}});
    vertices_.push_back({{p1.x, p1.y}, c, {q.u1, q.v1}});
    vertices_.push_back({{p2.x, p2.y}, c, {q.u1, q.v0}});
    vertices_.push_back({{p3.x, p3.y}, c, {q.u0, q.v0}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The texture stays in a cache for later draws, so it goes back to neutral modulation.
  if (modulated) {
    SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.texture, 255);
  }
  // If each quad was copied the buffers are empty and Submit returns at once.
  Submit(texture.texture, vertices_, indices_);
}

// Picks a texture density for the size on screen, lays out quads in local space according to the
// art's mode, then draws them in colour, in grey or in both.
void Painter::DrawArt(const VectorArt& art, const ArtDraw& draw) {
  if (draw.tint.a <= 0) return;
  const Affine2 toWorld = draw.toWorld * Mirror(draw.flipX, draw.flipY);
  // Lengths of the transformed unit axes, that is, the scale along x and y with rotation taken
  // out.
  const float lenX = Length({toWorld.a, toWorld.b});
  const float lenY = Length({toWorld.c, toWorld.d});
  // Something scaled flat has nothing to show, and the tile and border sizes below divide by these
  // lengths.
  if (lenX <= 1e-7f || lenY <= 1e-7f) return;
  const Vec2 size = draw.size;
  const float vbw = art.Width();
  const float vbh = art.Height();
  const float ppu = view_.pixelsPerUnit;

  float density = 0;
  switch (art.Mode()) {
    case ArtMode::Simple:
      // The larger axis decides, so an uneven stretch stays sharp. A width of 2 at scale 3, 64
      // drawing units wide and 50 pixels per unit, gives 6 / 64 * 50 = 4.69, a texture 300 pixels
      // wide for 300 on screen.
      density = std::max(size.x * lenX / vbw, size.y * lenY / vbh) * ppu;
      break;
    case ArtMode::Tiled:
    case ArtMode::Sliced:
      // Tiles and borders keep the density they have on an unscaled sprite.
      density = std::max(size.x / vbw, size.y / vbh) * ppu;
      break;
  }
  const float grey = std::clamp(draw.grey, 0.0f, 1.0f);
  CachedTexture* colour =
      grey < 0.999f ? ArtTexture(art, density, draw.state, draw.frame, false) : nullptr;
  // colour is still held while this call may insert into art_, so that container must not move its
  // elements when it grows.
  CachedTexture* greyed =
      grey > 0.001f ? ArtTexture(art, density, draw.state, draw.frame, true) : nullptr;
  // Both textures come from the same density step and so have the same size; either will do for
  // the texel insets below.
  const CachedTexture* any = colour ? colour : greyed;
  if (!any) return;
  // Repeated tiles sample half a texel inside their edges, so no neighbouring pixel shows as a
  // seam between them.
  const float du = 0.5f / static_cast<float>(any->width);
  const float dv = 0.5f / static_cast<float>(any->height);

  std::vector<Quad> quads;
  // Takes a local rectangle from bottom left to top right, with v0 belonging to its top edge y1
  // and v1 to its bottom edge y0.
  auto addQuad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                     float v1) {
    quads.push_back({{toWorld.Apply({x0, y0}), toWorld.Apply({x1, y0}), toWorld.Apply({x1, y1}),
                      toWorld.Apply({x0, y1})},
                     u0,
                     v0,
                     u1,
                     v1});
  };
  // Texture v runs down from the top of the drawing; local y runs up.
  auto addTiled = [&](float x0, float y0, float x1, float y1, float tileW, float tileH, float u0,
                      float v0, float u1, float v1) {
    u0 += du;
    u1 -= du;
    v0 += dv;
    v1 -= dv;
    for (const TileSpan& sx : TileSpans(x0, x1, tileW)) {
      for (const TileSpan& sy : TileSpans(y0, y1, tileH)) {
        // Tiles start at the bottom, where v is v1, so t is measured back from there. A top row
        // cut to t 0-0.5 shows the lower half of the drawing.
        addQuad(sx.from, sy.from, sx.to, sy.to, u0 + (u1 - u0) * sx.t0, v1 - (v1 - v0) * sy.t1,
                u0 + (u1 - u0) * sx.t1, v1 - (v1 - v0) * sy.t0);
      }
    }
  };

  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  switch (art.Mode()) {
    case ArtMode::Simple:
      addQuad(-hx, -hy, hx, hy, 0, 0, 1, 1);
      break;
    case ArtMode::Tiled:
      // Dividing by the scale keeps a tile at draw.size in world units. With size 1 and scale 4 a
      // tile is 0.25 local units, so four fit across.
      addTiled(-hx, -hy, hx, hy, size.x / lenX, size.y / lenY, 0, 0, 1, 1);
      break;
    case ArtMode::Sliced: {
      // Borders keep the world size they have on an unscaled sprite.
      const float ux = size.x / vbw;
      const float uy = size.y / vbh;
      const ArtInsets& s = art.Slice();
      // A border of 16 in a drawing 64 wide, at size 1 and scale 2, is 0.125 local units, which
      // the scale turns into 0.25 in the world.
      float left = s.left * ux / lenX;
      float right = s.right * ux / lenX;
      float bottom = s.bottom * uy / lenY;
      float top = s.top * uy / lenY;
      // Borders that would overlap shrink in proportion: 0.6 and 0.6 on a width of 1 become 0.5
      // each, and the middle column vanishes.
      if (left + right > size.x) {
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
      }
      if (top + bottom > size.y) {
        const float k = size.y / (top + bottom);
        top *= k;
        bottom *= k;
      }
      // Four lines per axis bound the nine patches. vs falls from 1 to 0 while ys rises, because v
      // runs down.
      const float xs[4] = {-hx, -hx + left, hx - right, hx};
      const float us[4] = {0, s.left / vbw, 1 - s.right / vbw, 1};
      const float ys[4] = {-hy, -hy + bottom, hy - top, hy};
      const float vs[4] = {1, 1 - s.bottom / vbh, s.top / vbh, 0};
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          // Skips patches without area, such as those beside a border of 0.
          if (xs[i + 1] - xs[i] <= 1e-7f || ys[j + 1] - ys[j] <= 1e-7f) continue;
          if (i == 1 && j == 1 && art.TileCenter()) {
            // The centre tile's size follows the same rule as the borders, so its pattern matches
            // their scale.
            const float tileW = (vbw - s.left - s.right) * ux / lenX;
            const float tileH = (vbh - s.top - s.bottom) * uy / lenY;
            addTiled(xs[1], ys[1], xs[2], ys[2], tileW, tileH, us[1], vs[2], us[2], vs[1]);
            continue;
          }
          addQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]);
        }
      }
      break;
    }
  }

  // The grey copy goes over the coloured one, with its alpha scaled by grey. For opaque art at
  // 0.25 this leaves three quarters colour and one quarter grey.
  if (colour) DrawQuads(*colour, quads, draw.tint);
  if (greyed) {
    // The tint has to be greyed as well, or it would colour the grey texture again.
    Color tint = Greyed(draw.tint, 1);
    if (grey < 0.999f) tint.a *= grey;
    DrawQuads(*greyed, quads, tint);
  }
}

// indices come in threes and must refer to entries of points; one flat colour covers the mesh.
void Painter::FillMesh(const std::vector<Vec2>& points, const std::vector<int>& indices,
                       Color color) {
  if (color.a <= 0 || indices.empty()) return;
  vertices_.clear();
  const SDL_Color c = ToSdl(color);
  for (Vec2 p : points) vertices_.push_back(Vertex(p, c));
  Submit(nullptr, vertices_, indices);
}

void Painter::FillPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  FillMesh(points, Triangulate(points), color);
}

void Painter::FillEllipse(const Affine2& toWorld, Vec2 size, Color color) {
  const float pixels =
      std::max(size.x * Length({toWorld.a, toWorld.b}), size.y * Length({toWorld.c, toWorld.d})) *
      view_.pixelsPerUnit;
  // The number of sides follows the diameter on screen: 50 pixels give 30, with 12 as the least
  // and 128 as the most.
  const int segments = std::clamp(static_cast<int>(pixels * 0.6f), 12, 128);
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(segments) + 1);
  points.push_back(toWorld.Apply({0, 0}));
  for (int i = 0; i < segments; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(toWorld.Apply({std::cos(t) * size.x * 0.5f, std::sin(t) * size.y * 0.5f}));
  }
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(segments) * 3);
  // A fan around the centre at index 0. The modulo closes it: with 12 segments the last triangle
  // is 0, 12, 1.
  for (int i = 0; i < segments; ++i)
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
  FillMesh(points, indices, color);
}

void Painter::FillCircle(Vec2 center, float radius, Color color) {
  FillEllipse(Affine2::FromTRS(center, 0, {1, 1}), {2 * radius, 2 * radius}, color);
}

void Painter::FillRoundedRect(const Affine2& toWorld, Vec2 size, float cornerRadius, Color color) {
  const float hx = size.x * 0.5f;
  const float hy = size.y * 0.5f;
  // The radius cannot exceed half the shorter side, where the ends become semicircles. size must
  // not be negative, since clamp needs an upper bound of at least 0.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
  std::vector<Vec2> points;
  if (r <= 1e-6f) {
    points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  } else {
    const float pixels = r *
                         std::max(Length({toWorld.a, toWorld.b}), Length({toWorld.c, toWorld.d})) *
                         view_.pixelsPerUnit;
    // One step for each two pixels of radius: 20 pixels give 10 steps, hence 11 points per corner.
    const int perCorner = std::clamp(static_cast<int>(pixels * 0.5f), 3, 24);
    const Vec2 centers[4] = {
        {hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    for (int c = 0; c < 4; ++c) {
      // Corners go counter-clockwise from the bottom right. Corner 0 sweeps -90 to 0 degrees,
      // corner 1 goes from 0 to 90, and the gaps between arcs become the straight sides.
      for (int i = 0; i <= perCorner; ++i) {
        const float t =
            (static_cast<float>(c) - 1 + static_cast<float>(i) / perCorner) * kPi * 0.5f;
        points.push_back(centers[c] + Vec2{std::cos(t) * r, std::sin(t) * r});
      }
    }
  }
  for (Vec2& p : points) p = toWorld.Apply(p);
  std::vector<int> indices;
  // The outline is convex, so a plain fan from its first point fills it and Triangulate is not
  // needed.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  FillMesh(points, indices, color);
}

// Builds one strip with two vertices per point, one on each side along the mitre. Width and colour
// change with distance travelled rather than point count, so uneven spacing does not distort the
// fade.
void Painter::StrokePolyline(const std::vector<Vec2>& points, float startWidth, float endWidth,
                             Color startColor, Color endColor, bool closed) {
  const std::size_t n = points.size();
  if (n < 2) return;
  std::vector<float> along(n, 0);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Length(points[i] - points[i - 1]);
  // The lower bound avoids dividing by zero when the points coincide. The closing segment of a
  // closed line is not counted: the last point has t = 1, and that segment blends back to the
  // start values.
  const float total = std::max(along.back(), 1e-6f);
  vertices_.clear();
  indices_.clear();
  auto direction = [&](std::size_t from, std::size_t to) {
    const Vec2 d = points[to] - points[from];
    const float len = Length(d);
    // Coincident points have no direction, so an arbitrary unit vector stands in and the normals
    // stay finite.
    return len > 1e-7f ? d / len : Vec2{1, 0};
  };
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 dirIn;
    Vec2 dirOut;
    if (closed) {
      dirIn = direction((i + n - 1) % n, i);
      dirOut = direction(i, (i + 1) % n);
    } else {
      // The ends of an open line use their one segment for both directions, which cuts them off
      // square.
      dirIn = i > 0 ? direction(i - 1, i) : direction(0, 1);
      dirOut = i + 1 < n ? direction(i, i + 1) : direction(n - 2, n - 1);
    }
    const Vec2 normalIn{-dirIn.y, dirIn.x};
    const Vec2 normalOut{-dirOut.y, dirOut.x};
    Vec2 miter = (normalIn + normalOut);
    const float miterLength = Length(miter);
    // When the line doubles straight back the two normals cancel, and the outgoing one is used
    // instead.
    miter = miterLength > 1e-6f ? miter / miterLength : normalOut;
    // Sharp turns would make spikes; the mitre is held to twice the half width.
    const float cosHalf = std::max(Vec2::Dot(miter, normalOut), 0.5f);
    const float t = along[i] / total;
    // Dividing by cosHalf keeps the strip's width through a bend: at a right angle it is 0.707, so
    // a width of 2 puts each vertex 1.41 from the point.
    const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f / cosHalf;
    const Color c{startColor.r + (endColor.r - startColor.r) * t,
                  startColor.g + (endColor.g - startColor.g) * t,
                  startColor.b + (endColor.b - startColor.b) * t,
                  startColor.a + (endColor.a - startColor.a) * t};
    vertices_.push_back(Vertex(points[i] + miter * half, ToSdl(c)));
    vertices_.push_back(Vertex(points[i] - miter * half, ToSdl(c)));
  }
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const int a = static_cast<int>(2 * i);
    // The modulo matters for closed lines, where the extra last segment joins the last pair of
    // vertices to the first.
    const int b = static_cast<int>(2 * ((i + 1) % n));
    indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  Submit(nullptr, vertices_, indices_);
}

void Painter::FillViewportGradient(Color top, Color bottom) {
  // Bands of plain colour: filling rectangles is far cheaper than a shaded quad in the software
  // renderer, and 4-pixel bands show no steps on so gentle a gradient.
  constexpr int kBand = 4;
  const SDL_Rect& v = view_.viewport;
  SDL_SetRenderDrawBlendMode(
      target_, top.a >= 1 && bottom.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  for (int y = 0; y < v.h; y += kBand) {
    // Sampled at the middle of the band, so neither end of the gradient is favoured.
    const float t = (static_cast<float>(y) + kBand * 0.5f) / static_cast<float>(std::max(v.h, 1));
    const SDL_Color c = ToSdl({top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                               top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t});
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
    // The last band is cut to what remains: a height of 10 is filled as 4, 4 and 2.
    const SDL_Rect band{v.x, v.y + y, v.w, std::min(kBand, v.h - y)};
    SDL_RenderFillRect(target_, &band);
  }
  // Other untextured drawing counts on blending being on.
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  ++drawCalls_;
}

// Opens a font at most once per path and size and keeps it in fonts_, which holds the pointer for
// the Painter's lifetime. Once fontFailed_ is set, later calls return null at once, so the warning
// is not repeated.
_TTF_Font* Painter::Font(const std::string& path, int pointSize) {
  if (fontFailed_) return nullptr;
  const auto key = std::make_pair(path, pointSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      spdlog::warn("text is not drawn: SDL2_ttf: {}", TTF_GetError());
      fontFailed_ = true;
      return nullptr;
    }
    ttfStarted_ = true;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
  if (!font && path != kDefaultFontPath) {
    spdlog::warn("font {}: {}; using {}", path, TTF_GetError(), kDefaultFontPath);
    font = Font(kDefaultFontPath, pointSize);
    fonts_[key] = font;
    return font;
  }
  if (!font) {
    spdlog::warn("text is not drawn: {}: {} (install fonts-dejavu-core)", kDefaultFontPath,
                 TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

// Measures the default font at 100 points, large enough to make whole-pixel rounding small: a
// height of 117 would give 1.17 per point. Returns 0 if no font can be opened.
float Painter::LineHeightPerPoint() {
  if (lineHeightPerPoint_ > 0) return lineHeightPerPoint_;
  constexpr int kProbe = 100;
  TTF_Font* font = Font(kDefaultFontPath, kProbe);
  if (!font) return 0;
  lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(font)) / kProbe;
  return lineHeightPerPoint_;
}

Painter::CachedTexture* Painter::TextTexture(std::string_view text, const std::string& fontPath,
                                             int pointSize) {
  // The key owns a copy of the text, which also gives SDL_ttf the terminating zero that a
  // string_view does not promise. It must not be moved from before rendering.
  auto key = std::make_tuple(std::string(text), fontPath, pointSize);
  auto it = text_.find(key);
  if (it == text_.end()) {
    TTF_Font* font = Font(fontPath, pointSize);
    if (!font) return nullptr;
    CachedTexture made;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 breaks lines at newlines only.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(),
                                                              SDL_Color{255, 255, 255, 255}, 0)) {
      made.texture = SDL_CreateTextureFromSurface(target_, surface);
      made.width = surface->w;
      made.height = surface->h;
      SDL_FreeSurface(surface);
      if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
      }
    }
    it = text_.emplace(std::move(key), made).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

// Returns false if text cannot be drawn for want of a font; empty or fully transparent text counts
// as done.
bool Painter::DrawText(std::string_view text, const TextDraw& draw) {
  if (text.empty() || draw.color.a <= 0) return true;
  const float perPoint = LineHeightPerPoint();
  if (perPoint <= 0) return false;
  const float scale = Length({draw.toWorld.c, draw.toWorld.d});
  const float linePixels = draw.lineHeight * scale * view_.pixelsPerUnit;
  const int points = std::clamp(static_cast<int>(std::lround(linePixels / perPoint)), 4, 400);
  std::string path = kDefaultFontPath;
  if (!draw.font.empty()) path = std::string(kFontFolder) + std::string(draw.font) + ".ttf";
  CachedTexture* t = TextTexture(text, path, points);
  if (!t) return !fontFailed_;
  // Local units per texture pixel: one line of the texture is one line height.
  const float unit = draw.lineHeight / (static_cast<float>(points) * perPoint);
  // Using the size really rendered makes up for the rounding and the 4-400 limit, so the text
  // keeps its world size and merely gets softer or finer.
  const float w = static_cast<float>(t->width) * unit;
  const float h = static_cast<float>(t->height) * unit;
  // align is the part of the block left of and below the origin: 0 starts the text there, 0.5
  // centres it, 1 ends it there.
  const float x0 = -draw.align.x * w;
  const float y0 = -draw.align.y * h;
  const Affine2& m = draw.toWorld;
  Quad q{
      {m.Apply({x0, y0}), m.Apply({x0 + w, y0}), m.Apply({x0 + w, y0 + h}), m.Apply({x0, y0 + h})},
      0,
      0,
      1,
      1};
  DrawQuads(*t, {q}, draw.color);
  return true;
}

}  // namespace engine
