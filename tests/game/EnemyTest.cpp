// The melee enemy and the crossbowman from their real assets, played headless on the hero
// fixture's floor against a stand-in target (a hero that counts the hits it takes and may hold a
// weapon), the spawn point that places them and the map registry that counts their deaths.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Enemy1.h"
#include "characters/EnemyAnimation.h"
#include "characters/EnemyCrossBow.h"
#include "characters/SpawnEnemy.h"
#include "characters/Spider.h"
#include "engine/Time.h"
#include "game/HeroFixture.h"
#include "services/ObjectPooler.h"

namespace zorvik::hero_test {
namespace {

using EState = Enemy::State;

// What an enemy hunts: on the hero's layer, tagged "Hero", feet at y = 0.
class Target : public engine::Component, public ICharacter, public IPickUpWeapon {
 public:
  // Counts the hit and leaves the target standing, so a test can go on to wait for a second strike
  // on the same object.
  void Damage() override { ++damage; }
  void AddJump(const JumpSettings&) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool) override {}
  bool PickOneWeapon() const override { return armed; }
  bool armed = false;
  int damage = 0;
};

// Fixture that adds targets, enemies and an object pool to the floor of HeroFixture. The helpers
// return references to components owned by the scene, so they are valid only while their objects
// live.
class EnemyTest : public HeroFixture {
 protected:
  // The box is 1.1 high and centred 0.55 above the object, so its lower edge is at 0.55 - 1.1 / 2
  // = 0, on the floor. Layer, tag and armed flag are all set before another frame runs, so an
  // enemy does not meet a half-made hero.
  Target& PlaceTarget(float x, bool armed = false) {
    auto& object = Scene().CreateObject("Target");
    object.SetLayer(Layer::Hero);
    object.SetTag("Hero");
    object.GetTransform().SetPosition({x, 0});
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 1.1f});
    box.SetOffset({0, 0.55f});
    auto& target = object.AddComponent<Target>();
    target.armed = armed;
    return target;
  }

  // The enemy asset at x, facing left (scale +1) or right (-1), patrolling or standing.
  template <typename E>
  E& PlaceEnemy(const char* asset, float x, float scaleX = 1, bool patrol = false, float y = 0) {
    auto prefab = engine::Resources::LoadPrefab(asset);
    EXPECT_NE(prefab, nullptr);
    engine::GameObject* object = prefab->Instantiate(Scene(), nullptr, nullptr, false);
    // Position and scale go in before SetActive(true), so the enemy wakes at its place and with
    // its facing already chosen. Init then hands over the patrol flag before the first frame is
    // run, and that frame means the caller reads a state the enemy has already updated once.
    object->GetTransform().SetPosition({x, y});
    object->GetTransform().SetLocalScale({scaleX, 1});
    object->SetActive(true);
    auto* enemy = object->GetComponent<E>();
    EXPECT_NE(enemy, nullptr);
    enemy->Init(patrol);
    RunFrames(1);
    return *enemy;
  }

  // Makes the pool that the bowman's arrow and the spawned enemies are looked up in. A test that
  // needs it calls this before placing a bowman or waking a spawn point, and needs no reference to
  // it, as ObjectPooler::sharedInstance leads to the same pool.
  ObjectPooler& Pool() {
    auto& pool = Scene().CreateObject("ObjectPooler").AddComponent<ObjectPooler>();
    for (const char* asset : {"Prefab/Enemy1", "Prefab/Crossbow", "Prefab/Object/Arrow"}) {
      ObjectPooler::ObjectPoolItem item;
      item.objectToPool = engine::PrefabRef(asset);
      pool.itemsToPool.push_back(item);
    }
    return pool;
  }

  static float X(const Enemy& enemy) { return enemy.transform().Position().x; }
};

TEST_F(EnemyTest, StrikesAnUnarmedHeroInReachAndWaitsBesideAnArmedOne) {
  Music();
  struct Side {
    bool armed;
    Target* target = nullptr;
    Enemy1* enemy = nullptr;
    bool attacked = false;
  } sides[] = {{false}, {true}};
  // The two pairs stand 20 units apart, at 0 and 20, so each enemy deals with its own hero and the
  // armed case cannot be disturbed by the unarmed one.
  float x = 0;
  for (Side& side : sides) {
    side.target = &PlaceTarget(x, side.armed);
    side.enemy = &PlaceEnemy<Enemy1>("Prefab/Enemy1", x + 0.55f);
    x += 20;
  }
  // The condition returns false on purpose: the run lasts the full two seconds while the lambda
  // notes any attack it sees. Checking the state once at the end could miss an attack that had
  // already finished.
  RunUntil(
      [&] {
        for (Side& side : sides) side.attacked |= side.enemy->CurrentState() == EState::Attack;
        return false;
      },
      2.0);
  EXPECT_TRUE(sides[0].attacked);
  EXPECT_GE(sides[0].target->damage, 1) << "the strike box hurt the unarmed hero";
  EXPECT_GE(Sounds("PlayGoblin"), 1);
  EXPECT_FALSE(sides[1].attacked);
  EXPECT_EQ(sides[1].target->damage, 0);
  EXPECT_EQ(sides[1].enemy->CurrentState(), EState::Idle);
  EXPECT_NEAR(X(*sides[1].enemy), 20.55f, 1e-3f) << "it waits where it stands";
}

TEST_F(EnemyTest, AChaseStopsATenthInsideTheReachAndStrikesFromIdleOnTheNextFrame) {
  Target& target = PlaceTarget(0);
  // Scale -1 makes the enemy start facing right, away from the hero at 0, so facing left below
  // proves that it turned.
  Enemy1& enemy = PlaceEnemy<Enemy1>("Prefab/Enemy1", 3.0f, -1);
  ASSERT_TRUE(RunUntil([&] { return enemy.CurrentState() == EState::Move; }, 0.2));
  EXPECT_EQ(enemy.CurrentDirection(), Enemy::Direction::Left) << "it turned to the hero";
  ASSERT_TRUE(RunUntil([&] { return enemy.CurrentState() != EState::Move; }, 3.0));
  EXPECT_EQ(enemy.CurrentState(), EState::Idle);
  // The walk advances by kChaseSpeed / 60 a frame and ends on the first frame inside the stop
  // distance. The final distance must therefore lie within one step below it; the extra 1e-3
  // absorbs float rounding.
  const float stop = enemy._rangeAtk - Enemy1::kStopInside;
  const float frameStep = Enemy::kChaseSpeed / 60.0f;
  EXPECT_LT(enemy.DistanceToTarget(), stop);
  EXPECT_GT(enemy.DistanceToTarget(), stop - frameStep - 1e-3f);
  // Exactly one frame is run, because the test pins the strike to the frame right after the stop.
  // A longer run would also accept a late strike.
  RunFrames(1);
  EXPECT_EQ(enemy.CurrentState(), EState::Attack);
  EXPECT_EQ(target.damage, 0) << "nothing hurts before the strike box is out";
}

TEST_F(EnemyTest, SeeingTheHeroOnBothSidesAimsLeftButTurnsRight) {
  PlaceTarget(-2);
  PlaceTarget(2);
  Enemy1& enemy = PlaceEnemy<Enemy1>("Prefab/Enemy1", 0, 1);
  ASSERT_TRUE(enemy.DetectTarget());
  EXPECT_FLOAT_EQ(enemy.PosTarget.x, -2) << "the left-hand hit is stored last";
  // The aim and the turn disagree here: PosTarget holds the hero at -2 while the enemy ends up
  // facing right, which is scale -1. Code that needs the facing must not work it out from
  // PosTarget when heroes stand on both sides.
  enemy.ChangeDirectionToTarget();
  EXPECT_EQ(enemy.CurrentDirection(), Enemy::Direction::Right);
  EXPECT_FLOAT_EQ(enemy.transform().LocalScale().x, -1);
}

TEST_F(EnemyTest, AStandingEnemyThatSeesNobodyStaysAndAPatrolTurnsAtWalls) {
  // The wall is 0.2 wide and centred at -2, so its right face is at -1.9, the limit used by the
  // last check. The patrol starts at 0 facing left and walks into it.
  Box({.name = "wall", .layer = Layer::Ground, .at = {-2, 0.5f}, .size = {0.2f, 1}});
  // Placed at 10, well away from the wall and the patrol. No target exists in this test, so any
  // movement would have to come from the enemy itself.
  Enemy1& stander = PlaceEnemy<Enemy1>("Prefab/Enemy1", 10, 1, false);
  Enemy1& patrol = PlaceEnemy<Enemy1>("Prefab/Enemy1", 0, 1, true);
  RunSeconds(3);
  EXPECT_EQ(stander.CurrentState(), EState::Idle);
  EXPECT_NEAR(X(stander), 10, 1e-3f);
  EXPECT_EQ(patrol.CurrentState(), EState::Move);
  EXPECT_EQ(patrol.CurrentDirection(), Enemy::Direction::Right) << "turned at the wall";
  EXPECT_GT(X(patrol), -2 + 0.1f) << "never walked through it";
}

TEST_F(EnemyTest, AnEnemyKilledTwiceIsCountedOnce) {
  MapController& map = Map(/*reward=*/false);
  Music();
  // The lava's top is at 0.2 + 0.4 / 2 = 0.4, and the first enemy starts at height 1.5 straight
  // above it, so it falls in without having to walk.
  Box({.name = "lava", .layer = Layer::Lava, .at = {5, 0.2f}, .size = {1, 0.4f}});
  Enemy1& burnt = PlaceEnemy<Enemy1>("Prefab/Enemy1", 5, 1, false, 1.5f);
  Enemy1& struck = PlaceEnemy<Enemy1>("Prefab/Enemy1", -5);
  // The registry is filled by hand since no spawn point is used. The third entry is a bare object
  // that cannot die, which keeps AllEnemyDied false after two deaths.
  map.allEnemy = {&burnt.gameObject(), &struck.gameObject(), &Scene().CreateObject("third")};
  ASSERT_TRUE(RunUntil([&] { return burnt.IsDead(); }, 2.0)) << "the lava killed it";
  // Together with the lava this makes four deadly hits on two enemies. The count and the death
  // sound must both come to 2, so a dead enemy has to ignore further hits.
  burnt.Damage();
  struck.Damage();
  struck.Damage();
  RunSeconds(0.5);
  EXPECT_EQ(map.CountEnemyDied(), 2);
  EXPECT_EQ(Sounds("SoundEneDie"), 2);
  EXPECT_FALSE(map.AllEnemyDied()) << "the third still stands";
  // The dead fade out a second after dying and are gone from the screen.
  RunSeconds(2.0);
  EXPECT_FALSE(struck.Anim->gameObject().ActiveSelf());
  EXPECT_FALSE(struck.BoxEne->Enabled());
}

TEST_F(EnemyTest, TheCrossbowmanShootsAnArrowThatHitsTheHeroAndReturnsToThePool) {
  Music();
  Pool();
  Target& target = PlaceTarget(-3);
  // Scale -1 starts him facing right with the hero at -3 on his left, so he has to turn before he
  // shoots. The pool has to exist by now, since the arrow is taken from it.
  EnemyCrossBow& bowman = PlaceEnemy<EnemyCrossBow>("Prefab/Crossbow", 0, -1);
  ASSERT_TRUE(RunUntil([&] { return bowman.CurrentState() == EState::Attack; }, 0.2));
  EXPECT_EQ(bowman.CurrentDirection(), Enemy::Direction::Left);
  EXPECT_EQ(Sounds("PlayBowdraw"), 1);
  engine::GameObject* arrow = nullptr;
  // The arrow is reached through the pool's own list by its tag, because the bowman gives out no
  // reference to it. If several were pooled, the last one would be kept.
  for (const auto& ref : ObjectPooler::sharedInstance->pooledObjects)
    if (ref.Get() && ref.Get()->CompareTag("Arrow")) arrow = ref.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->ActiveSelf());
  EXPECT_FLOAT_EQ(arrow->GetTransform().Rotation(), 0) << "pointing left, the way he faces";
  EXPECT_NEAR(arrow->GetTransform().Position().y, 0.7f, 0.02f);
  auto* arrowBox = arrow->GetComponent<engine::Collider2D>();
  // While the arrow flies, the pair of his own box and the arrow's box is ignored, or the arrow
  // could strike the man who shot it. The pair must be restored once the arrow is back, as the
  // pooled object is used again.
  EXPECT_TRUE(engine::PhysicsWorld::Instance().IsCollisionIgnored(*bowman.BoxEne.Get(), *arrowBox));
  ASSERT_TRUE(RunUntil([&] { return target.damage > 0; }, 2.0));
  // Two more frames leave time for the arrow to be switched off after the hit that ended the wait.
  RunFrames(2);
  EXPECT_FALSE(arrow->ActiveSelf()) << "it stopped in the hero";
  EXPECT_FALSE(
      engine::PhysicsWorld::Instance().IsCollisionIgnored(*bowman.BoxEne.Get(), *arrowBox));
  // Standing, he keeps shooting and never walks.
  RunSeconds(3);
  EXPECT_GE(target.damage, 2);
  EXPECT_NEAR(X(bowman), 0, 1e-3f);
}

TEST_F(EnemyTest, ASpawnPointPlacesItsEnemyHalfASecondAfterItWakes) {
  MapController& map = Map();
  Pool();
  struct Case {
    Enemy::Type type;
    bool patrol;
    float scaleX;
    const char* tag;
  } cases[] = {{Enemy::Type::Melee, true, 1, "Enemy1"},
               {Enemy::Type::Crossbow, false, -1, "Crossbow"},
               {Enemy::Type::MeleeAxe, false, 1, "Enemy1"}};
  float x = -6;
  std::vector<SpawnEnemy*> spawns;
  for (const Case& c : cases) {
    auto& point = Scene().CreateObject("SpawnEnemy", &map.gameObject());
    // The point stays inactive while its type, patrol flag and place are filled in, so the half
    // second starts with SetActive(true) and the spawn works from finished settings. Adding 4 to x
    // from -6 puts the points at -2, 2 and 6.
    point.SetActive(false);
    point.GetTransform().SetPosition({x += 4, 0});
    point.GetTransform().SetLocalScale({c.scaleX, 1});
    auto& spawn = point.AddComponent<SpawnEnemy>();
    spawn.typeEnemy = c.type;
    spawn.isMoveIdle = c.patrol;
    spawns.push_back(&spawn);
    point.SetActive(true);
  }
  // The checks at 0.4 and 0.6 seconds bracket the half-second delay: nothing is registered at the
  // first, all three enemies at the second.
  RunSeconds(0.4);
  EXPECT_TRUE(map.allEnemy.empty());
  RunSeconds(0.2);
  ASSERT_EQ(map.allEnemy.size(), 3u);
  // Entry i of the registry is compared with case i, so the points must register in the order in
  // which they woke. The MeleeAxe type is expected to carry the same tag as Melee.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* placed = map.allEnemy[i].Get();
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->CompareTag(cases[i].tag));
    auto* enemy = placed->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->checkMoveIdle, cases[i].patrol);
    EXPECT_EQ(enemy->CurrentDirection(),
              cases[i].scaleX == 1 ? Enemy::Direction::Left : Enemy::Direction::Right);
    EXPECT_EQ(enemy->CurrentState(), cases[i].patrol ? EState::Move : EState::Idle);
  }
}

TEST_F(EnemyTest, TheSpiderBitesAnUnarmedHeroInFrontAndLeavesAnArmedOneAlone) {
  MapController& map = Map(/*reward=*/false);
  Music();
  struct Side {
    bool armed;
    Target* target = nullptr;
    Spider* spider = nullptr;
    bool bit = false;
  } sides[] = {{false}, {true}};
  float x = 0;
  for (Side& side : sides) {
    side.target = &PlaceTarget(x, side.armed);
    side.spider = &PlaceEnemy<Spider>("Prefab/Spider", x + 0.45f);
    // Registered by hand, as a spawn point would do, so that the map can count the spider's death
    // at the end.
    map.allEnemy.emplace_back(&side.spider->gameObject());
    x += 20;
  }
  // Runs the full two seconds and samples the state as it goes, since a bite can be over before
  // the end.
  RunUntil(
      [&] {
        for (Side& side : sides) side.bit |= side.spider->CurrentState() == Spider::State::Atk;
        return false;
      },
      2.0);
  EXPECT_TRUE(sides[0].bit);
  EXPECT_GE(sides[0].target->damage, 1);
  EXPECT_FALSE(sides[1].bit);
  EXPECT_EQ(sides[1].target->damage, 0);
  EXPECT_EQ(sides[1].spider->CurrentState(), Spider::State::Idle);
  // A spring's throw changes nothing; killed twice it is counted once.
  sides[1].spider->ChangeState(true);
  EXPECT_EQ(sides[1].spider->CurrentState(), Spider::State::Idle);
  // The armed side's spider is the one killed. The other stays alive, so a count of 1 shows that
  // the second hit added nothing.
  sides[1].spider->Damage();
  sides[1].spider->Damage();
  EXPECT_EQ(map.CountEnemyDied(), 1);
  EXPECT_EQ(Sounds("SpiderDeath"), 1);
}

}  // namespace
}  // namespace zorvik::hero_test
