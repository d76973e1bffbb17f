/*
 * Checks how a camera turns screen pixels into world positions and back, and which camera counts
 * as the main one. The expected numbers build on a 1080x1920 screen and an orthographic size of
 * 9.95, which is the distance from the view's centre to its top edge. World and Screen are shared
 * state, so the fixture resets both before and after each test, and a size set in one test can't
 * leak into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/view/Camera.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class ViewCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Instance().Reset();
    Screen::Reset();
  }
  void TearDown() override {
    World::Instance().Reset();
    Screen::Reset();
  }
  // The reference holds only until the object is destroyed or the world is reset. Tag and position
  // are set first, so both are in place by the time the camera component is added.
  Camera& MakeCamera(const std::string& name, Vec2 at = {}, const std::string& tag = "Untagged") {
    GameObject& o = World::Instance().ActiveScene().CreateObject(name);
    o.SetTag(tag);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<Camera>();
  }
};

TEST_F(ViewCameraTest, PortraitPhoneMapsScreenCornersAndCentreAroundTheCamera) {
  ASSERT_EQ(Screen::Width(), 1080);
  ASSERT_EQ(Screen::Height(), 1920);
  const Vec2 at{2, -3};
  Camera& camera = MakeCamera("cam", at);
  ASSERT_FLOAT_EQ(camera.OrthographicSize(), 9.95f);
  // Half the height times the aspect ratio: 9.95 * 1080 / 1920 = 5.596875.
  const float halfWidth = 9.95f * 1080.0f / 1920.0f;

  struct Point {
    Vec2 pixels;
    Vec2 world;
  };
  const std::vector<Point> points = {
      {{540, 960}, at},
      {{0, 0}, {at.x - halfWidth, at.y - 9.95f}},
      {{1080, 1920}, {at.x + halfWidth, at.y + 9.95f}},
      {{0, 1920}, {at.x - halfWidth, at.y + 9.95f}},
      {{270, 480}, {at.x - halfWidth / 2, at.y - 9.95f / 2}},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << "pixel (" << p.pixels.x << ", " << p.pixels.y << ")");
    ExpectNear(camera.ScreenToWorldPoint(p.pixels), p.world);
    // Near 1920 neighbouring floats lie about 0.00012 apart, so in pixels the tolerance leaves
    // almost no room for rounding.
    ExpectNear(camera.WorldToScreenPoint(p.world), p.pixels);
  }
  const Rect view = camera.ViewBounds();
  ExpectNear(view.min, {at.x - halfWidth, at.y - 9.95f});
  ExpectNear(view.max, {at.x + halfWidth, at.y + 9.95f});
}

TEST_F(ViewCameraTest, ScreenAspectWidensOrNarrowsTheViewButKeepsItsHeight) {
  Camera& camera = MakeCamera("cam", {1, 1});
  struct Size {
    int width;
    int height;
  };
  for (const Size s : {Size{1920, 1080}, Size{720, 1600}, Size{1000, 1000}}) {
    SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
    Screen::SetSize(s.width, s.height);
    const float halfWidth = 9.95f * static_cast<float>(s.width) / static_cast<float>(s.height);
    EXPECT_NEAR(camera.HalfWidth(), halfWidth, kTolerance);
    ExpectNear(camera.ScreenToWorldPoint({0, 0}), {1 - halfWidth, 1 - 9.95f});
    const Vec2 topRight{static_cast<float>(s.width), static_cast<float>(s.height)};
    ExpectNear(camera.ScreenToWorldPoint(topRight), {1 + halfWidth, 1 + 9.95f});
    // A pixel is as wide as it is tall, in world units too.
    const Vec2 right = camera.ScreenToWorldPoint({100, 0}) - camera.ScreenToWorldPoint({0, 0});
    // At 1920x1080 both steps come to 100 * 19.9 / 1080, about 1.84 units.
    const Vec2 up = camera.ScreenToWorldPoint({0, 100}) - camera.ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(right.x, up.y, kTolerance);
  }
}

TEST_F(ViewCameraTest, FollowsItsObjectAndOrthographicSize) {
  Camera& camera = MakeCamera("cam");
  camera.transform().SetPosition({5, 7});
  camera.SetOrthographicSize(5);
  // The pixel is the top centre, so y is 7 + 5 = 12.
  ExpectNear(camera.ScreenToWorldPoint({540, 1920}), {5, 12});
  camera.SetOrthographicSize(0);  // refused
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5);
}

TEST_F(ViewCameraTest, RefusesAnEmptyScreen) {
  // One bad side drops the whole call: the valid 800 isn't taken either.
  Screen::SetSize(0, 800);
  Screen::SetSize(800, -1);
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 1920);
}

TEST_F(ViewCameraTest, MainPrefersTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& plain = MakeCamera("plain");
  EXPECT_EQ(Camera::Main(), &plain);
  Camera& tagged = MakeCamera("tagged", {}, Camera::kMainCameraTag);
  Camera& secondTagged = MakeCamera("second", {}, Camera::kMainCameraTag);
  EXPECT_EQ(Camera::Main(), &tagged);

  // The choice is made afresh on each call. Disabling the component and deactivating its object
  // both rule a camera out, and an untagged one serves once no tagged one is left.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &secondTagged);
  secondTagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), &plain);

  DestroyImmediate(plain.gameObject());
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_TRUE(Camera::AllEnabled().empty());
}

}  // namespace
}  // namespace engine
