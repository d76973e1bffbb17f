/*
 * Checks the hero's skeleton asset against what the game expects of it: animation names and
 * lengths, when the axe shows, ten distinct skins, the stance, and loops without a jump. The
 * fixture loads the real asset before each test, and most checks then look at a pose computed for
 * one animation, time and skin, with no scene involved. The strike test differs: it puts an
 * animation component in the active scene and counts frames to see when its events arrive. A table
 * of expected animations drives both the per-animation checks and the loop check, so it has to
 * match the asset's list exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "support/GameFixture.h"
#include "support/SkeletonFixture.h"

namespace engine {
namespace {

// The hero's skeleton as the game plays it: the names the hero prefab gives HeroAnimation, the
// skins HeroController.Skin selects, and the strike event.
struct HeroAnimationName {
  const char* name;
  // Seconds. It is compared with the asset's own duration, and the loop test samples at this time
  // to get the last pose.
  float duration;
  bool loops;
  bool axe;  // shows the axe in his hand
};
const HeroAnimationName kHeroAnimations[] = {
    {"idle", 2.0f, true, false},     {"idle2", 1.6f, true, false},
    {"idle3", 1.8f, true, false},    {"idle4", 1.6f, true, false},
    {"idle5", 1.2f, true, false},    {"idle6", 1.6f, true, false},
    {"run", 0.6f, true, false},      {"jump", 0.6f, false, false},
    {"sad", 1.5f, false, false},     {"attack", 0.5f, false, true},
    {"die", 1.0f, false, false},     {"win1", 1.5f, true, false},
    {"win2", 1.5f, true, false},     {"win3", 1.5f, true, false},
    {"win4", 1.5f, true, false},     {"angry", 1.2f, true, false},
    {"pickup", 0.8f, false, true},   {"open_chest", 1.2f, false, false},
    {"idle_axe", 2.0f, true, true},  {"run_axe", 0.6f, true, true},
    {"jump_axe", 0.6f, false, true}, {"sad_axe", 1.5f, false, true},
    {"die_axe", 1.0f, false, true},  {"win_axe", 1.5f, true, true},
    {"angry_axe", 1.2f, true, true}, {"idle_kiem", 1.6f, true, true},
};

std::string SkinName(int i) {
  return "skin" + std::to_string(i);
}

class SkeletonHeroTest : public testsupport::SkeletonFixture {
 protected:
  SkeletonHeroTest() : SkeletonFixture(testsupport::RealAssetsDir()) {}

  void SetUp() override {
    SkeletonFixture::SetUp();
    LoadError error;
    data_ = SkeletonData::Load("Skeletons/Hero", &error);
    // A fatal failure here makes gtest skip the test body, so the bodies can use data_ without a
    // null check.
    ASSERT_NE(data_, nullptr) << error.ToString();
  }
  // Starts from the setup pose, lays the animation's sampled keys over it, then resolves the
  // result with the skin. A null animation leaves the setup pose as it is. A name must exist,
  // because the lookup's result is dereferenced unchecked.
  SkeletonPose PoseAt(const char* animation, float time, const std::string& skin) const {
    SkeletonLocalPose local;
    local.SetToSetup(*data_);
    if (animation) SampleAnimation(*data_, *data_->FindAnimation(animation), time, local);
    SkeletonPose pose;
    BuildSkeletonPose(*data_, data_->FindSkin(skin), local, 1, pose);
    return pose;
  }
  // The reference points into the pose passed in. Given a temporary pose, it is good only until
  // the end of that full expression, so callers copy the attachment pointer out at once.
  const SkeletonPose::Slot& Slot(const SkeletonPose& pose, const char* name) const {
    return pose.slots[static_cast<std::size_t>(data_->FindSlot(name))];
  }

  std::shared_ptr<const SkeletonData> data_;
};

TEST_F(SkeletonHeroTest, HasEveryAnimationTheHeroPlaysAndShowsTheAxeInTheArmedOnes) {
  for (const auto& a : kHeroAnimations) {
    SCOPED_TRACE(a.name);
    const SkeletonAnimationData* animation = data_->FindAnimation(a.name);
    // Has to stop this test on a miss: PoseAt would dereference the same null lookup.
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->duration, a.duration);
    const float end = animation->duration;
    const auto* startAxe = Slot(PoseAt(a.name, 0, "skin1"), "weapon").attachment;
    const auto* endAxe = Slot(PoseAt(a.name, end, "skin1"), "weapon").attachment;
    if (std::string(a.name) == "pickup") {
      EXPECT_EQ(startAxe, nullptr);  // he has it only once he has picked it up
    } else {
      EXPECT_EQ(startAxe != nullptr, a.axe);
    }
    EXPECT_EQ(endAxe != nullptr, a.axe);
  }
  // The loop proves that the listed names exist; the equal count proves that the asset has no
  // further animation missing from the table.
  EXPECT_EQ(data_->Animations().size(), std::size(kHeroAnimations));
}

TEST_F(SkeletonHeroTest, TheStrikeLandsHalfwayAtTheHitEvent) {
  auto& s = World::Instance().ActiveScene().CreateObject("hero").AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(s.SetSkeleton("Skeletons/Hero"));
  std::vector<std::string> log;
  int frame = 0;
  // Both handlers capture frame by reference, so each log entry carries the loop's current frame
  // number.
  auto events = s.Event().Subscribe(
      [&](const SkeletonNamedEvent& e) { log.push_back(std::to_string(frame) + ":" + e.name); });
  auto done = s.Complete().Subscribe([&](const SkeletonCompleteEvent& e) {
    log.push_back(std::to_string(frame) + ":complete " + e.animation);
  });
  ASSERT_TRUE(s.SetAnimation(0, "attack", false));
  // At 60 frames a second the 0.5 s strike ends on frame 30 and its middle is frame 15. The ten
  // frames after that would reveal an event that fires twice.
  for (frame = 1; frame <= 40; ++frame) World::Instance().Tick(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"15:hit", "30:complete attack"}));
}

TEST_F(SkeletonHeroTest, TenSkinsEachWithItsOwnLook) {
  std::vector<std::vector<std::string>> looks;
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(SkinName(i));
    ASSERT_NE(data_->FindSkin(SkinName(i)), nullptr);
    // Without an animation the poses differ by skin alone.
    const SkeletonPose pose = PoseAt(nullptr, 0, SkinName(i));
    std::vector<std::string> look;
    for (const auto& slot : pose.slots) {
      const auto& c = slot.color;
      // Colours are compared as rounded 0 to 255 steps, so 0.5 becomes 128 and tiny float
      // differences don't make two skins distinct. An empty slot is written as "-".
      look.push_back((slot.attachment ? slot.attachment->name : "-") + "/" +
                     std::to_string(std::lround(c.r * 255)) + "," +
                     std::to_string(std::lround(c.g * 255)) + "," +
                     std::to_string(std::lround(c.b * 255)));
    }
    looks.push_back(look);
  }
  // Compares each pair once, 45 pairs for ten skins. Index 0 holds skin1, hence the + 1 in the
  // message.
  for (std::size_t a = 0; a < looks.size(); ++a) {
    for (std::size_t b = a + 1; b < looks.size(); ++b) {
      EXPECT_NE(looks[a], looks[b]) << "skin" << a + 1 << " looks like skin" << b + 1;
    }
  }
}

TEST_F(SkeletonHeroTest, EveryPartAnAnimationShowsIsInTheDefaultSkin) {
  // So no skin ever loses a hand, an eye or the axe to an animation.
  const SkeletonSkin* base = data_->DefaultSkin();
  ASSERT_NE(base, nullptr);
  for (const auto& animation : data_->Animations()) {
    for (const auto& timeline : animation.slots) {
      for (const auto& key : timeline.attachment) {
        // A key with an empty name has no attachment to look up.
        if (key.value.empty()) continue;
        EXPECT_NE(base->Find(timeline.slot, key.value), nullptr)
            << animation.name << ": " << key.value;
      }
    }
  }
}

TEST_F(SkeletonHeroTest, StandsOnTheGroundFacingLeft) {
  // Characters face left at scale +1; the object's origin is at his feet.
  const SkeletonPose pose = PoseAt(nullptr, 0, "skin1");
  float lowest = 1e9f;
  for (const char* foot : {"footFront", "footBack"}) {
    const auto& slot = Slot(pose, foot);
    ASSERT_NE(slot.attachment, nullptr);
    // Each foot's low point is its slot's origin less half the attachment's size.x, and the lower
    // foot decides.
    lowest = std::min(lowest, slot.transform.Apply({0, 0}).y - slot.attachment->size.x / 2);
  }
  EXPECT_NEAR(lowest, 0.0f, 0.02f);
  const float head = Slot(pose, "head").transform.Apply({0, 0}).x;
  // Left is the smaller x, so the eye and mouth must lie on that side of the head's origin.
  EXPECT_LT(Slot(pose, "eyeFront").transform.Apply({0, 0}).x, head);
  EXPECT_LT(Slot(pose, "mouth").transform.Apply({0, 0}).x, head);
}

TEST_F(SkeletonHeroTest, LoopsEndWhereTheyBegin) {
  for (const auto& a : kHeroAnimations) {
    if (!a.loops) continue;
    SCOPED_TRACE(a.name);
    const SkeletonPose start = PoseAt(a.name, 0, "skin1");
    const SkeletonPose end = PoseAt(a.name, a.duration, "skin1");
    for (std::size_t i = 0; i < start.bones.size(); ++i) {
      const Affine2& x = start.bones[i].world;
      const Affine2& y = end.bones[i].world;
      // The largest difference among the six matrix numbers. Comparing matrices rather than angles
      // lets a bone that has made a full turn count as back where it began.
      const float gap =
          std::max({std::abs(x.a - y.a), std::abs(x.b - y.b), std::abs(x.c - y.c),
                    std::abs(x.d - y.d), std::abs(x.tx - y.tx), std::abs(x.ty - y.ty)});
      EXPECT_LT(gap, 1e-3f) << data_->Bones()[i].name;
    }
    for (std::size_t i = 0; i < start.slots.size(); ++i) {
      EXPECT_NEAR(start.slots[i].color.g, end.slots[i].color.g, 1e-3f) << data_->Slots()[i].name;
    }
  }
}

}  // namespace
}  // namespace engine
