#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "support/TempDir.h"

namespace engine {
namespace {

std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes its lifecycle, and in Awake where its peer reference points.
class TestProbe : public Component {
 public:
  std::string note;
  ObjectRef peer;
  void Fields(FieldVisitor& f) override {
    f.Field("note", note);
    f.Field("peer", peer);
  }
  void Awake() override { ProbeLog().push_back(note + ":Awake:" + (peer ? peer->Name() : "-")); }
  void OnEnable() override { ProbeLog().push_back(note + ":OnEnable"); }
};

class TestOther : public Component {};

enum class Mood { Calm, Angry, Sleepy };
enum class Size { Small = 0, Huge = 4 };

// One field of every kind a component can author.
class TestKinds : public Component {
 public:
  int count = 1;
  float speed = 0.5f;
  double weight = 0;
  bool on = false;
  std::string label = "none";
  Vec2 offset;
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> names;
  std::vector<Vec2> points;
  ObjectRef target;
  std::vector<ObjectRef> targets;
  ComponentRef<TestProbe> probe;
  std::vector<ComponentRef<TestProbe>> probes;
  PrefabRef spawn;
  Mood mood = Mood::Calm;
  Size size = Size::Small;

  void Fields(FieldVisitor& f) override {
    f.Field("count", count);
    f.Field("speed", speed);
    f.Field("weight", weight);
    f.Field("on", on);
    f.Field("label", label);
    f.Field("offset", offset);
    f.Field("ints", ints);
    f.Field("floats", floats);
    f.Field("names", names);
    f.Field("points", points);
    f.Field("target", target);
    f.Field("targets", targets);
    f.Field("probe", probe);
    f.Field("probes", probes);
    f.Field("spawn", spawn);
    f.Field("mood", mood, {"Calm", "Angry", "Sleepy"});
    f.Field("size", size);
  }
};

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& types = TypeRegistry::Instance();
    types.RegisterComponent<TestProbe>("TestProbe");
    types.RegisterComponent<TestOther>("TestOther");
    types.RegisterComponent<TestKinds>("TestKinds");
    savedRoot_ = Resources::Root();
    Resources::SetRoot(ZORVIK_TEST_ASSETS);
    Resources::ClearCache();
    World::Instance().Reset();
    ProbeLog().clear();
  }
  void TearDown() override {
    World::Instance().Reset();
    Resources::SetRoot(savedRoot_);
  }

  Scene& scene() { return World::Instance().ActiveScene(); }

  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr) {
    LoadError error;
    auto prefab = Resources::LoadPrefab(path, &error);
    EXPECT_NE(prefab, nullptr) << error.ToString();
    if (!prefab) return nullptr;
    GameObject* object = prefab->Instantiate(scene(), parent, &error);
    EXPECT_NE(object, nullptr) << error.ToString();
    return object;
  }

 private:
  std::filesystem::path savedRoot_;
};

TEST_F(PrefabTest, BuildsTreeWithEveryFieldKindAndReference) {
  GameObject* board = Instantiate("Prefab/Test/Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Name(), "Board");
  EXPECT_EQ(board->Tag(), "Level");
  EXPECT_EQ(board->Layer(), 5);
  EXPECT_EQ(board->GetTransform().LocalPosition(), (Vec2{1, 2}));
  EXPECT_FLOAT_EQ(board->GetTransform().LocalRotation(), 90);
  EXPECT_EQ(board->GetTransform().LocalScale(), (Vec2{2, 3}));
  GameObject* pin1 = board->Find("Pins/Pin1");
  GameObject* pin2 = board->Find("Pins/Pin2");
  GameObject* shine = board->Find("BigGem/Shine");
  ASSERT_TRUE(pin1 && pin2 && shine);
  EXPECT_EQ(pin1->Tag(), "Untagged");
  EXPECT_EQ(pin1->Components().size(), 2u);

  auto* kinds = board->GetComponent<TestKinds>();
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(kinds->count, 7);
  EXPECT_FLOAT_EQ(kinds->speed, 2);
  EXPECT_DOUBLE_EQ(kinds->weight, 0.25);
  EXPECT_TRUE(kinds->on);
  EXPECT_EQ(kinds->label, "board");
  EXPECT_EQ(kinds->offset, (Vec2{0.5f, -1}));
  EXPECT_EQ(kinds->ints, (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(kinds->floats, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(kinds->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(kinds->points, (std::vector<Vec2>{{1, 2}, {3, 4}}));
  EXPECT_EQ(kinds->target.Get(), pin1);
  ASSERT_EQ(kinds->targets.size(), 3u);
  EXPECT_EQ(kinds->targets[0].Get(), board);
  EXPECT_EQ(kinds->targets[1].Get(), shine);
  EXPECT_EQ(kinds->targets[2].Get(), nullptr);
  EXPECT_EQ(kinds->probe.Get(), pin2->GetComponent<TestProbe>());
  ASSERT_EQ(kinds->probes.size(), 2u);
  // Without a type the first component that fits is taken, past the TestOther before it.
  EXPECT_EQ(kinds->probes[0].Get(), pin1->GetComponent<TestProbe>());
  EXPECT_EQ(kinds->probes[1].Get(), shine->GetComponent<TestProbe>());
  EXPECT_EQ(kinds->spawn.Path(), "Prefab/Test/Gem");
  EXPECT_EQ(kinds->spawn.Load(), Resources::LoadPrefab("Prefab/Test/Gem"));
  EXPECT_EQ(kinds->mood, Mood::Sleepy);
  EXPECT_EQ(kinds->size, Size::Huge);
}

TEST_F(PrefabTest, NestedInstanceTakesOverridesAndKeepsTheRest) {
  GameObject* board = Instantiate("Prefab/Test/Board");
  ASSERT_NE(board, nullptr);
  GameObject* gem = board->Find("BigGem");
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(board->Find("Gem"), nullptr);
  EXPECT_EQ(gem->GetTransform().LocalPosition(), (Vec2{10, 0}));
  EXPECT_EQ(gem->GetTransform().LocalScale(), (Vec2{2, 2}));
  EXPECT_EQ(gem->Layer(), 7);
  EXPECT_EQ(gem->Tag(), "Loot");
  EXPECT_FLOAT_EQ(gem->GetTransform().LocalRotation(), 45);
  // The nested prefab's own references start at the instance's root.
  EXPECT_EQ(gem->GetComponent<TestProbe>()->peer.Get(), gem->Find("Shine"));
}

TEST_F(PrefabTest, AwakeRunsDepthFirstAfterEveryReferenceIsBound) {
  ASSERT_NE(Instantiate("Prefab/Test/Board"), nullptr);
  // pin1's peer is built after it, and still bound by the time pin1 wakes.
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"pin1:Awake:Pin2", "pin1:OnEnable",
                                                  "pin2:Awake:Board", "pin2:OnEnable",
                                                  "gem:Awake:Shine", "gem:OnEnable",
                                                  "shine:Awake:-", "shine:OnEnable"}));
}

TEST_F(PrefabTest, InactivePartsWakeOnlyWhenActivated) {
  GameObject* board = Instantiate("Prefab/Test/Board");
  ASSERT_NE(board, nullptr);
  GameObject* hidden = board->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->GetComponent<TestProbe>()->peer.Get(), board->Find("Pins/Pin1"));
  ProbeLog().clear();
  hidden->SetActive(true);
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"hidden:Awake:Pin1", "hidden:OnEnable"}));

  ProbeLog().clear();
  GameObject& shelf = scene().CreateObject("Shelf");
  shelf.SetActive(false);
  GameObject* gem = Instantiate("Prefab/Test/Gem", &shelf);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->Parent(), &shelf);
  EXPECT_TRUE(ProbeLog().empty());
  shelf.SetActive(true);
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"gem:Awake:Shine", "gem:OnEnable",
                                                  "shine:Awake:-", "shine:OnEnable"}));
}

TEST_F(PrefabTest, EachInstanceRefersToItsOwnObjects) {
  GameObject* first = Instantiate("Prefab/Test/Board");
  GameObject* second = Instantiate("Prefab/Test/Board");
  ASSERT_TRUE(first && second && first != second);
  EXPECT_EQ(scene().Roots().size(), 2u);
  EXPECT_EQ(second->GetComponent<TestKinds>()->target.Get(), second->Find("Pins/Pin1"));
  EXPECT_EQ(first->GetComponent<TestKinds>()->target.Get(), first->Find("Pins/Pin1"));
}

TEST_F(PrefabTest, SceneReferencesReachAcrossRootObjects) {
  Resources::InstallSceneLoader();
  std::string error;
  ASSERT_TRUE(World::Instance().LoadSceneNow("TestLevel", &error)) << error;
  Scene& level = scene();
  ASSERT_EQ(level.Roots().size(), 2u);
  GameObject* pin2 = level.Find("Level/Pins/Pin2");
  ASSERT_NE(pin2, nullptr);
  EXPECT_EQ(level.Find("Manager")->GetComponent<TestProbe>()->peer.Get(), pin2);
  EXPECT_EQ(level.Find("Level")->GetTransform().LocalPosition(), (Vec2{0, -5}));
  EXPECT_EQ(ProbeLog().front(), "manager:Awake:Pin2");

  EXPECT_FALSE(World::Instance().LoadSceneNow("NoSuchScene", &error));
  EXPECT_EQ(error, "Scenes/NoSuchScene.json: file not found");
}

// A prefab (or scene) written to a scratch assets folder, and what loading it must report.
struct BadAsset {
  const char* name;
  std::map<std::string, std::string> files;  // resource path -> content
  std::string load;                          // "Scenes/X" is built as a scene
  std::string expected;                      // a part of LoadError::ToString()
};

std::string PrefabOf(const std::string& root) {
  return R"({"type": "Prefab", "root": )" + root + "}";
}
std::string RootWith(const std::string& fields) {
  return PrefabOf(R"({"name": "A", "components": [{"type": "TestKinds", "fields": {)" + fields +
                  "}}]}");
}
std::string Chain(int levels) {
  std::string tree = R"({"name": "L)" + std::to_string(levels) + "\"}";
  for (int i = levels - 1; i >= 1; --i) {
    tree = R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + tree + "]}";
  }
  return tree;
}

std::vector<BadAsset> BadAssets() {
  const std::string prefab = "Prefab/X";
  return {
      {"MissingFile", {}, "Prefab/Nope", "Prefab/Nope.json: file not found"},
      {"Malformed", {{prefab, R"({"type": "Prefab",})"}}, prefab,
       "Prefab/X.json: malformed JSON at byte 19: parse error at line 1, column 19"},
      {"DeepBrackets", {{prefab, std::string(100000, '[') + std::string(100000, ']')}}, prefab,
       "Prefab/X.json: malformed JSON at byte 257: nested deeper than 256 levels"},
      {"SceneAsPrefab", {{prefab, R"({"type": "Scene", "objects": []})"}}, prefab,
       "Prefab/X.json: type: a Scene asset, not a Prefab"},
      {"UnknownTopKey", {{prefab, R"({"type": "Prefab", "root": {"name": "A"}, "x": 1})"}}, prefab,
       "Prefab/X.json: x: unknown key"},
      {"MissingRoot", {{prefab, R"({"type": "Prefab"})"}}, prefab, "Prefab/X.json: root: missing"},
      {"RootNotObject", {{prefab, PrefabOf("[]")}}, prefab,
       "Prefab/X.json: root: expected an object, got a list of 0"},
      {"MissingName", {{prefab, PrefabOf(R"({"name": "A", "children": [{"tag": "t"}]})")}}, prefab,
       "Prefab/X.json: A/children[0]: name: missing"},
      {"NameWithSlash", {{prefab, PrefabOf(R"({"name": "A/B"})")}}, prefab,
       R"(root: name: "A/B" must not contain '/')"},
      {"UnknownObjectKey", {{prefab, PrefabOf(R"({"name": "A", "colour": "red"})")}}, prefab,
       "Prefab/X.json: A: colour: unknown key"},
      {"LayerOutOfRange",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"name": "B", "layer": 32}]})")}}, prefab,
       "Prefab/X.json: A/B: layer: 32 is out of range 0-31"},
      {"PositionOfOne", {{prefab, PrefabOf(R"({"name": "A", "position": [1]})")}}, prefab,
       "A: position: expected [x, y], got a list of 1"},
      {"ActiveNotBool", {{prefab, PrefabOf(R"({"name": "A", "active": 1})")}}, prefab,
       "A: active: expected true or false, got 1"},
      {"UnknownComponentType",
       {{prefab, PrefabOf(R"({"name": "A", "components": [{"type": "NoSuchThing"}]})")}}, prefab,
       "Prefab/X.json: A: NoSuchThing: unknown component type"},
      {"ComponentWithoutType", {{prefab, PrefabOf(R"({"name": "A", "components": [{}]})")}},
       prefab, "A: components[0].type: missing"},
      {"UnknownComponentKey",
       {{prefab, PrefabOf(R"({"name": "A", "components": [{"type": "TestKinds", "feilds": {}}]})")}},
       prefab, "A: components[0].feilds: unknown key"},
      {"DuplicateComponentId",
       {{prefab, PrefabOf(R"({"name": "A", "components": [{"type": "TestOther", "id": "x"},
                                                          {"type": "TestOther", "id": "x"}]})")}},
       prefab, R"(A: components[1].id: "x" is used twice)"},
      {"FieldsNotObject",
       {{prefab, PrefabOf(R"({"name": "A", "components": [{"type": "TestKinds", "fields": []}]})")}},
       prefab, "A: TestKinds: expected \"fields\" to be an object"},
      {"UnknownField", {{prefab, RootWith(R"("cuont": 1)")}}, prefab,
       "Prefab/X.json: A: TestKinds.cuont: unknown field"},
      {"StringForFloat", {{prefab, RootWith(R"("speed": "fast")")}}, prefab,
       R"(Prefab/X.json: A: TestKinds.speed: expected a number, got "fast")"},
      {"FloatForInt", {{prefab, RootWith(R"("count": 2.5)")}}, prefab,
       "TestKinds.count: expected an integer, got 2.5"},
      {"StringForInt", {{prefab, RootWith(R"("count": "3")")}}, prefab,
       R"(TestKinds.count: expected an integer, got "3")"},
      {"FloatOverflow", {{prefab, RootWith(R"("speed": 1e300)")}}, prefab,
       "TestKinds.speed: out of range for a number"},
      {"IntOutOfRange", {{prefab, RootWith(R"("count": 3000000000)")}}, prefab,
       "TestKinds.count: out of range for an integer"},
      {"NumberForBool", {{prefab, RootWith(R"("on": 0)")}}, prefab,
       "TestKinds.on: expected true or false, got 0"},
      {"Vec2OfThree", {{prefab, RootWith(R"("offset": [1, 2, 3])")}}, prefab,
       "TestKinds.offset: expected [x, y], got a list of 3"},
      {"BadListEntry", {{prefab, RootWith(R"("ints": [1, "2"])")}}, prefab,
       R"(TestKinds.ints[1]: expected an integer, got "2")"},
      {"UnknownEnumName", {{prefab, RootWith(R"("mood": "Happy")")}}, prefab,
       R"(TestKinds.mood: expected one of Calm, Angry, Sleepy, got "Happy")"},
      {"EnumOutOfRange", {{prefab, RootWith(R"("mood": 3)")}}, prefab,
       "TestKinds.mood: 3 is out of range 0-2"},
      {"NameForUnnamedEnum", {{prefab, RootWith(R"("size": "Huge")")}}, prefab,
       R"(TestKinds.size: expected a number, got "Huge")"},
      {"DanglingRef", {{prefab, RootWith(R"("target": {"ref": "Nope"})")}}, prefab,
       R"(Prefab/X.json: A: TestKinds.target: no object at "Nope")"},
      {"DanglingRefInList", {{prefab, RootWith(R"("targets": [{"ref": ""}, {"ref": "B/C"}])")}},
       prefab, R"(TestKinds.targets[1]: no object at "B/C")"},
      {"RefAsText", {{prefab, RootWith(R"("target": "B")")}}, prefab,
       R"(TestKinds.target: expected {"ref": path} or null, got "B")"},
      {"UnknownRefKey", {{prefab, RootWith(R"("target": {"ref": "", "component": "TestKinds"})")}},
       prefab, R"(TestKinds.target: unknown key "component" in a reference)"},
      {"MissingComponent", {{prefab, RootWith(R"("probe": {"ref": "", "component": "TestProbe"})")}},
       prefab, R"(TestKinds.probe: no component "TestProbe" on "")"},
      {"ComponentOfWrongType",
       {{prefab, RootWith(R"("probe": {"ref": ".", "component": "TestKinds"})")}}, prefab,
       R"(TestKinds.probe: component "TestKinds" on "." does not fit this field)"},
      {"NoComponentFits", {{prefab, RootWith(R"("probes": [{"ref": ""}])")}}, prefab,
       R"(TestKinds.probes[0]: no component on "" fits this field)"},
      {"MissingPrefabRef", {{prefab, RootWith(R"("spawn": "Prefab/Nowhere")")}}, prefab,
       R"(TestKinds.spawn: no prefab "Prefab/Nowhere")"},
      {"PrefabRefLeavingAssets", {{prefab, RootWith(R"("spawn": "../secret")")}}, prefab,
       "TestKinds.spawn: a resource path must stay inside the assets folder"},
      {"NumberForPrefabRef", {{prefab, RootWith(R"("spawn": 5)")}}, prefab,
       "TestKinds.spawn: expected a prefab path, got 5"},
      {"MissingNestedPrefab",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/Gone"}]})")}}, prefab,
       R"(Prefab/X.json: A/children[0]: prefab: no prefab "Prefab/Gone")"},
      {"InstanceWithComponents",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/Y", "name": "Y2",
                                                          "components": []}]})")},
        {"Prefab/Y", PrefabOf(R"({"name": "Y"})")}},
       prefab, "Prefab/X.json: A/Y2: components: unknown key"},
      {"InstanceOverrideOfWrongKind",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/Y", "layer": -1}]})")},
        {"Prefab/Y", PrefabOf(R"({"name": "Y"})")}},
       prefab, "Prefab/X.json: A/Y: layer: -1 is out of range 0-31"},
      {"FaultInNestedPrefab",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/Y"}]})")},
        {"Prefab/Y", PrefabOf(R"({"name": "Y", "components": [{"type": "TestKinds",
                                                               "fields": {"nope": 1}}]})")}},
       prefab, "Prefab/Y.json: Y: TestKinds.nope: unknown field"},
      {"InstantiatesItself",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/X"}]})")}}, prefab,
       "Prefab/X.json: A/children[0]: prefab: the prefab instantiates itself: Prefab/X -> "
       "Prefab/X"},
      {"InstantiatesItselfThroughAnother",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/Y", "name": "Y"}]})")},
        {"Prefab/Y", PrefabOf(R"({"name": "Y", "children": [{"name": "Deep", "children": [
                                     {"prefab": "Prefab/X", "name": "Back"}]}]})")}},
       prefab,
       "Prefab/Y.json: Y/Deep/Back: prefab: the prefab instantiates itself: Prefab/X -> "
       "Prefab/Y -> Prefab/X"},
      {"TreeTooDeep", {{prefab, PrefabOf(Chain(65))}}, prefab,
       "the object tree is deeper than 64 levels"},
      {"TreeTooDeepThroughInstance",
       {{prefab, PrefabOf(R"({"name": "A", "children": [{"prefab": "Prefab/Y"}]})")},
        {"Prefab/Y", PrefabOf(Chain(64))}},
       prefab, "Prefab/X.json: A/L1: prefab: the object tree is deeper than 64 levels"},
      {"SceneRefToNothing",
       {{"Scenes/S", R"({"type": "Scene", "objects": [{"name": "A", "components": [
                         {"type": "TestProbe", "fields": {"peer": {"ref": ""}}}]}]})"}},
       "Scenes/S", R"(Scenes/S.json: A: TestProbe.peer: no object at "")"},
      {"SceneWithUnknownKey", {{"Scenes/S", R"({"type": "Scene", "objects": [], "lights": 1})"}},
       "Scenes/S", "Scenes/S.json: lights: unknown key"},
  };
}

class PrefabErrorTest : public PrefabTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(PrefabErrorTest, FailsTheLoadWithWhereAndWhat) {
  const BadAsset& bad = GetParam();
  testsupport::TempDir assets("zorvik-prefab");
  for (const auto& [path, content] : bad.files) {
    const auto file = assets / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content;
  }
  Resources::SetRoot(assets.Path());
  LoadError error;
  if (bad.load.starts_with("Scenes/")) {
    EXPECT_FALSE(Resources::BuildScene(bad.load.substr(7), scene(), &error));
    EXPECT_TRUE(scene().Roots().empty());
  } else {
    EXPECT_EQ(Resources::LoadPrefab(bad.load, &error), nullptr);
  }
  EXPECT_NE(error.ToString().find(bad.expected), std::string::npos) << error.ToString();
  EXPECT_TRUE(ProbeLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PrefabErrorTest, ::testing::ValuesIn(BadAssets()),
                         [](const ::testing::TestParamInfo<BadAsset>& row) {
                           return std::string(row.param.name);
                         });

TEST_F(PrefabTest, TreeAtTheDepthLimitLoads) {
  testsupport::TempDir assets("zorvik-prefab");
  std::filesystem::create_directories(assets / "Prefab");
  std::ofstream(assets / "Prefab/Deep.json") << PrefabOf(Chain(64));
  Resources::SetRoot(assets.Path());
  GameObject* top = Instantiate("Prefab/Deep");
  ASSERT_NE(top, nullptr);
  std::string path;
  for (int i = 2; i <= 64; ++i) path += (i > 2 ? "/L" : "L") + std::to_string(i);
  EXPECT_NE(top->Find(path), nullptr);
}

}  // namespace
}  // namespace engine
