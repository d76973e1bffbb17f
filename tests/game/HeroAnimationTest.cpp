// The hero's animation front on the real hero asset and skeleton: the skin of the hero in use,
// the standing loop's variants, and which win follows which reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SkinHero.h"
#include "game/HeroFixture.h"

namespace zorvik::hero_test {
namespace {

class HeroAnimationTest : public HeroFixture {
 protected:
  // The animations track 0 goes through over `seconds`, each change once.
  std::vector<std::string> Played(HeroController& hero, double seconds) {
    // Starts with the animation already set before any frame runs, so the list is never empty and
    // a caller sees what its last call started at once. Later names are compared only with the
    // newest entry: going from A to B and back gives three entries, while a loop that repeats
    // gives one.
    std::vector<std::string> played{Skeleton(hero).CurrentAnimation()};
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      RunFrames(1);
      const std::string& now = Skeleton(hero).CurrentAnimation();
      if (now != played.back()) played.push_back(now);
    }
    return played;
  }
};

TEST_F(HeroAnimationTest, DressesTheSkeletonInTheSkinOfTheHeroInUse) {
  // The value 12 stands for a skin number without an entry of its own, which has to fall back to
  // skin1.
  struct Case {
    HeroSkin skin;
    const char* name;
  } cases[] = {{HeroSkin::skin_1, "skin1"},
               {HeroSkin::skin_5, "skin5"},
               {HeroSkin::skin_10, "skin10"},
               {static_cast<HeroSkin>(12), "skin1"}};
  for (const auto& c : cases) {
    auto inUse = std::make_shared<SkinHero>();
    inUse->skin = c.skin;
    // Set before Hero() builds and initialises the hero, because that is when the skin is put on.
    Data().SetCurrentSkinHero(inUse);
    HeroController& hero = Hero();
    EXPECT_EQ(Skeleton(hero).Skin(), c.name) << static_cast<int>(c.skin);
    // Removes this hero at once so that the next case does not begin with two of them in the
    // scene.
    engine::World::Instance().DestroyImmediate(hero.gameObject());
  }
}

TEST_F(HeroAnimationTest, EveryThirdLoopOfTheStandingAnimationIsFollowedByOneVariant) {
  HeroController& hero = Hero();
  HeroAnimation& anim = *hero.Anim;
  const double loop = Skeleton(hero).AnimationDuration(anim._idle);
  ASSERT_GT(loop, 0);
  int plainLoops = 0;
  std::vector<int> loopsBeforeVariant;
  std::vector<std::string> variants;
  // Counts finished plain loops only; the end of a variant raises the same event under another
  // name and is ignored.
  auto done = Skeleton(hero).Complete().Subscribe([&](const engine::SkeletonCompleteEvent& e) {
    if (e.animation == anim._idle) ++plainLoops;
  });
  std::string last = Skeleton(hero).CurrentAnimation();
  // Runs for the length of twelve plain loops. With one variant after every three, that leaves
  // room for the two or more variants required below.
  for (int frame = 0; frame < static_cast<int>(loop * 12 * 60); ++frame) {
    RunFrames(1);
    const std::string now = Skeleton(hero).CurrentAnimation();
    // True only on the frame a variant begins. The return to the plain loop is also a change, but
    // is left out so that its loops count towards the next variant.
    if (now != last && now != anim._idle) {
      variants.push_back(now);
      loopsBeforeVariant.push_back(plainLoops);
      plainLoops = 0;
    }
    last = now;
  }
  ASSERT_GE(variants.size(), 2u);
  for (std::size_t i = 0; i < variants.size(); ++i) {
    EXPECT_EQ(loopsBeforeVariant[i], 3) << i;
    // Which variant comes is not fixed, so any of the five will do; only the three loops before it
    // are exact.
    const std::vector<std::string> allowed{anim._idle2, anim._idle3, anim._idle4, anim._idle5,
                                           anim._idle6};
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), variants[i]), allowed.end()) << variants[i];
  }
  EXPECT_EQ(hero.CurrentState(), State::Idle);
}

TEST_F(HeroAnimationTest, TheAxeStandingLoopHasNoVariants) {
  HeroController& hero = Hero();
  hero.SetHandWeapon();
  // Enters Idle again after the axe is in hand, so that the standing animation is chosen anew.
  hero.ChangeState(State::Idle);
  const double loop = Skeleton(hero).AnimationDuration(hero.Anim->_idleAxe);
  ASSERT_GT(loop, 0);
  // Eight loops would hold at least two variants under the rule of every third loop, so a list
  // with one entry shows that none was played.
  EXPECT_EQ(Played(hero, loop * 8), std::vector<std::string>{hero.Anim->_idleAxe});
}

TEST_F(HeroAnimationTest, TheRewardChoosesTheWinAndTheAxeReplacesIt) {
  HeroController& hero = Hero();
  HeroAnimation& anim = *hero.Anim;
  const std::vector<std::string> plainWins{anim._win1, anim._win3, anim._win4};
  struct Case {
    bool axe;
    MapType kind;
    bool opensChest;
    std::vector<std::string> wins;
  } cases[] = {
      {false, MapType::Gold, false, {anim._win2}},  {false, MapType::Enemy, false, plainWins},
      {false, MapType::Thief, false, plainWins},    {false, MapType::Chest, true, plainWins},
      {false, MapType::Princess, true, plainWins},  {true, MapType::Gold, false, {anim._winAxe}},
      {true, MapType::Chest, true, {anim._winAxe}},
  };
  const double openLength = Skeleton(hero).AnimationDuration(anim._openChest);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.axe ? " with the axe" : ""));
    anim.PlayWin(c.axe, c.kind);
    // The opening's full length plus 0.2 s, or 12 frames, is enough for the win that follows it to
    // start.
    auto played = Played(hero, openLength + 0.2);
    if (c.opensChest) {
      ASSERT_EQ(played.size(), 2u);
      EXPECT_EQ(played.front(), anim._openChest);
      // With the opening taken off, the win is the only entry left, and the checks below serve
      // both kinds of reward.
      played.erase(played.begin());
    }
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(std::find(c.wins.begin(), c.wins.end(), played.front()), c.wins.end())
        << played.front();
    EXPECT_TRUE(Skeleton(hero).IsLooping());
  }
}

}  // namespace
}  // namespace zorvik::hero_test
