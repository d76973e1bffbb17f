// Numbers an asset gives are checked against what their fields allow, and every placement
// combined with its parents', before anything reaches the physics: a bad asset is a load error
// naming file, object path and field, never an abort inside Box2D.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/LiquidEmitter.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Wraps the JSON text of one object into a whole prefab document. The text goes in unchecked, so
// it has to be a complete object with its own braces.
std::string Prefab(const std::string& root) {
  return R"({"type": "Prefab", "root": )" + root + "}";
}

// Puts the component on B, a child of the root A, so that an error has to spell out the path "A/B"
// and not just the root's name. `fields` is the inside of a JSON object, without its braces.
std::string WithComponent(const std::string& type, const std::string& fields) {
  return Prefab(R"({"name": "A", "children": [{"name": "B", "components": [{"type": ")" + type +
                R"(", "fields": {)" + fields + "}}]}]}");
}

// `count` stones on one spot, each a circle body.
std::string PileOfStones(int count) {
  std::string children;
  for (int i = 0; i < count; ++i) {
    if (i > 0) children += ",";
    // The names count from S0, so S2500 is the 2501st stone. The limit test relies on this: with
    // 2500 bodies allowed, that stone is the first one too many.
    children += R"({"name": "S)" + std::to_string(i) +
                R"(", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]})";
  }
  return Prefab(R"({"name": "Pile", "children": [)" + children + "]}");
}

// Gives each test an empty world and an assets folder of its own, and puts the former resource
// root back afterwards, since root and world are shared by the whole process.
class AssetLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The prefabs name their components by string, so the types have to be in the registry before
    // the first load.
    RegisterEngineTypes(TypeRegistry::Instance());
    savedRoot_ = Resources::Root();
    Resources::SetRoot(assets_.Path());
    World::Instance().Reset();
  }
  void TearDown() override {
    World::Instance().Reset();
    Resources::SetRoot(savedRoot_);
  }

  // Loads and instantiates Prefab/X; the error of whichever step failed, or empty.
  std::string LoadAndInstantiate(const std::string& content) {
    // Each call writes the same path, Prefab/X. Without this a cached prefab from the previous
    // call could answer in place of the new content.
    Resources::ClearCache();
    std::filesystem::create_directories(assets_ / "Prefab");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadPrefab reads it.
    std::ofstream(assets_ / "Prefab/X.json") << content;
    LoadError error;
    auto prefab = Resources::LoadPrefab("Prefab/X", &error);
    if (!prefab) return error.ToString();
    // Loading and building both report through `error`, so a case need not say which of the two
    // steps turns its asset down.
    if (!prefab->Instantiate(World::Instance().ActiveScene(), nullptr, &error)) {
      return error.ToString();
    }
    return {};
  }

  testsupport::TempDir assets_{"zorvik-limits"};

 private:
  std::filesystem::path savedRoot_;
};

TEST_F(AssetLimitsTest, OutOfRangeNumbersAreLoadErrorsNamingFileObjectAndField) {
  struct Case {
    const char* name;
    std::string content;
    std::string expected;
  };
  // `expected` is a part of the message, not the whole. The combined cases work out as follows:
  // 9000 + 9000 puts B at 18000, beyond 10000; 500 * 500 gives B a scale of 250000, beyond 1000,
  // so B is named before its child C; and two emitters of 2000 ask for 4000 bodies, where the
  // first fits within 2500 and the second, on C, is refused.
  const Case cases[] = {
      {"negative friction", WithComponent("BoxCollider2D", R"("friction": -0.01)"),
       "Prefab/X.json: A/B: BoxCollider2D.friction: must be within 0 to 1000, got -0.01"},
      {"negative bounciness", WithComponent("CircleCollider2D", R"("bounciness": -1)"),
       "A/B: CircleCollider2D.bounciness: must be within 0 to 1000"},
      {"zero box size", WithComponent("BoxCollider2D", R"("size": [0, 1])"),
       "A/B: BoxCollider2D.size: must be within 0.001 to 10000, got 0"},
      {"negative radius", WithComponent("CircleCollider2D", R"("radius": -2)"),
       "A/B: CircleCollider2D.radius"},
      {"far outline point",
       WithComponent("PolygonCollider2D", R"("points": [[0,0],[1,0],[0,3e38]])"),
       "A/B: PolygonCollider2D.points: must be within -10000 to 10000, got 3e+38"},
      {"liquid radius 1e30", WithComponent("LiquidEmitter", R"("radius": 1e30)"),
       "A/B: LiquidEmitter.radius: must be within 0.02 to 10, got 1e+30"},
      {"100,000 particles", WithComponent("LiquidEmitter", R"("count": 100000)"),
       "A/B: LiquidEmitter.count: must be within 0 to 2000, got 100000"},
      {"10^9 particles", WithComponent("LiquidEmitter", R"("count": 1000000000)"),
       "A/B: LiquidEmitter.count: must be within 0 to 2000, got 1e+09"},
      {"huge gravity scale", WithComponent("Rigidbody2D", R"("gravityScale": 1e20)"),
       "A/B: Rigidbody2D.gravityScale"},
      {"position 3e38", Prefab(R"({"name": "A", "position": [3e38, 0]})"),
       "Prefab/X.json: A: position: must be within -10000 to 10000, got 3e+38"},
      {"scale 3e38", Prefab(R"({"name": "A", "scale": [1, 3e38]})"),
       "Prefab/X.json: A: scale: must be within -1000 to 1000, got 3e+38"},
      {"child far beyond a far parent", Prefab(R"({"name": "A", "position": [9000, 0], "children": [
           {"name": "B", "position": [9000, 0], "components": [{"type": "CircleCollider2D"}]}]})"),
       "Prefab/X.json: A/B: position: combined with its parents, must be within -10000 to "
       "10000, got 18000"},
      {"scales that multiply beyond the bound",
       Prefab(R"({"name": "A", "scale": [500, 1], "children": [
           {"name": "B", "scale": [500, 1], "children": [{"name": "C"}]}]})"),
       "Prefab/X.json: A/B: scale: combined with its parents"},
      {"5,000 overlapping stones", PileOfStones(5000),
       "Prefab/X.json: Pile/S2500: CircleCollider2D: more than 2500 physics bodies"},
      {"emitters beyond the bodies of a level", Prefab(R"({"name": "A", "children": [
           {"name": "B", "components": [{"type": "LiquidEmitter", "fields": {"count": 2000}}]},
           {"name": "C", "components": [{"type": "LiquidEmitter", "fields": {"count": 2000}}]}]})"),
       "Prefab/X.json: A/C: LiquidEmitter: more than 2500 physics bodies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = LoadAndInstantiate(c.content);
    // An asset that loads without error gives an empty string, in which no expected text is found,
    // so a missing check fails here too.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // The world is not reset between cases, so objects left by one failed build would also fail
    // the cases after it.
    EXPECT_TRUE(World::Instance().ActiveScene().Roots().empty()) << "a failed build left objects";
  }
}

// The near side of each bound still loads: a pour at the limits (stepped) and a pile of bodies.
TEST_F(AssetLimitsTest, AssetsAtTheBoundsLoadAndRun) {
  // The level sits at -9000, near the placement bound of -10000, and its children's offsets keep
  // the sums inside. Friction and bounciness are at their lower bound of 0, and the particle count
  // is at its upper bound of 2000.
  const std::string content = Prefab(R"({"name": "Level", "position": [-9000, 0], "children": [
      {"name": "Floor", "position": [0, -5], "components": [
          {"type": "BoxCollider2D", "fields": {"size": [40, 1], "friction": 0, "bounciness": 0}}]},
      {"name": "Tank", "components": [{"type": "LiquidEmitter", "fields": {
          "count": 2000, "radius": 0.1, "area": [8, 8]}}]}]})");
  ASSERT_EQ(LoadAndInstantiate(content), "");
  // Thirty frames of 1/60 s make half a second, within which the emitter must have poured its full
  // count.
  for (int frame = 0; frame < 30; ++frame) World::Instance().Tick(1.0 / 60.0);
  auto* emitter = World::Instance().ActiveScene().FindComponent<LiquidEmitter>();
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->Emitted(), LiquidEmitter::kMaxParticles);

  // The level and its particles go first, so the pile is built in an empty world.
  World::Instance().Reset();
  // Exactly 2500 bodies are accepted, the other side of the S2500 case above.
  EXPECT_EQ(LoadAndInstantiate(PileOfStones(2500)), "");
}

}  // namespace
}  // namespace engine
