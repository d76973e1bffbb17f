/*
 * Simulates small 2D scenes with whole world ticks and checks where bodies end up, what touches
 * what, and what the physics queries find. The fixture resets the world around each test, and its
 * helpers place an object first and add its physics components afterwards. A test then alternates
 * between Run, which advances time, and reads of bodies, transforms or queries. Expected resting
 * heights follow from the shapes' sizes, with tolerances for the solver's slack. World,
 * PhysicsWorld and PhysicsLayers are shared by the whole process, so a test that changes layers or
 * query settings relies on the reset or undoes the change itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Time is fed in sixtieths of a second, so Run(60) stands for one second and the frame counts
// below can be read as durations.
constexpr double kFrame = 1.0 / 60.0;

// Attached to the ground in the resizing test. A count of zero there shows that replacing a shape
// did not end a contact for even one step.
class ExitCounter : public Component {
 public:
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
  int exits = 0;
};

// The reset before a test gives it an empty world whatever ran earlier, and the one after leaves
// nothing behind for other suites in the same process. References returned by the helpers point at
// objects of the active scene, so tests that reset inside a loop build their objects again on each
// pass.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Instance().Reset(); }
  void TearDown() override { World::Instance().Reset(); }

  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) World::Instance().Tick(kFrame);
  }
  static PhysicsWorld& Physics() { return PhysicsWorld::Instance(); }
  // Position and layer are set before the callers add components, so colliders and bodies are
  // attached to an object that is already in its place and on its layer.
  static GameObject& Object(const char* name, Vec2 position, int layer = 0) {
    GameObject& o = World::Instance().ActiveScene().CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  // Has no Rigidbody2D, neither here nor on a parent, which is what makes the collider static.
  static BoxCollider2D& StaticBox(const char* name, Vec2 position, Vec2 size, int layer = 0) {
    auto& box = Object(name, position, layer).AddComponent<BoxCollider2D>();
    box.SetSize(size);
    return box;
  }
  // The body is added before the collider, so the collider finds it on its own object and belongs
  // to it from the start.
  static Rigidbody2D& DynamicBox(const char* name, Vec2 position, Vec2 size = {1, 1},
                                 int layer = 0) {
    GameObject& o = Object(name, position, layer);
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return body;
  }
  static Rigidbody2D& Ball(const char* name, Vec2 position, float radius = 0.5f, int layer = 0) {
    GameObject& o = Object(name, position, layer);
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().SetRadius(radius);
    return body;
  }
};

// ---------------------------------------------------------------------------------------------
// Bodies and transforms

TEST_F(PhysicsTest, FallingBoxLandsOnGroundAndItsTransformFollows) {
  StaticBox("Ground", {0, 0}, {10, 1});
  Rigidbody2D& box = DynamicBox("Box", {0, 5});
  Transform& t = box.transform();

  // Ten frames are a sixth of a second: the box must have left its start, and the transform must
  // already hold the body's new position.
  Run(10);
  const float early = t.Position().y;
  EXPECT_LT(early, 5.0f);
  EXPECT_FLOAT_EQ(t.Position().y, box.Position().y);
  Run(170);
  // Ground top at 0.5, half a box above it, give or take Box2D's skin.
  EXPECT_NEAR(t.Position().y, 1.0f, 0.05f);
  EXPECT_NEAR(t.Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(t.Rotation(), 0.0f, 0.5f);
  // Sleep needs the box to have come to rest, which is why the test runs for three seconds in all
  // and not just until landing.
  EXPECT_FALSE(box.IsAwake()) << "a resting body goes to sleep";
}

TEST_F(PhysicsTest, MovingTransformsByCodeTeleportsBodies) {
  StaticBox("Ground", {0, 0}, {10, 1});
  Rigidbody2D& box = DynamicBox("Box", {0, 2});
  Run(120);
  // The next step is about waking, so it means nothing unless the box really sleeps; hence an
  // assertion that stops the test.
  ASSERT_FALSE(box.IsAwake());

  // A sleeping body moved into the air wakes and falls from there.
  box.transform().SetPosition({3, 4});
  Run(1);
  EXPECT_NEAR(box.Position().x, 3.0f, 1e-4f);
  EXPECT_LT(box.Position().y, 4.0f);
  // One frame of free fall from rest covers far less than 0.1, so a height between 3.9 and 4 shows
  // the fall began at the new place, with no speed left over from the first drop.
  EXPECT_GT(box.Position().y, 3.9f);
  EXPECT_TRUE(box.IsAwake());

  // Velocity survives a teleport.
  Rigidbody2D& drifter = Ball("Drifter", {0, 20});
  drifter.SetGravityScale(0);
  drifter.SetVelocity({6, 0});
  Run(1);
  drifter.transform().SetPosition({-10, 30});
  Run(1);
  // One step of drift from the new place: -10 + 6/60 = -9.9. A lost velocity would leave the ball
  // at -10.
  EXPECT_NEAR(drifter.Position().x, -10 + 6 * kFrame, 1e-4);
  EXPECT_NEAR(drifter.Velocity().x, 6.0f, 1e-4f);

  // Moving a parent moves the body of its child.
  GameObject& parent = Object("Parent", {0, 40});
  Rigidbody2D& child = Ball("Child", {0, 40});
  child.gameObject().SetParent(&parent);
  child.SetGravityScale(0);
  parent.GetTransform().SetPosition({5, 50});
  Run(1);
  EXPECT_NEAR(child.Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(child.Position().y, 50.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingAStaticColliderWakesWhatRestsOnIt) {
  BoxCollider2D& ground = StaticBox("Ground", {0, 0}, {4, 1});
  Rigidbody2D& box = DynamicBox("Box", {0, 2});
  Run(120);
  ASSERT_FALSE(box.IsAwake());
  // The ground is 4 wide, so at x = 20 it covers 18 to 22 and leaves nothing under the box at x =
  // 0. A box that stayed asleep would hang in the air.
  ground.transform().SetPosition({20, 0});
  Run(30);
  EXPECT_LT(box.Position().y, 0.0f) << "the box falls once its ground has gone";
}

TEST_F(PhysicsTest, KinematicMovePositionPushesThroughTheWorld) {
  GameObject& pusher = Object("Pusher", {-3, 0.5f});
  auto& body = pusher.AddComponent<Rigidbody2D>();
  body.SetBodyType(BodyType::Kinematic);
  pusher.AddComponent<BoxCollider2D>();
  Rigidbody2D& ball = Ball("Ball", {0, 0.5f});
  // There is no ground in this scene, so without gravity the ball can only move by being pushed.
  ball.SetGravityScale(0);

  for (int i = 1; i <= 60; ++i) {
    // Each target lies 0.1 beyond the last, which is 6 units per second, and the sixtieth is x =
    // 3. A target is given before every tick because a move lasts for one step only.
    body.MovePosition({-3.0f + 0.1f * static_cast<float>(i), 0.5f});
    Run(1);
  }
  EXPECT_NEAR(body.Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-4f) << "the move's velocity lasts one step";
  // The pusher ends with its right side at 3 + 0.5 = 3.5. A ball whose centre is beyond that
  // cannot have been passed through.
  EXPECT_GT(ball.Position().x, 3.5f) << "the ball was pushed ahead";
}

TEST_F(PhysicsTest, SimulatedOffOrDisabledBodyStandsStillAndIsNotFound) {
  // Both ways of switching a body off must act alike, so the same steps run for each, in a fresh
  // world.
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "simulated off" : "component disabled");
    World::Instance().Reset();
    Rigidbody2D& box = DynamicBox("Box", {0, 5});
    if (mode == 0) {
      box.SetSimulated(false);
    } else {
      box.SetEnabled(false);
    }
    Run(30);
    EXPECT_FLOAT_EQ(box.transform().Position().y, 5.0f);
    // The box has not moved, so the point lies inside its shape. Null therefore means that queries
    // skip it, not that it is elsewhere.
    EXPECT_EQ(Physics().OverlapPoint({0, 5}), nullptr);
    if (mode == 0) {
      box.SetSimulated(true);
    } else {
      box.SetEnabled(true);
    }
    Run(30);
    EXPECT_LT(box.transform().Position().y, 5.0f);
    // The query uses the transform's current position, so it also checks that the shape is back in
    // the world at the place the transform reports.
    EXPECT_NE(Physics().OverlapPoint(box.transform().Position()), nullptr);
  }
}

TEST_F(PhysicsTest, MassComesFromDensityUnlessSet) {
  Rigidbody2D& box = DynamicBox("Box", {0, 0}, {2, 1});
  // Area 2 x 1 at the default density gives 2, so that density is 1. No tick runs in this test:
  // each mass is expected right after the change that affects it.
  EXPECT_NEAR(box.Mass(), 2.0f, 1e-4f);
  box.gameObject().GetComponent<BoxCollider2D>()->SetDensity(3);
  EXPECT_NEAR(box.Mass(), 6.0f, 1e-4f);
  box.SetMass(10);
  EXPECT_NEAR(box.Mass(), 10.0f, 1e-4f);
  // A set mass survives a change of shape.
  box.gameObject().GetComponent<BoxCollider2D>()->SetSize({4, 4});
  EXPECT_NEAR(box.Mass(), 10.0f, 1e-4f);
  box.SetMass(0);
  // A mass of 0 returns to the computed value, which takes in the changes made meanwhile: 4 x 4
  // area at density 3 is 48.
  EXPECT_NEAR(box.Mass(), 48.0f, 1e-3f);
}

TEST_F(PhysicsTest, ARigidbodyAddedLaterTakesOverTheStaticColliders) {
  GameObject& o = Object("Late", {0, 5});
  o.AddComponent<BoxCollider2D>();
  GameObject& child = World::Instance().ActiveScene().CreateObject("Child", &o);
  // The child stands 2 to the right of its parent and has a collider but no body of its own, so it
  // can only belong to a body further up the tree.
  child.GetTransform().SetLocalPosition({2, 0});
  child.AddComponent<CircleCollider2D>();
  Run(10);
  EXPECT_EQ(o.GetComponent<BoxCollider2D>()->AttachedRigidbody(), nullptr);

  auto& body = o.AddComponent<Rigidbody2D>();
  EXPECT_EQ(o.GetComponent<BoxCollider2D>()->AttachedRigidbody(), &body);
  EXPECT_EQ(child.GetComponent<CircleCollider2D>()->AttachedRigidbody(), &body);
  // One collider from the object itself and one from its child.
  EXPECT_EQ(body.AttachedColliders().size(), 2u);
  Run(10);
  EXPECT_LT(child.GetTransform().Position().y, 5.0f) << "the child falls with its parent's body";

  // Destroying the body leaves its colliders static where they are.
  World::Instance().DestroyImmediate(body);
  EXPECT_EQ(o.GetComponent<BoxCollider2D>()->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(o.GetComponent<BoxCollider2D>()->IsInWorld());
  EXPECT_TRUE(child.GetComponent<CircleCollider2D>()->IsInWorld());
  // The circle must be found at the height it had fallen to, not back at its starting place.
  EXPECT_NE(Physics().OverlapPoint(child.GetTransform().Position()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Shapes

TEST_F(PhysicsTest, TransformScaleAppliesToColliderSizes) {
  struct Case {
    const char* name;
    Vec2 parentScale;
    Vec2 scale;
    bool circle;
    Vec2 inside;
    Vec2 outside;
  };
  // The factors of parent and child multiply. Both boxes start as 1 x 1 and become 2 x 3, reaching
  // 1 sideways and 1.5 upwards, so (0.95, 1.45) is just inside while 1.1 across or 1.6 up is
  // outside. A circle cannot become an ellipse: radius 1 takes the larger factor 2, so 1.9 is
  // inside and 2.1 outside.
  const Case cases[] = {
      {"box scaled", {1, 1}, {2, 3}, false, {0.95f, 1.45f}, {1.1f, 0}},
      {"box under a scaled parent", {2, 1}, {1, 3}, false, {0.95f, 1.45f}, {0, 1.6f}},
      {"circle takes the larger factor", {1, 1}, {2, 0.5f}, true, {0, 1.9f}, {0, 2.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Instance().Reset();
    GameObject& parent = Object("Parent", {10, 10});
    parent.GetTransform().SetLocalScale(c.parentScale);
    GameObject& o = World::Instance().ActiveScene().CreateObject("Shape", &parent);
    o.GetTransform().SetLocalScale(c.scale);
    if (c.circle) {
      o.AddComponent<CircleCollider2D>().SetRadius(1);
    } else {
      o.AddComponent<BoxCollider2D>();
    }
    const Vec2 origin{10, 10};
    // No tick has run yet: a collider must be found with its scaled size as soon as it has been
    // added.
    EXPECT_NE(Physics().OverlapPoint(origin + c.inside), nullptr);
    EXPECT_EQ(Physics().OverlapPoint(origin + c.outside), nullptr);

    // Scaling while running rebuilds the shape.
    o.GetTransform().SetLocalScale({c.scale.x * 0.5f, c.scale.y * 0.5f});
    Run(1);
    // At half the scale the boxes reach 0.5 and 0.75 and the circle 1, so the point that was
    // inside now lies outside.
    EXPECT_EQ(Physics().OverlapPoint(origin + c.inside), nullptr);
  }
}

TEST_F(PhysicsTest, ChangingColliderSizesWhileRunningKeepsTheContact) {
  BoxCollider2D& ground = StaticBox("Ground", {0, 0}, {10, 1});
  Rigidbody2D& box = DynamicBox("Box", {0, 1});
  Rigidbody2D& ball = Ball("Ball", {3, 1}, 0.5f);
  auto& exits = ground.gameObject().AddComponent<ExitCounter>();
  Run(60);
  ASSERT_NEAR(box.Position().y, 1.0f, 0.05f);
  ASSERT_TRUE(ground.IsTouching(*box.gameObject().GetComponent<Collider2D>()));

  ground.SetSize({10, 3});  // top from 0.5 to 1.5
  ball.gameObject().GetComponent<CircleCollider2D>()->SetRadius(1);
  // The offset lifts the shape by half its height, which puts its lower side level with the body's
  // own position. The body then rests at the ground's top, 1.5.
  box.gameObject().GetComponent<BoxCollider2D>()->SetOffset({0, 0.5f});
  Run(60);
  EXPECT_NEAR(box.Position().y, 1.5f, 0.06f) << "the box rests on the higher ground, by its offset";
  // Ground top 1.5 plus the new radius 1. Ball and box both overlap the raised ground at first and
  // have to be pushed out upwards.
  EXPECT_NEAR(ball.Position().y, 2.5f, 0.06f);
  EXPECT_TRUE(ground.IsTouching(*box.gameObject().GetComponent<Collider2D>()));
  EXPECT_EQ(exits.exits, 0);
}

TEST_F(PhysicsTest, ConcavePolygonAndEdgeChainHoldABall) {
  // A cup: a U outline, concave, in either winding.
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    World::Instance().Reset();
    // The floor's upper side is at 0.5 and the inner walls stand at -1.5 and 1.5. Filling the
    // outline as if it were convex would close the cup, and the ball would stay on top at about
    // 3.4.
    std::vector<Vec2> cup = {{-2, 0},      {2, 0},        {2, 3},     {1.5f, 3},
                             {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}};
    if (clockwise) std::reverse(cup.begin(), cup.end());
    Object("Cup", {0, 0}).AddComponent<PolygonCollider2D>().SetPoints(cup);
    Rigidbody2D& ball = Ball("Ball", {0.3f, 5}, 0.4f);
    Run(180);
    // Floor 0.5 plus radius 0.4. Sideways, the walls stop the centre at 1.5 - 0.4 = 1.1, just
    // under the limit checked next.
    EXPECT_NEAR(ball.Position().y, 0.9f, 0.05f);
    EXPECT_LT(std::fabs(ball.Position().x), 1.2f);
  }

  World::Instance().Reset();
  Object("Valley", {0, 0}).AddComponent<EdgeCollider2D>().SetPoints({{-3, 3}, {0, 0}, {3, 3}});
  Rigidbody2D& ball = Ball("Ball", {1, 5}, 0.5f);
  Run(300);
  EXPECT_NEAR(ball.Position().x, 0.0f, 0.05f);
  // Both slopes rise at 45 degrees, so a ball touching the two has its centre radius times the
  // square root of 2 above the lowest point: 0.5 x 1.414 = 0.707.
  EXPECT_NEAR(ball.Position().y, 0.707f, 0.05f);
}

TEST_F(PhysicsTest, UnusableShapesAreLeftOutOfTheWorld) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  const Case cases[] = {
      {"too few points", {{0, 0}, {1, 0}}},
      {"all on a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"repeated point", {{0, 0}, {0, 0}, {0, 0}}},
      {"crossing outline", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& polygon = Object("Bad", {0, 0}).AddComponent<PolygonCollider2D>();
    polygon.SetPoints(c.points);
    EXPECT_FALSE(polygon.IsInWorld());
  }
  auto& box = StaticBox("Flat", {0, 0}, {1, 0});
  EXPECT_FALSE(box.IsInWorld());
  box.SetSize({1, 1});
  EXPECT_TRUE(box.IsInWorld()) << "a shape that gets a size joins the world";
  // Nothing is asserted after these frames; they step the world while the rejected polygons are
  // still in the scene.
  Run(5);
}

// ---------------------------------------------------------------------------------------------
// Layers and queries

TEST_F(PhysicsTest, LayerMatrixDecidesWhatCollides) {
  // Set for the pair in one order and read in the other. Layer 4 still collides with itself, as
  // only the one pair is changed.
  PhysicsLayers::SetCollides(4, 8, false);
  EXPECT_FALSE(PhysicsLayers::Collides(8, 4)) << "the matrix is symmetric";
  EXPECT_TRUE(PhysicsLayers::Collides(4, 4));
  EXPECT_EQ(PhysicsLayers::CollisionMask(4) & PhysicsLayers::Bit(8), 0u);

  StaticBox("Ground", {0, 0}, {20, 1}, 8);
  Rigidbody2D& through = DynamicBox("Through", {-3, 3}, {1, 1}, 4);
  Rigidbody2D& lands = DynamicBox("Lands", {3, 3}, {1, 1}, 0);
  Run(90);
  // The ground's lower side is at -0.5, so below -2 the box has gone right through and not merely
  // sunk in.
  EXPECT_LT(through.Position().y, -2.0f);
  EXPECT_NEAR(lands.Position().y, 1.0f, 0.05f);

  // A change while touching ends the contact on the next step.
  PhysicsLayers::SetCollides(0, 8, false);
  Run(60);
  EXPECT_LT(lands.Position().y, -2.0f);

  // World::Reset brings back the everything-collides matrix.
  World::Instance().Reset();
  EXPECT_TRUE(PhysicsLayers::Collides(4, 8));
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsContacts) {
  // Only layer 3 is cut off from the ground's layer 0. The box starts on layer 0, so it must first
  // land and then fall once its own layer changes.
  PhysicsLayers::SetCollides(3, 0, false);
  StaticBox("Ground", {0, 0}, {10, 1});
  Rigidbody2D& box = DynamicBox("Box", {0, 1});
  Run(60);
  ASSERT_NEAR(box.Position().y, 1.0f, 0.05f);
  box.gameObject().SetLayer(3);
  Run(60);
  EXPECT_LT(box.Position().y, -1.0f);
}

TEST_F(PhysicsTest, CastsAndOverlapsSeeOnlyTheMaskedLayers) {
  // Three boxes in a row along x, on layers 1, 2 and 3; the middle one is a trigger.
  BoxCollider2D& one = StaticBox("One", {2, 0}, {1, 1}, 1);
  BoxCollider2D& two = StaticBox("Two", {4, 0}, {1, 1}, 2);
  BoxCollider2D& three = StaticBox("Three", {6, 0}, {1, 1}, 3);
  two.SetTrigger(true);

  struct Case {
    const char* name;
    LayerMask mask;
    Collider2D* first;
    std::vector<Collider2D*> all;
  };
  // The boxes cover 1.5 to 2.5, 3.5 to 4.5 and 5.5 to 6.5 along x. A box outside the mask must not
  // block the ray either: with layer 3 alone, the first hit lies behind two others. The lists are
  // compared in order, nearest first.
  const Case cases[] = {
      {"everything", PhysicsLayers::kAll, &one, {&one, &two, &three}},
      {"layers 2 and 3", PhysicsLayers::MaskOf({2, 3}), &two, {&two, &three}},
      {"layer 3", PhysicsLayers::Bit(3), &three, {&three}},
      {"nothing there", PhysicsLayers::Bit(7), nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RaycastHit2D hit = Physics().Raycast({0, 0}, {1, 0}, PhysicsWorld::kInfinity, c.mask);
    EXPECT_EQ(hit.collider, c.first);
    const auto hits = Physics().RaycastAll({0, 0}, {1, 0}, 100, c.mask);
    std::vector<Collider2D*> colliders;
    for (const auto& h : hits) colliders.push_back(h.collider);
    EXPECT_EQ(colliders, c.all);
    // Centred on 4 and 6 wide, this area spans x from 1 to 7 and so takes in all three boxes.
    const auto overlaps = Physics().OverlapBoxAll({4, 0}, {6, 0.5f}, 0, c.mask);
    EXPECT_EQ(overlaps, c.all);
  }

  // The direction has length 2, yet the distance comes out as 1.5: it is measured in world units
  // and not in multiples of the vector passed.
  const RaycastHit2D hit = Physics().Raycast({0, 0.2f}, {2, 0});
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  // An infinite ray is cut to a length of 1e5, and the fraction is relative to that length.
  EXPECT_NEAR(hit.fraction, 1.5f / 1e5f, 1e-6f) << "of the clamped infinite ray";

  const RaycastHit2D line = Physics().Linecast({0, 0}, {3, 0});
  EXPECT_EQ(line.collider, &one);
  EXPECT_NEAR(line.fraction, 0.5f, 1e-4f);
  // Both casts end at 1.4, just short of the first box's side at 1.5.
  EXPECT_FALSE(Physics().Linecast({0, 0}, {1.4f, 0}));
  EXPECT_FALSE(Physics().Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_FALSE(Physics().Raycast({0, 0}, {0, 0})) << "no direction, no ray";
  EXPECT_EQ(Physics().LinecastAll({3, 0}, {0, 0}).size(), 1u);

  EXPECT_EQ(Physics().OverlapPoint({4.4f, 0.4f}), &two);
  EXPECT_EQ(Physics().OverlapPoint({4.4f, 0.4f}, PhysicsLayers::Bit(1)), nullptr);
  // The gap between the first two boxes runs from 2.5 to 3.5, so from its middle each is 0.5 away:
  // radius 0.45 misses both and 0.6 reaches both.
  EXPECT_EQ(Physics().OverlapCircle({3, 0}, 0.45f), nullptr);
  EXPECT_EQ(Physics().OverlapCircleAll({3, 0}, 0.6f), (std::vector<Collider2D*>{&one, &two}));
  // Turned 45 degrees, a square between `one` and `two` reaches both with its corners.
  EXPECT_TRUE(Physics().OverlapBoxAll({3, 0}, {0.8f, 0.8f}, 0).empty());
  // Half the diagonal of a 0.8 square is about 0.57, more than the 0.5 to either box, while half
  // its side is only 0.4. The angle is in degrees.
  EXPECT_EQ(Physics().OverlapBoxAll({3, 0}, {0.8f, 0.8f}, 45),
            (std::vector<Collider2D*>{&one, &two}));

  Physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics().Raycast({3, 0}, {1, 0}).collider, &three);
  // Needed by the checks below, which expect the trigger to be hit again.
  Physics().SetQueriesHitTriggers(true);

  // Switched off, out of reach of every query.
  one.SetEnabled(false);
  three.gameObject().SetActive(false);
  EXPECT_EQ(Physics().Raycast({0, 0}, {1, 0}).collider, &two);
  EXPECT_EQ(Physics().RaycastAll({0, 0}, {1, 0}).size(), 1u);
  EXPECT_EQ(Physics().OverlapPoint({2, 0}), nullptr);
}

TEST_F(PhysicsTest, EdgesAreHitFromEitherSideAndPolygonsOnce) {
  auto& edge = Object("Edge", {0, 0}).AddComponent<EdgeCollider2D>();
  edge.SetPoints({{-1, 0}, {1, 0}});
  for (float from : {1.0f, -1.0f}) {
    const RaycastHit2D hit = Physics().Raycast({0, from}, {0, -from});
    EXPECT_EQ(hit.collider, &edge);
    // From above (from = 1) the normal points up, from below it points down, so its y equals the
    // starting height.
    EXPECT_NEAR(hit.normal.y, from, 1e-4f) << "the normal faces the ray";
  }
  // A concave polygon is several pieces but one collider to a cast.
  auto& polygon = Object("U", {10, 0}).AddComponent<PolygonCollider2D>();
  polygon.SetPoints(
      {{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}});
  const auto hits = Physics().RaycastAll({5, 0.25f}, {1, 0});
  ASSERT_EQ(hits.size(), 1u);
  // The shape's left side is at 10 - 2 = 8. At height 0.25 the ray runs through the floor, which
  // is 0.5 thick.
  EXPECT_NEAR(hits[0].point.x, 8.0f, 1e-4f);
  // At heights 1 to 2 the area crosses both arms of the U, and the collider must still be listed
  // once.
  EXPECT_EQ(Physics().OverlapBoxAll({10, 1.5f}, {5, 1}, 0).size(), 1u);
}

TEST_F(PhysicsTest, IgnoreCollisionLetsTwoCollidersPassThrough) {
  BoxCollider2D& ground = StaticBox("Ground", {0, 0}, {20, 1});
  Rigidbody2D& ghost = DynamicBox("Ghost", {-3, 1});
  Rigidbody2D& solid = DynamicBox("Solid", {3, 1});
  Run(30);
  Collider2D& ghostCollider = *ghost.gameObject().GetComponent<Collider2D>();
  ASSERT_TRUE(ground.IsTouching(ghostCollider));

  Physics().IgnoreCollision(ground, ghostCollider);
  // Asked in the opposite order, as the pair has none.
  EXPECT_TRUE(Physics().IsCollisionIgnored(ghostCollider, ground));
  Run(60);
  EXPECT_LT(ghost.Position().y, -2.0f) << "a resting contact ends";
  // The second box stands on the same ground and must stay: only the named pair is ignored, not
  // the ground as a whole.
  EXPECT_NEAR(solid.Position().y, 1.0f, 0.05f);

  Physics().IgnoreCollision(ground, ghostCollider, false);
  ghost.SetPose({-3, 3}, 0);
  // The box picked up speed while falling, and it would carry that along from its new place.
  ghost.SetVelocity({});
  Run(90);
  EXPECT_NEAR(ghost.Position().y, 1.0f, 0.05f);

  // Forgotten with the collider, so a later collider cannot inherit it.
  Physics().IgnoreCollision(ground, ghostCollider);
  World::Instance().DestroyImmediate(ghostCollider);
  EXPECT_FALSE(Physics().IsCollisionIgnored(ghostCollider, ground));
}

}  // namespace
}  // namespace engine
