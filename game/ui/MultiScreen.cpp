/*
 * Derives a camera size and a canvas match from the screen's height over width by comparing it
 * with authored ratios. Each Start looks for the component on its own object when none is set,
 * then writes the value once, so a later resize changes nothing. The camera uses the ratio list,
 * while the canvas uses the four single records through MatchFactor.
 */
#include "ui/MultiScreen.h"

#include <cmath>

#include "ui/RecordField.h"

namespace zorvik {
namespace {

float SizeFor(const std::vector<RatioSize>& entries, float fallback) {
  const float r = ScreenHeightOverWidth();
  // Entries closer together than the tolerance can both match, so their authored order decides.
  for (const auto& entry : entries) {
    if (entry.Matches(r)) return entry.size;
  }
  return fallback;
}

}  // namespace

void RatioSize::Fields(engine::FieldVisitor& fields) {
  fields.Field("ratio", ratio);
  fields.Field("size", size);
}

bool RatioSize::Matches(float heightOverWidth) const {
  // (9, 16) gives 1.778, so a 1080 x 1920 screen matches and a 1080 x 2160 one, at 2.0, does not.
  return ratio.x > 0 && std::abs(heightOverWidth - HeightOverWidth()) < kTolerance;
}

float ScreenHeightOverWidth() {
  return static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width());
}

void MultiScreen::Fields(engine::FieldVisitor& fields) {
  fields.Field("_camera", _camera);
  fields.Field("_ratioSizes", _ratioSizes);
  fields.Field("sizeDefault", sizeDefault);
}

float MultiScreen::GetSize() const {
  return SizeFor(_ratioSizes, sizeDefault);
}

void MultiScreen::Start() {
  if (!_camera) _camera.BindFirstOn(gameObject());
  if (auto* camera = _camera.Get()) camera->SetOrthographicSize(GetSize());
}

void MultiScreenCanvas::Fields(engine::FieldVisitor& fields) {
  fields.Field("_canvas", _canvas);
  fields.Field("_ratioSizes", _ratioSizes);
  fields.Field("sizeDefault", sizeDefault);
  RecordField(fields, "_ratio34", _ratio34);
  RecordField(fields, "_ratio1016", _ratio1016);
  RecordField(fields, "_ratio90195", _ratio90195);
  RecordField(fields, "_ratio90180", _ratio90180);
}

float MultiScreenCanvas::GetSize() const {
  return SizeFor(_ratioSizes, sizeDefault);
}

float MultiScreenCanvas::MatchFactor() const {
  const float r = ScreenHeightOverWidth();
  float match = _ratio34.Matches(r) ? _ratio34.size : 0.5f;
  // A threshold, not a tolerance match: with (10, 16) authored, 1080 x 2340 gives 2.167 > 1.6 and
  // takes this size, until a later record matching 2.167 replaces it.
  if (_ratio1016.ratio.x > 0 && r > _ratio1016.HeightOverWidth()) match = _ratio1016.size;
  if (_ratio90195.Matches(r)) match = _ratio90195.size;
  if (_ratio90180.Matches(r)) match = _ratio90180.size;
  return match;
}

void MultiScreenCanvas::Start() {
  if (!_canvas) _canvas.BindFirstOn(gameObject());
  if (auto* scaler = _canvas.Get()) scaler->SetMatchWidthOrHeight(MatchFactor());
}

}  // namespace zorvik
