// The mechanisms of the pin levels, each played headless in a small scene built from its real
// prefab (assets/Prefab/Object), with stand-ins for the characters they throw and carry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "characters/CharacterInterfaces.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointForceField2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rope.h"
#include "engine/render/LineRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/view/FrameAnimator.h"
#include "game/PrefabSceneFixture.h"
#include "objects/CenterFan.h"
#include "objects/ChestControl.h"
#include "objects/Door.h"
#include "objects/Elevator.h"
#include "objects/Fan.h"
#include "objects/Floor.h"
#include "objects/HoldingOtherObject.h"
#include "objects/IgnoreCollision.h"
#include "objects/MoveFollowPath.h"
#include "objects/OwnMotion.h"
#include "objects/Remote.h"
#include "objects/Springs.h"
#include "objects/TeleportDoor.h"

namespace zorvik {
namespace {

// One frame at 60 frames a second. Tests that must not miss a passing state call Run with it and
// look at the scene after every frame; 12 * 60 of them make 12 s.
constexpr double kFrame = 1.0 / 60.0;

// A character that records what springs tell it.
class Jumper : public engine::Component, public ICharacter {
 public:
  // Hits are ignored, since no test in this group counts them.
  void Damage() override {}
  // The settings are dropped, so where a throw leads is judged by the body's position afterwards,
  // not by what was passed here.
  void AddJump(const JumpSettings&) override { ++jumps; }
  engine::Transform& Transform() override { return transform(); }
  // Only a call with true is counted. Calls with false leave no trace, so a count of 1 in `landed`
  // says nothing about them.
  void ChangeState(bool falling) override { landed += falling ? 1 : 0; }
  int jumps = 0;
  int landed = 0;
};

// Each test places a prefab, adds bodies and ground with the helpers below, lets time pass with
// Run and then reads positions, tags or component state. The helpers return references to objects
// in the current scene. Tests with a case table reset the world for each case, so every reference
// has to be fetched again inside the loop.
class ObjectsMechanismsTest : public PrefabSceneFixture {
 protected:
  static engine::GameObject& Point(const char* name, engine::Vec2 at) {
    engine::GameObject& o = TheScene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
  }
  // A dynamic body: a box, or a ball with `radius`.
  static engine::Rigidbody2D& Body(const char* name, engine::Vec2 at, int layer, float radius = 0) {
    // The layer is set before the body and the collider are added, so neither is ever attached to
    // an object that is still on its default layer.
    engine::GameObject& o = Point(name, at);
    o.SetLayer(layer);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    if (radius > 0) {
      o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
    } else {
      // Half of this box is 0.2, which the expected resting heights build on: on a surface at
      // height 0 its centre comes to rest near 0.2.
      o.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
    }
    return body;
  }
  static engine::GameObject& Ground(engine::Vec2 at, engine::Vec2 size) {
    // `at` is the centre, not the surface. With {0, -0.2} and a height of 0.4 the top lies at -0.2
    // + 0.2 = 0. No Rigidbody2D is added, so the ground stays where it is put.
    engine::GameObject& o = Point("Ground", at);
    o.SetLayer(Layer::Ground);
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return o;
  }
  static engine::GameObject& Child(engine::GameObject& root, std::string_view path) {
    engine::GameObject* child = root.Find(path);
    // A renamed or missing child of a prefab ends the test with the path in the message, instead
    // of a null dereference further on.
    if (!child) throw std::runtime_error("no " + std::string(path));
    return *child;
  }
};

// ---------------------------------------------------------------------------------------------
// Doors

TEST_F(ObjectsMechanismsTest, RemoteOpensItsDoorOnceAndClosesNoOtherPath) {
  engine::GameObject& wired = Place("Prefab/Object/Door", {0, 0});
  engine::GameObject& open = Place("Prefab/Object/Door", {6, 0});
  open.GetComponent<Door>()->ActiveObject();  // an open door elsewhere, through its own switch
  engine::GameObject& remote = Place("Prefab/Object/Remote", {-4, -3});
  // Only `wired` is listed. The other door is opened directly, so a press that reached it as well
  // would show up in its leaf width at the end.
  remote.GetComponent<Remote>()->objectRemote = {engine::ObjectRef(&wired)};
  // A stone rests on the closed door; another falls through the open one.
  engine::Rigidbody2D& held = Body("Held", {0, 0.6f}, Layer::Block, 0.2f);
  // This wait also gives the door opened above its time to open before the second stone is
  // dropped. The pressed door gets the same 2.5 s further down, as 0.5 + 2.
  Run(2.5);
  engine::Rigidbody2D& through = Body("Through", {6, 0.6f}, Layer::Block, 0.2f);
  Run(1);
  // The ball has a radius of 0.2, so a centre at 0.42 means that it lies on leaves whose top is
  // near 0.22.
  EXPECT_NEAR(held.Position().y, 0.42f, 0.05f) << "the closed door holds its stone";
  EXPECT_LT(through.Position().y, -2) << "the open door lets a stone through its middle";

  Door& door = *wired.GetComponent<Door>();
  auto* look = remote.GetComponent<engine::FrameAnimator>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->CurrentState(), "idle");
  remote.GetComponent<Remote>()->Press();
  Run(0.5);
  EXPECT_EQ(look->CurrentState(), "press") << "the switch shows itself pressed down";
  // Halfway through, the test asks only that the leaf has become narrower than this bound; the
  // exact final width is checked once the door has had its full time.
  EXPECT_LT(door.LeafWidth(), 1.25f) << "opening";
  Run(2);
  EXPECT_FLOAT_EQ(door.LeafWidth(), 0.2f);
  EXPECT_LT(held.Position().y, -2) << "the stone fell through the opened door";
  // A second press leaves it open, and the other door as it was.
  remote.GetComponent<Remote>()->Press();
  Run(2.5);
  EXPECT_FLOAT_EQ(door.LeafWidth(), 0.2f);
  EXPECT_FLOAT_EQ(open.GetComponent<Door>()->LeafWidth(), 0.2f);
  // The open leaves stay at their housings: nothing is left in the doorway.
  auto* leaf = Child(wired, "Leaf1").GetComponent<engine::BoxCollider2D>();
  // The leaf is 0.2 wide and its box is centred at 0.1, so it reaches from 0 to 0.2 in its own
  // space. The offset has to follow the width as half of it, or the leaf would shrink around its
  // middle and leave its housing.
  EXPECT_FLOAT_EQ(leaf->Offset().x, 0.1f);
  // The point is the position of the wired door itself. The held stone is already below -2 here,
  // so a collider found at this point would be a leftover of the door.
  EXPECT_EQ(engine::PhysicsWorld::Instance().OverlapPoint({0, 0}), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Springs

TEST_F(ObjectsMechanismsTest, SpringThrowsACharacterOntoItsLandingPoint) {
  struct Case {
    const char* name;
    // The spring stands at x = 0, so these offsets are world positions as well and can be compared
    // directly with the body's x.
    float characterX;  // from the spring
    bool leftPoint;
    bool rightPoint;
    float landsAtX;  // from the spring; NAN: not thrown
  };
  const Case cases[] = {
      {"right of it, to the right", 0.1f, true, true, 3},
      {"exactly at it counts as right", 0, true, true, 3},
      {"left of it, to the left", -0.1f, true, true, -2},
      {"only a left point, from the right", 0.1f, true, false, -2},
      {"only a left point, from the left", -0.1f, true, false, -2},
      {"no points: no throw", 0.1f, false, false, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh world the spring, ground and jumper of the previous case would still be
    // there and could touch the new ones. The layer set-up is run again before anything is placed.
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    engine::GameObject& spring = Place("Prefab/Object/Springs", {0, 0});
    Ground({0, -0.2f}, {12, 0.4f});
    // This is a reference into the component, so the assignments below change the spring itself.
    // They are made before the first Run, and an empty ObjectRef stands for a point the level does
    // not have.
    JumpSettings& settings = spring.GetComponent<Springs>()->GetSettings();
    settings.endPointLeft =
        c.leftPoint ? engine::ObjectRef(&Point("Left", {-2, 0.5f})) : engine::ObjectRef();
    settings.endPointRight =
        c.rightPoint ? engine::ObjectRef(&Point("Right", {3, 0.5f})) : engine::ObjectRef();
    engine::Rigidbody2D& body = Body("Jumper", {c.characterX, 0.5f}, Layer::Hero);
    auto& jumper = body.gameObject().AddComponent<Jumper>();
    Run(1.5);
    // NAN marks the case without a throw. It compares unequal even to itself, so it needs isnan,
    // and the landing checks have to be skipped because EXPECT_NEAR against NAN would fail.
    if (std::isnan(c.landsAtX)) {
      EXPECT_EQ(jumper.jumps, 0);
      EXPECT_NEAR(body.Position().x, c.characterX, 0.05f);
      continue;
    }
    // Exactly one: a count of 2 would mean the spring fired again while the body was still in
    // contact or after it came down.
    EXPECT_EQ(jumper.jumps, 1);
    EXPECT_EQ(jumper.landed, 1) << "told when it lands";
    EXPECT_NEAR(body.Position().x, c.landsAtX, 0.05f);
    EXPECT_LT(std::abs(body.Velocity().y), 3.0f) << "no speed piled up over the throw";
  }
}

// ---------------------------------------------------------------------------------------------
// Teleport doors

TEST_F(ObjectsMechanismsTest, TeleportDoorSendsACharacterToItsPartnerAndNotStraightBack) {
  engine::GameObject& a = Place("Prefab/Object/TeleportDoor", {-3, 0});
  engine::GameObject& b = Place("Prefab/Object/TeleportDoor", {3, 0});
  // The level pairs them.
  for (auto [door, other] : {std::pair{&a, &b}, {&b, &a}}) {
    // Each call sets one direction only, so the loop runs over both orders of the pair.
    door->GetComponent<TeleportDoor>()->SetPartner(*other);
  }
  Ground({0, -0.8f}, {12, 0.4f});
  engine::Rigidbody2D& hero = Body("Hero", {-3, 0.2f}, Layer::Hero);
  // The stone starts only 0.3 from the partner door, on a layer other than the hero's. If it were
  // let through, its x would change and the last check would fail.
  engine::Rigidbody2D& stone = Body("Stone", {3.3f, 0.2f}, Layer::Block);
  Run(0.1);
  // The exit is beside the door, not in its middle: 3.8 is 0.8 to the right of the partner at x =
  // 3.
  EXPECT_NEAR(hero.Position().x, 3.8f, 0.05f) << "out at the partner's exit";
  EXPECT_FALSE(b.GetComponent<engine::Collider2D>()->Enabled()) << "resting after the arrival";
  Run(1.2);
  // By now 1.3 s have passed since the start and the door works again. The next check therefore
  // shows that the hero stands clear of it, not merely that the door is still resting.
  EXPECT_TRUE(b.GetComponent<engine::Collider2D>()->Enabled());
  EXPECT_NEAR(hero.Position().x, 3.8f, 0.05f) << "not sent back";
  EXPECT_NEAR(stone.Position().x, 3.3f, 0.05f) << "only characters travel";
}

// ---------------------------------------------------------------------------------------------
// Lifts, moving platforms and waypoint movers

TEST_F(ObjectsMechanismsTest, AutomaticLiftCarriesABoxUpWithoutItSlidingOff) {
  engine::GameObject& lift = Place("Prefab/Object/Elevator", {0, 0});
  lift.GetComponent<Elevator>()->SetAuto(true);
  engine::Transform& platform = Child(lift, "Platform").GetTransform();
  // The box is placed off the centre on purpose, so that sliding or being pulled to the middle
  // would change its x.
  engine::Rigidbody2D& box = Body("Box", {0.3f, 0.35f}, Layer::Block);
  Run(3.0);
  EXPECT_NEAR(platform.Position().y, 3, 0.05f) << "at the top";
  // The box's half height is 0.2, so a distance of 0.32 puts the platform's surface 0.12 above its
  // position. The same distance is expected at the top and after the way down, so the box neither
  // sinks in nor lifts off.
  EXPECT_NEAR(box.Position().y - platform.Position().y, 0.32f, 0.05f);
  EXPECT_NEAR(box.Position().x, 0.3f, 0.05f);
  Run(3.0);
  EXPECT_NEAR(platform.Position().y, 0, 0.05f) << "and back down, for ever";
  EXPECT_NEAR(box.Position().y - platform.Position().y, 0.32f, 0.05f);
  EXPECT_TRUE(OwnMotionOf(box.gameObject())) << "a rider moves by the lift's own drive";
  EXPECT_TRUE(OwnMotionOf(platform.gameObject()));
}

TEST_F(ObjectsMechanismsTest, SwitchedLiftWaitsForItsRemote) {
  engine::GameObject& lift = Place("Prefab/Object/Elevator", {0, 0});
  engine::Transform& platform = Child(lift, "Platform").GetTransform();
  Run(1);
  EXPECT_NEAR(platform.Position().y, 0, 1e-4f);
  EXPECT_FALSE(OwnMotionOf(platform.gameObject())) << "it stays put unless switched";
  lift.GetComponent<Elevator>()->ActiveObject();
  Run(3.2);
  EXPECT_NEAR(platform.Position().y, 3, 0.05f) << "one trip";
  // The automatic lift is back at the bottom after this much more time, so staying at 3 shows that
  // a switched lift makes a single trip.
  Run(3);
  EXPECT_NEAR(platform.Position().y, 3, 0.05f);
}

TEST_F(ObjectsMechanismsTest, SlidingPlatformCarriesWhatStandsOnIt) {
  engine::GameObject& slide = Place("Prefab/Object/SlidePlatform", {0, 0});
  engine::Transform& platform = Child(slide, "Platform").GetTransform();
  engine::Rigidbody2D& box = Body("Box", {-1.5f, 0.35f}, Layer::Block);
  // The box starts slightly above the platform and settles first. The offset measured after that
  // is the reference, so a small shift during the landing does not count as sliding.
  Run(0.5);
  const float offset = box.Position().x - platform.Position().x;
  Run(5.5);  // past one end and most of the way back
  EXPECT_NEAR(box.Position().x - platform.Position().x, offset, 0.05f);
  EXPECT_NEAR(box.Position().y - platform.Position().y, 0.32f, 0.05f);
}

TEST_F(ObjectsMechanismsTest, WaypointMoverTravelsItsPath) {
  struct Case {
    const char* name;
    int loop;
    std::vector<int> visits;  // waypoints reached, in order, over 12 s
  };
  // W0 (0, 0), W1 (2, 0), W2 (1, 1.5); at 1.5 units a second with a 1.5 s turn at each.
  const Case cases[] = {
      {"closed for ever", -1, {1, 2, 0, 1}},
      {"open, twice", 2, {1, 2, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    engine::GameObject* mover = &Place("Prefab/Object/MoveFollowPath", {0, 0});
    mover->GetComponent<MoveFollowPath>()->SetLoop(c.loop);  // before its first frame
    engine::Transform& saw = Child(*mover, "Mover").GetTransform();
    const engine::Vec2 points[] = {{0, 0}, {2, 0}, {1, 1.5f}};
    std::vector<int> visits;
    // For the closed path the legs take 2 / 1.5 = 1.33 s and twice 1.80 / 1.5 = 1.20 s. Four
    // arrivals with three turns between them need 1.33 + 1.20 + 1.20 + 1.33 + 4.5 = 9.57 s, which
    // fits into the 12 s watched; a fifth would come at about 12.27 s.
    for (int frame = 0; frame < 12 * 60; ++frame) {
      Run(kFrame);
      for (int i = 0; i < 3; ++i) {
        // At 1.5 units a second the mover covers 0.025 in a frame, so it cannot jump over a circle
        // of radius 0.05 unseen. Comparing with the last entry records a stay of many frames as
        // one visit.
        if (engine::Vec2::Distance(saw.Position(), points[i]) < 0.05f &&
            (visits.empty() || visits.back() != i)) {
          visits.push_back(i);
        }
      }
    }
    if (!visits.empty() && visits.front() == 0) visits.erase(visits.begin());  // the start
    // Arrivals beyond the expected ones are cut off, so the check is on the order of the first
    // ones. A list that is too short stays short and fails the comparison.
    visits.resize(std::min(visits.size(), c.visits.size()));
    EXPECT_EQ(visits, c.visits);
    EXPECT_TRUE(OwnMotionOf(saw.gameObject()));
  }
}

// ---------------------------------------------------------------------------------------------
// Fans, holders, breakable platforms, collider groups

TEST_F(ObjectsMechanismsTest, FanBlowsOnlyOnceSwitchedOn) {
  engine::GameObject& fanObject = Place("Prefab/Object/Fan", {0, 0});
  auto& box = Body("Box", {1.2f, 0}, Layer::Block);
  // Without gravity the box stays exactly where it is put, so a later change of x can be credited
  // to the fan.
  box.SetGravityScale(0);
  Run(1);
  EXPECT_NEAR(box.Position().x, 1.2f, 1e-4f);
  Fan& fan = *fanObject.GetComponent<Fan>();
  fan.ActiveObject();
  EXPECT_TRUE(fan.IsBlowing());
  // Read after switching on but before time passes, so the comparison below covers only the
  // turning during the next 0.6 s.
  const float blades = Child(fanObject, "Blades").GetTransform().Rotation();
  Run(0.6);
  EXPECT_GT(box.Position().x, 1.4f) << "blown away from the fan";
  EXPECT_NE(Child(fanObject, "Blades").GetTransform().Rotation(), blades) << "the blades turn";
}

TEST_F(ObjectsMechanismsTest, GasDrawnIntoTheSuckingFanShrinksAwayIn0_2s) {
  Place("Prefab/Object/CenterFan", {0, 0});
  engine::Rigidbody2D& gas = Body("Gas", {1.5f, 0}, Layer::Gas, 0.3f);
  gas.SetGravityScale(0);
  // The stone sits almost at the centre of the fan from the start, so its layer, not its distance,
  // is what keeps it from being shrunk.
  engine::Rigidbody2D& stone = Body("Stone", {0, 0.1f}, Layer::Block, 0.1f);
  stone.SetGravityScale(0);
  // Pulled in, then shrunk: gone within the pull's time plus 0.2 s.
  double seconds = 0;
  // The 5 s are a limit: if the gas never vanished, the loop would end and the expectations below
  // would fail instead of the test hanging.
  while (gas.gameObject().ActiveInHierarchy() && seconds < 5) {
    Run(kFrame);
    seconds += kFrame;
  }
  EXPECT_FALSE(gas.gameObject().ActiveInHierarchy());
  // The gas is deactivated and not destroyed, which is why its scale can still be read here.
  EXPECT_NEAR(gas.transform().LocalScale().x, 0, 1e-4f);
  EXPECT_TRUE(stone.gameObject().ActiveInHierarchy()) << "only gas is sucked up";
  EXPECT_FLOAT_EQ(stone.transform().LocalScale().x, 1);
}

TEST_F(ObjectsMechanismsTest, HolderLetsItsObjectDropWhenSwitched) {
  engine::GameObject& holder = Place("Prefab/Object/HoldingOtherObject", {0, 2});
  engine::Rigidbody2D& hanging = Body("Hanging", {0, 1.6f}, Layer::Block);
  // Handed over before the first Run, because the body is dynamic and would otherwise start to
  // fall at once. The tight tolerance of the next check allows no drop at all.
  holder.GetComponent<HoldingOtherObject>()->SetHangingObject(&hanging);
  Run(1);
  EXPECT_NEAR(hanging.Position().y, 1.6f, 1e-4f);
  holder.GetComponent<HoldingOtherObject>()->ActiveObject();
  Run(1);
  EXPECT_LT(hanging.Position().y, -1);
}

TEST_F(ObjectsMechanismsTest, BreakablePlatformBreaksUnderAStoneButNotACharacter) {
  struct Case {
    const char* name;
    int layer;
    bool breaks;
  };
  const Case cases[] = {
      {"stone", Layer::Block, true},
      {"hero", Layer::Hero, false},
      {"enemy", Layer::Enemy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    // Held through an ObjectRef because the platform may be destroyed during the run. Get() then
    // returns null, where a plain reference would dangle.
    engine::ObjectRef platform(&Place("Prefab/Object/BreakablePlatform", {0, 0}));
    engine::Rigidbody2D& faller = Body("Faller", {0, 1.5f}, c.layer);
    Run(1.5);
    EXPECT_EQ(platform.Get() == nullptr, c.breaks);
    if (!c.breaks) {
      // With a half height of 0.2 the body at 0.3 rests on a surface at 0.1, so the platform has
      // not merely survived but still carries it.
      EXPECT_NEAR(faller.Position().y, 0.3f, 0.05f) << "it stands on it";
    }
  }
}

TEST_F(ObjectsMechanismsTest, ColliderGroupPassesThroughItselfAndLetsOthersBackInLater) {
  engine::GameObject& group = Place("Prefab/Object/ColliderGroup", {0, 0});
  // Parts are created as children of the group, after the group itself was placed. That is why a
  // frame is run before the first check: the group has to take them in first.
  auto makePart = [&](const char* name, engine::Vec2 at) -> engine::Collider2D& {
    engine::GameObject& part = TheScene().CreateObject(name, &group);
    part.GetTransform().SetPosition(at);
    return part.AddComponent<engine::BoxCollider2D>();
  };
  engine::Collider2D& a = makePart("A", {0, 0});
  engine::Collider2D& b = makePart("B", {0.2f, 0});
  auto* ignore = group.GetComponent<IgnoreCollision>();
  Run(kFrame);
  auto& physics = engine::PhysicsWorld::Instance();
  EXPECT_TRUE(physics.IsCollisionIgnored(a, b));

  engine::Collider2D& outsider =
      *Body("Outsider", {3, 0}, Layer::Block).gameObject().GetComponent<engine::Collider2D>();
  // The 7 is only a key. The same id has to be given to EnableColliders and HasIgnoreList to reach
  // this entry.
  ignore->AddToIgnoreList(7, outsider);
  EXPECT_TRUE(physics.IsCollisionIgnored(a, outsider));
  ignore->FinalEnable(99);  // an unknown id changes nothing
  EXPECT_TRUE(physics.IsCollisionIgnored(b, outsider));
  ignore->EnableColliders(7);
  // The checks lie on both sides of the delay: 0.4 s after the call the pair is still ignored, at
  // 0.4 + 0.2 = 0.6 s it is not, and the entry under the id has gone too.
  Run(0.4);
  EXPECT_TRUE(physics.IsCollisionIgnored(a, outsider)) << "half a second later, not before";
  Run(0.2);
  EXPECT_FALSE(physics.IsCollisionIgnored(a, outsider));
  EXPECT_FALSE(ignore->HasIgnoreList(7));
}

// ---------------------------------------------------------------------------------------------
// Floors and the chest

TEST_F(ObjectsMechanismsTest, FloorDirections) {
  FloorSettings settings;
  settings._direction = FloorSettings::Direction::Left;
  EXPECT_EQ(settings.GetDirection().x, -1);
  settings._direction = FloorSettings::Direction::Right;
  EXPECT_EQ(settings.GetDirection().x, 1);
  settings._direction = FloorSettings::Direction::Random;
  int right = 0;
  // For a fair draw the count averages 100 with a standard deviation of about 7.1. The bounds lie
  // more than five deviations away, so chance practically never fails the test, while a direction
  // that is stuck or strongly lopsided does.
  for (int i = 0; i < 200; ++i) right += settings.GetDirection().x > 0 ? 1 : 0;
  EXPECT_GT(right, 60);
  EXPECT_LT(right, 140);
}

TEST_F(ObjectsMechanismsTest, ChestSkeletonPlaysClosedOpeningAndOpen) {
  engine::GameObject& chest = Place("Prefab/Object/Chest", {0, 0});
  Ground({0, -0.7f}, {6, 0.4f});
  auto* skeleton = chest.GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  for (const char* name : {"idle_close", "open", "idle_open"})
    EXPECT_TRUE(skeleton->HasAnimation(name)) << name;
  Run(1);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "idle_close");
  // Called directly, so this test needs neither a fall nor a hero to get the chest open.
  chest.GetComponent<ChestControl>()->LaidChestOnGround();
  // One second in all. At that moment "open" must still be playing, and one second later it must
  // have given way to "idle_open", so both waits depend on the length of that animation.
  Run(0.2 + 0.7 + 0.1);
  EXPECT_TRUE(chest.GetComponent<ChestControl>()->IsOpen());
  EXPECT_EQ(skeleton->CurrentAnimation(0), "open");
  Run(1);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "idle_open");
}

TEST_F(ObjectsMechanismsTest, FallingChestThatMeetsARopeIsStillFallingAndDoesNotOpen) {
  struct Case {
    const char* name;
    bool realRope;  // the segments of a rope, tagged "Cord" on layer 19
    // Tag and layer apply only to the plain body. The real rope gives its segments the same two
    // values through its own setters.
    const char* tag;
    int layer;
    bool landed;
  };
  // The two middle cases take the rope's marks apart: the tag alone or the layer alone is enough
  // to keep the chest falling. Only a body with neither counts as a landing.
  const Case cases[] = {
      {"a rope", true, "Cord", Layer::Rope, false},
      {"a body tagged Cord", false, "Cord", Layer::Default, false},
      {"a body on the rope layer", false, "Untagged", Layer::Rope, false},
      {"a plain body", false, "Untagged", Layer::Default, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Instance().Reset();
    ConfigurePhysicsLayers();
    engine::GameObject& chest = Place("Prefab/Object/Chest", {0, 0.6f});
    engine::GameObject& block = Point("Block", {0, -0.1f});
    block.SetLayer(Layer::Block);
    // Its top is at -0.1 + 0.1 = 0, so the chest placed at 0.6 drops a little and comes to rest
    // before the real fall begins.
    block.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 0.2f});
    if (c.realRope) {
      engine::GameObject& anchor = Point("Anchor", {1.6f, -1.5f});
      auto& anchorBody = anchor.AddComponent<engine::Rigidbody2D>();
      // Kinematic, so that gravity does not move the anchor and the rope stays stretched under the
      // chest's weight.
      anchorBody.SetBodyType(engine::BodyType::Kinematic);
      // A rope stretched between two fixed points, which the chest falls onto.
      auto& cord = Point("Rope", {-1.6f, -1.5f}).AddComponent<engine::Rope>();
      // The end is given relative to the rope's object: -1.6 + 3.2 = 1.6, which is exactly where
      // the anchor stands.
      cord.SetEnd({3.2f, 0});
      cord.SetSegments(12);
      cord.SetWidth(0.12f);
      cord.SetSegmentLayer(Layer::Rope);
      cord.SetSegmentTag("Cord");
      cord.SetEndBody(&anchorBody);
    } else {
      engine::GameObject& under = Point("Under", {0, -1.5f});
      under.SetTag(c.tag);
      under.SetLayer(c.layer);
      under.AddComponent<engine::BoxCollider2D>().SetSize({3, 0.2f});
    }
    Run(1.5);
    EXPECT_TRUE(chest.CompareTag("Untagged")) << "resting on its block";
    block.SetActive(false);  // its pin is pulled
    // Only three frames, so the chest is seen in the air: the next surface is well over a unit
    // below the block.
    Run(0.05);
    EXPECT_TRUE(chest.CompareTag("StoneDrop")) << "falling";
    Run(1.5);
    EXPECT_LT(chest.GetTransform().Position().y, -0.6f) << "it has come down on what lies below";
    // On a rope the chest keeps "StoneDrop" although something has stopped it; the tag goes back
    // to "Untagged" only on a real landing.
    EXPECT_EQ(chest.CompareTag("Untagged"), c.landed);

    // The hero reaches it.
    engine::GameObject& hero = Point("Hero", chest.GetTransform().Position());
    hero.SetTag("Hero");
    // No gravity and a trigger collider: the hero stays where the chest is and overlaps it without
    // pushing it, so only the reaching is tested.
    hero.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    auto& reach = hero.AddComponent<engine::BoxCollider2D>();
    reach.SetTrigger(true);
    reach.SetSize({0.6f, 0.6f});
    Run(0.2);
    // Reaching the chest wins only if it has landed. One that is still tagged as falling is
    // touched without effect.
    EXPECT_EQ(chest.GetComponent<ChestControl>()->isWin, c.landed);
  }
}

}  // namespace
}  // namespace zorvik
