/*
 * Checks which of two overlapping renderers is in front: the higher sorting order wins, and a tie
 * goes to the one later in the hierarchy. SetUp builds a small tree plus one object kept across
 * scene loads, and gives each renderer a sprite name that serves as its key. The tests look
 * renderers up by that key through R, then compare pairs, sort the whole list or pick the one
 * under a point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/view/Renderer.h"

namespace engine {
namespace {

class ViewDrawOrderTest : public ::testing::Test {
 protected:
  // root0 { child0 { grandchild0 }, child1 }, root1 in the active scene; lasting in the other.
  void SetUp() override {
    World& world = World::Instance();
    world.Reset();
    Scene& scene = world.ActiveScene();
    GameObject& root0 = scene.CreateObject("root0");
    GameObject& child0 = scene.CreateObject("child0", &root0);
    scene.CreateObject("grandchild0", &child0);
    scene.CreateObject("child1", &root0);
    scene.CreateObject("root1");
    GameObject& lasting = scene.CreateObject("lasting");
    world.DontDestroyOnLoad(lasting);
    for (const char* name :
         {"root0", "root0/child0", "root0/child0/grandchild0", "root0/child1", "root1"}) {
      Add(*scene.Find(name), name);
    }
    Add(lasting, "lasting");
    // A second renderer on the same object, to show that the component added later is in front.
    Add(*scene.Find("root1"), "root1#2");
  }
  void TearDown() override { World::Instance().Reset(); }

  SpriteRenderer& Add(GameObject& o, const std::string& key) {
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetSprite(key);
    return sprite;
  }
  // Searches enabled renderers only, so asking for a disabled one throws. The casts hold because
  // the fixture adds no other kind of renderer.
  SpriteRenderer& R(const std::string& key) {
    for (Renderer* r : Renderer::AllEnabled()) {
      auto* s = static_cast<SpriteRenderer*>(r);
      if (s->Sprite() == key) return *s;
    }
    throw std::runtime_error("no renderer " + key);
  }
};

TEST_F(ViewDrawOrderTest, HigherOrderThenLaterInHierarchyIsInFront) {
  struct Case {
    std::string front;
    std::string back;
    int frontOrder = 0;
    int backOrder = 0;
  };
  const std::vector<Case> cases = {
      {"root0/child0", "root0"},
      {"root0/child1", "root0/child0/grandchild0"},
      {"root1", "root0/child0/grandchild0"},
      {"root1#2", "root1"},
      {"lasting", "root1#2"},
      {"root0", "root1", 1, 0},
      {"root0", "lasting", 0, -1},
      {"root0/child0", "root0/child0/grandchild0", 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.front + " over " + c.back);
    R(c.front).SetSortingOrder(c.frontOrder);
    R(c.back).SetSortingOrder(c.backOrder);
    EXPECT_TRUE(Renderer::DrawnInFront(R(c.front), R(c.back)));
    EXPECT_FALSE(Renderer::DrawnInFront(R(c.back), R(c.front)));
    // Back to 0, so the next case starts from ties again.
    R(c.front).SetSortingOrder(0);
    R(c.back).SetSortingOrder(0);
  }
  // A renderer is not in front of itself, as a strict ordering for sorting requires.
  EXPECT_FALSE(Renderer::DrawnInFront(R("root1"), R("root1")));
}

TEST_F(ViewDrawOrderTest, SortingBackToFrontAgreesWithPairwiseOrder) {
  R("root0/child1").SetSortingOrder(2);
  R("lasting").SetSortingOrder(-3);
  std::vector<Renderer*> all = Renderer::AllEnabled();
  // Reversed first, so the expected order can't simply be the one AllEnabled returned.
  std::reverse(all.begin(), all.end());
  Renderer::SortBackToFront(all);
  std::vector<std::string> names;
  for (Renderer* r : all) names.push_back(static_cast<SpriteRenderer*>(r)->Sprite());
  EXPECT_EQ(names, (std::vector<std::string>{"lasting", "root0", "root0/child0",
                                             "root0/child0/grandchild0", "root1", "root1#2",
                                             "root0/child1"}));
}

TEST_F(ViewDrawOrderTest, FrontmostAtPicksTheTopEnabledRendererUnderThePoint) {
  // Every sprite is a unit square at the origin; root1 takes both of its own away.
  R("root1#2").transform().SetPosition({5, 0});
  R("root0").SetSortingOrder(3);
  EXPECT_EQ(Renderer::FrontmostAt({0.5f, 0.5f}), &R("root0"));  // on the edge still hits
  // With root0 out of the way, lasting has the highest order left at the origin, 1 against 0.
  R("root0").SetEnabled(false);
  R("lasting").SetSortingOrder(1);
  EXPECT_EQ(Renderer::FrontmostAt({0, 0}), &R("lasting"));
  // The moved squares span x from 4.5 to 5.5. Both have order 0, so the later component wins.
  EXPECT_EQ(Renderer::FrontmostAt({5.2f, 0}), &R("root1#2"));
  EXPECT_EQ(Renderer::FrontmostAt({0, 3}), nullptr);
}

}  // namespace
}  // namespace engine
