/*
 * Checks what a skeleton file becomes once loaded, how poses are built from it, and how faulty
 * files are refused. Poses are looked at in two ways: through a component, whose Pose holds world
 * transforms, resolved attachments and final colours, and directly, by setting a SkeletonLocalPose
 * to the setup and sampling an animation into it. The fault tests compare the start of the error
 * text, which begins with the file and the place in it. One of them writes its own files to a
 * temporary resource root, which has to be set before anything is loaded from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "support/GameFixture.h"
#include "support/SkeletonFixture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// The overloads allow for rounding in the chained transforms; exact comparison would fail on
// results that are right.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The tolerance is finer than one step of an 8-bit colour channel (1/255, about 0.004), so a
// channel that is off by one step still fails.
void ExpectNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3f);
  EXPECT_NEAR(actual.g, expected.g, 1e-3f);
  EXPECT_NEAR(actual.b, expected.b, 1e-3f);
  EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// The zero point drops out of the rotation and scale, which leaves the translation: the place
// where the transform puts its own origin.
Vec2 Origin(const Affine2& m) {
  return m.Apply({0, 0});
}

// Lighter than a playback fixture needs to be: these tests look at data and poses, so Make
// subscribes to no notices.
class SkeletonDataTest : public testsupport::SkeletonFixture {
 protected:
  SkeletonAnimation& Make() {
    auto& s =
        World::Instance().ActiveScene().CreateObject("hero").AddComponent<SkeletonAnimation>();
    EXPECT_TRUE(s.SetSkeleton("Skeletons/Test"));
    return s;
  }

  // Creates the missing directories first, since opening a stream does not. Binary mode keeps the
  // bytes as given on every platform, and the temporary stream closes with the statement, so the
  // file can be loaded right after.
  static void Write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }
};

TEST_F(SkeletonDataTest, BonesAreOrderedParentsFirstAndShared) {
  LoadError error;
  auto data = SkeletonData::Load("Skeletons/Test", &error);
  ASSERT_NE(data, nullptr) << error.ToString();
  // The same pointer, not just equal content: a second load hands out the data already in memory.
  EXPECT_EQ(SkeletonData::Load("Skeletons/Test"), data);

  // "hand" is written before its parent "arm".
  std::vector<std::string> names;
  for (const auto& bone : data->Bones()) names.push_back(bone.name);
  EXPECT_EQ(names, (std::vector<std::string>{"root", "body", "arm", "hand"}));
  for (const auto& bone : data->Bones()) {
    // Bones are referred to by index, and a parent's index is below its child's, so world
    // transforms can be worked out in a single forward pass. The root sits at 0, so this also
    // demands a negative parent for it.
    EXPECT_LT(bone.parent, data->FindBone(bone.name)) << bone.name;
  }
  EXPECT_EQ(data->Bones()[static_cast<std::size_t>(data->FindBone("hand"))].parent,
            data->FindBone("arm"));

  EXPECT_EQ(data->DefaultSkin(), data->FindSkin("default"));
  const SkeletonAnimationData* wave = data->FindAnimation("wave");
  ASSERT_NE(wave, nullptr);
  // Events are kept in time order whatever order they were written in.
  std::vector<std::string> events;
  for (const auto& e : wave->events) events.push_back(e.name);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b", "end"}));
  // Without a duration an animation lasts until its last key.
  EXPECT_FLOAT_EQ(data->FindAnimation("spin")->duration, 0.0f);
  EXPECT_FLOAT_EQ(data->FindAnimation("rest")->duration, 0.5f);
}

TEST_F(SkeletonDataTest, SetupPoseChainsBoneTransformsAndDressesSlots) {
  SkeletonAnimation& s = Make();
  const SkeletonData& data = *s.Data();
  const SkeletonPose& pose = s.Pose();
  ASSERT_EQ(pose.bones.size(), 4u);
  ASSERT_EQ(pose.slots.size(), 3u);

  // Gives the world transform of a bone by name, with the bones above it already applied.
  const auto bone = [&](const char* name) {
    return pose.bones[static_cast<std::size_t>(data.FindBone(name))].world;
  };
  ExpectNear(Origin(bone("body")), {0, 1});
  // The arm is turned a quarter and stretched twice along its length.
  ExpectNear(Origin(bone("arm")), {1, 1});
  // ApplyVector leaves the translation out, so this shows the turn and the stretch alone: a unit
  // step along the arm's x axis points up and is 2 long.
  ExpectNear(bone("arm").ApplyVector({1, 0}), {0, 2});
  // The arm's origin (1, 1) plus that (0, 2): the hand lies one unit along the arm, and the arm's
  // stretch doubles the distance.
  ExpectNear(Origin(bone("hand")), {1, 3});

  // Slots come in draw order, each with what its setup attachment resolves to.
  const SkeletonPose::Slot& body = pose.slots[0];
  const SkeletonPose::Slot& arm = pose.slots[1];
  const SkeletonPose::Slot& hand = pose.slots[2];
  // A pose slot carries an index into the data's slots, which is how its name is found from its
  // place in the draw order.
  EXPECT_EQ(data.Slots()[static_cast<std::size_t>(arm.slot)].name, "arm");
  ASSERT_NE(body.attachment, nullptr);
  EXPECT_EQ(body.attachment->shape, AttachmentShape::Rect);
  ExpectNear(body.attachment->size, {1, 2});
  ExpectNear(body.color, {1, 1, 1, 1});
  ASSERT_NE(arm.attachment, nullptr);
  EXPECT_EQ(arm.attachment->name, "sleeve");
  EXPECT_EQ(arm.attachment->shape, AttachmentShape::Capsule);
  // Offset in the bone's (stretched, turned) space; colour of slot times attachment.
  ExpectNear(Origin(arm.transform), {1, 2});
  // 128/255 is about 0.502. With a tolerance of 0.001 that is told apart from the 0.5 expected for
  // alpha.
  ExpectNear(arm.color, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 0.5f});
  // An empty slot keeps its place in the list with a null attachment, so the indices of the others
  // do not shift.
  EXPECT_EQ(hand.attachment, nullptr);
}

TEST_F(SkeletonDataTest, SkinsReplaceAttachmentsTintSlotsAndFallBackOnTheDefault) {
  SkeletonAnimation& s = Make();
  testsupport::LogCapture log;
  ASSERT_TRUE(s.SetSkin("red"));
  EXPECT_EQ(s.Skin(), "red");
  const SkeletonPose& red = s.Pose();
  // The skin's tint multiplies the colour the slot had: white (1, 1, 1, 1) becomes plain red.
  ExpectNear(red.slots[0].color, {1, 0, 0, 1});
  ASSERT_NE(red.slots[0].attachment, nullptr);
  EXPECT_EQ(red.slots[0].attachment->shape, AttachmentShape::Rect);  // from the default skin
  ASSERT_NE(red.slots[1].attachment, nullptr);
  EXPECT_EQ(red.slots[1].attachment->shape, AttachmentShape::Ellipse);
  ExpectNear(red.slots[1].color, {0, 1, 0, 0.5f});
  // The red skin's attachment brings its own placement too. It sits on the arm's origin, without
  // the sleeve's offset.
  ExpectNear(Origin(red.slots[1].transform), {1, 1});

  // A refused skin must leave both the name and the pose as they were, so the tint is checked
  // again as well.
  EXPECT_FALSE(s.SetSkin("blue"));
  EXPECT_TRUE(log.Contains("no skin \"blue\""));
  EXPECT_EQ(s.Skin(), "red");
  ExpectNear(s.Pose().slots[0].color, {1, 0, 0, 1});

  ASSERT_TRUE(s.SetSkin(""));
  ExpectNear(s.Pose().slots[0].color, {1, 1, 1, 1});
  EXPECT_EQ(s.Pose().slots[1].attachment->shape, AttachmentShape::Capsule);
}

TEST_F(SkeletonDataTest, AlphaFadesEverySlotAndStaysWithinRange) {
  SkeletonAnimation& s = Make();
  s.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(s.Alpha(), 0.5f);
  EXPECT_NEAR(s.Pose().slots[0].color.a, 0.5f, 1e-6f);
  // Alpha multiplies what the slot already has: the arm's 0.5 times 0.5 is 0.25.
  EXPECT_NEAR(s.Pose().slots[1].color.a, 0.25f, 1e-6f);
  // Only the alpha channel fades; the colour itself is not multiplied along with it.
  EXPECT_NEAR(s.Pose().slots[0].color.r, 1.0f, 1e-6f);
  // Values outside 0 to 1 are brought to the nearer end, and the pose follows without a tick.
  s.SetAlpha(3);
  EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);
  s.SetAlpha(-1);
  EXPECT_FLOAT_EQ(s.Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(s.Pose().slots[0].color.a, 0.0f);
}

TEST_F(SkeletonDataTest, SamplingFollowsEachKeysCurve) {
  auto data = SkeletonData::Load("Skeletons/Test");
  ASSERT_NE(data, nullptr);
  // The names are turned into indices once, as the local pose is addressed by the same bone and
  // slot indices as the data.
  const auto body = static_cast<std::size_t>(data->FindBone("body"));
  const auto arm = static_cast<std::size_t>(data->FindBone("arm"));
  const auto hand = static_cast<std::size_t>(data->FindSlot("hand"));
  const auto bodySlot = static_cast<std::size_t>(data->FindSlot("body"));
  struct Case {
    const char* animation;
    float time;
    float armRotation;  // setup 90 plus the key
    Vec2 bodyPosition;  // setup (0, 1) plus the key
    float bodyScaleX;
    const char* handAttachment;
    float bodyGrey;
  };
  // Smooth eases by u * u * (3 - 2 * u), and step scales the body from 1 by twice that. At 0.25 s
  // this is 0.0625 * 2.5 = 0.15625, so the scale is 1.3125. The grey in grab is linear and falls
  // by 2 per second: 0.6 at 0.2 s, 0.5 at 0.25 s.
  const Case cases[] = {
      {"wave", 0.25f, 135, {0, 1}, 1, "", 1},
      {"wave", 0.75f, 135, {0, 1}, 1, "", 1},
      {"wave", 5.0f, 90, {0, 1}, 1, "", 1},  // held at the end
      // Stepped until the next key, then there; smooth eases in and out.
      {"step", 0.49f, 90, {0, 1}, 1.0f + 2 * (0.49f * 0.49f * (3 - 2 * 0.49f)), "", 1},
      {"step", 0.5f, 90, {1, 1}, 2, "", 1},
      {"step", 0.25f, 90, {0, 1}, 1.3125f, "", 1},
      {"grab", 0.2f, 90, {0, 1}, 1, "", 0.6f},
      {"grab", 0.25f, 90, {0, 1}, 1, "axe", 0.5f},
      {"spin", 0.0f, 270, {0, 1}, 1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    SkeletonLocalPose pose;
    // Must come before sampling. What an animation does not key keeps the value already in the
    // pose, as the arm's 90 under step shows, and a new pose per case lets nothing carry over.
    pose.SetToSetup(*data);
    // Sampling takes the time as it is and holds the last key beyond the end. It does not wrap, so
    // a loop has to be folded into one round before this call.
    SampleAnimation(*data, *data->FindAnimation(c.animation), c.time, pose);
    EXPECT_NEAR(pose.bones[arm].rotation, c.armRotation, 1e-3f);
    ExpectNear(pose.bones[body].position, c.bodyPosition);
    EXPECT_NEAR(pose.bones[body].scale.x, c.bodyScaleX, 1e-4f);
    EXPECT_EQ(*pose.attachments[hand], c.handAttachment);
    EXPECT_NEAR(pose.slotColors[bodySlot].g, c.bodyGrey, 1e-4f);
  }
}

TEST_F(SkeletonDataTest, BrokenFilesAreRefusedNamingTheFileAndTheFault) {
  struct Case {
    const char* path;
    const char* error;
  };
  // A cycle is written out as a chain that ends on the name it began with, so the bones involved
  // can be read from the message.
  const Case cases[] = {
      {"Skeletons/UnknownParent",
       "Skeletons/UnknownParent.json: bones[1].parent: unknown bone \"neck\""},
      {"Skeletons/Cycle",
       "Skeletons/Cycle.json: bones[2].parent: the bones' parents form a cycle: a -> c -> b -> a"},
      {"Skeletons/Malformed", "Skeletons/Malformed.json: malformed JSON at byte "},
      {"Skeletons/Missing", "Skeletons/Missing.json: file not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LoadError error;
    EXPECT_EQ(SkeletonData::Load(c.path, &error), nullptr);
    // Only the beginning is compared, since the malformed file's message goes on with a byte
    // position that is not fixed here.
    EXPECT_TRUE(error.ToString().starts_with(c.error)) << error.ToString();
  }

  // A component given one plays nothing, says why, and keeps working.
  testsupport::LogCapture log;
  // Make would not do here, as it expects the test skeleton to load.
  auto& s = World::Instance().ActiveScene().CreateObject("hero").AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(s.SetSkeleton("Skeletons/Cycle"));
  EXPECT_TRUE(log.Contains("Skeletons/Cycle.json: bones[2].parent")) << log.Text();
  EXPECT_EQ(s.Data(), nullptr);
  EXPECT_FALSE(s.SetAnimation(0, "wave", true));
  EXPECT_FALSE(s.SetSkin("red"));
  // A tick and a look at the pose with no skeleton at all: the component has to get through both
  // with an empty pose.
  World::Instance().Tick(1.0 / 60);
  EXPECT_TRUE(s.Pose().bones.empty());
  EXPECT_EQ(s.CurrentAnimation(), "");
}

TEST_F(SkeletonDataTest, EveryFaultInTheDataIsReportedWhereItIs) {
  // The two parts below are valid and are reused by the cases, so the fault under test is the one
  // a case adds.
  const std::string bones = R"("bones": [{"name": "root"}, {"name": "a", "parent": "root"}])";
  const std::string slot = R"("slots": [{"name": "s", "bone": "a"}])";
  // Wraps the description of one attachment, "hat" on slot "s" in the default skin, into a whole
  // skeleton. The five closing braces end the slot, the attachments, the skin, the skins and the
  // file.
  const auto withSkin = [&](const std::string& attachment) {
    return "{\"type\": \"Skeleton\", " + bones + ", " + slot +
           R"(, "skins": {"default": {"attachments": {"s": {"hat": )" + attachment + "}}}}}";
  };
  // Does the same for one animation named "go". The skin holds a valid "hat", so that an
  // attachment key naming "cap" fails for the name and not for want of a skin.
  const auto withAnimation = [&](const std::string& animation) {
    return "{\"type\": \"Skeleton\", " + bones + ", " + slot +
           R"(, "skins": {"default": {"attachments": {"s": {"hat": {"shape": "rect"}}}}},)" +
           R"( "animations": {"go": )" + animation + "}}";
  };
  struct Case {
    std::string json;
    std::string error;
  };
  // The place is written as a path: names for the keys of an object, a count from 0 in brackets
  // for a list. With rotate keys at 0.5 s and then 0.2 s, the second is the one out of order,
  // hence "rotate[1].time". Events count as keys as well: one at 1 s makes a duration of 0.5 too
  // short.
  const Case cases[] = {
      {R"({"type": "Prefab", "root": {}})", R"(type: expected "Skeleton", got "Prefab")"},
      {R"({"type": "Skeleton", "bones": []})", "bones: a skeleton needs at least one bone"},
      {R"({"type": "Skeleton", "bones": [{"name": "a"}, {"name": "a"}]})",
       R"(bones[1].name: a second bone named "a")"},
      {R"({"type": "Skeleton", "bones": [{"name": "a", "parent": "a"}]})",
       "bones[0].parent: the bones' parents form a cycle: a -> a"},
      {R"({"type": "Skeleton", "bones": [{"name": "a", "rotation": "x"}]})",
       R"(bones[0].rotation: expected a number, got "x")"},
      {R"({"type": "Skeleton", "bones": [{"name": "a", "rot": 1}]})", "bones[0].rot: unknown key"},
      {"{\"type\": \"Skeleton\", " + bones + R"(, "slots": [{"name": "s", "bone": "b"}]})",
       R"(slots[0].bone: unknown bone "b")"},
      {"{\"type\": \"Skeleton\", " + bones +
           R"(, "slots": [{"name": "s", "bone": "a", "attachment": "hat"}]})",
       R"(slots[0].attachment: no skin has an attachment "hat" for slot "s")"},
      {"{\"type\": \"Skeleton\", " + bones + R"(, "skins": {"red": {"colors": {"t": "#ff0000"}}}})",
       "skins.red.colors.t: unknown slot"},
      {withSkin(R"({"shape": "star"})"), "skins.default.attachments.s.hat.shape: unknown shape"},
      {withSkin(R"({"shape": "rect", "color": "#12345"})"),
       "skins.default.attachments.s.hat.color: expected a colour"},
      {withSkin(R"({"shape": "vector"})"), "skins.default.attachments.s.hat.vector: missing"},
      {withSkin(R"({"shape": "polygon", "points": [[0, 0], [1, 0]]})"),
       "skins.default.attachments.s.hat.points: a polygon needs at least 3 points"},
      {withAnimation(R"({"bones": {"b": {"rotate": [{"time": 0, "value": 1}]}}})"),
       "animations.go.bones.b: unknown bone"},
      {withAnimation(
           R"({"bones": {"a": {"rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 2}]}}})"),
       "animations.go.bones.a.rotate[1].time: keys must be in time order"},
      {withAnimation(
           R"({"bones": {"a": {"rotate": [{"time": 0, "value": 1, "curve": "bezier"}]}}})"),
       R"(animations.go.bones.a.rotate[0].curve: expected "linear", "stepped" or "smooth", got "bezier")"},
      {withAnimation(R"({"bones": {"a": {"translate": [{"time": 0, "value": 1}]}}})"),
       "animations.go.bones.a.translate[0].value: expected [x, y], got 1"},
      {withAnimation(R"({"slots": {"s": {"attachment": [{"time": 0, "value": "cap"}]}}})"),
       R"(animations.go.slots.s.attachment[0].value: no skin has an attachment "cap" for slot "s")"},
      {withAnimation(R"({"duration": 0.5, "events": [{"time": 1, "name": "hit"}]})"),
       "animations.go.duration: shorter than its last key at 1 s"},
      {withAnimation(R"({"events": [{"time": 1}]})"), "animations.go.events[0].name: missing"},
      {"{\"type\": \"Skeleton\", " + bones +
           R"(, "animations": {"go": {}}, "mixes": [{"from": "go", "to": "stop", "duration": 1}]})",
       R"(mixes[0].to: unknown animation "stop")"},
      {"{\"type\": \"Skeleton\", " + bones + R"(, "defaultMix": -1})",
       "defaultMix: must not be negative"},
  };
  testsupport::TempDir assets("zorvik-skeleton");
  // From here on paths are looked up in the temporary directory, where the files written in the
  // loop are.
  Resources::SetRoot(assets.Path());
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new file each time: a refused file is not cached, but a clear trail helps when one passes.
    const std::string path = "Skeletons/Bad" + std::to_string(n++);
    // Load takes the path without its extension, so ".json" is added both to the file written here
    // and to the start of the expected message.
    Write(assets / (path + ".json"), c.json);
    LoadError error;
    EXPECT_EQ(SkeletonData::Load(path, &error), nullptr);
    EXPECT_TRUE(error.ToString().starts_with(path + ".json: " + c.error)) << error.ToString();
  }
}

}  // namespace
}  // namespace engine
