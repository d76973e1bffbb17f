/*
 * Plays small liquid scenes and checks how the particles collide, settle, switch off, wait for
 * room and repeat exactly. The tests share the World singleton, which the fixture resets around
 * each of them, and move it forward in fixed ticks through Run. An emitter is set up, and any
 * listener subscribed, before the next tick, so that particles made in that tick already have
 * both. Contact counts come back through maps owned by the test body, while the repeatability test
 * boils the state of the bodies down to one hash.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PourScene.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// A fixed step ties frame counts to simulated time: Run(60) is one second, Run(150) two and a
// half.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWater = 4;
constexpr int kLava = 8;

// Counts the contacts this particle starts, by the layer of what it touched.
class LayerContacts : public Component {
 public:
  explicit LayerContacts(std::map<int, int>* counts) : counts_(counts) {}
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++(*counts_)[c.gameObject->Layer()];
    // The collision is seen from this particle: gameObject is what it touched, and otherCollider
    // has to be its own collider. The flag is kept and checked at the end of the test.
    if (&c.otherCollider->gameObject() != &gameObject()) misaddressed = true;
  }
  bool misaddressed = false;

 private:
  std::map<int, int>* counts_;
};

class PhysicsLiquidTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Instance().Reset(); }
  void TearDown() override { World::Instance().Reset(); }

  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) World::Instance().Tick(kFrame);
  }
  static Scene& TheScene() { return World::Instance().ActiveScene(); }
  // Floor with its top at y = 0 and walls, `width` apart inside.
  static void Container(float width) {
    // With a width of 4 the walls are centred at x = -2.5 and 2.5 and are 1 thick, so their inner
    // faces lie at -2 and 2. The floor is 6 wide and runs under both walls, leaving no gap at the
    // corners.
    auto wall = [](Vec2 center, Vec2 size) {
      GameObject& o = TheScene().CreateObject("Wall");
      o.GetTransform().SetPosition(center);
      o.AddComponent<BoxCollider2D>().SetSize(size);
    };
    wall({0, -0.5f}, {width + 2, 1});
    wall({-width / 2 - 0.5f, 5}, {1, 10});
    wall({width / 2 + 0.5f, 5}, {1, 10});
  }
  static LiquidEmitter& Emitter(Vec2 position, int count, int layer, float rate, Vec2 area) {
    GameObject& o = TheScene().CreateObject("Emitter");
    o.GetTransform().SetPosition(position);
    auto& e = o.AddComponent<LiquidEmitter>();
    e.SetCount(count);
    e.SetLayer(layer);
    e.SetRate(rate);
    e.SetArea(area);
    return e;
  }
};

TEST_F(PhysicsLiquidTest, WaterPouredOntoLavaReportsContactsToBoth) {
  Container(4);
  // The listeners keep pointers to these locals, so contacts may only be delivered while the test
  // body is running.
  std::map<int, int> lavaHeard, waterHeard;
  std::vector<LayerContacts*> listeners;
  LiquidEmitter& lava = Emitter({0, 0.5f}, 80, kLava, 0, {3.6f, 0.8f});
  lava.SetDensity(3);
  Disposable keepLava = lava.ParticleCreated().Subscribe(
      [&](GameObject* p) { listeners.push_back(&p->AddComponent<LayerContacts>(&lavaHeard)); });
  Run(60);
  ASSERT_EQ(lava.Particles().size(), 80u);
  for (GameObject* p : lava.Particles()) {
    EXPECT_EQ(p->Layer(), kLava);
    ASSERT_NE(p->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_TRUE(p->GetComponent<Rigidbody2D>()->FixedRotation());
    EXPECT_FALSE(p->GetComponent<Rigidbody2D>()->Bullet());
    ASSERT_NE(p->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_EQ(p->GetComponent<CircleCollider2D>()->Bounciness(), 0.0f);
  }

  LiquidEmitter& water = Emitter({0, 3}, 60, kWater, 120, {1.5f, 0.3f});
  water.SetVelocity({0, -1});
  Disposable keepWater = water.ParticleCreated().Subscribe(
      [&](GameObject* p) { listeners.push_back(&p->AddComponent<LayerContacts>(&waterHeard)); });
  Run(150);
  // At 120 a second the 60 particles need about 30 frames; the remaining two seconds let them fall
  // and settle on the lava.
  ASSERT_EQ(water.Emitted(), 60);
  // Indexing a map with a layer that was never touched gives 0, so missing contacts fail the
  // check.
  EXPECT_GT(waterHeard[kLava], 10);
  // Every water-lava contact reaches both particles.
  EXPECT_EQ(waterHeard[kLava], lavaHeard[kWater]);
  EXPECT_GT(waterHeard[kWater], 0);
  for (LayerContacts* l : listeners) EXPECT_FALSE(l->misaddressed);
  // The lighter water stays above the lava rather than passing through it.
  auto meanHeight = [](const std::vector<GameObject*>& ps) {
    float sum = 0;
    for (GameObject* p : ps) sum += p->GetTransform().Position().y;
    return sum / static_cast<float>(ps.size());
  };
  EXPECT_GT(meanHeight(water.Particles()), meanHeight(lava.Particles()) + 0.3f);
}

TEST_F(PhysicsLiquidTest, PouredLiquidFlowsAcrossAndLevelsOut) {
  Container(8);
  LiquidEmitter& liquid = Emitter({-3.2f, 3}, 300, kWater, 150, {1.2f, 0.4f});
  liquid.SetVelocity({0, -3});
  Run(420);
  const auto particles = liquid.Particles();
  ASSERT_EQ(particles.size(), 300u);
  // The surface: the highest particle in each unit-wide strip of the pool.
  std::vector<float> surface(8, -100);
  for (GameObject* p : particles) {
    const Vec2 at = p->GetTransform().Position();
    ASSERT_TRUE(at.x > -4 && at.x < 4 && at.y > 0 && at.y < 10)
        << "escaped to " << at.x << ", " << at.y;
    // Adding 4 turns x from -4..4 into a strip index: -3.2 becomes 0.8 and lands in strip 0. The
    // clamp matters just short of the right wall, where the float sum can round up to 8.
    auto& top = surface[static_cast<std::size_t>(std::clamp(static_cast<int>(at.x + 4), 0, 7))];
    top = std::max(top, at.y);
  }
  // About 300 circles of 0.2 across in a pool 8 wide make it about a unit deep; poured at the
  // left end, it is level within two particles from one wall to the other.
  const auto [low, high] = std::minmax_element(surface.begin(), surface.end());
  EXPECT_GT(*low, 0.6f) << "the liquid reaches every part of the floor";
  EXPECT_LT(*high - *low, 0.4f) << ::testing::PrintToString(surface);
}

TEST_F(PhysicsLiquidTest, ParticlesCanBeSwitchedOffAloneAndGoWithTheirEmitter) {
  Container(4);
  LiquidEmitter& liquid = Emitter({0, 0.5f}, 20, kWater, 0, {3.6f, 0.8f});
  Run(30);
  auto particles = liquid.Particles();
  ASSERT_EQ(particles.size(), 20u);
  GameObject& one = *particles[5];
  const Vec2 at = one.GetTransform().Position();
  auto* collider = one.GetComponent<Collider2D>();
  ASSERT_EQ(PhysicsWorld::Instance().OverlapPoint(at), collider);

  one.SetActive(false);
  EXPECT_FALSE(collider->IsInWorld());
  EXPECT_EQ(PhysicsWorld::Instance().OverlapPoint(at), nullptr);
  Run(30);
  for (GameObject* p : particles) {
    if (p != &one) {
      EXPECT_TRUE(p->GetComponent<Collider2D>()->IsInWorld());
    }
  }
  EXPECT_EQ(one.GetTransform().Position(), at) << "an inactive particle stays put";
  one.SetActive(true);
  EXPECT_TRUE(collider->IsInWorld());
  // This asks the collider itself, not the world, since a neighbour may have moved into the spot
  // while the particle was off.
  EXPECT_TRUE(collider->OverlapPoint(at));

  // The raw pointers cannot tell whether their objects still exist, so references are taken before
  // the emitter is destroyed.
  std::vector<ObjectRef> refs(particles.begin(), particles.end());
  Destroy(liquid.gameObject());
  Run(1);
  for (const ObjectRef& ref : refs) EXPECT_FALSE(ref);
}

TEST_F(PhysicsLiquidTest, ARatedEmitterWaitsWhileItsPlacesAreTaken) {
  LiquidEmitter& liquid = Emitter({0, 5}, 50, kWater, 600, {1, 0.4f});
  GameObject& lid = TheScene().CreateObject("Lid");
  lid.GetTransform().SetPosition({0, 5});
  auto& box = lid.AddComponent<BoxCollider2D>();
  box.SetSize({2, 2});
  // The zone stays enabled after the lid is switched off, so whatever is emitted then is emitted
  // inside a trigger.
  GameObject& zone = TheScene().CreateObject("Zone");
  zone.GetTransform().SetPosition({0, 5});
  auto& trigger = zone.AddComponent<BoxCollider2D>();
  trigger.SetSize({3, 3});
  trigger.SetTrigger(true);

  Run(30);
  EXPECT_EQ(liquid.Emitted(), 0) << "a solid in the way holds the liquid back";
  box.SetEnabled(false);
  Run(1);
  const int first = liquid.Emitted();
  EXPECT_GT(first, 0) << "a trigger does not";
  // At 600 a second one frame is worth 10 particles. The 30 blocked frames would have added up to
  // 300, enough to release all 50 at once.
  EXPECT_LE(first, 10) << "what was held back does not burst out: " << first;
  Run(120);
  EXPECT_EQ(liquid.Emitted(), 50);
  // No two particles were made on top of each other.
  const auto particles = liquid.Particles();
  for (std::size_t i = 0; i < particles.size(); ++i) {
    for (std::size_t j = i + 1; j < particles.size(); ++j) {
      const float apart = Vec2::Distance(particles[i]->GetTransform().Position(),
                                         particles[j]->GetTransform().Position());
      // Half a particle's width of 0.2: neighbours squeezed together pass, coincident ones do not.
      EXPECT_GT(apart, 0.1f);
    }
  }
}

// Mixes the exact bits of each value, so the smallest rounding difference changes the result, and
// even 0 and -0 count as different. Order matters too: two runs match only if the scene visits its
// objects in the same order. Objects without a body are skipped.
std::uint64_t HashBodies(const Scene& scene) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float v) {
    hash ^= std::bit_cast<std::uint32_t>(v);
    hash *= 1099511628211ull;
  };
  scene.ForEachObject([&](GameObject& o) {
    if (auto* body = o.GetComponent<Rigidbody2D>()) {
      mix(body->Position().x);
      mix(body->Position().y);
      mix(body->Rotation());
      mix(body->Velocity().x);
      mix(body->Velocity().y);
    }
  });
  return hash;
}

TEST_F(PhysicsLiquidTest, TheSameSceneSteppedTwiceEndsBitForBitTheSame) {
  std::uint64_t hashes[2] = {};
  std::uint64_t start = 0;
  for (std::uint64_t& hash : hashes) {
    // Each pass starts from a reset world, so nothing carries over from the first to the second.
    World::Instance().Reset();
    PourSceneOptions options;
    options.particles = 300;
    BuildPourScene(World::Instance().ActiveScene(), options);
    start = HashBodies(World::Instance().ActiveScene());
    Run(240);
    hash = HashBodies(World::Instance().ActiveScene());
  }
  EXPECT_EQ(hashes[0], hashes[1]);
  // Equal hashes would prove nothing if the scene had no bodies or never moved; in both cases the
  // hash would still equal the starting one.
  EXPECT_NE(hashes[0], start);
}

}  // namespace
}  // namespace engine
