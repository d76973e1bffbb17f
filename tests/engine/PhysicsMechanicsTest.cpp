// Hinges, ropes, force fields, overlap lists and carrying platforms, each played headless from a
// fixture scene under tests/assets/Physics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformCarrier2D.h"
#include "engine/physics/PointForceField2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rope.h"
#include "engine/render/LineRenderer.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PhysicsMechanicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes(TypeRegistry::Instance());
    savedRoot_ = Resources::Root();
    Resources::SetRoot(ZORVIK_TEST_ASSETS);
    Resources::ClearCache();
    World::Instance().Reset();
  }
  void TearDown() override {
    World::Instance().Reset();
    Resources::SetRoot(savedRoot_);
    Resources::ClearCache();
  }

  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) World::Instance().Tick(kFrame);
  }
  GameObject& Load(std::string_view path) {
    LoadError error;
    auto prefab = Resources::LoadPrefab(path, &error);
    EXPECT_NE(prefab, nullptr) << error.ToString();
    GameObject* root =
        prefab ? prefab->Instantiate(World::Instance().ActiveScene(), nullptr, &error) : nullptr;
    EXPECT_NE(root, nullptr) << error.ToString();
    if (!root) throw std::runtime_error("fixture did not load");
    return *root;
  }
  static GameObject& Child(GameObject& root, std::string_view name) {
    GameObject* child = root.Find(name);
    if (!child) throw std::runtime_error("no child " + std::string(name));
    return *child;
  }

 private:
  std::filesystem::path savedRoot_;
};

// ---------------------------------------------------------------------------------------------
// Hinge

TEST_F(PhysicsMechanicsTest, PendulumOnAHingeSwingsWithTheSimplePendulumPeriod) {
  // A bob of radius L/20 on a hinge 2 units above it, let go from 10 degrees.
  GameObject& root = Load("Physics/Pendulum");
  Transform& bob = Child(root, "Bob").GetTransform();
  constexpr double kLength = 2.0;
  const double expected = 2 * M_PI * std::sqrt(kLength / 9.81);

  // Times at which the bob crosses the vertical going left, interpolated within a step.
  std::vector<double> crossings;
  double maxAngleLate = 0;
  float previousX = bob.Position().x;
  double time = 0;
  while (time < 6 * expected) {
    Run(1);
    time += kFrame;
    const float x = bob.Position().x;
    if (previousX > 0 && x <= 0) crossings.push_back(time - kFrame * x / (x - previousX));
    if (time > 4 * expected) {
      maxAngleLate =
          std::max(maxAngleLate, std::abs(std::atan2(x, -bob.Position().y)) * 180 / M_PI);
    }
    previousX = x;
  }
  ASSERT_GE(crossings.size(), 5u);
  const double period = (crossings.back() - crossings.front()) / double(crossings.size() - 1);
  EXPECT_NEAR(period, expected, 0.02 * expected);
  RecordProperty("period", std::to_string(period));
  std::printf("pendulum period %.4f s, 2pi sqrt(L/g) = %.4f s\n", period, expected);
  // The hinge holds the length and takes no energy away.
  EXPECT_NEAR(Vec2::Distance(bob.Position(), {0, 0}), kLength, 0.01);
  EXPECT_GT(maxAngleLate, 9.5);
  EXPECT_LT(maxAngleLate, 10.5);
}

TEST_F(PhysicsMechanicsTest, HingeLimitsHoldAndTheMotorTurns) {
  Scene& scene = World::Instance().ActiveScene();
  auto bar = [&](const char* name) -> Rigidbody2D& {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition({1, 0});
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>().SetSize({2, 0.2f});
    return body;
  };
  // A bar hinged at its left end, held level by gravity against a -30..30 limit.
  Rigidbody2D& limited = bar("Limited");
  auto& limit = limited.gameObject().AddComponent<HingeJoint2D>();
  limit.SetAnchor({-1, 0});
  limit.SetLimits(30, -30);
  limit.SetUseLimits(true);
  Run(120);
  EXPECT_NEAR(limit.JointAngle(), -30, 1.5);
  EXPECT_NEAR(limited.transform().Rotation(), -30, 1.5);

  // A motor turns a bar round its hinge at the asked speed, gravity or not.
  World::Instance().Reset();
  Rigidbody2D& driven = bar("Driven");
  auto& motor = driven.gameObject().AddComponent<HingeJoint2D>();
  motor.SetAnchor({-1, 0});
  motor.SetMotor(90, 1000);
  motor.SetUseMotor(true);
  Run(60);
  EXPECT_NEAR(motor.JointSpeed(), 90, 1);
  EXPECT_NEAR(motor.JointAngle(), 90, 5);
  EXPECT_NEAR(motor.WorldAnchor().x, 0, 0.01);

  // Disabling the hinge lets the bar fall; enabling it again pins it where it is then.
  motor.SetEnabled(false);
  EXPECT_FALSE(motor.IsJoined());
  Run(30);
  EXPECT_LT(driven.Position().y, 0.5f) << "it fell from straight up";
  motor.SetEnabled(true);
  EXPECT_TRUE(motor.IsJoined());
  const Vec2 pinned = motor.WorldAnchor();
  Run(60);
  EXPECT_NEAR(Vec2::Distance(motor.WorldAnchor(), pinned), 0, 0.05);
}

TEST_F(PhysicsMechanicsTest, HingeSurvivesItsBodyBeingMadeAnewAndGoesWithIt) {
  GameObject& root = Load("Physics/Pendulum");
  GameObject& bob = Child(root, "Bob");
  auto* hinge = bob.GetComponent<HingeJoint2D>();
  Run(10);
  ASSERT_TRUE(hinge->IsJoined());
  // A new physics world rebuilds bodies; the hinge is made again on the next step.
  PhysicsWorld::Instance().Reset();
  Run(60);
  EXPECT_TRUE(hinge->IsJoined());
  EXPECT_NEAR(Vec2::Distance(bob.GetTransform().Position(), {0, 0}), 2, 0.02);
  // Destroying the body takes the joint away without leaving it dangling.
  World::Instance().DestroyImmediate(*bob.GetComponent<Rigidbody2D>());
  Run(2);
  EXPECT_FALSE(hinge->IsJoined());
}

// ---------------------------------------------------------------------------------------------
// Rope

TEST_F(PhysicsMechanicsTest, RopeHoldsAWeightUntilAStrokeCutsIt) {
  GameObject& root = Load("Physics/RopeWeight");
  Transform& weight = Child(root, "Weight").GetTransform();
  auto* rope = Child(root, "Rope").GetComponent<Rope>();
  Run(120);
  ASSERT_EQ(rope->SegmentCount(), 8);
  GameObject* segment = rope->Segment(3);
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->Layer(), 19);
  EXPECT_EQ(segment->Tag(), "Cord");
  // It hangs: the rope stretches a little under it, no more.
  EXPECT_GT(weight.Position().y, 0.6f);
  EXPECT_NEAR(weight.Position().x, 0, 0.05f);
  ASSERT_EQ(rope->Pieces().size(), 1u);
  EXPECT_EQ(rope->Pieces()[0].size(), 9u);

  // A stroke above the rope's top, and one on a layer the rope is not on, cut nothing.
  EXPECT_TRUE(Rope::CrossedBy({-1, 3.5f}, {1, 3.5f}).empty());
  EXPECT_EQ(Rope::CutAlong({-1, 2}, {1, 2}, PhysicsLayers::Bit(16)), 0);
  Run(30);
  EXPECT_GT(weight.Position().y, 0.6f);

  // A stroke across it cuts it once, where it crossed.
  const auto crossings = Rope::CrossedBy({-1, 2}, {1, 2});
  ASSERT_EQ(crossings.size(), 1u);
  EXPECT_EQ(crossings[0].rope, rope);
  EXPECT_NEAR(crossings[0].point.y, 2, 1e-3f);
  EXPECT_EQ(Rope::CutAlong({-1, 2}, {1, 2}), 1);
  EXPECT_TRUE(rope->IsCut(crossings[0].segment));
  EXPECT_FALSE(rope->Cut(crossings[0].segment)) << "a segment is cut once";
  Run(90);
  // The weight lies on the floor (top at -3), the piece above still hangs from the start.
  EXPECT_NEAR(weight.Position().y, -2.75f, 0.05f);
  EXPECT_EQ(rope->CutCount(), 1);
  const auto pieces = rope->Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].front().y, 3, 0.02f);
  // Each piece is drawn as a line of its own.
  const auto lines = Child(root, "Rope").GetComponents<LineRenderer>();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->Positions().size(), pieces[1].size());
}

TEST_F(PhysicsMechanicsTest, DestroyingARopeTakesItsSegments) {
  GameObject& root = Load("Physics/RopeWeight");
  Run(2);
  GameObject& ropeObject = Child(root, "Rope");
  ObjectRef first(ropeObject.GetComponent<Rope>()->Segment(0));
  World::Instance().Destroy(ropeObject);
  Run(2);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_TRUE(Rope::CrossedBy({-1, 2}, {1, 2}).empty());
  Run(60);
  EXPECT_LT(Child(root, "Weight").GetTransform().Position().y, -2) << "the weight fell";
}

// ---------------------------------------------------------------------------------------------
// Point force field

TEST_F(PhysicsMechanicsTest, ForceFieldMovesWhatIsInsideItsRadiusAndOnItsLayers) {
  struct Case {
    const char* name;
    PointForceField2D::Direction direction;
    LayerMask mask;
    float insideMoves;  // sign of the inside box's move along x (it starts right of the centre)
  };
  const Case cases[] = {
      {"push", PointForceField2D::Direction::Push, PhysicsLayers::Bit(1), +1},
      {"pull", PointForceField2D::Direction::Pull, PhysicsLayers::Bit(1), -1},
      {"other layers only", PointForceField2D::Direction::Push, ~PhysicsLayers::Bit(1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Instance().Reset();
    GameObject& root = Load("Physics/ForceField");
    auto* field = Child(root, "Fan").GetComponent<PointForceField2D>();
    field->SetDirection(c.direction);
    field->SetMask(c.mask);
    Transform& inside = Child(root, "Inside").GetTransform();
    Transform& outside = Child(root, "Outside").GetTransform();
    Run(20);
    const float moved = inside.Position().x - 1;
    if (c.insideMoves == 0) {
      EXPECT_FLOAT_EQ(moved, 0);
    } else {
      EXPECT_GT(moved * c.insideMoves, 0.05f);
    }
    EXPECT_NEAR(inside.Position().y, 0, 1e-4f) << "the force runs along the line from the centre";
    EXPECT_FLOAT_EQ(outside.Position().x, 3.5f);
  }
  // A disabled field pushes nothing.
  World::Instance().Reset();
  GameObject& root = Load("Physics/ForceField");
  Child(root, "Fan").GetComponent<PointForceField2D>()->SetEnabled(false);
  Run(20);
  EXPECT_FLOAT_EQ(Child(root, "Inside").GetTransform().Position().x, 1);
}

TEST_F(PhysicsMechanicsTest, ForceFieldFalloffs) {
  Scene& scene = World::Instance().ActiveScene();
  auto& field = scene.CreateObject("Field").AddComponent<PointForceField2D>();
  field.SetRadius(4);
  field.SetStrength(8);
  EXPECT_FLOAT_EQ(field.ForceAt({2, 0}, 1).x, 8);
  EXPECT_FLOAT_EQ(field.ForceAt({4.01f, 0}, 1).x, 0) << "outside the radius";
  EXPECT_FLOAT_EQ(field.ForceAt({0, 0}, 1).Length(), 0) << "no direction at the centre";
  field.SetFalloff(PointForceField2D::Falloff::Linear);
  EXPECT_FLOAT_EQ(field.ForceAt({0, 3}, 1).y, 2);
  field.SetFalloff(PointForceField2D::Falloff::InverseSquare);
  EXPECT_FLOAT_EQ(field.ForceAt({-2, 0}, 1).x, -2);
  EXPECT_FLOAT_EQ(field.ForceAt({0.01f, 0}, 1).x, 800) << "capped a tenth of a unit out";
  field.SetScaleByMass(true);
  EXPECT_FLOAT_EQ(field.ForceAt({-2, 0}, 3).x, -6);
}

// ---------------------------------------------------------------------------------------------
// Overlap list

TEST_F(PhysicsMechanicsTest, OverlapListFollowsBodiesThatEnterAndLeave) {
  GameObject& root = Load("Physics/OverlapZone");
  auto* zone = Child(root, "Zone").GetComponent<Collider2D>();
  Collider2D* block = Child(root, "Block").GetComponent<Collider2D>();
  Collider2D* ball = Child(root, "Ball").GetComponent<Collider2D>();
  Transform& ballAt = Child(root, "Ball").GetTransform();
  PhysicsWorld& physics = PhysicsWorld::Instance();

  // A static block standing in the static zone from the start is listed before any step.
  EXPECT_EQ(physics.OverlapCollider(*zone), std::vector<Collider2D*>{block});
  EXPECT_TRUE(physics.OverlapCollider(*zone, PhysicsLayers::Bit(0)).empty())
      << "the mask leaves the block out";

  int framesListed = 0;
  int framesInside = 0;
  bool mismatch = false;
  for (int frame = 0; frame < 150; ++frame) {
    Run(1);
    const auto listed = physics.OverlapCollider(*zone);
    const bool hasBall = std::find(listed.begin(), listed.end(), ball) != listed.end();
    // The zone is 2 high about 0, the ball 0.25 round: well inside or well outside.
    const float y = ballAt.Position().y;
    if (std::abs(y) < 1.2f) ++framesInside;
    if (hasBall) ++framesListed;
    if ((std::abs(y) < 1.2f && !hasBall) || (std::abs(y) > 1.3f && hasBall)) mismatch = true;
    EXPECT_NE(std::find(listed.begin(), listed.end(), block), listed.end());
  }
  EXPECT_FALSE(mismatch);
  EXPECT_GT(framesInside, 3) << "the ball passed through the zone";
  EXPECT_GE(framesListed, framesInside);
  EXPECT_LT(ballAt.Position().y, -5) << "and came to rest on the floor";

  // Out of the world, nothing overlaps it; it lists nothing either.
  Child(root, "Block").GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_TRUE(physics.OverlapCollider(*zone).empty());
  zone->SetEnabled(false);
  EXPECT_TRUE(physics.OverlapCollider(*zone).empty());
}

// ---------------------------------------------------------------------------------------------
// Carrying platform

TEST_F(PhysicsMechanicsTest, BoxRidesAMovingPlatformToItsEndWithoutSlidingOff) {
  struct Case {
    const char* name;
    Vec2 from, to;
    float seconds;
  };
  // Moved by code every frame, there and back with a sudden turn at each end, like a yoyo tween.
  const Case cases[] = {
      {"sliding", {-3, 0}, {3, 0}, 2.5f},
      {"lift", {-3, 0}, {-3, 4}, 1.5f},
      {"fast slide", {-3, 0}, {3, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Instance().Reset();
    GameObject& root = Load("Physics/MovingPlatform");
    Transform& platform = Child(root, "Platform").GetTransform();
    Transform& box = Child(root, "Box").GetTransform();
    Run(30);  // settle on the platform at rest
    const Vec2 offset = box.Position() - platform.Position();
    ASSERT_NEAR(offset.y, 0.4f, 0.02f);

    const int frames = static_cast<int>(c.seconds * 60);
    float worstDrift = 0;
    for (int leg = 0; leg < 4; ++leg) {
      const Vec2 a = leg % 2 == 0 ? c.from : c.to;
      const Vec2 b = leg % 2 == 0 ? c.to : c.from;
      for (int i = 1; i <= frames; ++i) {
        platform.SetPosition(a + (b - a) * (static_cast<float>(i) / frames));
        Run(1);
        const Vec2 drift = box.Position() - platform.Position() - offset;
        worstDrift = std::max(worstDrift, drift.Length());
      }
    }
    Run(30);
    EXPECT_LT(worstDrift, 0.05f);
    EXPECT_NEAR(box.Position().x - platform.Position().x, offset.x, 0.05f);
    EXPECT_NEAR(box.Position().y - platform.Position().y, offset.y, 0.05f);
    EXPECT_NEAR(box.Rotation(), 0, 1);
  }
}

TEST_F(PhysicsMechanicsTest, RiderWalksOnThePlatformAndKeepsItsMomentumWhenItLeaves) {
  GameObject& root = Load("Physics/MovingPlatform");
  Transform& platform = Child(root, "Platform").GetTransform();
  auto* carrier = Child(root, "Platform").GetComponent<PlatformCarrier2D>();
  auto* box = Child(root, "Box").GetComponent<Rigidbody2D>();
  Run(30);
  ASSERT_TRUE(carrier->IsCarrying(*box));
  // Moving right at 2 units a second, the rider reads its own velocity: none.
  for (int i = 1; i <= 30; ++i) {
    platform.SetPosition({-3 + 2.0f * i / 60, 0});
    Run(1);
  }
  EXPECT_NEAR(box->Velocity().x, 0, 0.05f);
  EXPECT_NEAR(box->transform().Position().x - platform.Position().x, 0, 0.05f);
  // Thrown up, it leaves with the platform's speed on top of its own.
  box->SetVelocity({0, 4});
  for (int i = 31; i <= 40; ++i) {
    platform.SetPosition({-3 + 2.0f * i / 60, 0});
    Run(1);
  }
  EXPECT_FALSE(carrier->IsCarrying(*box));
  EXPECT_NEAR(box->Velocity().x, 2, 0.1f);
}

// ---------------------------------------------------------------------------------------------
// Load-time checks

TEST_F(PhysicsMechanicsTest, NumbersOutOfRangeAreLoadErrorsNamingTheField) {
  struct Case {
    const char* asset;
    const char* field;
  };
  const Case cases[] = {
      {"FieldRadius", "PointForceField2D.radius"},
      {"FieldStrength", "PointForceField2D.strength"},
      {"RopeSegments", "Rope.segments"},
      {"RopeWidth", "Rope.width"},
      {"HingeLimits", "HingeJoint2D.upperAngle"},
      {"HingeTorque", "HingeJoint2D.maxMotorTorque"},
      {"CarrierAngle", "PlatformCarrier2D.carryAngle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    LoadError error;
    EXPECT_EQ(Resources::LoadPrefab(std::string("Physics/Invalid/") + c.asset, &error), nullptr);
    EXPECT_EQ(error.field, c.field) << error.ToString();
    EXPECT_NE(error.file.find(c.asset), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
