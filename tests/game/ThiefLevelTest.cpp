// The thief in whole fixture levels played headless (tests/assets/ObjectLevels/Thief*): what he
// does when the hero comes into sight, on normal levels and on treasure levels whose index ends a
// block of the mode (its LvComplete list), and how touching him wins.
#include <gtest/gtest.h>

#include <string>

#include "characters/HeroController.h"
#include "characters/Thief.h"
#include "core/DataParam.h"
#include "core/GameData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/ObjectsFixture.h"
#include "level/MapController.h"
#include "level/PlayModes.h"

namespace zorvik::objects_test {
namespace {

class ThiefLevelTest : public ObjectsLevelFixture {
 protected:
  // Plays the fixture level as treasure level `level` in "GamePlayTreasure".
  void StartTreasureFixtureLevel(const std::string& name, int level) {
    UseFixtureLevel(name, LevelAssetPath(PlayMode::Treasure, level));
    GameData::Instance().ModeTreasure().CurrentLvl().SetValue(level);
    LoadScene("GamePlayTreasure");
    RunFrames(8);
  }

  Thief* TheThief() const {
    engine::GameObject* thief = Find("Thief");
    return thief ? thief->GetComponent<Thief>() : nullptr;
  }

  std::string ThiefAnimationNow() const {
    engine::GameObject* thief = Find("Thief");
    auto* skeleton = thief ? thief->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
    return skeleton ? skeleton->CurrentAnimation() : "";
  }
};

TEST_F(ThiefLevelTest, TheHeroSeenMakesTheThiefGiveUpOrEscapeAndTouchingHimWins) {
  const int blockEnd = DataParam::lvTreasureComplete.front();
  struct Case {
    const char* name;
    const char* level;
    int treasureLevel;  // -1: played as a normal level
    Thief::State seen;
    const char* animation;
    bool thiefLose;
    HeroWinStateState win;
  } cases[] = {
      // Blind, he never moves; touched, he still wins the level, as after an escape.
      {"blind", "ThiefBlind", -1, Thief::State::Idle, "idle", false, HeroWinStateState::Sad},
      {"normal level", "ThiefSeesHero", -1, Thief::State::Escape, "escape", false,
       HeroWinStateState::Sad},
      {"treasure level inside a block", "ThiefSeesHero", 0, Thief::State::Escape, "escape", false,
       HeroWinStateState::Sad},
      {"treasure level ending a block", "ThiefSeesHero", blockEnd, Thief::State::Escape, "lose",
       true, HeroWinStateState::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.treasureLevel < 0) {
      StartFixtureLevel(c.level);
    } else {
      StartTreasureFixtureLevel(c.level, c.treasureLevel);
    }
    // The sound service lives across scenes: count from here.
    const int escapes = Sounds("ThiefEscape"), givesUp = Sounds("ThiefLose");
    RunFrames(2);
    Thief* thief = TheThief();
    ASSERT_NE(thief, nullptr);
    ASSERT_NE(MapController::Instance(), nullptr);
    EXPECT_TRUE(MapController::Instance()->HasThiefInMap) << "he announced himself";
    EXPECT_EQ(thief->CurrentState(), Thief::State::Idle);
    EXPECT_EQ(ThiefAnimationNow(), "idle");

    for (int frame = 0; frame < 12 * 60 && !Outcome(); ++frame) RunFrames(1);
    EXPECT_EQ(Outcome(), StateGame::Win);
    EXPECT_EQ(thief->CurrentState(), c.seen);
    EXPECT_EQ(ThiefAnimationNow(), c.animation);
    ASSERT_NE(HeroController::Instance(), nullptr);
    EXPECT_EQ(HeroController::Instance()->ThiefLose, c.thiefLose);
    EXPECT_EQ(HeroController::Instance()->WinState, c.win);
    const bool escaped = c.seen == Thief::State::Escape && !c.thiefLose;
    EXPECT_EQ(Sounds("ThiefEscape") - escapes, escaped ? 1 : 0);
    EXPECT_EQ(Sounds("ThiefLose") - givesUp, c.thiefLose ? 1 : 0);
    EXPECT_GE(Sounds("ThiefSmile"), 1) << "his standing loop starts with a smile";

    // Escaping is final.
    thief->ChangeState(Thief::State::Idle);
    EXPECT_EQ(thief->CurrentState(),
              c.seen == Thief::State::Escape ? Thief::State::Escape : Thief::State::Idle);
  }
}

}  // namespace
}  // namespace zorvik::objects_test
