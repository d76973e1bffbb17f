/*
 * Keeps the screen size, the list of living cameras and the mapping between pixels and world
 * units. Cameras enter the list on construction and leave it on destruction, and Main and
 * AllEnabled filter it at the time of the call. Conversions read the shared screen size each time,
 * so a resize takes effect at once. Screen height and orthographic size stay above zero because
 * both are divisors.
 */
#include "engine/view/Camera.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

struct ScreenSize {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

ScreenSize& Size() {
  static ScreenSize size;
  return size;
}

// Never freed: cameras may outlive ordinary statics when the world is torn down at exit.
std::vector<Camera*>& Cameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

}  // namespace

int Screen::Width() {
  return Size().width;
}
int Screen::Height() {
  return Size().height;
}
float Screen::Aspect() {
  return static_cast<float>(Size().width) / static_cast<float>(Size().height);
}

void Screen::SetSize(int width, int height) {
  // A refused size leaves the old one whole; neither dimension is taken alone.
  if (width < 1 || height < 1) {
    spdlog::warn("screen size {}x{} refused; kept {}x{}", width, height, Size().width,
                 Size().height);
    return;
  }
  Size() = {width, height};
}

void Screen::Reset() {
  Size() = {};
}

Camera::Camera() {
  Cameras().push_back(this);
}

Camera::~Camera() {
  // Without this the list would keep a dangling pointer that Main and AllEnabled would follow.
  std::erase(Cameras(), this);
}

void Camera::Fields(FieldVisitor& fields) {
  // The visitor writes straight into the member, so the old value is saved to undo a bad one.
  const float before = orthographicSize_;
  fields.Field("orthographicSize", orthographicSize_);
  if (orthographicSize_ <= 0) {
    spdlog::warn("Camera.orthographicSize {} must be above 0; kept {}", orthographicSize_, before);
    orthographicSize_ = before;
  }
}

void Camera::SetOrthographicSize(float size) {
  if (size <= 0) {
    spdlog::warn("Camera orthographic size {} must be above 0; kept {}", size, orthographicSize_);
    return;
  }
  orthographicSize_ = size;
}

// With orthographic size 5 and a screen 1000 pixels high, a pixel is 10 / 1000 = 0.01 units, so a
// point 100 pixels right of the centre lies 1 unit right of the camera. Only the camera's position
// counts, not its rotation or scale.
Vec2 Camera::ScreenToWorldPoint(Vec2 pixels) const {
  // One pixel is the same world length on both axes: the visible height over the pixel height.
  const float unitsPerPixel = 2 * orthographicSize_ / static_cast<float>(Screen::Height());
  const Vec2 fromCenter{pixels.x - 0.5f * static_cast<float>(Screen::Width()),
                        pixels.y - 0.5f * static_cast<float>(Screen::Height())};
  return transform().Position() + fromCenter * unitsPerPixel;
}

// Exact inverse of ScreenToWorldPoint, apart from rounding; the two must change together.
Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  const float pixelsPerUnit = static_cast<float>(Screen::Height()) / (2 * orthographicSize_);
  const Vec2 fromCenter = (world - transform().Position()) * pixelsPerUnit;
  return {fromCenter.x + 0.5f * static_cast<float>(Screen::Width()),
          fromCenter.y + 0.5f * static_cast<float>(Screen::Height())};
}

Rect Camera::ViewBounds() const {
  // The orthographic size is half the visible height, hence the doubling.
  return Rect::FromCenterSize(transform().Position(), {2 * HalfWidth(), 2 * orthographicSize_});
}

// The first enabled camera with the main tag wins, in order of construction. Without one, the
// first enabled camera serves, and null means that none is enabled.
Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* camera : Cameras()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

std::vector<Camera*> Camera::AllEnabled() {
  std::vector<Camera*> enabled;
  for (Camera* camera : Cameras()) {
    if (camera->IsActiveAndEnabled()) enabled.push_back(camera);
  }
  return enabled;
}

}  // namespace engine
