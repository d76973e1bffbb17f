// The traps played headless in small fixture levels of the "PlayGame" scene with the real hero,
// enemies and pools: what a trap does to whoever walks into it decides the level.
#include <gtest/gtest.h>

#include "characters/HeroController.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/ObjectsFixture.h"
#include "level/MapController.h"
#include "objects/BearTrap.h"
#include "objects/Bomb.h"
#include "objects/ChestControl.h"
#include "objects/HoleArrow.h"
#include "objects/Saw.h"
#include "objects/TrapKinds.h"

namespace zorvik::objects_test {
namespace {

// Loads a named fixture level for each scenario, advances game time with RunSeconds and pulls pins
// by name to set the hero walking or a stone falling. Outcome stays empty while the level is
// undecided, so it is read before the decisive moment as well as after it. HeroHit, the enemy
// count, the pool count and the sound count then tell which event decided the level. Time adds up
// within a level, so every check depends on the runs before it.
class ObjectsTrapsLevelTest : public ObjectsLevelFixture {};

TEST_F(ObjectsTrapsLevelTest, TrapGalleryLoadsWithASawTravellingItsPathAndHurtsNoOneStandingClear) {
  StartFixtureLevel("TrapGallery");
  for (const char* name :
       {"BearTrap", "SpikeTrap", "FireTrap", "Saw", "SawIdle", "TravellingSaw"}) {
    engine::GameObject* trap = Find(name);
    ASSERT_NE(trap, nullptr) << name;
    EXPECT_FALSE(TrapKindOf(*trap).empty()) << name;
  }
  engine::GameObject* saw = Find("TravellingSaw");
  const float startX = saw->GetTransform().Position().x;
  // More than 2 units in 2 s means a net speed above one unit a second to the right, so a saw that
  // only spins in place fails here.
  RunSeconds(2);
  EXPECT_GT(saw->GetTransform().Position().x, startX + 2) << "the saw rides its waypoints";
  EXPECT_TRUE(saw->GetComponent<Saw>()->IsCutting());
  // Twelve seconds in all with the level still undecided: no trap in the gallery reaches the hero
  // where he stands.
  RunSeconds(10);
  EXPECT_FALSE(Outcome().has_value());
  EXPECT_FALSE(HeroController::Instance()->HeroHit);
}

TEST_F(ObjectsTrapsLevelTest, HeroWalkingToTheGoldStepsIntoTheBearTrapAndLoses) {
  StartFixtureLevel("BearTrapOnTheWay");
  engine::GameObject* trap = Find("BearTrap");
  ASSERT_NE(trap, nullptr);
  Pull("PinWin");  // the last win pin: he may walk to the gold
  // Long enough for him to be walking, too short to reach the trap. Seeing Move with no outcome
  // here shows that the later loss comes from the walk itself.
  RunSeconds(2);
  ASSERT_NE(HeroController::Instance(), nullptr);
  EXPECT_EQ(HeroController::Instance()->CurrentState(), HeroController::State::Move);
  EXPECT_FALSE(Outcome().has_value());
  RunSeconds(4);
  ASSERT_TRUE(Outcome().has_value());
  EXPECT_EQ(*Outcome(), StateGame::Lose);
  EXPECT_TRUE(HeroController::Instance()->HeroHit);
  EXPECT_TRUE(trap->GetComponent<BearTrap>()->IsSprung());
  EXPECT_FALSE(trap->GetComponent<engine::Collider2D>()->Enabled());
  EXPECT_EQ(Sounds("BearTrap"), 1);
}

TEST_F(ObjectsTrapsLevelTest, ArrowWallShootsTheHeroWhoWalksIntoItsSightUnlessAStoneHidesHim) {
  struct Case {
    const char* level;
    bool shot;
  };
  // One flag drives all the expectations: a shot means Lose and a hit hero, no shot means Win and
  // an unhurt one.
  for (const Case c : {Case{"ArrowWallOnTheWay", true}, Case{"ArrowWallBehindAStone", false}}) {
    SCOPED_TRACE(c.level);
    StartFixtureLevel(c.level);
    HoleArrow* wall = Find("ArrowWall")->GetComponent<HoleArrow>();
    RunSeconds(1);
    EXPECT_FALSE(wall->HasShot()) << "the hero stands out of its sight";
    Pull("PinWin");
    RunSeconds(10);  // he walks a unit a second
    EXPECT_EQ(wall->HasShot(), c.shot);
    ASSERT_TRUE(Outcome().has_value());
    EXPECT_EQ(*Outcome(), c.shot ? StateGame::Lose : StateGame::Win);
    EXPECT_EQ(HeroController::Instance()->HeroHit, c.shot);
  }
}

TEST_F(ObjectsTrapsLevelTest, CannonWinsAnEnemyOnlyLevelByShootingItsEnemy) {
  StartFixtureLevel("CannonEnemyOnly");
  // A window after the enemy has spawned but before the cannon has decided the level. Without a
  // live enemy the later win would prove nothing.
  RunSeconds(0.6);
  ASSERT_EQ(Pooled("Enemy1"), 1) << "the enemy has come out of its spawn point";
  EXPECT_FALSE(Outcome().has_value());
  RunSeconds(2.5);
  ASSERT_TRUE(Outcome().has_value());
  EXPECT_EQ(*Outcome(), StateGame::Win);
  ASSERT_NE(MapController::Instance(), nullptr);
  // One counted death ties the win to the enemy being killed.
  EXPECT_EQ(MapController::Instance()->CountEnemyDied(), 1);
  EXPECT_FALSE(HeroController::Instance()->HeroHit);
}

TEST_F(ObjectsTrapsLevelTest, StoneOnTheSwitchSetsTheBombOffAndItsBlastWinsTheEnemyOnlyLevel) {
  StartFixtureLevel("BombSwitchedByAStone");
  engine::GameObject* bomb = Find("Bomb");
  ASSERT_NE(bomb, nullptr);
  // Two idle seconds show that neither time nor the enemy's presence sets the bomb off.
  RunSeconds(2);
  ASSERT_EQ(Pooled("Enemy1"), 1);
  EXPECT_TRUE(bomb->ActiveSelf()) << "the bomb waits for its switch";
  EXPECT_EQ(Sounds("Bomb"), 0);
  Pull("PinStone");
  RunSeconds(3);
  ASSERT_TRUE(Outcome().has_value());
  EXPECT_EQ(*Outcome(), StateGame::Win);
  EXPECT_EQ(MapController::Instance()->CountEnemyDied(), 1);
  EXPECT_FALSE(bomb->ActiveSelf()) << "gone after its blast";
  // The stone lies on the switch: it was pressed once, and the gone bomb is not heard again.
  EXPECT_EQ(Sounds("Bomb"), 1);
}

TEST_F(ObjectsTrapsLevelTest, WalkingHeroReAimsAtTheChestOnTheGroundUnlessTheMapSaysNot) {
  struct Case {
    const char* level;
    bool reAims;
  };
  for (const Case c : {Case{"ChestReaim", true}, Case{"ChestNoReaim", false}}) {
    SCOPED_TRACE(c.level);
    StartFixtureLevel(c.level);
    HeroController* hero = HeroController::Instance();
    ASSERT_NE(hero, nullptr);
    // The flag works in reverse: autoRotation true keeps him on the way he was placed, false lets
    // him turn to the chest.
    EXPECT_EQ(hero->autoRotation, !c.reAims) << "copied from the map";
    EXPECT_EQ(hero->CurrentDirection, HeroController::Direction::Right) << "placed facing right";
    Pull("PinWin");
    // About 1.5 s of these 3 are spent walking, enough to carry him past 0.5 on the left or 1.5 on
    // the right.
    RunSeconds(3);  // the walk starts 1.5 s after the pin has gone
    EXPECT_EQ(hero->CurrentDirection,
              c.reAims ? HeroController::Direction::Left : HeroController::Direction::Right);
    if (c.reAims) {
      EXPECT_LT(hero->transform().Position().x, 0.5f) << "walking to the chest behind him";
      RunSeconds(5);
      ASSERT_TRUE(Outcome().has_value());
      EXPECT_EQ(*Outcome(), StateGame::Win);
      EXPECT_TRUE(Find("chest")->GetComponent<ChestControl>()->isWin);
    } else {
      EXPECT_GT(hero->transform().Position().x, 1.5f) << "walking on the way he faced";
      EXPECT_FALSE(Outcome().has_value());
    }
  }
}

}  // namespace
}  // namespace zorvik::objects_test
