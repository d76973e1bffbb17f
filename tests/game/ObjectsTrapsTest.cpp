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
#include "objects/BearTrap.h"
#include "objects/FireTrap.h"
#include "objects/OwnMotion.h"
#include "objects/Remote.h"
#include "objects/Saw.h"
#include "objects/SpikeTrap.h"
#include "objects/TrapKinds.h"
#include "support/GameFixture.h"

namespace zorvik {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A character that counts the hits it takes.
class Victim : public engine::Component, public ICharacter {
 public:
  void Damage() override { ++hits; }
  void AddJump(const JumpSettings&) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool) override {}
  int hits = 0;
};

class ObjectsTrapsTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    RegisterGameTypes();
    ConfigurePhysicsLayers();
  }

  static void Run(double seconds) {
    engine::PhysicsWorld::Instance();  // steps with the frames from now on
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine::World::Instance().Tick(kFrame);
  }
  static engine::Scene& TheScene() { return engine::World::Instance().ActiveScene(); }
  static engine::GameObject& Place(std::string_view prefab, engine::Vec2 at) {
    engine::LoadError error;
    auto loaded = engine::Resources::LoadPrefab(prefab, &error);
    engine::GameObject* object =
        loaded ? loaded->Instantiate(TheScene(), nullptr, &error) : nullptr;
    if (!object) throw std::runtime_error(error.ToString());
    object->GetTransform().SetPosition(at);
    return *object;
  }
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
    if (still) body.SetGravityScale(0);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return body;
  }
  // Awake throughout, as every character is.
  static Victim& VictimAt(engine::Vec2 at, std::string tag = "Enemy1", bool still = true) {
    engine::Rigidbody2D& body =
        Body("Victim", at, std::move(tag), Layer::Enemy, {0.4f, 0.8f}, still);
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
  engine::GameObject& trap = Place("Prefab/Object/FireTrap", {3, 0});
  FireTrap& fire = *trap.GetComponent<FireTrap>();
  // Inside the flames' reach, left of the nozzle, and just out of it.
  Victim& near = VictimAt({2.0f, 0});
  Victim& beyond = VictimAt({0.6f, 0});
  Run(0.5);
  EXPECT_TRUE(fire.IsBurning());
  EXPECT_TRUE(trap.Find("Flames")->GetComponent<engine::ParticleSystem>()->IsPlaying());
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
  trap.GetComponent<FireTrap>()->size = 1.5f;
  auto* box = trap.Find("Fire")->GetComponent<engine::BoxCollider2D>();
  const float speed = trap.Find("Flames")->GetComponent<engine::ParticleSystem>()->StartSpeed();
  Run(0.1);
  EXPECT_FLOAT_EQ(box->Size().x, 2.7f);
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
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    engine::GameObject& trap = Place("Prefab/Object/FireTrap", {0, 0});
    FireTrap& fire = *trap.GetComponent<FireTrap>();
    Victim& victim = VictimAt({-1.2f, 0});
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
    const int hits = victim.hits;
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
  Run(1.5);
  EXPECT_EQ(anim->CurrentState(), "idle");
  EXPECT_FALSE(trap.GetComponent<BearTrap>()->IsSprung());

  Victim& first = VictimAt({-0.2f, 2.5f}, "Hero", false);
  Run(1);
  EXPECT_EQ(first.hits, 1);
  EXPECT_EQ(anim->CurrentState(), "action");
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
  idle.GetComponent<Saw>()->SetStartState(Saw::State::Idle);
  engine::GameObject& cutting = Place("Prefab/Object/Saw", {4, 0});
  engine::GameObject& remote = Place("Prefab/Object/Remote", {-3, 0});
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
  EXPECT_EQ(atIdle.hits, 1) << "the started blade cuts whoever stands at it";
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
  EXPECT_TRUE(TrapKindOf(Place("Prefab/Object/Chest", {0, 0})).empty()) << "a reward";
  // The spike row moves by its own drive.
  EXPECT_NE(OwnMotionOf(*Place("Prefab/Object/SpikeTrap", {0, 0}).Find("Spikes")), nullptr);
}

}  // namespace
}  // namespace zorvik
