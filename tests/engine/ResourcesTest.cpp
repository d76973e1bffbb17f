/*
 * Loads small JSON assets and prefabs through Resources and checks the objects, the cache and the
 * error texts that come back. Two data asset types defined here are registered by the fixture,
 * which also points the process-wide asset root at the test assets and puts the old root back
 * afterwards. Tests that need special files write them into a temporary folder and move the root
 * there. The failure cases are rows of a table: each row describes one file, and a parameterized
 * test creates it, loads it and looks for the expected part of the message.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The enumerators must stay in the same order as the names given to the visitor in
// TestSkin::Fields: the text "Rare" in a file has to arrive as Rarity::Rare.
enum class Rarity { Common, Rare, Epic };

// Has one field of each kind the tests need: text, number, prefab reference, enum and object
// reference. The owner field is there to be refused, since a data asset cannot refer to objects.
class TestSkin : public DataAsset {
 public:
  std::string title;
  double price = 0;
  PrefabRef model;
  Rarity rarity = Rarity::Common;
  ObjectRef owner;
  std::string summary;  // made by OnLoaded from the fields

  void Fields(FieldVisitor& f) override {
    f.Field("title", title);
    f.Field("price", price);
    f.Field("model", model);
    f.Field("rarity", rarity, {"Common", "Rare", "Epic"});
    f.Field("owner", owner);
  }
  void OnLoaded() override { summary = title + "@" + std::to_string(static_cast<int>(price)); }
};

// A second registered type, so that a file can be valid and still not be of the type a caller asks
// for.
class TestBadge : public DataAsset {
 public:
  std::string label;
  void Fields(FieldVisitor& f) override { f.Field("label", label); }
};

class ResourcesTest : public ::testing::Test {
 protected:
  // The old root must be read before SetRoot replaces it. Clearing the cache afterwards keeps
  // assets loaded by an earlier test from being handed out here.
  void SetUp() override {
    TypeRegistry::Instance().RegisterAsset<TestSkin>("TestSkin");
    TypeRegistry::Instance().RegisterAsset<TestBadge>("TestBadge");
    savedRoot_ = Resources::Root();
    Resources::SetRoot(ZORVIK_TEST_ASSETS);
    Resources::ClearCache();
  }
  // The root is shared by the whole process, so a test may move it freely and leave the restoring
  // to this.
  void TearDown() override { Resources::SetRoot(savedRoot_); }

  // Creates missing parent folders first, since ofstream does not. The temporary stream is closed
  // before the function returns, so a load right after it sees the complete content.
  static void Write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

 private:
  std::filesystem::path savedRoot_;
};

TEST_F(ResourcesTest, LoadErrorToStringJoinsTheKnownParts) {
  struct Case {
    LoadError error;
    std::string text;
  };
  // The four parts are file, object path, field and message. An empty part is dropped together
  // with its separator, so with only a message no leading ": " remains.
  const Case cases[] = {
      {{"Prefab/Map1.json", "Map1/Pins/Pin1", "KeyControl.speed", "expected a number"},
       "Prefab/Map1.json: Map1/Pins/Pin1: KeyControl.speed: expected a number"},
      {{"Prefab/Map1.json", "", "", "file not found"}, "Prefab/Map1.json: file not found"},
      {{"Skins/a.json", "", "TestSkin.price", "unknown field"},
       "Skins/a.json: TestSkin.price: unknown field"},
      {{"", "", "", "no scene loader"}, "no scene loader"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.ToString(), c.text);
}

// Resource paths are written without the .json ending, which is why "Gem" exists and "Gem.json"
// does not. A folder, an empty path and a path that climbs out with ".." do not count as assets
// either.
TEST_F(ResourcesTest, ExistsOnlyForAssetFilesInsideTheRoot) {
  EXPECT_TRUE(Resources::Exists("Prefab/Test/Gem"));
  EXPECT_FALSE(Resources::Exists("Prefab/Test/Nope"));
  EXPECT_FALSE(Resources::Exists("Prefab/Test"));
  EXPECT_FALSE(Resources::Exists("Prefab/Test/Gem.json"));
  EXPECT_FALSE(Resources::Exists("../assets/Prefab/Test/Gem"));
  EXPECT_FALSE(Resources::Exists(""));
}

TEST_F(ResourcesTest, DataAssetReadsItsFieldsThenRunsOnLoaded) {
  LoadError error;
  auto skin = Resources::Load<TestSkin>("Skins/skin_1", &error);
  ASSERT_NE(skin, nullptr) << error.ToString();
  EXPECT_EQ(skin->title, "Knight");
  EXPECT_DOUBLE_EQ(skin->price, 100);
  EXPECT_EQ(skin->model.Path(), "Prefab/Test/Gem");
  EXPECT_EQ(skin->rarity, Rarity::Rare);
  EXPECT_EQ(skin->summary, "Knight@100");
  EXPECT_EQ(skin->ResourcePath(), "Skins/skin_1");
  EXPECT_EQ(skin->TypeName(), "TestSkin");
}

// The second load asks for the right type and succeeds, which shows that the null result came from
// the type check and not from a broken file.
TEST_F(ResourcesTest, LoadOfAnotherTypeFails) {
  LoadError error;
  EXPECT_EQ(Resources::Load<TestSkin>("Skins/zz_badge", &error), nullptr);
  EXPECT_EQ(error.ToString(),
            "Skins/zz_badge.json: type: a TestBadge asset, not the type asked for");
  EXPECT_NE(Resources::Load<TestBadge>("Skins/zz_badge"), nullptr);
}

// Compares pointers, not contents: the same object must come back while the cache holds it, and a
// different one after ClearCache.
TEST_F(ResourcesTest, LoadsAreCachedUntilClearedOrTheRootMoves) {
  auto skin = Resources::LoadAsset("Skins/skin_2");
  auto prefab = Resources::LoadPrefab("Prefab/Test/Empty");
  ASSERT_TRUE(skin && prefab);
  EXPECT_EQ(Resources::LoadAsset("Skins/skin_2"), skin);
  EXPECT_EQ(Resources::LoadPrefab("Prefab/Test/Empty"), prefab);
  Resources::ClearCache();
  EXPECT_NE(Resources::LoadAsset("Skins/skin_2"), skin);
  EXPECT_NE(Resources::LoadPrefab("Prefab/Test/Empty"), prefab);

  // The cache holds skin_2 again from the check above and is deliberately not cleared here.
  // Getting the title "Other" shows that SetRoot alone drops entries loaded from the old root.
  testsupport::TempDir other("zorvik-resources");
  Write(other / "Skins/skin_2.json", R"({"type": "TestSkin", "fields": {"title": "Other"}})");
  Resources::SetRoot(other.Path());
  auto moved = Resources::Load<TestSkin>("Skins/skin_2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->title, "Other");
}

// The number given as title makes the first load fail. The file is then corrected under the same
// path with no ClearCache in between, so a remembered failure would show up as a second null.
TEST_F(ResourcesTest, FailedLoadIsTriedAgain) {
  testsupport::TempDir assets("zorvik-resources");
  Resources::SetRoot(assets.Path());
  Write(assets / "Skins/late.json", R"({"type": "TestSkin", "fields": {"title": 1}})");
  EXPECT_EQ(Resources::LoadAsset("Skins/late"), nullptr);
  Write(assets / "Skins/late.json", R"({"type": "TestSkin", "fields": {"title": "Late"}})");
  auto skin = Resources::Load<TestSkin>("Skins/late");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->title, "Late");
}

// The typed call leaves out assets of other types, while the untyped one further down also returns
// the badge.
TEST_F(ResourcesTest, LoadAllTakesTheFolderInNaturalOrderSkippingFailures) {
  std::vector<std::string> titles;
  for (const auto& skin : Resources::LoadAll<TestSkin>("Skins")) titles.push_back(skin->title);
  // Not in the subfolder; the prefab, the broken file and the badge are left out.
  EXPECT_EQ(titles, (std::vector<std::string>{"Knight", "Ninja", "Wizard"}));

  std::vector<std::string> paths;
  for (const auto& asset : Resources::LoadAllAssets("Skins"))
    paths.push_back(asset->ResourcePath());
  // Natural order compares the digits as numbers: skin_2 comes before skin_10, where plain text
  // order would put skin_10 second.
  EXPECT_EQ(paths, (std::vector<std::string>{"Skins/skin_1", "Skins/skin_2", "Skins/skin_10",
                                             "Skins/zz_badge"}));
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(Resources::LoadAllAssets("NoSuchFolder").empty());
}

TEST_F(ResourcesTest, BracketsInsideTextDoNotCountAsNesting) {
  testsupport::TempDir assets("zorvik-resources");
  Resources::SetRoot(assets.Path());
  // In the file the title starts with an escaped quote, followed by 1000 "[" and 1000 "{", far
  // past the nesting limit of 256. A depth check that took the escaped quote for the end of the
  // text would start counting the brackets. Once parsed, the escape is a single character, hence
  // the length 1 + 1000 + 1000 = 2001.
  const std::string title = "\\\"" + std::string(1000, '[') + std::string(1000, '{');
  Write(assets / "Skins/odd.json",
        R"({"type": "TestSkin", "fields": {"title": ")" + title + "\"}}");
  LoadError error;
  auto skin = Resources::Load<TestSkin>("Skins/odd", &error);
  ASSERT_NE(skin, nullptr) << error.ToString();
  EXPECT_EQ(skin->title.size(), 2001u);
}

// One way for a load to fail. The path has no .json ending, and expected may be just a piece of
// the message, so a row need not pin down the parser's full wording.
struct BadFile {
  const char* name;
  std::string path;
  std::optional<std::string> content;  // none: no file at all
  std::string expected;                // a part of LoadError::ToString()
};
// gtest names a case by its name, never by its bytes.
void PrintTo(const BadFile& row, std::ostream* os) {
  *os << row.name;
}

// Stand for what is made in place of the file: a folder, a FIFO, a symlink to /dev/zero.
const char* const kFolder = "\x01folder";
// These markers are compared by their text, so each has to differ from the others and from any
// real content in the table.
const char* const kFifo = "\x01fifo";
const char* const kDevZero = "\x01zero";

// Rows may share a path such as "Skins/t" because each case runs in its own temporary folder. Size
// and depth rows sit just past their limits: (16 << 20) + 1 is 16777217 bytes, one more than
// allowed, and the 257th bracket is the first one nested deeper than 256.
std::vector<BadFile> BadFiles() {
  // In the "Malformed" row the comma after "x" is byte 45, so the parser stops at the closing
  // brace, byte 46. Positions count from 1, which is why even an empty file is malformed at byte
  // 1.
  return {
      {"Missing", "Skins/none", std::nullopt, "Skins/none.json: file not found"},
      {"Folder", "Skins/dir", kFolder, "Skins/dir.json: cannot read the file: it is a folder"},
      {"Fifo", "Skins/pipe", kFifo, "Skins/pipe.json: cannot read the file: it is a FIFO"},
      {"SymlinkToDevZero", "Skins/zero", kDevZero,
       "Skins/zero.json: cannot read the file: it is a character device"},
      {"TooLarge", "Skins/big", std::string((16 << 20) + 1, ' '),
       "Skins/big.json: cannot read the file: it is 16777217 bytes, more than the 16777216"},
      {"OutsideTheRoot", "../escape", std::nullopt,
       "../escape.json: a resource path must stay inside the assets folder"},
      {"Empty", "Skins/empty", "", "Skins/empty.json: malformed JSON at byte 1"},
      {"Malformed", "Skins/bad", R"({"type": "TestSkin", "fields": {"title": "x",}})",
       "Skins/bad.json: malformed JSON at byte 46: parse error at line 1, column 46"},
      {"InvalidUtf8", "Skins/bytes", "{\"type\": \"TestSkin\", \"fields\": {\"title\": \"\xff\"}}",
       "Skins/bytes.json: malformed JSON at byte"},
      {"DeepBrackets", "Skins/deep", std::string(100000, '[') + std::string(100000, ']'),
       "Skins/deep.json: malformed JSON at byte 257: nested deeper than 256 levels"},
      {"DeepUnclosed", "Skins/open", std::string(100000, '{'),
       "Skins/open.json: malformed JSON at byte 257"},
      {"NotAnObject", "Skins/num", "42", "Skins/num.json: expected a JSON object, got 42"},
      {"MissingType", "Skins/t", "{}", "Skins/t.json: type: missing"},
      {"TypeNotText", "Skins/t", R"({"type": 1})", "Skins/t.json: type: expected a string, got 1"},
      {"UnknownType", "Skins/t", R"({"type": "Nope"})",
       R"(Skins/t.json: type: unknown data asset type "Nope")"},
      {"PrefabAsAsset", "Skins/t", R"({"type": "Prefab", "root": {"name": "A"}})",
       "Skins/t.json: type: a Prefab asset, not a data asset"},
      {"UnknownKey", "Skins/t", R"({"type": "TestSkin", "colour": 1})",
       "Skins/t.json: colour: unknown key"},
      {"FieldsNotObject", "Skins/t", R"({"type": "TestSkin", "fields": [1]})",
       R"(Skins/t.json: TestSkin: expected "fields" to be an object)"},
      {"UnknownField", "Skins/t", R"({"type": "TestSkin", "fields": {"colour": 1}})",
       "Skins/t.json: TestSkin.colour: unknown field"},
      {"WrongKind", "Skins/t", R"({"type": "TestSkin", "fields": {"title": 3}})",
       "Skins/t.json: TestSkin.title: expected a string, got 3"},
      {"TextForNumber", "Skins/t", R"({"type": "TestSkin", "fields": {"price": "9"}})",
       R"(Skins/t.json: TestSkin.price: expected a number, got "9")"},
      {"HugeNumber", "Skins/t", R"({"type": "TestSkin", "fields": {"price": 1e999}})",
       "Skins/t.json: malformed JSON: number overflow parsing '1e999'"},
      {"EnumByMissingName", "Skins/t", R"({"type": "TestSkin", "fields": {"rarity": "rare"}})",
       R"(TestSkin.rarity: expected one of Common, Rare, Epic, got "rare")"},
      {"ObjectRefInAsset", "Skins/t", R"({"type": "TestSkin", "fields": {"owner": {"ref": ""}}})",
       "Skins/t.json: TestSkin.owner: a data asset cannot refer to objects"},
      {"MissingModel", "Skins/t", R"({"type": "TestSkin", "fields": {"model": "Prefab/None"}})",
       R"(Skins/t.json: TestSkin.model: no prefab "Prefab/None")"},
  };
}

// Inherits the fixture so that TestSkin is registered and the root is restored after each row.
class ResourcesErrorTest : public ResourcesTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ResourcesErrorTest, FailsTheLoadWithWhereAndWhat) {
  const BadFile& bad = GetParam();
  testsupport::TempDir assets("zorvik-resources");
  const std::filesystem::path file = assets / (bad.path + ".json");
  // The markers are ordinary strings in content, so they must be checked before the general
  // branch, which would write them out as file text. With nullopt no branch matches and no file is
  // made.
  if (bad.content == kFolder) {
    std::filesystem::create_directories(file);
  } else if (bad.content == kFifo) {
    std::filesystem::create_directories(file.parent_path());
    // A FIFO without a writer blocks a plain open for reading, so this row also shows that the
    // loader looks at the kind of file first.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  } else if (bad.content == kDevZero) {
    std::filesystem::create_directories(file.parent_path());
    // Reading this target would never reach an end.
    std::filesystem::create_symlink("/dev/zero", file);
  } else if (bad.content) {
    Write(assets / (bad.path + ".json"), *bad.content);
  }
  Resources::SetRoot(assets.Path());
  LoadError error;
  EXPECT_EQ(Resources::LoadAsset(bad.path, &error), nullptr);
  EXPECT_NE(error.ToString().find(bad.expected), std::string::npos) << error.ToString();
}

// The row name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Resources, ResourcesErrorTest, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace engine
