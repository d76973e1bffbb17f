#pragma once
// Fitting the camera and the interface to the screen's aspect ratio, once, on the first frame.
// Ratios are authored as width by height parts ((9, 16) for a 1080 x 1920 phone) and compared
// with the screen's height over width, 0.05 either way counting as a match.
//   MultiScreen        sets the camera's orthographic size from the first matching entry
//   MultiScreenCamera  carries the same fields and does nothing
//   MultiScreenCanvas  sets the interface scaler's width-or-height match

#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/view/Camera.h"

namespace zorvik {

struct RatioSize {
  static constexpr float kTolerance = 0.05f;

  engine::Vec2 ratio{};
  float size = 0;

  void Fields(engine::FieldVisitor& fields);
  // Height over width; 0 when the ratio is not authored.
  float HeightOverWidth() const { return ratio.x > 0 ? ratio.y / ratio.x : 0.0f; }
  bool Matches(float heightOverWidth) const;
};

// The screen's height over its width.
float ScreenHeightOverWidth();

class MultiScreen : public engine::Component {
 public:
  static constexpr float kSizeDefault = 9.95f;

  // "_camera", "_ratioSizes", "sizeDefault".
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

  // The size of the first entry that matches the screen, else sizeDefault.
  float GetSize() const;

  engine::ComponentRef<engine::Camera> _camera;
  std::vector<RatioSize> _ratioSizes;
  float sizeDefault = kSizeDefault;
};

class MultiScreenCamera : public MultiScreen {
 public:
  void Start() override {}
};

class MultiScreenCanvas : public engine::Component {
 public:
  static constexpr float kSizeDefault = 0.5f;

  // "_canvas", "_ratioSizes", "sizeDefault", and "_ratio34", "_ratio1016", "_ratio90195",
  // "_ratio90180", each authored as a list holding one record.
  void Fields(engine::FieldVisitor& fields) override;
  void Start() override;

  // The match for the screen: _ratio34's size on a 3:4 screen, else 0.5; _ratio1016's on a
  // screen taller than 10:16; _ratio90195's or _ratio90180's on those screens, later rules
  // winning.
  float MatchFactor() const;
  // The list form: the size of the first matching entry, else sizeDefault.
  float GetSize() const;

  engine::ComponentRef<engine::CanvasScaler> _canvas;
  std::vector<RatioSize> _ratioSizes;
  float sizeDefault = kSizeDefault;
  RatioSize _ratio34;
  RatioSize _ratio1016;
  RatioSize _ratio90195;
  RatioSize _ratio90180;
};

}  // namespace zorvik
