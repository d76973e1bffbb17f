// A hero and a melee enemy placed by a spawn point, played headless as whole fixture levels of the
// "PlayGame" scene (tests/assets/ObjectLevels/EnemyFight*): who wins the fight, and when killing
// every enemy wins the level.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/Enemy1.h"
#include "characters/HeroController.h"
#include "game/ObjectsFixture.h"
#include "level/MapController.h"

namespace zorvik::objects_test {
namespace {

class EnemyLevelTest : public ObjectsLevelFixture {
 protected:
  static Enemy1* TheEnemy() {
    MapController* map = MapController::Instance();
    if (!map || map->allEnemy.empty() || !map->allEnemy[0].Get()) return nullptr;
    return map->allEnemy[0].Get()->GetComponent<Enemy1>();
  }
};

TEST_F(EnemyLevelTest, TheEnemyWalksUpAndTheFightEndsByWhetherTheHeroIsArmed) {
  struct Case {
    const char* level;
    bool enemyDies;
    std::optional<StateGame> outcome;
  } cases[] = {
      // The armed hero is never struck; killing the only enemy wins.
      {"EnemyFight", true, StateGame::Win},
      {"EnemyFightUnarmed", false, StateGame::Lose},
      // Not an enemy-only level: a reward is left, or a win pin is still in.
      {"EnemyFightWithGold", true, std::nullopt},
      {"EnemyFightWithWinPin", true, std::nullopt},
      // A thief (behind a wall) announced himself: killing every enemy is not enough.
      {"EnemyFightWithThief", true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StartFixtureLevel(c.level);
    RunSeconds(0.6);
    Enemy1* enemy = TheEnemy();
    ASSERT_NE(enemy, nullptr) << "the spawn point placed it";
    bool walked = false, struck = false;
    for (int frame = 0; frame < 8 * 60 && !Outcome(); ++frame) {
      walked |= enemy->CurrentState() == Enemy::State::Move;
      struck |= enemy->CurrentState() == Enemy::State::Attack;
      RunFrames(1);
    }
    EXPECT_TRUE(walked);
    EXPECT_EQ(enemy->IsDead(), c.enemyDies);
    EXPECT_EQ(struck, !c.enemyDies) << "only the unarmed hero is struck";
    EXPECT_EQ(MapController::Instance()->CountEnemyDied(), c.enemyDies ? 1 : 0);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

}  // namespace
}  // namespace zorvik::objects_test
