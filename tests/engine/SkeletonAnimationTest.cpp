/*
 * Drives a SkeletonAnimation with world ticks of chosen length and compares the notices it sends,
 * the state it reports and the pose it holds with values worked out by hand. Make creates the
 * component and subscribes handlers that write to a log shared through the fixture; Frames numbers
 * a tick before running it, so a log line ties a notice to the frame that caused it. The two tests
 * that build a new component per case first reset the world, the log and the frame count. Changes
 * to a track are expected to show in the pose at once, without waiting for a tick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/GameFixture.h"
#include "support/SkeletonFixture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// At this step a moment of t seconds falls on frame 60 * t, which is where the frame numbers in
// the expected logs come from: 0.25 s is frame 15, 0.5 s is frame 30.
constexpr double kFrame = 1.0 / 60.0;

using Log = std::vector<std::string>;

// The test skeleton's animations (tests/assets/Skeletons/Test.json):
//   wave  1 s, events "start" 0, "a" 0.25, "b" 0.5, "end" 1; arm rotate 0 -> 90 -> 0
//   spin  0 s, arm rotate 180        step  1 s        rest  0.5 s, keys nothing
//   grab  0.5 s, event "hit" 0.25; the hand shows "axe" from 0.25
// and one mix: wave to spin over 0.5 s.
class SkeletonAnimationTest : public testsupport::SkeletonFixture {
 protected:
  // Every notice as "frame:event" or "frame:complete animation", frames counted from 1.
  SkeletonAnimation& Make() {
    auto& s =
        World::Instance().ActiveScene().CreateObject("hero").AddComponent<SkeletonAnimation>();
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and Make has to
    // return a reference.
    EXPECT_TRUE(s.SetSkeleton("Skeletons/Test"));
    subscriptions_.Add(s.Complete().Subscribe([this](const SkeletonCompleteEvent& e) {
      log_.push_back(std::to_string(frame_) + ":complete " + e.animation);
    }));
    subscriptions_.Add(s.Event().Subscribe([this](const SkeletonNamedEvent& e) {
      log_.push_back(std::to_string(frame_) + ":" + e.name);
    }));
    return s;
  }
  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) {
      // Counted up before the tick, so that notices sent during the first tick carry 1 and not 0.
      ++frame_;
      World::Instance().Tick(seconds);
    }
  }
  // The local rotation in degrees, with the setup pose's 90 included: wave's key of 90 at 0.5 s
  // reads as 180 and spin's 180 reads as 270.
  float ArmRotation(const SkeletonAnimation& s) {
    return s.Pose().bones[static_cast<std::size_t>(s.Data()->FindBone("arm"))].local.rotation;
  }
  // Null while the slot shows nothing, so a test has to rule that out before it reads the name.
  const SkeletonAttachment* HandAttachment(const SkeletonAnimation& s) {
    return s.Pose().slots[static_cast<std::size_t>(s.Data()->FindSlot("hand"))].attachment;
  }

  Log log_;
  int frame_ = 0;
  // Declared after log_ and frame_, so it is destroyed before them; the handlers it holds write to
  // the first and read the second.
  DisposableBag subscriptions_;
};

TEST_F(SkeletonAnimationTest, LoopingAnimationNotifiesEventsAndEveryRoundAt60Fps) {
  SkeletonAnimation& s = Make();
  ASSERT_TRUE(s.SetAnimation(0, "wave", true));
  EXPECT_EQ(s.CurrentAnimation(), "wave");
  EXPECT_TRUE(s.IsLooping());
  // 135 frames are 2.25 s: two whole rounds of wave and a quarter of the third.
  Frames(135);
  // The event at the end of a round comes before its completion, the one at the start of the
  // next round after it.
  EXPECT_EQ(log_, (Log{"1:start", "15:a", "30:b", "60:end", "60:complete wave", "60:start", "75:a",
                       "90:b", "120:end", "120:complete wave", "120:start", "135:a"}));
  // The track time is the place within the current round, not the sum of all rounds, hence 0.25
  // and not 2.25.
  EXPECT_NEAR(s.TrackTime(), 0.25f, 1e-4f);
  EXPECT_FALSE(s.IsComplete());
}

TEST_F(SkeletonAnimationTest, OneFrameOverSeveralEventsNotifiesThemAllInOrder) {
  SkeletonAnimation& s = Make();
  s.SetAnimation(0, "wave", true);
  // 1.3 s takes in the whole first round and 0.3 s of the second, so "start" and "a" come twice
  // within one tick, with the completion between the rounds.
  Frames(1, 1.3);
  EXPECT_EQ(log_, (Log{"1:start", "1:a", "1:b", "1:end", "1:complete wave", "1:start", "1:a"}));
  log_.clear();
  // From 1.3 s to exactly 2 s. The end of a round already counts as the start of the next, so
  // "start" is notified here and the track time is back at 0 instead of 1.
  Frames(1, 0.7);
  EXPECT_EQ(log_, (Log{"2:b", "2:end", "2:complete wave", "2:start"}));
  EXPECT_NEAR(s.TrackTime(), 0.0f, 1e-4f);

  // A non-looping one passes its events and ends once, however far the frame goes.
  log_.clear();
  // Wave has no mix with grab, so it is replaced at once and adds no lines of its own to the log.
  s.SetAnimation(0, "grab", false);
  Frames(1, 3.0);
  Frames(10);
  EXPECT_EQ(log_, (Log{"3:hit", "3:complete grab"}));
}

TEST_F(SkeletonAnimationTest, TimeFollowsTheGameTimeScaleAndItsOwn) {
  struct Case {
    double gameScale;
    float ownScale;
    Log expected;  // over 30 frames
    float trackTime;
  };
  // Both scales multiply the frame's time. At twice the speed "a" at 0.25 s is due after 7.5
  // frames, so it comes on frame 8, the first one past it; 30 frames then make 1 s, a full round,
  // which leaves the track time at 0.
  const Case cases[] = {
      {1, 1, {"1:start", "15:a", "30:b"}, 0.5f},
      {0, 1, {}, 0},  // a pause: not even the event at the start
      {1, 0, {}, 0},
      {0.5, 1, {"1:start", "30:a"}, 0.25f},
      {1, 2, {"1:start", "8:a", "15:b", "30:end", "30:complete wave", "30:start"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gameScale) + " x " + std::to_string(c.ownScale));
    World::Instance().Reset();
    log_.clear();
    frame_ = 0;
    SkeletonAnimation& s = Make();
    s.SetTimeScale(c.ownScale);
    // Set for each case, 1 included, so that no case runs on the scale of the one before it.
    Time::SetTimeScale(c.gameScale);
    s.SetAnimation(0, "wave", true);
    Frames(30);
    EXPECT_EQ(log_, c.expected);
    EXPECT_NEAR(s.TrackTime(), c.trackTime, 1e-4f);
  }
  // Back to normal, a stopped animation goes on from where it stood.
  World::Instance().Reset();
  log_.clear();
  frame_ = 0;
  SkeletonAnimation& s = Make();
  s.SetAnimation(0, "wave", true);
  // 10 frames played, 100 stopped and 5 played make 15 frames of animation, so "a" at 0.25 s falls
  // on frame 115. "start" is not repeated when the scale returns to 1.
  Frames(10);
  s.SetTimeScale(0);
  Frames(100);
  s.SetTimeScale(1);
  Frames(5);
  EXPECT_EQ(log_, (Log{"1:start", "115:a"}));
}

TEST_F(SkeletonAnimationTest, NonLoopingAnimationEndsOnceAndHoldsItsLastPose) {
  SkeletonAnimation& s = Make();
  s.SetAnimation(0, "grab", false);
  // One frame short of 0.25 s, where the axe appears.
  Frames(14);
  EXPECT_EQ(HandAttachment(s), nullptr);
  // 150 frames in all, or 2.5 s, which is five times the length of grab. One completion in the log
  // and a track time of 0.5 show that the time stops at the end.
  Frames(136);
  EXPECT_EQ(log_, (Log{"15:hit", "30:complete grab"}));
  EXPECT_EQ(s.CurrentAnimation(), "grab");
  EXPECT_TRUE(s.IsComplete());
  EXPECT_FLOAT_EQ(s.TrackTime(), 0.5f);
  ASSERT_NE(HandAttachment(s), nullptr);
  EXPECT_EQ(HandAttachment(s)->name, "axe");

  // Played again it starts over.
  s.SetAnimation(0, "grab", false);
  // No tick has run since the call: both the completed state and the axe must be gone as soon as
  // SetAnimation returns.
  EXPECT_FALSE(s.IsComplete());
  EXPECT_EQ(HandAttachment(s), nullptr);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsStartWhenTheOneBeforeEndsPlusTheirDelay) {
  struct Case {
    const char* name;
    std::function<void(SkeletonAnimation&)> play;   // called before frame 1
    std::function<void(SkeletonAnimation&)> later;  // called after frame 24 (0.4 s)
    Log expected;                                   // over 90 frames
  };
  // The frames follow from adding up lengths and delays. In the first case grab ends on frame 30
  // and the delay of 0.25 s is 15 frames, so wave starts on 45 and reaches "a" on 60. In the
  // fifth, spin ended on frame 1, but the 0.1 s (6 frames) count from the call after frame 24:
  // grab starts on 30 and hits on 45.
  const Case cases[] = {
      {"after a one-shot, with a delay",
       [](SkeletonAnimation& s) {
         s.SetAnimation(0, "grab", false);
         s.AddAnimation(0, "wave", true, 0.25f);
       },
       nullptr,
       {"15:hit", "30:complete grab", "45:start", "60:a", "75:b"}},
      {"after the current round of a loop, which does not begin another",
       [](SkeletonAnimation& s) { s.SetAnimation(0, "wave", true); },
       [](SkeletonAnimation& s) { s.AddAnimation(0, "grab", false); },
       {"1:start", "15:a", "30:b", "60:end", "60:complete wave", "75:hit", "90:complete grab"}},
      {"one after another",
       [](SkeletonAnimation& s) {
         s.SetAnimation(0, "grab", false);
         s.AddAnimation(0, "rest", false);
         s.AddAnimation(0, "wave", false);
       },
       nullptr,
       {"15:hit", "30:complete grab", "60:complete rest", "60:start", "75:a", "90:b"}},
      {"on an empty track, after the delay",
       [](SkeletonAnimation& s) { s.AddAnimation(0, "grab", false, 0.5f); },
       nullptr,
       {"45:hit", "60:complete grab"}},
      {"after one that already ended, the delay from now",
       [](SkeletonAnimation& s) { s.SetAnimation(0, "spin", false); },
       [](SkeletonAnimation& s) { s.AddAnimation(0, "grab", false, 0.1f); },
       {"1:complete spin", "45:hit", "60:complete grab"}},
      {"dropped by SetAnimation",
       [](SkeletonAnimation& s) {
         s.SetAnimation(0, "grab", false);
         s.AddAnimation(0, "wave", true);
       },
       [](SkeletonAnimation& s) { s.SetAnimation(0, "rest", false); },
       {"15:hit", "54:complete rest"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Instance().Reset();
    log_.clear();
    frame_ = 0;
    SkeletonAnimation& s = Make();
    c.play(s);
    Frames(24);
    // A case without a second step passes nullptr, which makes an empty function; calling that
    // would throw.
    if (c.later) c.later(s);
    Frames(66);
    EXPECT_EQ(log_, c.expected);
  }
}

TEST_F(SkeletonAnimationTest, TheTrackShowsTheQueuedAnimationFromItsFirstFrame) {
  SkeletonAnimation& s = Make();
  s.SetAnimation(0, "grab", false);
  s.AddAnimation(0, "wave", true, 0.25f);
  // Grab ended on frame 30, yet it stays the current animation through the delay. Wave takes over
  // on frame 45, not before.
  Frames(44);
  EXPECT_EQ(s.CurrentAnimation(), "grab");
  Frames(1);
  EXPECT_EQ(s.CurrentAnimation(), "wave");
  EXPECT_TRUE(s.IsLooping());
  EXPECT_NEAR(s.TrackTime(), 0.0f, 1e-4f);

  s.ClearTrack(0);
  EXPECT_EQ(s.CurrentAnimation(), "");
  EXPECT_FLOAT_EQ(ArmRotation(s), 90.0f);
  // A full second more, to show that a cleared track stays empty.
  Frames(60);
  EXPECT_EQ(s.CurrentAnimation(), "");
}

TEST_F(SkeletonAnimationTest, MixCrossfadesThePoseAndSilencesTheOldAnimation) {
  SkeletonAnimation& s = Make();
  s.SetAnimation(0, "wave", true);
  // Stops at wave's peak, 90 on top of the setup's 90, so that a jump at the start of the mix
  // would be plain to see.
  Frames(30);
  EXPECT_NEAR(ArmRotation(s), 180.0f, 1e-3f);
  log_.clear();
  ASSERT_TRUE(s.SetAnimation(0, "spin", true));
  EXPECT_EQ(s.CurrentAnimation(), "spin");
  EXPECT_NEAR(ArmRotation(s), 180.0f, 1e-3f);  // nothing of the new one yet
  // 15 frames are 0.25 s, half of the 0.5 s mix. The old animation keeps running meanwhile, from
  // 0.5 s to 0.75 s.
  Frames(15);
  // Halfway: wave at 0.75 s gives 135, spin 270; the shorter way round from one to the other.
  EXPECT_NEAR(ArmRotation(s), 202.5f, 1e-2f);
  Frames(15);
  // The blend may arrive at 270 or at -90, which are the same angle. Adding 360 and taking the
  // remainder turns both into 270.
  EXPECT_NEAR(std::fmod(ArmRotation(s) + 360.0f, 360.0f), 270.0f, 1e-3f);
  // Wave passed its "end" while fading out; only spin, which lasts no time, says anything.
  for (const auto& line : log_) EXPECT_EQ(line.find(":end"), std::string::npos) << line;

  // Without a mix for the pair, the default (0) switches at once.
  s.SetAnimation(0, "wave", true);
  EXPECT_NEAR(ArmRotation(s), 90.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, InterruptingAMixKeepsThePoseWhereItWas) {
  SkeletonAnimation& s = Make();
  // Neither wave to step nor step to spin has a mix of its own, so both changes below take this
  // 0.4 s, or 24 frames.
  s.SetDefaultMix(0.4f);
  s.SetAnimation(0, "wave", true);
  Frames(30);
  s.SetAnimation(0, "step", true);
  // 10 of the mix's 24 frames, so wave and step both have a share in the pose when spin cuts in.
  Frames(10);
  const auto body = static_cast<std::size_t>(s.Data()->FindBone("body"));
  const float rotation = ArmRotation(s);
  const Vec2 scale = s.Pose().bones[body].local.scale;
  // Without these two the test could pass on a pose that was not mixed at all, where there is
  // nothing to keep.
  ASSERT_GT(rotation, 90.5f);  // wave still shows
  ASSERT_GT(scale.x, 1.01f);   // and step already does
  s.SetAnimation(0, "spin", true);
  EXPECT_NEAR(ArmRotation(s), rotation, 1e-3f);
  EXPECT_NEAR(s.Pose().bones[body].local.scale.x, scale.x, 1e-4f);
  // Exactly the length of the second mix. The arm must then be spin's alone, and the body, which
  // spin does not key, back at its setup scale.
  Frames(24);
  EXPECT_NEAR(std::fmod(ArmRotation(s) + 360.0f, 360.0f), 270.0f, 1e-3f);
  EXPECT_NEAR(s.Pose().bones[body].local.scale.x, 1.0f, 1e-4f);  // nothing of step is left
}

TEST_F(SkeletonAnimationTest, MixTimesComeFromCodeThenTheSkeletonThenTheDefault) {
  SkeletonAnimation& s = Make();
  EXPECT_FLOAT_EQ(s.MixTime("wave", "spin"), 0.5f);
  EXPECT_FLOAT_EQ(s.MixTime("spin", "wave"), 0.0f);
  s.SetDefaultMix(0.2f);
  EXPECT_FLOAT_EQ(s.MixTime("rest", "step"), 0.2f);
  EXPECT_TRUE(s.SetMix("rest", "step", 0.1f));
  EXPECT_FLOAT_EQ(s.MixTime("rest", "step"), 0.1f);
  EXPECT_TRUE(s.SetMix("wave", "spin", 0.3f));
  EXPECT_FLOAT_EQ(s.MixTime("wave", "spin"), 0.3f);

  // Drops all three sources, not just the times set from code: the skeleton's 0.5 for wave to spin
  // and the default of 0.2 go as well. SetMix still works afterwards.
  s.ClearMixes();
  EXPECT_FLOAT_EQ(s.MixTime("wave", "spin"), 0.0f);
  EXPECT_FLOAT_EQ(s.MixTime("rest", "step"), 0.0f);
  EXPECT_TRUE(s.SetMix("wave", "grab", 0.4f));
  EXPECT_FLOAT_EQ(s.MixTime("wave", "grab"), 0.4f);

  // Brings the skeleton's own mixes back and forgets those from code, so wave to grab falls to the
  // default, which is 0 again.
  s.Initialize();
  EXPECT_FLOAT_EQ(s.MixTime("wave", "spin"), 0.5f);
  EXPECT_FLOAT_EQ(s.MixTime("wave", "grab"), 0.0f);
}

TEST_F(SkeletonAnimationTest, HigherTracksOverrideWhatTheyKey) {
  SkeletonAnimation& s = Make();
  s.SetAnimation(0, "step", true);
  s.SetAnimation(1, "spin", true);
  // At 0.5 s step has just moved the body to x = 1. It does not key the arm, so the two tracks do
  // not compete for a bone.
  Frames(30);
  const auto body = static_cast<std::size_t>(s.Data()->FindBone("body"));
  EXPECT_NEAR(s.Pose().bones[body].local.position.x, 1.0f, 1e-4f);  // from step, on track 0
  EXPECT_NEAR(ArmRotation(s), 270.0f, 1e-3f);                       // from spin, on track 1
  // With spin gone the arm returns to its setup rotation in the same call, while track 0 keeps its
  // pose.
  s.ClearTrack(1);
  EXPECT_NEAR(ArmRotation(s), 90.0f, 1e-3f);
  EXPECT_NEAR(s.Pose().bones[body].local.position.x, 1.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, HandlersMayChangeWhatPlays) {
  SkeletonAnimation& s = Make();
  // As a character does: back to standing once the strike is over, and strike at its event.
  auto done = s.Complete().Subscribe([&](const SkeletonCompleteEvent& e) {
    // Runs in the middle of a tick. Wave stands at 0 from frame 30, so "a" comes 15 frames later
    // on 45, but its "start" is notified only by the next tick, on 31. A queued animation gives
    // its "start" on the very frame it takes over.
    if (e.animation == "grab") s.SetAnimation(0, "wave", true);
  });
  // Declared before the subscription that fills it, so it outlives that subscription at the end of
  // the test.
  std::vector<SkeletonNamedEvent> hits;
  auto hit = s.Event().Subscribe([&](const SkeletonNamedEvent& e) {
    if (e.name == "hit") hits.push_back(e);
  });
  s.SetAnimation(0, "grab", false);
  Frames(30);
  EXPECT_EQ(s.CurrentAnimation(), "wave");
  Frames(15);
  EXPECT_EQ(log_, (Log{"15:hit", "30:complete grab", "31:start", "45:a"}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].track, 0);
  EXPECT_EQ(hits[0].animation, "grab");
  EXPECT_FLOAT_EQ(hits[0].time, 0.25f);
}

TEST_F(SkeletonAnimationTest, UnknownNamesAreLoggedAndChangeNothing) {
  SkeletonAnimation& s = Make();
  // Something has to be playing and a skin chosen, or a refused call that cleared them would go
  // unnoticed.
  s.SetAnimation(0, "wave", true);
  s.SetSkin("red");
  struct Case {
    const char* name;
    std::function<bool()> call;
    const char* logged;
  };
  const Case cases[] = {
      {"SetAnimation", [&] { return s.SetAnimation(0, "dance", true); }, "no animation \"dance\""},
      {"AddAnimation", [&] { return s.AddAnimation(0, "dance", false); }, "no animation \"dance\""},
      {"SetMix", [&] { return s.SetMix("wave", "dance", 1); }, "no animation \"dance\""},
      {"SetSkin", [&] { return s.SetSkin("blue"); }, "no skin \"blue\""},
      {"negative track", [&] { return s.SetAnimation(-1, "wave", true); }, "no track -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that the message looked for cannot be one left by an earlier
    // case.
    testsupport::LogCapture log;
    EXPECT_FALSE(c.call());
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    EXPECT_EQ(s.CurrentAnimation(), "wave");
    EXPECT_EQ(s.Skin(), "red");
  }
  // Wave's round ends on frame 60, where a queued animation would take over. That wave still plays
  // shows the refused AddAnimation queued nothing.
  Frames(60);
  EXPECT_EQ(s.CurrentAnimation(), "wave");
  EXPECT_FALSE(s.HasAnimation("dance"));
  // An unknown animation lasts 0 s, but so does spin; only HasAnimation tells the two apart.
  EXPECT_FLOAT_EQ(s.AnimationDuration("dance"), 0.0f);
  EXPECT_FLOAT_EQ(s.AnimationDuration("wave"), 1.0f);
}

TEST_F(SkeletonAnimationTest, AuthoredFieldsPlayOnAwake) {
  // The prefab names its component's type as text, so the types are registered before it is
  // loaded.
  RegisterEngineTypes(TypeRegistry::Instance());
  testsupport::TempDir assets("zorvik-skeleton");
  std::filesystem::create_directories(assets / "Skeletons");
  std::filesystem::create_directories(assets / "Prefab");
  // Prefab and skeleton are both looked up under the one resource root, so the skeleton is copied
  // next to the prefab written below.
  std::filesystem::copy_file(std::filesystem::path(ZORVIK_TEST_ASSETS) / "Skeletons/Test.json",
                             assets / "Skeletons/Test.json");
  // The stream is a temporary: it closes at the end of the statement, so the file is complete
  // before LoadPrefab reads it.
  std::ofstream(assets / "Prefab/Hero.json") << R"({"type": "Prefab", "root": {"name": "hero",
    "components": [{"type": "SkeletonAnimation", "fields": {"skeleton": "Skeletons/Test",
      "skin": "red", "animation": "grab", "loop": false, "timeScale": 2, "defaultMix": 0.3}}]}})";
  Resources::SetRoot(assets.Path());

  LoadError error;
  auto prefab = Resources::LoadPrefab("Prefab/Hero", &error);
  ASSERT_NE(prefab, nullptr) << error.ToString();
  GameObject* hero = prefab->Instantiate(World::Instance().ActiveScene(), nullptr, &error);
  ASSERT_NE(hero, nullptr) << error.ToString();
  auto* s = hero->GetComponent<SkeletonAnimation>();
  ASSERT_NE(s, nullptr);
  // No tick has run yet; instantiating the prefab is enough to apply the fields and start the
  // animation.
  EXPECT_EQ(s->CurrentAnimation(), "grab");
  EXPECT_FALSE(s->IsLooping());
  EXPECT_EQ(s->Skin(), "red");
  EXPECT_FLOAT_EQ(s->TimeScale(), 2.0f);
  // The authored default serves pairs without a mix, while wave to spin keeps the skeleton's 0.5.
  EXPECT_FLOAT_EQ(s->MixTime("rest", "step"), 0.3f);
  EXPECT_FLOAT_EQ(s->MixTime("wave", "spin"), 0.5f);
  // 15 frames at a time scale of 2 are 0.5 s, just the length of grab.
  Frames(15);
  EXPECT_TRUE(s->IsComplete());

  // Moves the skin away from the authored one, so that Initialize has something to put back. It
  // also starts the finished animation over.
  s->SetSkin("");
  s->Initialize();
  EXPECT_EQ(s->CurrentAnimation(), "grab");
  EXPECT_FALSE(s->IsComplete());
  EXPECT_EQ(s->Skin(), "red");
}

}  // namespace
}  // namespace engine
