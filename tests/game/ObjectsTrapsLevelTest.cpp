// The traps played headless in small fixture levels of the "PlayGame" scene with the real hero,
// enemies and pools: what a trap does to whoever walks into it decides the level.
#include <gtest/gtest.h>

#include "characters/HeroController.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/ObjectsFixture.h"
#include "objects/BearTrap.h"

namespace zorvik::objects_test {
namespace {

class ObjectsTrapsLevelTest : public ObjectsLevelFixture {};

TEST_F(ObjectsTrapsLevelTest, HeroWalkingToTheGoldStepsIntoTheBearTrapAndLoses) {
  StartFixtureLevel("BearTrapOnTheWay");
  engine::GameObject* trap = Find("BearTrap");
  ASSERT_NE(trap, nullptr);
  Pull("PinWin");  // the last win pin: he may walk to the gold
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

}  // namespace
}  // namespace zorvik::objects_test
