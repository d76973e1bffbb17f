#pragma once
// The game's vector art: drawings written in this repository as a small subset of SVG, one file
// per sprite under assets/Art/ ("pin" is assets/Art/pin.svg), parsed here and rasterised when a
// drawing pass first needs them (ArtLibrary, Rasterise). Nothing here needs a window; the parser
// is plain text in, document or "Art/pin.svg:LINE: what is wrong" out.
//
// The subset:
//   <svg viewBox="x y w h" ...>      the root; the view box is required and fills the sprite's
//                                   rectangle (its top edge at the sprite's top)
//   <g> <rect> <circle> <ellipse> <line> <polyline> <polygon> <path>
//   <defs> <linearGradient> <radialGradient> <stop> <title> <desc>
// Presentation attributes only (no style="", no CSS): fill, stroke (#rgb, #rrggbb, a basic
// colour name, none, url(#id)), stroke-width, stroke-linecap, stroke-linejoin,
// stroke-miterlimit, opacity, fill-opacity, stroke-opacity, fill-rule, transform
// (matrix/translate/scale/rotate/skewX/skewY), id. Numbers carry no units; gradient coordinates
// and stop offsets may be percentages.
//
// Our own attributes:
//   on <svg>:
//     data-mode="simple"        the drawing is stretched over the sprite (the default)
//     data-mode="sliced"        data-slice="top right bottom left" (view box units) keeps the
//                               borders at their authored size when the sprite is scaled and
//                               stretches the middle; data-center="tile" repeats the middle
//                               instead
//     data-mode="tiled"         the whole drawing is one tile of the sprite's size, repeated
//                               over the scaled sprite
//   on any drawn element or <g>:
//     data-state="keyhold"      drawn only while the object's FrameAnimator plays that state
//     data-state="open opened"  ... one of those states
//     data-state="!keyhold"     drawn in every state but that one (or those)
//     data-frame="2"            drawn only on that frame (from 0) of the state

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace engine {

struct ArtElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<ArtElement> children;
  int line = 0;

  const std::string* Attribute(std::string_view key) const;
};

enum class ArtMode { Simple, Sliced, Tiled };

// Border widths in view box units.
struct ArtInsets {
  float top = 0;
  float right = 0;
  float bottom = 0;
  float left = 0;
};

class VectorArt {
 public:
  const std::string& File() const { return file_; }
  const ArtElement& Root() const { return root_; }
  // x, y, width, height.
  const float* ViewBox() const { return viewBox_; }
  float Width() const { return viewBox_[2]; }
  float Height() const { return viewBox_[3]; }
  ArtMode Mode() const { return mode_; }
  const ArtInsets& Slice() const { return slice_; }
  bool TileCenter() const { return tileCenter_; }
  // Whether any element depends on the animation state or frame.
  bool Animated() const { return animated_; }

  // Standalone SVG text of what shows in `state` on `frame` (an empty state: no animator),
  // in the form the rasteriser reads.
  std::string Svg(std::string_view state = {}, int frame = 0) const;

 private:
  friend struct ArtParser;

  std::string file_;
  ArtElement root_;
  float viewBox_[4] = {0, 0, 1, 1};
  ArtMode mode_ = ArtMode::Simple;
  ArtInsets slice_;
  bool tileCenter_ = false;
  bool animated_ = false;
};

struct ArtParse {
  std::shared_ptr<const VectorArt> art;  // null when the text is not valid art
  std::string error;                     // "FILE:LINE: what is wrong"; empty when it parsed
};

// `fileName` only names the text in errors ("Art/pin.svg").
ArtParse ParseVectorArt(std::string_view text, std::string fileName);

// The drawing at `pixelsPerUnit` pixels per view box unit (rounded up to whole pixels), as a
// straight-alpha RGBA surface the caller frees; null (with `error`) if rasterising failed.
SDL_Surface* RasteriseArt(const VectorArt& art, float pixelsPerUnit, std::string_view state,
                          int frame, std::string* error = nullptr);

// The art files by name: "pin" is Art/pin.svg under the resource root. Each file is read once
// per root; a file that is missing or bad is logged once (with the file and line) and then
// reported as missing.
class ArtLibrary {
 public:
  static std::shared_ptr<const VectorArt> Find(std::string_view name);
  // The parse outcome for `name`, for tools and tests.
  static ArtParse Load(std::string_view name);
  // Every art name under Art/, sorted.
  static std::vector<std::string> Names();
  static void ClearCache();
};

}  // namespace engine
