/*
 * Checks how FrameAnimator chooses a state, turns elapsed time into a frame index and reports the
 * end of a state that does not loop. States come either from authored fields, passed through a
 * FieldVisitor before the component is attached, or from AddState calls on a component already in
 * the scene. Time moves only when the world ticks, so the tests play a state, advance a number of
 * fixed frames and read the animator's answers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/view/FrameAnimator.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Hands out authored lists and text by field name; every other kind of field is left alone.
class AuthoredFields : public FieldVisitor {
 public:
  std::map<std::string, std::vector<std::string>> names;
  std::map<std::string, std::vector<float>> numbers;
  std::map<std::string, std::vector<int>> counts;
  std::map<std::string, std::string> texts;

  // The overload is picked by the type of the field and the value by its name, so a field called
  // "lengths" is filled only if the animator declares it as a list of floats.
  void Field(std::string_view name, std::vector<std::string>& v) override { Fill(names, name, v); }
  void Field(std::string_view name, std::vector<float>& v) override { Fill(numbers, name, v); }
  void Field(std::string_view name, std::vector<int>& v) override { Fill(counts, name, v); }
  void Field(std::string_view name, std::string& v) override { Fill(texts, name, v); }
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, std::vector<Vec2>&) override {}
  void Field(std::string_view, ObjectRef&) override {}
  void Field(std::string_view, std::vector<ObjectRef>&) override {}
  void Field(std::string_view, ComponentRefBase&) override {}
  void Field(std::string_view, PrefabRef&) override {}
  void EnumField(std::string_view, int&, const std::vector<std::string_view>&) override {}

 protected:
  void ComponentList(std::string_view, const std::function<ComponentRefBase&()>&,
                     const std::function<void()>&) override {}

 private:
  template <typename Map, typename T>
  static void Fill(const Map& from, std::string_view name, T& to) {
    // A name that was not authored leaves the field untouched, so the component keeps its own
    // default. The view is turned into a string because the map's ordering takes only its key
    // type.
    if (auto it = from.find(std::string(name)); it != from.end()) to = it->second;
  }
};

class FrameAnimationTest : public ::testing::Test {
 protected:
  // The world is shared by the whole process, so it is emptied before the test as well as after
  // it.
  void SetUp() override { World::Instance().Reset(); }
  void TearDown() override { World::Instance().Reset(); }

  // Idle: 1 s of 4 frames, looping. Die: 0.5 s of 5 frames, once.
  FrameAnimator& MakeAnimator() {
    // The component is added before it has any states, so nothing plays by itself and a test has
    // to call Play first.
    auto& a = World::Instance().ActiveScene().CreateObject("hero").AddComponent<FrameAnimator>();
    a.AddState("Idle", 1.0f, true, 4);
    a.AddState("Die", 0.5f, false, 5);
    return a;
  }
  void Seconds(double s) {
    // The count is rounded because the division may land just below a whole number, and truncating
    // would lose a tick. 0.25 s gives 15 ticks.
    for (long i = std::lround(s / kFrame); i > 0; --i) World::Instance().Tick(kFrame);
  }
};

TEST_F(FrameAnimationTest, AuthoredStatesPlayTheDefaultOnAwake) {
  AuthoredFields fields;
  // The lists are matched by position: Walk is second, so it takes length 0.6 and 6 frames.
  // Looping states are given by name instead, in any order.
  fields.names = {{"states", {"Idle", "Walk", "Die"}}, {"looping", {"Idle", "Walk"}}};
  fields.numbers = {{"lengths", {1.0f, 0.6f}}};  // Die has no length: it counts as 0
  fields.counts = {{"frames", {8, 6, 10}}};
  fields.texts = {{"defaultState", "Walk"}};
  auto animator = std::make_shared<FrameAnimator>();
  // The fields have to be filled before Attach, since the default state is already current right
  // after it, without a tick.
  animator->Fields(fields);
  World::Instance().ActiveScene().CreateObject("hero").Attach(animator);

  EXPECT_EQ(animator->CurrentState(), "Walk");
  EXPECT_TRUE(animator->IsPlaying("Walk"));
  EXPECT_FLOAT_EQ(animator->StateLength("Idle"), 1.0f);
  EXPECT_FLOAT_EQ(animator->StateLength("Walk"), 0.6f);
  EXPECT_FLOAT_EQ(animator->StateLength("Die"), 0.0f);
  // Asking for the length of a state that does not exist gives 0, the same answer as for Die, so
  // the length can't tell the two apart.
  EXPECT_FLOAT_EQ(animator->StateLength("Jump"), 0.0f);
  EXPECT_EQ(animator->StateFrameCount("Die"), 10);
  EXPECT_TRUE(animator->StateLoops("Idle"));
  EXPECT_FALSE(animator->StateLoops("Die"));

  // A state of no length is over as soon as it plays, and shows its last frame.
  ASSERT_TRUE(animator->Play("Die"));
  EXPECT_TRUE(animator->IsFinished());
  EXPECT_EQ(animator->FrameIndex(), 9);
}

TEST_F(FrameAnimationTest, WithoutADefaultTheFirstStatePlays) {
  AuthoredFields fields;
  fields.names = {{"states", {"Open", "Closed"}}};
  fields.numbers = {{"lengths", {0.2f, 0.2f}}};
  auto animator = std::make_shared<FrameAnimator>();
  animator->Fields(fields);
  World::Instance().ActiveScene().CreateObject("door").Attach(animator);
  // No defaultState was authored, so the first name in the list is taken.
  EXPECT_EQ(animator->CurrentState(), "Open");
}

TEST_F(FrameAnimationTest, LoopingStateWrapsItsFramesAndKeepsCountingTime) {
  FrameAnimator& a = MakeAnimator();
  EXPECT_EQ(a.CurrentState(), "");
  ASSERT_TRUE(a.Play("Idle"));
  struct Point {
    double at;
    double normalized;
    int frame;
  };
  double elapsed = 0;
  // The time is not wrapped, but the frame uses just its fractional part: at 2.8 that is 0.8,
  // times 4 frames gives 3.2, so frame 3.
  for (const Point p : {Point{0.25, 0.25, 1}, Point{0.5, 0.5, 2}, Point{1.25, 1.25, 1},
                        Point{2.0, 2.0, 0}, Point{2.8, 2.8, 3}}) {
    // The points are absolute times, so only the step since the previous point is run.
    Seconds(p.at - elapsed);
    elapsed = p.at;
    SCOPED_TRACE(p.at);
    EXPECT_NEAR(a.NormalizedTime(), p.normalized, 1e-6);
    EXPECT_EQ(a.FrameIndex(), p.frame);
    EXPECT_TRUE(a.IsPlaying("Idle"));
  }
}

TEST_F(FrameAnimationTest, OnceStateHoldsItsLastFrameAndReportsTheEndOnce) {
  FrameAnimator& a = MakeAnimator();
  std::vector<std::string> ended;
  auto subscription = a.Finished().Subscribe([&](const std::string& s) { ended.push_back(s); });
  a.Play("Die");
  Seconds(0.25);
  // Halfway through 5 frames is 2.5, which is cut down to frame 2.
  EXPECT_EQ(a.FrameIndex(), 2);
  EXPECT_TRUE(ended.empty());

  Seconds(0.25);
  EXPECT_EQ(ended, std::vector<std::string>{"Die"});
  Seconds(1);
  // Sixty more ticks past the end must not report it again.
  EXPECT_EQ(ended.size(), 1u);
  // A finished state stays current although it no longer counts as playing.
  EXPECT_EQ(a.CurrentState(), "Die");
  EXPECT_FALSE(a.IsPlaying("Die"));
  // Unlike a looping state, this one stops counting at its length.
  EXPECT_DOUBLE_EQ(a.NormalizedTime(), 1.0);
  EXPECT_EQ(a.FrameIndex(), 4);

  // Playing it again starts over and ends again.
  a.Play("Die");
  EXPECT_TRUE(a.IsPlaying("Die"));
  EXPECT_EQ(a.FrameIndex(), 0);
  Seconds(0.5);
  EXPECT_EQ(ended, (std::vector<std::string>{"Die", "Die"}));
}

TEST_F(FrameAnimationTest, TimeFollowsTheTimeScaleAndStopsWhenDisabled) {
  FrameAnimator& a = MakeAnimator();
  a.Play("Idle");
  Time::SetTimeScale(0);
  // The ticks still run at scale 0, but they add nothing to the state's time.
  Seconds(1);
  EXPECT_DOUBLE_EQ(a.StateTime(), 0.0);

  Time::SetTimeScale(2);
  Seconds(0.25);
  // A quarter of a second at double speed adds half a second.
  EXPECT_NEAR(a.StateTime(), 0.5, 1e-6);

  Time::SetTimeScale(1);
  a.SetEnabled(false);
  Seconds(1);
  EXPECT_NEAR(a.StateTime(), 0.5, 1e-6);
}

TEST_F(FrameAnimationTest, PlayRestartsAKnownStateAndIgnoresAnUnknownOne) {
  FrameAnimator& a = MakeAnimator();
  a.Play("Idle");
  Seconds(0.5);
  // A failed Play leaves both the state and its time as they were, so callers can try a name
  // without disturbing what is showing.
  EXPECT_FALSE(a.Play("Jump"));
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_NEAR(a.StateTime(), 0.5, 1e-6);

  EXPECT_TRUE(a.Play("Idle"));
  EXPECT_DOUBLE_EQ(a.StateTime(), 0.0);
  EXPECT_FALSE(a.IsPlaying("Die"));
}

TEST_F(FrameAnimationTest, FinishedHandlerMayChainTheNextState) {
  FrameAnimator& a = MakeAnimator();
  a.AddState("Gone", 0.2f, false);
  auto chain = a.Finished().Subscribe([&](const std::string& s) {
    // The check on the name matters: Gone ends through the same event, and without it the handler
    // would start Gone again and it would not be finished below.
    if (s == "Die") a.Play("Gone");
  });
  a.Play("Die");
  Seconds(0.5);
  EXPECT_TRUE(a.IsPlaying("Gone"));
  Seconds(0.2);
  EXPECT_TRUE(a.IsFinished());
}

}  // namespace
}  // namespace engine
