// The traps of the pin levels, each played headless in a small scene built from its real prefab
// (assets/Prefab/Object), with stand-ins for the victims they hurt and the blocks that stop them.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/Bootstrap.h"
#include "characters/CharacterInterfaces.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/view/FrameAnimator.h"
#include "game/PrefabSceneFixture.h"
#include "objects/Arrow.h"
#include "objects/BearTrap.h"
#include "objects/Bomb.h"
#include "objects/BulletCannon.h"
#include "objects/Cannon.h"
#include "objects/FireTrap.h"
#include "objects/HoleArrow.h"
#include "objects/OwnMotion.h"
#include "objects/Remote.h"
#include "objects/Saw.h"
#include "objects/SpikeTrap.h"
#include "objects/TrapKinds.h"

namespace zorvik {
namespace {

// Places real trap prefabs in an otherwise empty scene, stands Victim boxes around them, steps
// time with Run and compares the hits taken with the trap's own state. A victim survives its hits,
// so its count shows repeated strikes as well as missing ones. Run continues from where the last
// one stopped, so times add up within a test, and many checks sit just before or just after a
// known moment. Tests that loop over cases reset the world and set up the physics layers again
// before placing anything.
constexpr double kFrame = 1.0 / 60.0;

// A character that counts the hits it takes.
class Victim : public engine::Component, public ICharacter {
 public:
  // Counts and does nothing else: the victim neither dies nor leaves, so one trap can hit it
  // again. The cannon test relies on this to see three hits on one target.
  void Damage() override { ++hits; }
  void AddJump(const JumpSettings&) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool) override {}
  int hits = 0;
};

class ObjectsTrapsTest : public PrefabSceneFixture {
 protected:
  // Has a collider but no rigidbody, so it never falls or gets pushed. `at` is the middle of the
  // box: {0, -0.2} with a height of 0.4 puts the upper face at y = 0, where the traps stand.
  static engine::GameObject& Ground(engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& o = TheScene().CreateObject("Ground");
    o.GetTransform().SetPosition(at);
    o.SetLayer(Layer::Ground);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return o;
  }
  // A dynamic box of `size` with its tag and layer, held still when `still`.
  static engine::Rigidbody2D& Body(const char* name, engine::Vec2 at, std::string tag, int layer,
                                   engine::Vec2 size = {0.4f, 0.8f}, bool still = true) {
    engine::GameObject& o = TheScene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.SetTag(std::move(tag));
    o.SetLayer(layer);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // Still means only without gravity. The body remains dynamic, so SetPose can move it during a
    // test.
    if (still) body.SetGravityScale(0);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return body;
  }
  // Awake throughout, as every character is.
  static Victim& VictimAt(engine::Vec2 at, std::string tag = "Enemy1", bool still = true) {
    // The layer is Enemy whatever the tag, so a "Hero" or "Princess" victim differs from an enemy
    // by its tag alone.
    engine::Rigidbody2D& body =
        Body("Victim", at, std::move(tag), Layer::Enemy, {0.4f, 0.8f}, still);
    // Several traps turn dangerous long after a victim has come to rest in them. A body that had
    // gone to sleep by then could be missed.
    body.SetSleepingAllowed(false);
    return body.gameObject().AddComponent<Victim>();
  }
  // A block (layer 11) held still where it is put.
  static engine::Rigidbody2D& Block(engine::Vec2 at) {
    return Body("Block", at, "Untagged", Layer::Block, {0.4f, 0.4f});
  }
};

// ---------------------------------------------------------------------------------------------
// Fire trap

TEST_F(ObjectsTrapsTest, FireTrapBurnsAndRestsInTurnAndBurnsWhoeverStandsInItsFlames) {
  // Distances are taken from the trap at x = 3: the near box covers 0.8 to 1.2 units to its left,
  // the far one 2.2 to 2.6.
  engine::GameObject& trap = Place("Prefab/Object/FireTrap", {3, 0});
  FireTrap& fire = *trap.GetComponent<FireTrap>();
  // Inside the flames' reach, left of the nozzle, and just out of it.
  Victim& near = VictimAt({2.0f, 0});
  Victim& beyond = VictimAt({0.6f, 0});
  Run(0.5);
  EXPECT_TRUE(fire.IsBurning());
  EXPECT_TRUE(trap.Find("Flames")->GetComponent<engine::ParticleSystem>()->IsPlaying());
  // One hit after half a second inside the flames: a burst hurts a victim once, not on every
  // physics step. The count therefore rises to 2 only with the second burst.
  EXPECT_EQ(near.hits, 1);
  Run(2);  // 2.5 s: resting
  EXPECT_FALSE(fire.IsBurning());
  EXPECT_FALSE(trap.Find("Flames")->GetComponent<engine::ParticleSystem>()->IsPlaying());
  Run(2);  // 4.5 s: the second burst reaches whoever still stands there
  EXPECT_TRUE(fire.IsBurning());
  EXPECT_EQ(near.hits, 2);
  EXPECT_EQ(beyond.hits, 0);
}

TEST_F(ObjectsTrapsTest, FireTrapSizeStretchesItsBurningAreaAwayFromTheNozzle) {
  engine::GameObject& trap = Place("Prefab/Object/FireTrap", {0, 0});
  // Set before the first Run, because the trap applies its size once the scene is running. The
  // particle speed is read before that too, while it still has the prefab's value.
  trap.GetComponent<FireTrap>()->size = 1.5f;
  auto* box = trap.Find("Fire")->GetComponent<engine::BoxCollider2D>();
  const float speed = trap.Find("Flames")->GetComponent<engine::ParticleSystem>()->StartSpeed();
  Run(0.1);
  EXPECT_FLOAT_EQ(box->Size().x, 2.7f);
  // The box grows from 1.8 to 1.8 * 1.5 = 2.7 and its middle moves by -0.9 * 0.3 = -0.27, to
  // -1.22. Its left edge goes from -1.85 to -2.57 and its right edge from -0.05 to 0.13, so nearly
  // all of the growth lies away from the nozzle.
  EXPECT_FLOAT_EQ(box->Offset().x, -0.95f + (1.8f - 2.7f) * 0.3f);
  EXPECT_FLOAT_EQ(trap.Find("Flames")->GetComponent<engine::ParticleSystem>()->StartSpeed(),
                  speed * 1.5f);
}

TEST_F(ObjectsTrapsTest, BlockBeforeTheNozzlePutsTheFireOutUntilItLeaves) {
  struct Case {
    const char* name;
    bool blockAtStart;
  };
  for (const Case c :
       {Case{"there from the start", true}, Case{"pushed in while burning", false}}) {
    SCOPED_TRACE(c.name);
    // Everything from the previous case goes here, so no reference may be carried from one pass of
    // the loop to the next.
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    engine::GameObject& trap = Place("Prefab/Object/FireTrap", {0, 0});
    FireTrap& fire = *trap.GetComponent<FireTrap>();
    Victim& victim = VictimAt({-1.2f, 0});
    // At -0.3 the block stands between the nozzle and the victim at -1.2. At {-3, 3} it is parked
    // clear of the flames, yet already exists and can be moved in later.
    engine::Rigidbody2D& block =
        Block(c.blockAtStart ? engine::Vec2{-0.3f, 0} : engine::Vec2{-3, 3});
    if (c.blockAtStart) {
      // Ready until the first physics step tells the block apart.
      EXPECT_TRUE(fire.isReady);
    } else {
      Run(0.5);
      EXPECT_TRUE(fire.IsBurning());
      block.SetPose({-0.3f, 0}, 0);
    }
    Run(0.1);
    EXPECT_FALSE(fire.isReady);
    EXPECT_FALSE(fire.IsBurning()) << "put out at once";
    // The second case has already burned the victim by now, so the checks below compare with this
    // count instead of with zero.
    const int hits = victim.hits;
    // A burst and a rest together take about 4 s, so this covers two full turns in which the fire
    // could have come back.
    Run(8);
    EXPECT_FALSE(fire.IsBurning()) << "never burns while the block stands there";
    EXPECT_EQ(victim.hits, hits);

    block.SetPose({-3, 3}, 0);
    Run(4.1);  // at most one rest and one burst later
    EXPECT_TRUE(fire.isReady);
    EXPECT_GT(victim.hits, hits) << "burns again once the block has gone";
  }
}

// ---------------------------------------------------------------------------------------------
// Spike trap

TEST_F(ObjectsTrapsTest, SpikesFirstSinkAfterFiveSecondsThenRiseAndSinkEveryFive) {
  engine::GameObject& trap = Place("Prefab/Object/SpikeTrap", {0, 0});
  SpikeTrap& spikes = *trap.GetComponent<SpikeTrap>();
  engine::Transform& row = trap.Find("Spikes")->GetTransform();
  // The cycle that the checks follow: raised until 5 s, sinking for about one second, down until
  // 10 s, rising for about half a second, then sinking again from 15 s. Each Run ends near one of
  // these changes.
  Run(4.9);
  EXPECT_TRUE(spikes.IsArmed());
  EXPECT_FLOAT_EQ(row.LocalPosition().y, 0.17f);
  Run(0.6);  // 5.5 s: sinking, still sharp until down
  EXPECT_TRUE(spikes.IsArmed());
  EXPECT_LT(row.LocalPosition().y, 0.17f);
  EXPECT_GT(row.LocalPosition().y, 0);
  Run(0.6);  // 6.1 s: down, harmless
  EXPECT_FALSE(spikes.IsArmed());
  EXPECT_FLOAT_EQ(row.LocalPosition().y, 0);

  // Someone standing on the sunk spikes is caught when they rise at 10 s, in half the time.
  Victim& victim = VictimAt({0, 0.4f});
  Run(3.8);  // 9.9 s
  EXPECT_EQ(victim.hits, 0);
  // At 10.1 s the row has barely left the ground, yet it is armed and has hit. Spikes are sharp
  // from the start of their rise, just as they stay sharp until the end of their descent.
  Run(0.2);
  EXPECT_TRUE(spikes.IsArmed());
  EXPECT_EQ(victim.hits, 1);
  Run(0.5);
  EXPECT_FLOAT_EQ(row.LocalPosition().y, 0.17f);
  Run(5);  // 15.5 s: sinking again
  EXPECT_LT(row.LocalPosition().y, 0.17f);
}

// ---------------------------------------------------------------------------------------------
// Bear trap

TEST_F(ObjectsTrapsTest, BearTrapSnapsOnItsFirstVictimAndThenLiesInert) {
  engine::GameObject& trap = Place("Prefab/Object/BearTrap", {0, 0});
  Ground({0, -0.2f}, {8, 0.4f});
  auto* anim = trap.GetComponent<engine::FrameAnimator>();
  // A stone landing on it is no victim.
  Body("Stone", {0.3f, 1.5f}, "Stone", Layer::Block, {0.3f, 0.3f}, false);
  // Time for the stone to fall and settle on the trap, so the idle state is checked after a real
  // contact.
  Run(1.5);
  EXPECT_EQ(anim->CurrentState(), "idle");
  EXPECT_FALSE(trap.GetComponent<BearTrap>()->IsSprung());

  // Dropped to the left of the stone: his box covers -0.4 to 0 and the stone 0.15 to 0.45, so he
  // comes down on the trap and not on the stone.
  Victim& first = VictimAt({-0.2f, 2.5f}, "Hero", false);
  Run(1);
  EXPECT_EQ(first.hits, 1);
  EXPECT_EQ(anim->CurrentState(), "action");
  // Both the body and the collider are switched off, which is why the second victim, put right on
  // the trap, meets nothing.
  EXPECT_FALSE(trap.GetComponent<engine::Rigidbody2D>()->Simulated());
  EXPECT_FALSE(trap.GetComponent<engine::Collider2D>()->Enabled());

  Victim& second = VictimAt({0, 0.2f}, "Princess");
  Run(0.5);
  EXPECT_EQ(second.hits, 0) << "a sprung trap bites nobody else";
}

// ---------------------------------------------------------------------------------------------
// Saw

TEST_F(ObjectsTrapsTest, IdleSawCutsOnlyOnceASwitchStartsIt) {
  engine::GameObject& idle = Place("Prefab/Object/Saw", {0, 0});
  // Chosen before the first Run, so the saw never spins by default. The other saw keeps the
  // prefab's state and serves as the comparison, with a victim at the same offset.
  idle.GetComponent<Saw>()->SetStartState(Saw::State::Idle);
  engine::GameObject& cutting = Place("Prefab/Object/Saw", {4, 0});
  engine::GameObject& remote = Place("Prefab/Object/Remote", {-3, 0});
  // The list holds the idle saw alone, so the press can reach no other object.
  remote.GetComponent<Remote>()->objectRemote = {engine::ObjectRef(&idle)};
  Victim& atIdle = VictimAt({0, 0.3f});
  Victim& atCutting = VictimAt({4, 0.3f});
  Run(0.5);
  auto* idleSkeleton = idle.GetComponent<engine::SkeletonAnimation>();
  EXPECT_EQ(idleSkeleton->CurrentAnimation(), "idle");
  EXPECT_EQ(cutting.GetComponent<engine::SkeletonAnimation>()->CurrentAnimation(), "spin");
  EXPECT_EQ(atIdle.hits, 0);
  EXPECT_EQ(atCutting.hits, 1);

  remote.GetComponent<Remote>()->Press();
  Run(0.5);
  EXPECT_TRUE(idle.GetComponent<Saw>()->IsCutting());
  EXPECT_EQ(idleSkeleton->CurrentAnimation(), "spin");
  // The victim was inside the blade's area before it started. Starting must therefore catch those
  // already touching it, not just those who come in later.
  EXPECT_EQ(atIdle.hits, 1) << "the started blade cuts whoever stands at it";
}

// ---------------------------------------------------------------------------------------------
// Bomb

TEST_F(ObjectsTrapsTest, BombGoesOffOnItsSwitchOrWhereAHangingOneLands) {
  struct Case {
    const char* name;
    bool hanging;
    bool switched;
    bool explodes;
  };
  const Case cases[] = {
      {"lying bomb, switched", false, true, true},
      {"lying bomb lands and waits", false, false, false},
      {"hanging bomb lands and explodes", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    Ground({0, -0.2f}, {12, 0.4f});
    engine::GameObject& object = Place("Prefab/Object/Bomb", {0, 1.5f});
    Bomb& bomb = *object.GetComponent<Bomb>();
    // Must come before the first Run: the bomb falls during it, and the flag decides what its
    // landing does.
    bomb.SetHanging(c.hanging);
    Victim& near = VictimAt({1.2f, 0.4f});
    Victim& far = VictimAt({3, 0.4f});
    Run(0.8);  // landed half a second ago
    // A hanging bomb is in its blast by now, while a lying one has only come to rest, even in the
    // case that is switched next.
    EXPECT_EQ(bomb.IsExploding(), c.hanging);
    EXPECT_EQ(near.hits, c.hanging ? 1 : 0);
    if (c.switched) bomb.ActiveObject();
    Run(0.1);
    EXPECT_EQ(near.hits, c.explodes ? 1 : 0);
    EXPECT_EQ(far.hits, 0);
    Run(1);
    EXPECT_EQ(object.ActiveSelf(), !c.explodes) << "gone after one pass of the blast";
    // For the bomb that lay waiting this is its first press. Its blast is then only 0.1 s old, so
    // the object is still active, as expected below.
    bomb.ActiveObject();  // pressed again
    Run(0.1);
    EXPECT_EQ(object.ActiveSelf(), !c.explodes) << "a gone bomb stays gone";
  }
}

// ---------------------------------------------------------------------------------------------
// Cannon

// Bullets the cannon has fired so far (live or spent).
int Bullets(const engine::GameObject& cannon) {
  // Looks at the cannon's present children, switched off or not. A bullet leaves the count once it
  // has been removed from the cannon, so the number can fall as well as rise.
  int count = 0;
  for (const auto& child : cannon.Children()) count += child->GetComponent<BulletCannon>() ? 1 : 0;
  return count;
}

TEST_F(ObjectsTrapsTest, CannonFiresOnlyAtAnEnemyOrPrincessItCanSee) {
  struct Case {
    const char* name;
    const char* target;  // tag of the one standing 4 units before the muzzle
    bool wallBetween;
    bool heroBetween;
    bool fires;
  };
  const Case cases[] = {
      {"an enemy", "Enemy1", false, false, true},
      {"a crossbowman", "Crossbow", false, false, true},
      {"the princess", "Princess", false, false, true},
      {"the hero", "Hero", false, false, false},
      {"an enemy behind a wall", "Enemy1", true, false, false},
      {"an enemy behind the hero", "Enemy1", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    Ground({0, -0.2f}, {16, 0.4f});
    engine::GameObject& cannon = Place("Prefab/Object/Cannon", {3, 0});
    Victim& target = VictimAt({-1.5f, 0.45f}, c.target);
    // Covers heights 0 to 2, so it closes the line of sight at 0.45.
    if (c.wallBetween) Ground({0.5f, 1}, {0.3f, 2});
    // The hero is no target himself, but he blocks the view: the cannon judges the first one in
    // its line and does not look past him.
    if (c.heroBetween) VictimAt({0.5f, 0.45f}, "Hero");
    // Shorter than the 2 s cool-down, so one shot at most. The bullet has hit by then but its
    // effect is still showing, so it is counted along with the hit.
    Run(1);
    EXPECT_EQ(Bullets(cannon), c.fires ? 1 : 0);
    EXPECT_EQ(target.hits, c.fires ? 1 : 0);
  }
}

TEST_F(ObjectsTrapsTest, CannonFiresAtMostOncePerCoolDownAndItsBulletsGo) {
  engine::GameObject& cannon = Place("Prefab/Object/Cannon", {3, 0});
  Cannon& gun = *cannon.GetComponent<Cannon>();
  // The times below rest on this value: 2 s of cool-down and 0.2 s of drawing put the shots 2.2 s
  // apart.
  ASSERT_FLOAT_EQ(gun.GetSettings().duration, 2);
  // An enemy that does not die keeps it firing.
  Victim& target = VictimAt({-1.5f, 0.45f});
  // Released 0.2 s into the shooting animation: at 0.2, 2.4 and 4.6 s.
  Run(0.15);
  EXPECT_EQ(Bullets(cannon), 0);
  Run(0.1);
  EXPECT_EQ(Bullets(cannon), 1);
  // The shot left at 0.2 s and it is now 0.25 s, so about 1.95 s of the cool-down remain.
  EXPECT_GT(gun.CoolDown(), 1.9f);
  Run(2.1);  // 2.35 s: the first has hit and gone with its effect
  EXPECT_EQ(target.hits, 1);
  EXPECT_EQ(Bullets(cannon), 0) << "cooled down, but the next shot is still being drawn";
  Run(0.1);
  EXPECT_EQ(Bullets(cannon), 1);
  // The third shot, at 4.6 s, has had time to reach the target.
  Run(2.9);  // 5.35 s
  EXPECT_EQ(target.hits, 3);
  // Each bullet left its hit effect for a second, then both went.
  Run(1.1);
  // At 6.45 s the third bullet has gone and the fourth, due at 6.8 s, has not been released. A
  // longer wait would find a new bullet here.
  EXPECT_EQ(Bullets(cannon), 0);
  EXPECT_EQ(TheScene().FindByName("bulletHit"), nullptr);
}

TEST_F(ObjectsTrapsTest, CannonFacingRightFiresRightAndABulletThatMissesIsOffAfterThreeSeconds) {
  engine::GameObject& cannon = Place("Prefab/Object/CannonRight", {-3, 0});
  Victim& target = VictimAt({1.5f, 0.45f});
  Run(0.25);
  ASSERT_EQ(Bullets(cannon), 1);
  EXPECT_GT(cannon.GetComponent<Cannon>()->Forward().x, 0.99f);
  // The target had to stand there to draw the shot. Switched off now, it lets the bullet pass.
  target.gameObject().SetActive(false);  // gone before the bullet arrives
  // The newest child is the bullet just fired. The cannon owns it, and the pointer stays usable to
  // the end because a bullet that misses is switched off, not removed.
  engine::GameObject* bullet = cannon.Children().back().get();
  Run(1);
  EXPECT_GT(bullet->GetTransform().Position().x, 1.5f) << "flies on to the right";
  EXPECT_TRUE(bullet->ActiveSelf());
  // Fired at 0.2 s, the bullet runs out at 3.2 s, just before this check.
  Run(2);  // 3.25 s: three seconds after it was fired
  EXPECT_FALSE(bullet->ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// Arrow wall

TEST_F(ObjectsTrapsTest, ArrowWallShootsOnceAtTheFirstVictimItSeesUnlessABlockHidesIt) {
  struct Case {
    const char* name;
    bool mirrored;  // facing left
    bool block;
    bool shoots;
  };
  const Case cases[] = {
      {"facing right", false, false, true},
      {"mirrored, facing left", true, false, true},
      {"a block before it", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    engine::GameObject& wall = Place("Prefab/Object/HoleArrow", {0, 0});
    // A scale of -1 turns the wall to face left. Everything placed below is multiplied by the same
    // sign, so the victim at 4 moves to -4 and the layout stays a mirror image.
    if (c.mirrored) wall.GetTransform().SetLocalScale({-1, 1});
    const float side = c.mirrored ? -1.0f : 1.0f;
    Victim& victim = VictimAt({side * 4, 0});
    if (c.block) Block({side * 1.5f, 0});
    Victim& out = VictimAt({side * 6.5f, 0});  // beyond its sight, beyond the first victim
    Run(1.5);
    HoleArrow& holes = *wall.GetComponent<HoleArrow>();
    EXPECT_EQ(holes.HasShot(), c.shoots);
    // The wall shoots once, but that shot is three arrows and each one counts as a hit.
    EXPECT_EQ(victim.hits, c.shoots ? 3 : 0) << "each of the three arrows";
    EXPECT_EQ(out.hits, 0);
    // The arrows are children of the wall. Without a shot they wait there switched on, and after
    // one they are off, having struck the victim.
    for (const auto& child : wall.Children()) {
      EXPECT_EQ(child->ActiveSelf(), !c.shoots) << "an arrow stops at its victim";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Traps with nothing wired

TEST_F(ObjectsTrapsTest, TrapsWhoseReferencesAreEmptySkipWhatNeedsThem) {
  // One object carries six kinds of trap, none with its references set. The calls below must all
  // return without relying on a missing child or component.
  engine::GameObject& o = TheScene().CreateObject("Bare");
  auto& fire = o.AddComponent<FireTrap>();
  auto& spikes = o.AddComponent<SpikeTrap>();
  auto& saw = o.AddComponent<Saw>();
  auto& bomb = o.AddComponent<Bomb>();
  auto& cannon = o.AddComponent<Cannon>();
  auto& holes = o.AddComponent<HoleArrow>();
  // Long enough for the timed work to come round, such as the spikes' first sinking at 5 s, before
  // the methods are called directly.
  Run(6);
  fire.StopFire();
  spikes.SpikeShow();
  spikes.SpikeHide();
  saw.ActiveObject();
  bomb.ActiveObject();
  cannon.Shoot();
  holes.Shot();
  Run(1);
  EXPECT_FALSE(fire.IsBurning());
  EXPECT_FALSE(cannon.DetectTarget());
  EXPECT_TRUE(o.ActiveSelf()) << "a bomb without its explosion stays";
}

// ---------------------------------------------------------------------------------------------
// Level checks

TEST_F(ObjectsTrapsTest, EveryTrapIsKnownToTheLevelChecks) {
  for (const char* prefab :
       {"Prefab/Object/FireTrap", "Prefab/Object/SpikeTrap", "Prefab/Object/BearTrap",
        "Prefab/Object/Saw", "Prefab/Object/Axe", "Prefab/Object/StoneDrop"}) {
    SCOPED_TRACE(prefab);
    EXPECT_FALSE(TrapKindOf(Place(prefab, {0, 0})).empty());
  }
  // The chest shows that the lookup does not simply name every object: an empty answer means no
  // trap.
  EXPECT_TRUE(TrapKindOf(Place("Prefab/Object/Chest", {0, 0})).empty()) << "a reward";
  // The spike row moves by its own drive.
  EXPECT_NE(OwnMotionOf(*Place("Prefab/Object/SpikeTrap", {0, 0}).Find("Spikes")), nullptr);
}

}  // namespace
}  // namespace zorvik
