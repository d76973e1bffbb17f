/*
 * Loads prefabs and scenes from JSON assets and checks the object trees they produce, the order in
 * which components wake, and the text of load errors. The fixture registers three test components
 * by name, points Resources at the test assets and resets the world. Probes write their lifecycle
 * to one shared log, which the tests compare entry by entry. Faulty files are generated from a
 * table: each row is written to a temporary folder that replaces the assets root, then loaded, and
 * must fail with its message and leave nothing awake.
 */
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
#include "engine/physics/PhysicsLayers.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The log lives as long as the process, so SetUp empties it for each test. Tests also clear it
// midway, when only the entries of the next step matter.
std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes its lifecycle, and in Awake where its peer reference points.
class TestProbe : public Component {
 public:
  std::string note;
  ObjectRef peer;
  // The strings are the keys used in the asset's "fields" object, and load errors quote them too,
  // as in "TestProbe.peer".
  void Fields(FieldVisitor& f) override {
    f.Field("note", note);
    f.Field("peer", peer);
  }
  // Gives entries such as "pin1:Awake:Pin2", with "-" for an unset peer. Reading the peer's name
  // here shows whether references were already bound when the component woke.
  void Awake() override { ProbeLog().push_back(note + ":Awake:" + (peer ? peer->Name() : "-")); }
  void OnEnable() override { ProbeLog().push_back(note + ":OnEnable"); }
};

// Has no fields. It serves as a component that does not fit a TestProbe reference, and as a plain
// type to put on an object twice.
class TestOther : public Component {};

enum class Mood { Calm, Angry, Sleepy };
// The gap between the values matters: this enum is visited without names, so assets have to give
// its number, and 4 must load as Huge.
enum class Size { Small = 0, Huge = 4 };

// A record inside a component's list.
struct TestSpawn {
  int amount = 0;
  PrefabRef prefab;
  ObjectRef at;
  // Not an override, since a record is no component. Its fields are still visited by name, so an
  // error inside a list can say exactly where it is, as in "spawns[1].amont".
  void Fields(FieldVisitor& f) {
    f.Field("amount", amount);
    f.Field("prefab", prefab);
    f.Field("at", at);
  }
};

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
  LayerMask layers = PhysicsLayers::kNone;
  LayerMask bits = PhysicsLayers::kNone;
  std::vector<TestSpawn> spawns;

  // A key in the asset that matches none of these names fails the load as an unknown field.
  // Members the asset leaves out keep the defaults above.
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
    // The names must follow the order of the enum's values, because a name stands for its
    // position: "Sleepy" is the third, so 2. Their count also bounds a plain number, which may be
    // 0 to 2.
    f.Field("mood", mood, {"Calm", "Angry", "Sleepy"});
    f.Field("size", size);
    // Masks have a visit call of their own because they can be written in two ways: as a list of
    // layer numbers and names, or as one whole number that holds the bits.
    f.LayerMaskField("layers", layers);
    f.LayerMaskField("bits", bits);
    f.Field("spawns", spawns);
  }
};

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assets name their component types as text, so the types have to be registered before any
    // prefab is loaded.
    auto& types = TypeRegistry::Instance();
    types.RegisterComponent<TestProbe>("TestProbe");
    types.RegisterComponent<TestOther>("TestOther");
    types.RegisterComponent<TestKinds>("TestKinds");
    // Saved before it is replaced and put back in TearDown. The tests with temporary folders
    // change the root again, and that must not reach later tests.
    savedRoot_ = Resources::Root();
    Resources::SetRoot(ZORVIK_TEST_ASSETS);
    // Many tests use the same resource path, such as "Prefab/X", for different files. A prefab
    // kept from an earlier test must not be returned for a new one.
    Resources::ClearCache();
    World::Instance().Reset();
    // Layer names are given before anything is loaded, as the game does at start.
    PhysicsLayers::SetName(8, "Lava");
    ProbeLog().clear();
  }
  void TearDown() override {
    World::Instance().Reset();
    Resources::SetRoot(savedRoot_);
  }

  Scene& scene() { return World::Instance().ActiveScene(); }

  // Reports a failure together with the loader's own message and then returns null, so callers
  // assert on the result before using it. It uses EXPECT because gtest's ASSERT macros need a
  // function that returns void.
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
  // The value an object has when its prefab gives no tag.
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
  // The third entry is a null reference: it keeps its place in the list and is not dropped.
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
  // Loading through the field and loading by path must give the same prefab, not two copies.
  EXPECT_EQ(kinds->spawn.Load(), Resources::LoadPrefab("Prefab/Test/Gem"));
  EXPECT_EQ(kinds->mood, Mood::Sleepy);
  EXPECT_EQ(kinds->size, Size::Huge);
  // Layer 8 can be written by name because SetUp called it "Lava".
  EXPECT_EQ(kinds->layers, PhysicsLayers::MaskOf({4, 8, 31})) << "numbers and names";
  EXPECT_EQ(kinds->bits, PhysicsLayers::kAll) << "a mask as a number";
  ASSERT_EQ(kinds->spawns.size(), 2u);
  EXPECT_EQ(kinds->spawns[0].amount, 2);
  EXPECT_EQ(kinds->spawns[0].prefab.Path(), "Prefab/Test/Gem");
  EXPECT_EQ(kinds->spawns[0].at.Get(), board->Find("Pins"));
  EXPECT_EQ(kinds->spawns[1].amount, 1);
  EXPECT_TRUE(kinds->spawns[1].prefab.Empty());
  // The tag is read from the loaded prefab itself, with no instance involved.
  EXPECT_EQ(Resources::LoadPrefab("Prefab/Test/Board")->RootTag(), "Level");
}

TEST_F(PrefabTest, NestedInstanceTakesOverridesAndKeepsTheRest) {
  GameObject* board = Instantiate("Prefab/Test/Board");
  ASSERT_NE(board, nullptr);
  GameObject* gem = board->Find("BigGem");
  ASSERT_NE(gem, nullptr);
  // The instance goes by the name it was given, so the nested prefab's own name finds nothing.
  EXPECT_EQ(board->Find("Gem"), nullptr);
  EXPECT_EQ(gem->GetTransform().LocalPosition(), (Vec2{10, 0}));
  EXPECT_EQ(gem->GetTransform().LocalScale(), (Vec2{2, 2}));
  EXPECT_EQ(gem->Layer(), 7);
  EXPECT_EQ(gem->Tag(), "Loot");
  EXPECT_FLOAT_EQ(gem->GetTransform().LocalRotation(), 45);
  // The nested prefab's own references start at the instance's root.
  EXPECT_EQ(gem->GetComponent<TestProbe>()->peer.Get(), gem->Find("Shine"));
  // A field the instance overrides; the prefab's other fields and its children keep theirs.
  EXPECT_EQ(gem->GetComponent<TestProbe>()->note, "big gem");
  EXPECT_EQ(gem->Find("Shine")->GetComponent<TestProbe>()->note, "shine");
}

TEST_F(PrefabTest, AwakeRunsDepthFirstAfterEveryReferenceIsBound) {
  ASSERT_NE(Instantiate("Prefab/Test/Board"), nullptr);
  // pin1's peer is built after it, and still bound by the time pin1 wakes.
  EXPECT_EQ(ProbeLog(),
            (std::vector<std::string>{"pin1:Awake:Pin2", "pin1:OnEnable", "pin2:Awake:Board",
                                      "pin2:OnEnable", "big gem:Awake:Shine", "big gem:OnEnable",
                                      "shine:Awake:-", "shine:OnEnable"}));
}

TEST_F(PrefabTest, InactivePartsWakeOnlyWhenActivated) {
  GameObject* board = Instantiate("Prefab/Test/Board");
  ASSERT_NE(board, nullptr);
  GameObject* hidden = board->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  // References are bound in inactive parts as well, so a component that wakes later finds its peer
  // ready.
  EXPECT_EQ(hidden->GetComponent<TestProbe>()->peer.Get(), board->Find("Pins/Pin1"));
  // Drops what the active parts logged on loading, so only the effect of the activation is
  // compared.
  ProbeLog().clear();
  hidden->SetActive(true);
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"hidden:Awake:Pin1", "hidden:OnEnable"}));

  // Asked for inactive, a copy sleeps whatever its prefab says.
  ProbeLog().clear();
  LoadError error;
  GameObject* asleep =
      Resources::LoadPrefab("Prefab/Test/Gem")->Instantiate(scene(), nullptr, &error, false);
  ASSERT_NE(asleep, nullptr) << error.ToString();
  EXPECT_FALSE(asleep->ActiveSelf());
  EXPECT_TRUE(ProbeLog().empty());
  asleep->SetActive(true);
  // Awake and OnEnable for each of the two probes, on the gem and on its Shine child.
  EXPECT_EQ(ProbeLog().size(), 4u);

  ProbeLog().clear();
  GameObject& shelf = scene().CreateObject("Shelf");
  // The parent is switched off here, not the copy. The copy must still stay asleep until the whole
  // chain above it is active.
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
  // Both boards contain a Pin1 at the same path. If references were looked up in the whole scene,
  // or shared through the prefab, the second board could end up pointing at the first one's pin.
  EXPECT_EQ(second->GetComponent<TestKinds>()->target.Get(), second->Find("Pins/Pin1"));
  EXPECT_EQ(first->GetComponent<TestKinds>()->target.Get(), first->Find("Pins/Pin1"));
}

TEST_F(PrefabTest, SceneReferencesReachAcrossRootObjects) {
  // Comes before the load because LoadSceneNow gets only a name, and the scene behind it has to be
  // built from the assets folder.
  Resources::InstallSceneLoader();
  std::string error;
  ASSERT_TRUE(World::Instance().LoadSceneNow("TestLevel", &error)) << error;
  // Fetched after the load, so that it is the scene now active.
  Scene& level = scene();
  ASSERT_EQ(level.Roots().size(), 2u);
  GameObject* pin2 = level.Find("Level/Pins/Pin2");
  ASSERT_NE(pin2, nullptr);
  // In a scene file, a reference path starts at the scene and not at the object that holds it,
  // which is how one root can point into another.
  EXPECT_EQ(level.Find("Manager")->GetComponent<TestProbe>()->peer.Get(), pin2);
  EXPECT_EQ(level.Find("Level")->GetTransform().LocalPosition(), (Vec2{0, -5}));
  // The Manager wakes first, and its peer under the other root is already bound: the whole scene
  // is built before anything in it wakes.
  EXPECT_EQ(ProbeLog().front(), "manager:Awake:Pin2");

  EXPECT_FALSE(World::Instance().LoadSceneNow("NoSuchScene", &error));
  EXPECT_EQ(error, "Scenes/NoSuchScene.json: file not found");
}

// A prefab (or scene) written to a scratch assets folder, and what loading it must report.
struct BadAsset {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores, as gtest requires.
  const char* name;
  std::string content;                             // of `load`; empty: no such file
  std::string expected;                            // a part of LoadError::ToString()
  std::map<std::string, std::string> others = {};  // more files: resource path -> content
  std::string load = "Prefab/X";                   // "Scenes/S" is built as a scene
};

// gtest names a case by its name, never by its bytes.
void PrintTo(const BadAsset& row, std::ostream* os) {
  *os << row.name;
}

// Wraps the JSON text of one object as a whole prefab file: {"name": "Y"} becomes {"type":
// "Prefab", "root": {"name": "Y"}}. The text is inserted unchecked, so a row can pass a list to
// get a root of the wrong kind.
std::string PrefabOf(const std::string& root) {
  return R"({"type": "Prefab", "root": )" + root + "}";
}
// Takes the inside of a "fields" object and puts it on a TestKinds component of a root named A.
// That is why the expected messages of these rows read "A: TestKinds." followed by the field.
std::string RootWith(const std::string& fields) {
  return PrefabOf(R"({"name": "A", "components": [{"type": "TestKinds", "fields": {)" + fields +
                  "}}]}");
}
// Builds from the innermost object outwards, wrapping the text so far as the only child of the
// next one: Chain(3) gives L1 holding L2 holding L3. The argument is the number of objects from
// top to bottom, which is what the depth limit counts.
std::string Chain(int levels) {
  std::string tree = R"({"name": "L)" + std::to_string(levels) + "\"}";
  for (int i = levels - 1; i >= 1; --i) {
    tree = R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + tree + "]}";
  }
  return tree;
}
// The child is the first under A, so errors call it "A/children[0]" as long as it has no usable
// name and "A/" plus its name otherwise. An instance without a name of its own goes by its
// prefab's, as in "A/Y".
std::string WithChild(const std::string& child) {
  return PrefabOf(R"({"name": "A", "children": [)" + child + "]}");
}

// Each row is a name, the file's content and a part of the expected message, optionally followed
// by further files and another path to load. Messages read file, then object, then field. A fault
// inside a nested prefab is reported against that prefab's file, while a bad override is reported
// against the file that wrote it.
std::vector<BadAsset> BadAssets() {
  // A nested prefab without components, so an override aimed at TestKinds finds nothing to act on.
  const std::string plainY = PrefabOf(R"({"name": "Y"})");
  // Several rows sit right at a limit. Opening brackets are refused at byte 257, the first beyond
  // 256 levels. 4294967296 is one more than a 32-bit mask can hold, 3000000000 exceeds a 32-bit
  // int, and 1e300 fits a double but not a float. The depth limit counts across files: a chain of
  // 64 is allowed alone, but below A it makes 65.
  return {
      {"MissingFile", "", "Prefab/X.json: file not found"},
      {"OverrideOfMissingComponent",
       WithChild(R"({"prefab": "Prefab/Y", "fields": {"TestKinds": {"count": 1}}})"),
       "Prefab/X.json: A/Y: fields.TestKinds: the prefab's root has no such component",
       {{"Prefab/Y", plainY}}},
      {"OverrideOfUnknownField",
       WithChild(R"({"prefab": "Prefab/Y", "fields": {"TestKinds": {"nothing": 1}}})"),
       "Prefab/X.json: A/Y: TestKinds.nothing: unknown field",
       {{"Prefab/Y", PrefabOf(R"({"name": "Y", "components": [{"type": "TestKinds"}]})")}}},
      {"Malformed", R"({"type": "Prefab",})",
       "Prefab/X.json: malformed JSON at byte 19: parse error at line 1, column 19"},
      {"DeepBrackets", std::string(100000, '[') + std::string(100000, ']'),
       "Prefab/X.json: malformed JSON at byte 257: nested deeper than 256 levels"},
      {"SceneAsPrefab", R"({"type": "Scene", "objects": []})",
       "Prefab/X.json: type: a Scene asset, not a Prefab"},
      {"UnknownTopKey", R"({"type": "Prefab", "root": {"name": "A"}, "x": 1})",
       "Prefab/X.json: x: unknown key"},
      {"MissingRoot", R"({"type": "Prefab"})", "Prefab/X.json: root: missing"},
      {"RootNotObject", PrefabOf("[]"), "Prefab/X.json: root: expected an object, got a list of 0"},
      {"MissingName", WithChild(R"({"tag": "t"})"), "Prefab/X.json: A/children[0]: name: missing"},
      {"NameWithSlash", PrefabOf(R"({"name": "A/B"})"),
       R"(root: name: "A/B" must not contain '/')"},
      {"UnknownObjectKey", PrefabOf(R"({"name": "A", "colour": "red"})"),
       "Prefab/X.json: A: colour: unknown key"},
      {"LayerOutOfRange", WithChild(R"({"name": "B", "layer": 32})"),
       "Prefab/X.json: A/B: layer: 32 is out of range 0-31"},
      {"PositionOfOne", PrefabOf(R"({"name": "A", "position": [1]})"),
       "A: position: expected [x, y], got a list of 1"},
      {"ActiveNotBool", PrefabOf(R"({"name": "A", "active": 1})"),
       "A: active: expected true or false, got 1"},
      {"UnknownComponentType", PrefabOf(R"({"name": "A", "components": [{"type": "Nope"}]})"),
       "Prefab/X.json: A: Nope: unknown component type"},
      {"ComponentWithoutType", PrefabOf(R"({"name": "A", "components": [{}]})"),
       "A: components[0].type: missing"},
      {"UnknownComponentKey",
       PrefabOf(R"({"name": "A", "components": [{"type": "TestKinds", "feilds": {}}]})"),
       "A: components[0].feilds: unknown key"},
      {"DuplicateComponentId", PrefabOf(R"({"name": "A", "components": [
           {"type": "TestOther", "id": "x"}, {"type": "TestOther", "id": "x"}]})"),
       R"(A: components[1].id: "x" is used twice)"},
      {"FieldsNotObject",
       PrefabOf(R"({"name": "A", "components": [{"type": "TestKinds", "fields": []}]})"),
       R"(A: TestKinds: expected "fields" to be an object)"},
      {"UnknownField", RootWith(R"("cuont": 1)"),
       "Prefab/X.json: A: TestKinds.cuont: unknown field"},
      {"StringForFloat", RootWith(R"("speed": "fast")"),
       R"(Prefab/X.json: A: TestKinds.speed: expected a number, got "fast")"},
      {"FloatOverflow", RootWith(R"("speed": 1e300)"),
       "TestKinds.speed: out of range for a number"},
      {"FloatForInt", RootWith(R"("count": 2.5)"), "TestKinds.count: expected an integer, got 2.5"},
      {"StringForInt", RootWith(R"("count": "3")"),
       R"(TestKinds.count: expected an integer, got "3")"},
      {"IntOutOfRange", RootWith(R"("count": 3000000000)"),
       "TestKinds.count: out of range for an integer"},
      {"NumberForBool", RootWith(R"("on": 0)"), "TestKinds.on: expected true or false, got 0"},
      {"Vec2OfThree", RootWith(R"("offset": [1, 2, 3])"),
       "TestKinds.offset: expected [x, y], got a list of 3"},
      {"BadListEntry", RootWith(R"("ints": [1, "2"])"),
       R"(TestKinds.ints[1]: expected an integer, got "2")"},
      {"UnknownRecordField", RootWith(R"("spawns": [{"amount": 1}, {"amont": 1}])"),
       "Prefab/X.json: A: TestKinds.spawns[1].amont: unknown field"},
      {"RecordNotObject", RootWith(R"("spawns": [3])"),
       "TestKinds.spawns[0]: expected an object, got 3"},
      {"DanglingRefInRecord", RootWith(R"("spawns": [{"at": {"ref": "Nope"}}])"),
       R"(TestKinds.spawns[0].at: no object at "Nope")"},
      {"UnknownEnumName", RootWith(R"("mood": "Happy")"),
       R"(TestKinds.mood: expected one of Calm, Angry, Sleepy, got "Happy")"},
      {"EnumOutOfRange", RootWith(R"("mood": 3)"), "TestKinds.mood: 3 is out of range 0-2"},
      {"MaskLayerUnnamed", RootWith(R"("layers": [4, "Lave"])"),
       R"(Prefab/X.json: A: TestKinds.layers[1]: no physics layer is named "Lave")"},
      {"MaskLayerOutOfRange", RootWith(R"("layers": [32])"),
       "TestKinds.layers[0]: layer 32 is outside 0-31"},
      {"MaskLayerNotWhole", RootWith(R"("layers": [1.5])"),
       "TestKinds.layers[0]: expected a layer number or name, got 1.5"},
      {"MaskNegative", RootWith(R"("layers": -1)"),
       "TestKinds.layers: expected a mask from 0 to 4294967295, got -1"},
      {"MaskTooWide", RootWith(R"("layers": 4294967296)"),
       "TestKinds.layers: expected a mask from 0 to 4294967295, got 4294967296"},
      {"MaskAsText", RootWith(R"("layers": "Lava")"),
       R"(TestKinds.layers: expected a list of layer numbers or names, or a mask, got "Lava")"},
      {"NameForUnnamedEnum", RootWith(R"("size": "Huge")"),
       R"(TestKinds.size: expected a number, got "Huge")"},
      {"DanglingRef", RootWith(R"("target": {"ref": "Nope"})"),
       R"(Prefab/X.json: A: TestKinds.target: no object at "Nope")"},
      {"DanglingRefInList", RootWith(R"("targets": [{"ref": ""}, {"ref": "B/C"}])"),
       R"(TestKinds.targets[1]: no object at "B/C")"},
      {"RefAsText", RootWith(R"("target": "B")"),
       R"(TestKinds.target: expected {"ref": path} or null, got "B")"},
      {"UnknownRefKey", RootWith(R"("target": {"ref": "", "component": "TestKinds"})"),
       R"(TestKinds.target: unknown key "component" in a reference)"},
      {"MissingComponent", RootWith(R"("probe": {"ref": "", "component": "TestProbe"})"),
       R"(TestKinds.probe: no component "TestProbe" on "")"},
      {"ComponentOfWrongType", RootWith(R"("probe": {"ref": ".", "component": "TestKinds"})"),
       R"(TestKinds.probe: component "TestKinds" on "." does not fit this field)"},
      {"NoComponentFits", RootWith(R"("probes": [{"ref": ""}])"),
       R"(TestKinds.probes[0]: no component on "" fits this field)"},
      {"MissingPrefabRef", RootWith(R"("spawn": "Prefab/Nowhere")"),
       R"(TestKinds.spawn: no prefab "Prefab/Nowhere")"},
      {"PrefabRefLeavingAssets", RootWith(R"("spawn": "../secret")"),
       "TestKinds.spawn: a resource path must stay inside the assets folder"},
      {"NumberForPrefabRef", RootWith(R"("spawn": 5)"),
       "TestKinds.spawn: expected a prefab path, got 5"},
      {"MissingNestedPrefab", WithChild(R"({"prefab": "Prefab/Gone"})"),
       R"(Prefab/X.json: A/children[0]: prefab: no prefab "Prefab/Gone")"},
      {"InstanceWithComponents",
       WithChild(R"({"prefab": "Prefab/Y", "name": "Y2", "components": []})"),
       "Prefab/X.json: A/Y2: components: unknown key",
       {{"Prefab/Y", plainY}}},
      {"InstanceOverrideOfWrongKind",
       WithChild(R"({"prefab": "Prefab/Y", "layer": -1})"),
       "Prefab/X.json: A/Y: layer: -1 is out of range 0-31",
       {{"Prefab/Y", plainY}}},
      {"FaultInNestedPrefab",
       WithChild(R"({"prefab": "Prefab/Y"})"),
       "Prefab/Y.json: Y: TestKinds.nope: unknown field",
       {{"Prefab/Y", PrefabOf(R"({"name": "Y", "components": [
             {"type": "TestKinds", "fields": {"nope": 1}}]})")}}},
      {"InstantiatesItself", WithChild(R"({"prefab": "Prefab/X"})"),
       "Prefab/X.json: A/children[0]: prefab: the prefab instantiates itself: Prefab/X -> "
       "Prefab/X"},
      {"InstantiatesItselfThroughAnother",
       WithChild(R"({"prefab": "Prefab/Y", "name": "Y"})"),
       "Prefab/Y.json: Y/Deep/Back: prefab: the prefab instantiates itself: Prefab/X -> "
       "Prefab/Y -> Prefab/X",
       {{"Prefab/Y", PrefabOf(R"({"name": "Y", "children": [{"name": "Deep", "children": [
             {"prefab": "Prefab/X", "name": "Back"}]}]})")}}},
      {"TreeTooDeep", PrefabOf(Chain(65)), "the object tree is deeper than 64 levels"},
      {"TreeTooDeepThroughInstance",
       WithChild(R"({"prefab": "Prefab/Y"})"),
       "Prefab/X.json: A/L1: prefab: the object tree is deeper than 64 levels",
       {{"Prefab/Y", PrefabOf(Chain(64))}}},
      {"SceneRefToNothing",
       R"({"type": "Scene", "objects": [{"name": "A", "components": [
           {"type": "TestProbe", "fields": {"peer": {"ref": ""}}}]}]})",
       R"(Scenes/S.json: A: TestProbe.peer: no object at "")",
       {},
       "Scenes/S"},
      {"SceneFailsAsAWhole",
       R"({"type": "Scene", "objects": [{"name": "Fine"}, {"name": "Bad", "layer": 99}]})",
       "Scenes/S.json: Bad: layer: 99 is out of range 0-31",
       {},
       "Scenes/S"},
      {"SceneWithUnknownKey",
       R"({"type": "Scene", "objects": [], "lights": 1})",
       "Scenes/S.json: lights: unknown key",
       {},
       "Scenes/S"},
  };
}

// Inherits the fixture, so every row starts with registered types, an empty cache, an empty world
// and an empty log.
class PrefabErrorTest : public PrefabTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(PrefabErrorTest, FailsTheLoadWithWhereAndWhat) {
  const BadAsset& bad = GetParam();
  testsupport::TempDir assets("zorvik-prefab");
  // A copy, because the row is constant and the asset under test is added to its companions here.
  auto files = bad.others;
  // With empty content no file is written, which is how the missing-file row comes about.
  if (!bad.content.empty()) files[bad.load] = bad.content;
  for (const auto& [path, content] : files) {
    // Resource paths carry no extension: "Prefab/X" is stored as Prefab/X.json.
    const auto file = assets / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything is loaded.
    std::ofstream(file) << content;
  }
  Resources::SetRoot(assets.Path());
  LoadError error;
  if (bad.load.starts_with("Scenes/")) {
    // The scene is named without its folder: dropping the 7 characters of "Scenes/" turns
    // "Scenes/S" into "S".
    EXPECT_FALSE(Resources::BuildScene(bad.load.substr(7), scene(), &error));
    // A scene is built completely or not at all. In the row with the objects Fine and Bad, the
    // good one must not be left behind.
    EXPECT_TRUE(scene().Roots().empty());
  } else {
    EXPECT_EQ(Resources::LoadPrefab(bad.load, &error), nullptr);
  }
  // Only a part is compared, so a row can leave out the file name and start at the object or the
  // field. The full message is printed when the part is not found.
  EXPECT_NE(error.ToString().find(bad.expected), std::string::npos) << error.ToString();
  // No component may have woken during a load that failed.
  EXPECT_TRUE(ProbeLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Prefab, PrefabErrorTest, ::testing::ValuesIn(BadAssets()),
                         [](const ::testing::TestParamInfo<BadAsset>& row) {
                           // Names each case after its row, in place of gtest's running number, so
                           // a failure shows at once which asset it concerns.
                           return std::string(row.param.name);
                         });

TEST_F(PrefabTest, TreeAtTheDepthLimitLoads) {
  testsupport::TempDir assets("zorvik-prefab");
  std::filesystem::create_directories(assets / "Prefab");
  // One level less than the TreeTooDeep row, so the two together pin the limit at exactly 64.
  std::ofstream(assets / "Prefab/Deep.json") << PrefabOf(Chain(64));
  Resources::SetRoot(assets.Path());
  GameObject* top = Instantiate("Prefab/Deep");
  ASSERT_NE(top, nullptr);
  std::string path;
  // Gives "L2/L3/" and so on down to L64. It starts at L2 because Find looks below the object it
  // is called on, and that object is L1. Finding the last one proves that no level was cut off.
  for (int i = 2; i <= 64; ++i) path += (i > 2 ? "/L" : "L") + std::to_string(i);
  EXPECT_NE(top->Find(path), nullptr);
}

}  // namespace
}  // namespace engine
