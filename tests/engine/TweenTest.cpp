// Tweens driven by the frame loop at 60 frames a second: eases, delays, loops, sequences, kills,
// the time scale, rotations past a full turn, and tweens whose object goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Allows for the rounding that builds up from adding sixtieths of a second and from float
// positions. Values that must land precisely use EXPECT_EQ instead.
constexpr float kNear = 1e-3f;

// The world is one process-wide instance, so it is reset on both sides of each test. Frames,
// objects and tweens from one test then can't leak into the next, and frame counts can be written
// as plain numbers.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Instance().Reset(); }
  void TearDown() override { World::Instance().Reset(); }

  // The scene owns the object. The reference is good until the object is destroyed or the world is
  // reset.
  GameObject& Make(const char* name = "Target") {
    return World::Instance().ActiveScene().CreateObject(name);
  }
  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) World::Instance().Tick(kFrame);
  }
};

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  const auto& names = EaseNames();
  // Ties the name table to the enum by taking InOutBounce as the last ease. An ease added after it
  // must be named here instead, or the sizes no longer agree.
  ASSERT_EQ(names.size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto ease = static_cast<Ease>(i);
    // Exact comparison on purpose: a tween's last frame must land on its end value, not near it.
    // Times outside 0 to 1 must give the same exact ends.
    EXPECT_EQ(EaseValue(ease, 0), 0.0f) << names[i];
    EXPECT_EQ(EaseValue(ease, 1), 1.0f) << names[i];
    EXPECT_EQ(EaseValue(ease, -2), 0.0f) << names[i] << " clamps below";
    EXPECT_EQ(EaseValue(ease, 3), 1.0f) << names[i] << " clamps above";
  }
  // Equal sizes don't prove equal order, so one name is checked at its enum position.
  EXPECT_EQ(names[static_cast<int>(Ease::OutBack)], "OutBack");
}

TEST(TweenEaseTest, CurvesHaveTheirShapes) {
  struct Case {
    Ease ease;
    float t;
    float value;
  };
  // Worked by hand: InQuad is 0.5 squared, OutQuad is 1 - 0.25, InOutQuad at a quarter is 2 x
  // 0.0625, and InCubic is 0.5 cubed.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << EaseNames()[static_cast<int>(c.ease)];
  }
  // A popup's OutBack grows past its size before settling; InBack first pulls back.
  float highest = 0;
  float lowest = 0;
  // The two ends are left out because they are pinned to 0 and 1; the overshoot has to show up in
  // between.
  for (int i = 1; i < 100; ++i) {
    highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
    lowest = std::min(lowest, EaseValue(Ease::InBack, i / 100.0f));
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_LT(lowest, -0.05f);

  // The keys are given out of order and must be sorted by time. At 0.25 the curve is halfway from
  // 0 to 0.8, giving 0.4; at 0.75 it is halfway from 0.8 to 1, giving 0.9. Past the last key it
  // holds that key's value.
  const EaseFunction curve = CurveEase({{1, 1}, {0, 0}, {0.5f, 0.8f}});
  EXPECT_FLOAT_EQ(curve(0.25f), 0.4f);
  EXPECT_FLOAT_EQ(curve(0.75f), 0.9f);
  EXPECT_FLOAT_EQ(curve(2), 1);
}

TEST_F(TweenTest, MovesAFrameAtATimeAndCompletesOnTheLastFrame) {
  auto& target = Make();
  int completed = 0;
  int killed = 0;
  Tween tween = Tweens::LocalMove(target.GetTransform(), {6, 3}, 1.0)
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { ++completed; })
                    .OnKill([&] { ++killed; });
  // Half of the 60 frames, so half of the way to (6, 3).
  RunFrames(30);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 3, kNear);
  EXPECT_NEAR(target.GetTransform().LocalPosition().y, 1.5f, kNear);
  // Frame 59 must not complete the tween and frame 60 must. A rounding error in the summed
  // sixtieths would show here as completion one frame off.
  RunFrames(29);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(tween.IsActive());
  RunFrames(1);
  EXPECT_EQ(target.GetTransform().LocalPosition(), (Vec2{6, 3}));
  EXPECT_EQ(completed, 1);
  // The kill callback also runs when a tween ends by itself, not just after Kill.
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tween.IsActive());
  // Moved away by hand: a tween that was still running would pull it back during the next frames.
  target.GetTransform().SetLocalPosition({0, 0});
  RunFrames(5);
  EXPECT_EQ(target.GetTransform().LocalPosition(), (Vec2{0, 0})) << "a finished tween is gone";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  auto& target = Make();
  bool started = false;
  Tweens::LocalMoveX(target.GetTransform(), 4, 0.5)
      .SetEase(Ease::Linear)
      .SetDelay(0.5)
      .OnStart([&] { started = true; });
  RunFrames(15);
  // Moved by something else while the tween waits: the tween starts from here.
  target.GetTransform().SetLocalPosition({2, 1});
  // Frame 29 of a 30-frame delay, so the move has not begun and the position set by hand still
  // stands.
  RunFrames(14);
  EXPECT_FALSE(started);
  EXPECT_EQ(target.GetTransform().LocalPosition().x, 2);
  RunFrames(16);  // 0.25 s into the move
  EXPECT_TRUE(started);
  // Frame 45 is halfway through the move from 2 to 4. Had the start been read when the tween was
  // made, at x = 0, this would be 2.
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 3, kNear);
  EXPECT_EQ(target.GetTransform().LocalPosition().y, 1) << "the other axis is left alone";
  RunFrames(15);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 4, kNear);
}

TEST_F(TweenTest, LoopTypesPlayTheirRounds) {
  struct Case {
    LoopType type;
    float at45;  // three quarters through two rounds of 0.5 s
    float at60;
  };
  // A round is 30 frames. Restart runs 0 to 1 again, Yoyo runs from 1 back to 0, and Incremental
  // goes on from 1 to 2, which gives 1.5 halfway through its second round.
  const Case cases[] = {
      {LoopType::Restart, 0.5f, 1}, {LoopType::Yoyo, 0.5f, 0}, {LoopType::Incremental, 1.5f, 2}};
  for (const auto& c : cases) {
    auto& target = Make();
    int steps = 0;
    int completed = 0;
    Tweens::LocalMoveX(target.GetTransform(), 1, 0.5)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    RunFrames(30);
    // On the boundary frame Restart already shows the start of round two, at 0, while the other
    // two types stand at 1, where their second round begins.
    EXPECT_NEAR(target.GetTransform().LocalPosition().x, c.type == LoopType::Restart ? 0 : 1, kNear)
        << static_cast<int>(c.type) << ": at the turn";
    EXPECT_EQ(steps, 1);
    RunFrames(15);
    EXPECT_NEAR(target.GetTransform().LocalPosition().x, c.at45, kNear);
    RunFrames(15);
    EXPECT_NEAR(target.GetTransform().LocalPosition().x, c.at60, kNear);
    // The step callback counts the final round as well, while completion is reported once for the
    // whole tween.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
    World::Instance().DestroyImmediate(target);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  auto& target = Make();
  bool completed = false;
  Tween spin = Tweens::LocalMoveY(target.GetTransform(), 2, 0.5)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnComplete([&] { completed = true; });
  // With -1 loops there is no end, which Duration reports as infinity.
  EXPECT_TRUE(std::isinf(spin.Duration()));
  // 615 frames are 20.5 rounds of 30 frames. After an even number of rounds a yoyo is on its way
  // up again, so y is half of 2.
  RunFrames(60 * 10 + 15);  // ten seconds: twenty rounds, then a quarter of one
  EXPECT_TRUE(spin.IsActive());
  EXPECT_NEAR(target.GetTransform().LocalPosition().y, 1, kNear);
  // A plain Kill leaves the value where it was and doesn't count as completion.
  spin.Kill();
  RunFrames(10);
  EXPECT_NEAR(target.GetTransform().LocalPosition().y, 1, kNear);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
  for (const bool complete : {false, true}) {
    auto& target = Make();
    int completed = 0;
    int killed = 0;
    // From scale 1 to 3, so 30 of 60 frames reach 2. Kill(false) leaves it there; Kill(true) jumps
    // to 3 and runs the complete callback first counted here.
    Tween tween = Tweens::Scale(target.GetTransform(), 3.0f, 1.0)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { ++completed; })
                      .OnKill([&] { ++killed; });
    RunFrames(30);
    tween.Kill(complete);
    tween.Kill(complete);  // a second kill does nothing
    RunFrames(30);
    EXPECT_NEAR(target.GetTransform().LocalScale().x, complete ? 3 : 2, kNear) << complete;
    EXPECT_EQ(completed, complete ? 1 : 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.IsActive());
    World::Instance().DestroyImmediate(target);
  }
}

TEST_F(TweenTest, KillByObjectStopsOnlyItsTweens) {
  auto& a = Make("A");
  auto& b = Make("B");
  Tweens::LocalMoveX(a.GetTransform(), 1, 1);
  Tweens::Scale(a.GetTransform(), 2.0f, 1);
  Tween other = Tweens::LocalMoveX(b.GetTransform(), 1, 1);
  EXPECT_TRUE(Tweens::IsTweening(a));
  // The return value is the number of tweens stopped: the move and the scale on A, but not the
  // move on B.
  EXPECT_EQ(Tweens::Kill(a), 2);
  EXPECT_FALSE(Tweens::IsTweening(a));
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST_F(TweenTest, ZeroTimeScaleFreezesAllButTweensThatIgnoreIt) {
  auto& frozen = Make("Frozen");
  auto& free = Make("Free");
  Tweens::LocalMoveX(frozen.GetTransform(), 1, 1).SetEase(Ease::Linear);
  bool done = false;
  Tweens::LocalMoveX(free.GetTransform(), 1, 1)
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale()
      .OnComplete([&] { done = true; });
  // Set after both tweens exist, so the scale has to be read as frames pass rather than when a
  // tween is made.
  Time::SetTimeScale(0);
  RunFrames(30);
  EXPECT_EQ(frozen.GetTransform().LocalPosition().x, 0);
  EXPECT_NEAR(free.GetTransform().LocalPosition().x, 0.5f, kNear);
  RunFrames(30);
  EXPECT_TRUE(done);
  Time::SetTimeScale(0.5);
  RunFrames(60);
  // Sixty frozen frames added nothing, and sixty at half speed add 0.5 s of a one-second move.
  EXPECT_NEAR(frozen.GetTransform().LocalPosition().x, 0.5f, kNear);
}

TEST_F(TweenTest, RotationsTurnTheShortWayTheFullWayOrByAnAmount) {
  struct Case {
    float start;
    float target;
    RotateMode mode;
    float atHalf;
    float atEnd;
  };
  // Fast takes the target modulo a full turn and goes the short way: from 0 to 350 is -10 degrees,
  // so it passes -5 and ends at -10, not 350. FastBeyond360 goes the whole signed distance. Add
  // treats the target as an amount, so 30 plus 90 ends at 120 and passes 75. Angles are read back
  // without wrapping.
  const Case cases[] = {
      {0, 720, RotateMode::FastBeyond360, 360, 720},  // two full turns
      {0, -360, RotateMode::FastBeyond360, -180, -360},
      {0, 350, RotateMode::Fast, -5, -10},  // 10 degrees the other way
      {10, 360, RotateMode::Fast, 5, 0},    // upright by the shortest way
      {30, 90, RotateMode::Add, 75, 120},
      {0, 720, RotateMode::Fast, 0, 0},  // already there
  };
  for (const auto& c : cases) {
    auto& target = Make();
    target.GetTransform().SetRotation(c.start);
    Tweens::Rotate(target.GetTransform(), c.target, 1.0, c.mode).SetEase(Ease::Linear);
    RunFrames(30);
    EXPECT_NEAR(target.GetTransform().Rotation(), c.atHalf, kNear) << c.start << " to " << c.target;
    RunFrames(30);
    EXPECT_NEAR(target.GetTransform().Rotation(), c.atEnd, kNear) << c.start << " to " << c.target;
    World::Instance().DestroyImmediate(target);
  }
  auto& spinner = Make();
  Tweens::LocalRotate(spinner.GetTransform(), 360, 1.0, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  // 150 frames are 2.5 rounds of 360 degrees, each starting where the last ended. The tolerance is
  // wider because the angle is large.
  RunFrames(150);
  EXPECT_NEAR(spinner.GetTransform().LocalRotation(), 900, 0.01f) << "two and a half turns";
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSafely) {
  auto& target = Make();
  int calls = 0;
  Tween move =
      Tweens::LocalMoveX(target.GetTransform(), 1, 1).OnComplete([&] { ++calls; }).OnKill([&] {
        ++calls;
      });
  // A custom tween linked to a component stops with it too.
  auto& holder = Make("Holder");
  struct Value : Component {
    float value = 0;
  };
  auto& value = holder.AddComponent<Value>();
  int sets = 0;
  // The getter and setter hold a reference to the component, so they must not run once it is
  // destroyed. The link made by SetLink is what ends the tween in time.
  Tween custom = Tweens::To([&value] { return value.value; },
                            [&value, &sets](float v) {
                              value.value = v;
                              ++sets;
                            },
                            10, 1)
                     .SetLink(value);
  RunFrames(30);
  Destroy(target);
  World::Instance().Destroy(value);
  RunFrames(1);  // destruction happens at the end of this frame
  // Read after the frame in which the destruction takes effect, because the tween may still set
  // its value during that frame.
  const int setsBefore = sets;
  RunFrames(60);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(custom.IsActive());
  EXPECT_EQ(calls, 0) << "no callback runs for a tween whose object is gone";
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  // The handle outlives both the tween and its target, and asking it to complete must not touch
  // either.
  move.Kill(true);  // a handle to a gone tween does nothing
}

TEST_F(TweenTest, WorldResetLeavesNoTweenRunning) {
  auto& target = Make();
  bool called = false;
  Tween forever =
      Tweens::LocalMoveX(target.GetTransform(), 1, 1).SetLoops(-1).OnKill([&] { called = true; });
  Tweens::Value(0, 1, 1, [&](float) { called = true; }).SetLoops(-1);
  RunFrames(5);
  // The value tween's setter has turned this true during the five frames. Cleared here, it would
  // catch any later call, including a kill callback run by the reset itself.
  called = false;
  World::Instance().Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_FALSE(forever.IsActive());
  RunFrames(5);
  EXPECT_FALSE(called);
  // The next world tweens as a new process would.
  auto& fresh = Make();
  Tweens::LocalMoveX(fresh.GetTransform(), 1, 0.5).SetEase(Ease::Linear);
  // Thirty frames finish a 0.5 s tween, so the reset has left the tween system able to start and
  // advance new ones.
  RunFrames(30);
  EXPECT_NEAR(fresh.GetTransform().LocalPosition().x, 1, kNear);
}

TEST_F(TweenTest, HandlesAreWeakAndDisposableKillsIt) {
  auto& target = Make();
  // The handle isn't what keeps a tween alive: this move must still reach 1 although nothing holds
  // it.
  Tweens::LocalMoveX(target.GetTransform(), 1, 0.5).SetEase(Ease::Linear);  // handle dropped
  Tween second = Tweens::Scale(target.GetTransform(), 2.0f, 0.5);
  {
    // The bag dies at the end of this block, before any frame has run, so the scale tween is
    // killed without ever changing the scale from 1.
    DisposableBag bag;
    bag += second.AsDisposable();
  }
  RunFrames(30);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 1, kNear);
  EXPECT_EQ(target.GetTransform().LocalScale().x, 1);
  // A default-made handle refers to no tween: it reports inactive, and killing it does nothing.
  EXPECT_FALSE(Tween().IsActive());
  Tween().Kill(true);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
  auto& target = Make();
  Tween tween = Tweens::LocalMoveX(target.GetTransform(), 1, 1).SetEase(Ease::Linear);
  RunFrames(15);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Frames spent paused don't count. 15 frames before and 15 after add up to half of the move, not
  // the 60 frames that have passed.
  RunFrames(30);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 0.25f, kNear);
  tween.Play();
  RunFrames(15);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 0.5f, kNear);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstFrame) {
  auto& target = Make();
  bool done = false;
  Tweens::Scale(target.GetTransform(), 0.0f, 0).OnComplete([&] { done = true; });
  // Even with no duration the value is applied, and completion reported, by the frame loop.
  RunFrames(1);
  EXPECT_EQ(target.GetTransform().LocalScale(), (Vec2{0, 0}));
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, JumpArcsOverTheWayAndLands) {
  auto& target = Make();
  target.GetTransform().SetPosition({0, 1});
  // Two jumps of height 2 share 60 frames, so each takes 30. At frame 15 the object is a quarter
  // along, x = 1, and at the peak, y = 1 + 2. At frame 30 it touches its starting height again.
  Tweens::Jump(target.GetTransform(), {4, 1}, 2, 2, 1).SetEase(Ease::Linear);
  RunFrames(15);  // the top of the first jump
  EXPECT_NEAR(target.GetTransform().Position().x, 1, kNear);
  EXPECT_NEAR(target.GetTransform().Position().y, 3, kNear);
  RunFrames(15);  // between the jumps, on the ground
  EXPECT_NEAR(target.GetTransform().Position().y, 1, kNear);
  RunFrames(30);
  EXPECT_EQ(target.GetTransform().Position(), (Vec2{4, 1}));
}

TEST_F(TweenTest, PunchesAndShakesSwingAndReturnToTheStart) {
  auto& target = Make();
  target.GetTransform().SetLocalScale({1, 1});
  target.GetTransform().SetLocalRotation(10);
  float widest = 1;
  float farthest = 0;
  Tweens::PunchScale(target.GetTransform(), {0.5f, 0.5f}, 1, 4, 1);
  Tweens::ShakeRotation(target.GetTransform(), 1, 20, 10, 90, true);
  // Stops one frame short of the end, because the 60th frame puts the starting values back and is
  // checked separately.
  for (int i = 0; i < 59; ++i) {
    RunFrames(1);
    widest = std::max(widest, target.GetTransform().LocalScale().x);
    farthest = std::max(farthest, std::abs(target.GetTransform().LocalRotation() - 10));
  }
  // The first swing reaches the full punch, 1 + 0.5. The shake may use up to its strength of 20
  // degrees either side of 10, with a little room for rounding.
  EXPECT_NEAR(widest, 1.5f, 0.01f);
  EXPECT_GT(farthest, 5);
  EXPECT_LE(farthest, 20.001f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(target.GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(target.GetTransform().LocalRotation(), 10);
}

TEST_F(TweenTest, ShakesAreTheSameForTheSameSeed) {
  auto run = [this] {
    // The seed is set before the shake is created, and each run uses a new object, so both paths
    // begin from the same random state and the same place.
    Random::SeedAll(7);
    auto& target = Make();
    Tweens::ShakePosition(target.GetTransform(), 0.5, 1, 20);
    std::vector<Vec2> path;
    for (int i = 0; i < 30; ++i) {
      RunFrames(1);
      path.push_back(target.GetTransform().LocalPosition());
    }
    World::Instance().DestroyImmediate(target);
    return path;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(TweenTest, CustomValuesThroughGetterSetterAndCallback) {
  float volume = 1;
  Color tint{1, 1, 1, 1};
  std::vector<float> seen;
  Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0, 0.5).SetEase(Ease::Linear);
  Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0, 0, 0}, 0.5)
      .SetEase(Ease::Linear);
  // The callback receives one value a frame, 30 in all over 0.5 s, and the last is exactly the end
  // value.
  Tweens::Value(10, 20, 0.5, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  RunFrames(15);
  EXPECT_NEAR(volume, 0.5f, kNear);
  EXPECT_NEAR(tint.a, 0.5f, kNear);
  EXPECT_NEAR(seen.back(), 15, kNear);
  RunFrames(15);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(tint, (Color{0, 0, 0, 0}));
  EXPECT_EQ(seen.back(), 20);
  EXPECT_EQ(seen.size(), 30u);
}

class TweenSequenceTest : public TweenTest {};

TEST_F(TweenSequenceTest, StepsFollowOneAnotherAndStartWhereTheLastEnded) {
  auto& target = Make();
  Transform& t = target.GetTransform();
  std::vector<std::int64_t> calledAt;
  int completed = 0;
  Sequence sequence = Tweens::NewSequence();
  // The timeline is: first move in frames 1 to 30, second move with the joined scale up to frame
  // 60, a pause up to frame 75, then the callback.
  sequence.Append(Tweens::LocalMoveX(t, 1, 0.5).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(t, 3, 0.5).SetEase(Ease::Linear))
      .Join(Tweens::Scale(t, 2.0f, 0.5).SetEase(Ease::Linear))
      .AppendInterval(0.25)
      .AppendCallback([&] { calledAt.push_back(Time::FrameCount()); });
  sequence.OnComplete([&] { ++completed; });
  EXPECT_NEAR(sequence.Duration(), 1.25, 1e-9);
  RunFrames(15);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, kNear);
  EXPECT_EQ(t.LocalScale().x, 1) << "the joined tween waits for its turn";
  RunFrames(30);
  // At frame 45 x is halfway from 1 to 3. A start read when the tween was created, at 0, would
  // give 1.5 instead.
  EXPECT_NEAR(t.LocalPosition().x, 2, kNear) << "the second move starts from the first's end";
  EXPECT_NEAR(t.LocalScale().x, 1.5f, kNear);
  RunFrames(29);
  EXPECT_TRUE(calledAt.empty());
  RunFrames(1);
  ASSERT_EQ(calledAt.size(), 1u);
  // The callback is due at 1.25 s, which is 75 frames. It runs on the same frame that completes
  // the sequence.
  EXPECT_EQ(calledAt[0], 75);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(t.LocalPosition().x, 3);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, LoopsRestartFromTheBeginningOrPlayBack) {
  struct Case {
    LoopType type;
    Vec2 at60;  // the turn between the rounds
    Vec2 at75;  // a quarter into the second round
    Vec2 at120;
  };
  // Restart puts both axes back at the turn, even x, which the second step doesn't move. Yoyo
  // undoes the steps in reverse order: 15 frames back, y has gone from 2 to 1 while x still stands
  // at 1.
  const Case cases[] = {{LoopType::Restart, {0, 0}, {0.5f, 0}, {1, 2}},
                        {LoopType::Yoyo, {1, 2}, {1, 1}, {0, 0}}};
  for (const auto& c : cases) {
    auto& target = Make();
    Transform& t = target.GetTransform();
    int callbacks = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::LocalMoveX(t, 1, 0.5).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveY(t, 2, 0.5).SetEase(Ease::Linear))
        .InsertCallback(0.5, [&] { ++callbacks; });
    sequence.SetLoops(2, c.type);
    auto expectAt = [&](Vec2 expected, const char* when) {
      EXPECT_NEAR(t.LocalPosition().x, expected.x, kNear) << static_cast<int>(c.type) << when;
      EXPECT_NEAR(t.LocalPosition().y, expected.y, kNear) << static_cast<int>(c.type) << when;
    };
    RunFrames(60);
    expectAt(c.at60, " at the turn");
    RunFrames(15);
    expectAt(c.at75, " a quarter into the second round");
    RunFrames(45);
    expectAt(c.at120, " at the end");
    EXPECT_EQ(callbacks, 2) << "the callback at half time runs once a round";
    World::Instance().DestroyImmediate(target);
  }
}

TEST_F(TweenSequenceTest, DelayedEndlessShakeOfAButton) {
  // A wobble every round, after one second of waiting at the start only.
  auto& button = Make();
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(Tweens::ShakeRotation(button.GetTransform(), 1, 2, 1, 90, true));
  // The delay belongs to the sequence as a whole and isn't part of a round, so later rounds follow
  // without a wait.
  sequence.SetDelay(1).SetLoops(-1, LoopType::Restart);
  RunFrames(60);
  EXPECT_EQ(button.GetTransform().LocalRotation(), 0);
  RunFrames(20);
  EXPECT_NE(button.GetTransform().LocalRotation(), 0);
  RunFrames(40);
  EXPECT_NEAR(button.GetTransform().LocalRotation(), 0, kNear);
  // Frame 140 is 20 frames into the second round. With a repeated delay the button would still be
  // at rest.
  RunFrames(20);
  EXPECT_NE(button.GetTransform().LocalRotation(), 0) << "the next round starts at once";
  EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, OnlyFreshTweensJoinAndOnlyBeforeItStarts) {
  auto& target = Make();
  Tween running = Tweens::LocalMoveX(target.GetTransform(), 1, 1).SetEase(Ease::Linear);
  RunFrames(1);
  Sequence sequence = Tweens::NewSequence();
  sequence.Append(running);  // already moving: refused, and keeps running on its own
  // A duration of zero shows that the refused tween took up no place in the sequence.
  EXPECT_EQ(sequence.Duration(), 0);
  RunFrames(29);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 0.5f, kNear);

  Sequence started = Tweens::NewSequence();
  started.AppendInterval(1);
  RunFrames(1);
  // One frame has started the sequence, so this second interval is ignored and the duration stays
  // at 1.
  started.AppendInterval(1);
  EXPECT_NEAR(started.Duration(), 1, 1e-9);

  Sequence outer = Tweens::NewSequence();
  Sequence inner = Tweens::NewSequence();
  inner.Append(Tweens::Scale(target.GetTransform(), 3.0f, 0.5).SetEase(Ease::Linear));
  outer.PrependInterval(0.5).Append(inner);
  // 30 frames of waiting, then 15 of the inner sequence's 30, so the scale is halfway from 1 to 3.
  RunFrames(45);
  EXPECT_NEAR(target.GetTransform().LocalScale().x, 2, kNear) << "nested sequences play too";
}

}  // namespace
}  // namespace engine
