/*
 * Checks that objects are told when they enter or leave the view of the enabled cameras, and that
 * sprite bounds follow their transform. A test moves an object, runs frames through the world,
 * then compares what the Probe components logged. Messages come on a change of state, not on each
 * frame, so several frames in a row should add nothing new. Take empties the log, which limits
 * each expectation to the events since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Renderer.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Half the width of a 9.95 camera on a 1080x1920 screen.
constexpr float kHalfWidth = 9.95f * 1080.0f / 1920.0f;

// Writes "name:visible" / "name:invisible" into a shared log.
class Probe : public Component {
 public:
  // The log is borrowed and must outlive the component. The fixture's log does, because TearDown
  // resets the world before the fixture's members are destroyed.
  Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnBecameVisible() override { log_->push_back(name_ + ":visible"); }
  void OnBecameInvisible() override { log_->push_back(name_ + ":invisible"); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Removes its whole object the moment it leaves the view, as a fallen piece does.
class DestroyWhenGone : public Component {
 public:
  void OnBecameInvisible() override { DestroyImmediate(gameObject()); }
};

using Log = std::vector<std::string>;

class ViewVisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Instance().Reset();
    // kHalfWidth holds only on a 1080x1920 screen, so a size left by another test must not remain.
    Screen::Reset();
  }
  void TearDown() override { World::Instance().Reset(); }

  Scene& scene() { return World::Instance().ActiveScene(); }
  Camera& MakeCamera(Vec2 at) {
    GameObject& o = scene().CreateObject("camera");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<Camera>();
  }
  GameObject& MakeSprite(const std::string& name, Vec2 at) {
    GameObject& o = scene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<SpriteRenderer>();
    // The probe sits on the same object as the renderer, since a child's probe isn't told.
    o.AddComponent<Probe>(&log, name);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Instance().Tick(kFrame);
  }
  Log Take() { return std::exchange(log, {}); }

  Log log;
};

TEST_F(ViewVisibilityTest, ObjectLeavingTheViewIsToldOnceAndAgainWhenItReturns) {
  MakeCamera({0, 0});
  GameObject& o = MakeSprite("stone", {0, 0});
  Frames(3);
  EXPECT_EQ(Take(), Log{"stone:visible"});

  // Still overlapping the bottom edge by a sliver.
  o.GetTransform().SetPosition({0, -9.95f - 0.45f});
  // The square is 1 unit high, so its top edge is at -10.4 + 0.5 = -9.9, just above the view's
  // bottom at -9.95.
  Frames(2);
  EXPECT_EQ(Take(), Log{});
  o.GetTransform().SetPosition({0, -20});
  Frames(5);
  EXPECT_EQ(Take(), Log{"stone:invisible"});
  EXPECT_FALSE(o.GetComponent<SpriteRenderer>()->IsVisible());

  // The left edge lies 0.1 inside the right border, so a partial overlap is enough to become
  // visible again.
  o.GetTransform().SetPosition({kHalfWidth + 0.4f, 0});
  Frames(2);
  EXPECT_EQ(Take(), Log{"stone:visible"});
}

TEST_F(ViewVisibilityTest, ObjectThatStartsOutOfViewHearsNothingUntilSeen) {
  MakeCamera({0, 0});
  GameObject& o = MakeSprite("gold", {0, 30});
  Frames(3);
  EXPECT_EQ(Take(), Log{});
  o.GetTransform().SetPosition({0, 0});
  Frames(1);
  EXPECT_EQ(Take(), Log{"gold:visible"});
}

TEST_F(ViewVisibilityTest, WithTwoCamerasAnObjectIsInvisibleOnlyOutsideBoth) {
  MakeCamera({0, 0});
  // The views span x from about -5.6 to 5.6 and from 24.4 to 35.6, so x = 15 falls in the gap
  // between them.
  Camera& second = MakeCamera({30, 0});
  GameObject& o = MakeSprite("hero", {0, 0});
  Frames(1);
  EXPECT_EQ(Take(), Log{"hero:visible"});

  // Straight from one view into the other: seen all along.
  o.GetTransform().SetPosition({30, 0});
  Frames(2);
  EXPECT_EQ(Take(), Log{});
  o.GetTransform().SetPosition({15, 0});
  Frames(2);
  EXPECT_EQ(Take(), Log{"hero:invisible"});

  o.GetTransform().SetPosition({30, 0});
  Frames(1);
  EXPECT_EQ(Take(), Log{"hero:visible"});
  // A camera switched off no longer sees anything.
  second.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Take(), Log{"hero:invisible"});
}

TEST_F(ViewVisibilityTest, EveryEnabledComponentOfTheObjectIsTold) {
  MakeCamera({0, 0});
  GameObject& o = MakeSprite("a", {0, 0});
  o.AddComponent<Probe>(&log, "b");
  o.AddComponent<Probe>(&log, "off").SetEnabled(false);
  // The child has no renderer of its own, and its parent's change isn't passed down to it.
  scene().CreateObject("child", &o).AddComponent<Probe>(&log, "child");
  Frames(1);
  EXPECT_EQ(Take(), (Log{"a:visible", "b:visible"}));
}

TEST_F(ViewVisibilityTest, DisabledRendererKeepsItsStateUntilEnabledAgain) {
  MakeCamera({0, 0});
  GameObject& o = MakeSprite("pin", {0, 0});
  auto& renderer = *o.GetComponent<SpriteRenderer>();
  Frames(1);
  EXPECT_EQ(Take(), Log{"pin:visible"});

  renderer.SetEnabled(false);
  o.GetTransform().SetPosition({0, 50});
  Frames(3);
  EXPECT_EQ(Take(), Log{});
  // No check ran while the renderer was disabled, so the old answer stands even at y = 50. Once
  // enabled, it is compared with that kept state and reports the change a single time.
  EXPECT_TRUE(renderer.IsVisible());

  renderer.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), Log{"pin:invisible"});
}

TEST_F(ViewVisibilityTest, HandlerMayDestroyObjectsWhileOthersAreStillBeingChecked) {
  MakeCamera({0, 0});
  GameObject& first = MakeSprite("first", {0, 0});
  // Added after the probe, so the probe logs the event before the object is destroyed.
  first.AddComponent<DestroyWhenGone>();
  GameObject& second = MakeSprite("second", {1, 0});
  Frames(1);
  // Drops the two visible events, which aren't the subject here.
  Take();

  first.GetTransform().SetPosition({0, -40});
  second.GetTransform().SetPosition({0, -40});
  Frames(1);
  // The second object still gets its message although the first was removed during the same pass.
  EXPECT_EQ(Take(), (Log{"first:invisible", "second:invisible"}));
  EXPECT_EQ(scene().Find("first"), nullptr);
  Frames(1);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(ViewVisibilityTest, CheckKeepsRunningAfterTheWorldIsReset) {
  MakeCamera({0, 0});
  MakeSprite("before", {0, 0});
  Frames(1);
  EXPECT_EQ(Take(), Log{"before:visible"});

  World::Instance().Reset();
  MakeCamera({0, 0});
  MakeSprite("after", {0, 0});
  Frames(1);
  // The exact match also shows that the reset itself logged nothing for the old object.
  EXPECT_EQ(Take(), Log{"after:visible"});
}

TEST_F(ViewVisibilityTest, SpriteBoundsFollowOffsetRotationAndScale) {
  struct Case {
    std::string name;
    Vec2 size;
    Vec2 offset;
    float rotation;
    Vec2 scale;
    Rect expect;
  };
  // Expected bounds are relative to the position (10, 20) added below. A quarter turn swaps the
  // half sizes 1 and 0.5. A scale of -1 carries the offset from 1 to -1, so x spans -2 to 0 and
  // min stays below max.
  const std::vector<Case> cases = {
      {"plain", {2, 1}, {}, 0, {1, 1}, {{-1, -0.5f}, {1, 0.5f}}},
      {"offset", {2, 1}, {1, 0}, 0, {1, 1}, {{0, -0.5f}, {2, 0.5f}}},
      {"quarter turn", {2, 1}, {}, 90, {1, 1}, {{-0.5f, -1}, {0.5f, 1}}},
      {"scaled", {2, 1}, {}, 0, {3, 2}, {{-3, -1}, {3, 1}}},
      {"mirrored offset", {2, 1}, {1, 0}, 0, {-1, 1}, {{-2, -0.5f}, {0, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = scene().CreateObject(c.name);
    o.GetTransform().SetPosition({10, 20});
    o.GetTransform().SetLocalRotation(c.rotation);
    o.GetTransform().SetLocalScale(c.scale);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetSize(c.size);
    sprite.SetOffset(c.offset);
    const Rect bounds = sprite.Bounds();
    EXPECT_NEAR(bounds.min.x, c.expect.min.x + 10, 1e-4f);
    EXPECT_NEAR(bounds.min.y, c.expect.min.y + 20, 1e-4f);
    EXPECT_NEAR(bounds.max.x, c.expect.max.x + 10, 1e-4f);
    EXPECT_NEAR(bounds.max.y, c.expect.max.y + 20, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
