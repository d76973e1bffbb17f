// Fitting the camera and the interface to the screen's shape, and the grey-out and fading
// liquid effects.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Bootstrap.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/view/Camera.h"
#include "engine/view/Renderer.h"
#include "support/TempDir.h"
#include "ui/MultiScreen.h"
#include "ui/VisualEffects.h"

namespace zorvik {
namespace {

// Besides the world, the screen size is shared between tests and changed by them, so both are
// reset before and after.
class UiAnimScreenFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Instance().Reset();
    engine::Screen::Reset();
  }
  void TearDown() override {
    engine::World::Instance().Reset();
    engine::Screen::Reset();
  }
  static engine::GameObject& Make(const char* name) {
    return engine::World::Instance().ActiveScene().CreateObject(name);
  }
  static void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::World::Instance().Tick(1.0 / 60.0);
  }
};

// Ratios are compared as height over width with a tolerance of 0.05. 16 / 9 is about 1.778, so
// 1.74 is off by 0.038 and matches, while 1.72 is off by 0.058 and falls back to the default size.
TEST_F(UiAnimScreenFitTest, CameraSizeComesFromTheFirstMatchingRatio) {
  struct Case {
    int width;
    int height;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, 10.5f},  // 9:16
      {1440, 2560, 10.5f},  // 9:16 at another size
      {1536, 2048, 8},      // 3:4
      {1080, 2340, 9.95f},  // neither: the default
      {1000, 1740, 10.5f},  // 1.74 is within 0.05 of 16 / 9
      {1000, 1720, 9.95f},  // 1.72 is not
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    auto& object = Make("Main Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    auto& fit = object.AddComponent<MultiScreen>();
    // 9:16 is listed twice with different sizes. Getting 10.5 and not 99 proves that the search
    // stops at the first match.
    fit._ratioSizes = {{{9, 16}, 10.5f}, {{3, 4}, 8}, {{9, 16}, 99}};
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), c.size) << c.width << "x" << c.height;
    // Removed at once so that the next case starts with a new camera and a fitter that has not run
    // yet.
    engine::World::Instance().DestroyImmediate(object);
  }

  // A camera elsewhere, and the variant that leaves the camera alone.
  auto& cameraObject = Make("Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  engine::Screen::SetSize(1080, 1920);
  auto& fitter = Make("Fitter");
  // This fitter has no camera on its own object and is given no ratios, so it must reach the
  // referenced camera and use its default of 7.
  auto& elsewhere = fitter.AddComponent<MultiScreen>();
  // shared_from_this yields a pointer to a base type, hence the cast back to Camera for the typed
  // reference.
  elsewhere._camera = engine::ComponentRef<engine::Camera>(
      std::static_pointer_cast<engine::Camera>(camera.shared_from_this()));
  elsewhere.sizeDefault = 7;
  // It sits on the camera's object with a ratio that matches the 9:16 screen, so the size would
  // become 3 if it touched the camera.
  auto& idle = cameraObject.AddComponent<MultiScreenCamera>();
  idle._ratioSizes = {{{9, 16}, 3}};
  RunFrames(1);
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 7);
}

// Several rules can fit one screen, so their order matters. 1080x2340 is about 2.17, which is both
// 9:19.5 and taller than 10:16 (1.6); the exact ratio wins and gives 0.2, not 0. The 10:16 rule
// needs a strictly taller screen, so 1200x1920 at exactly 1.6 gets the fallback of 0.5.
TEST_F(UiAnimScreenFitTest, CanvasMatchFollowsTheRulesInOrder) {
  struct Case {
    int width;
    int height;
    float match;
  };
  const Case cases[] = {
      {1536, 2048, 1},     // 3:4
      {1200, 1920, 0.5f},  // 1.6 exactly: not taller than 10:16, no 3:4
      {1080, 1920, 0},     // taller than 10:16
      {1080, 2340, 0.2f},  // 9:19.5 wins over 10:16
      {1080, 2160, 0.4f},  // 9:18
      {1000, 1000, 0.5f},  // square: nothing matches
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    auto& object = Make("Canvas");
    object.AddComponent<engine::Canvas>();
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    // 0.7 is none of the expected results, so a scaler the component failed to set would show up
    // in every case.
    scaler.SetMatchWidthOrHeight(0.7f);
    auto& fit = object.AddComponent<MultiScreenCanvas>();
    // Each record pairs a ratio with the match value it gives, so the four values are kept
    // distinct to show which rule was applied.
    fit._ratio34 = {{3, 4}, 1};
    fit._ratio1016 = {{10, 16}, 0};
    fit._ratio90195 = {{9, 19.5f}, 0.2f};
    fit._ratio90180 = {{9, 18}, 0.4f};
    RunFrames(1);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    engine::World::Instance().DestroyImmediate(object);
  }
}

// Loads the component from a prefab and then lets it run, so both the reading of the records and
// their use are covered.
TEST_F(UiAnimScreenFitTest, RatioRecordsAreAuthoredAsOneEntryLists) {
  RegisterGameTypes();
  testsupport::TempDir assets("zorvik-fit");
  std::filesystem::create_directories(assets / "Prefab");
  std::ofstream(assets / "Prefab/Canvas.json") << R"({"type": "Prefab", "root": {"name": "Canvas",
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
      {"type": "MultiScreenCanvas", "fields": {"_canvas": {"ref": ""},
        "_ratio34": [{"ratio": [3, 4], "size": 1}], "_ratio1016": [{"ratio": [10, 16], "size": 0}],
        "_ratioSizes": [{"ratio": [9, 16], "size": 0.25}]}}]}})";
  // The root is global to the process; the old value is restored once the prefab has been used.
  const auto savedRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets.Path());
  engine::LoadError error;
  auto prefab = engine::Resources::LoadPrefab("Prefab/Canvas", &error);
  ASSERT_TRUE(prefab) << error.ToString();
  auto* object = prefab->Instantiate(engine::World::Instance().ActiveScene(), nullptr, &error);
  ASSERT_NE(object, nullptr) << error.ToString();
  const auto* fit = object->GetComponent<MultiScreenCanvas>();
  EXPECT_EQ(fit->_ratio34.ratio, (engine::Vec2{3, 4}));
  EXPECT_EQ(fit->_ratio1016.ratio, (engine::Vec2{10, 16}));
  // Read while the screen still has the size SetUp left it with. 0.25 appears only in the
  // _ratioSizes entry, so that is where the value must come from.
  EXPECT_FLOAT_EQ(fit->GetSize(), 0.25f);
  // 1536x2048 is exactly 3:4, so the first frame must set the match to the 1 from _ratio34.
  engine::Screen::SetSize(1536, 2048);
  RunFrames(1);
  EXPECT_FLOAT_EQ(object->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), 1);
  engine::Resources::SetRoot(savedRoot);
}

// Images and sprites are handled differently: an image is pointed at the one shared material,
// while a sprite keeps its own and has just the amount written to it.
TEST_F(UiAnimScreenFitTest, GreyOutGivesImagesTheSharedMaterialAndSetsSpriteAmounts) {
  // This fixture registers no types: the shipped material must load without them.
  const auto shared = engine::Material::Load(GrayscaleEffectApplier::kMaterialPath);
  ASSERT_EQ(shared->Name(), "GrayscaleEffect");
  ASSERT_FLOAT_EQ(shared->GetFloat(GrayscaleEffectApplier::kAmountProperty), 1)
      << "the shipped material greys out fully";

  auto& plain = Make("Plain");
  plain.AddComponent<engine::Image>();
  auto& other = Make("Other");
  other.AddComponent<engine::Image>().SetMaterial(std::make_shared<engine::Material>("Glow"));
  auto& already = Make("Already");
  // A separate instance with the same name as the shared one. It must survive, which shows that an
  // image counts as grey by the material's name and not by its address.
  const auto own = std::make_shared<engine::Material>("GrayscaleEffect");
  already.AddComponent<engine::Image>().SetMaterial(own);
  for (auto* object : {&plain, &other, &already}) object->AddComponent<GrayscaleEffectApplier>();

  auto& sprite = Make("Sprite");
  sprite.AddComponent<engine::SpriteRenderer>();
  auto& material = sprite.AddComponent<engine::RendererMaterial>();
  material.Set(engine::Material("GrayscaleEffect"));
  auto& grey = sprite.AddComponent<GrayscaleEffectApplier>();
  grey.effect = 0.25f;
  // A sprite without a RendererMaterial has no place for the amount; the frame below must simply
  // get past it.
  auto& bare = Make("Bare");
  bare.AddComponent<engine::SpriteRenderer>();
  bare.AddComponent<GrayscaleEffectApplier>();

  RunFrames(1);
  EXPECT_EQ(plain.GetComponent<engine::Image>()->GetMaterial(), shared);
  EXPECT_EQ(other.GetComponent<engine::Image>()->GetMaterial(), shared);
  EXPECT_EQ(already.GetComponent<engine::Image>()->GetMaterial(), own) << "already greyed";
  EXPECT_EQ(plain.GetComponent<GrayscaleEffectApplier>()->mat, shared);
  EXPECT_FLOAT_EQ(material.Get().GetFloat(GrayscaleEffectApplier::kAmountProperty), 0.25f);
  // Changing the field after the first frame must reach the material on the next, so the amount
  // cannot be written just once at the start.
  grey.effect = 0;
  RunFrames(1);
  // The fallback of 9 makes a missing property fail the check, where a fallback of 0 would look
  // like success.
  EXPECT_FLOAT_EQ(material.Get().GetFloat(GrayscaleEffectApplier::kAmountProperty, 9), 0);
  EXPECT_FLOAT_EQ(shared->GetFloat(GrayscaleEffectApplier::kAmountProperty), 1)
      << "the sprite's copy changes, not the shared material";
}

// The JSON holds no name, so the material takes its name from the last part of the path, which is
// given without its extension.
TEST_F(UiAnimScreenFitTest, MaterialAssetsAreReadByPath) {
  RegisterGameTypes();
  testsupport::TempDir assets("zorvik-material");
  std::filesystem::create_directories(assets / "Materials");
  std::ofstream(assets / "Materials/Grey.json") << R"({"type": "Material", "fields": {
    "floats": [{"name": "_GrayscaleAmount", "value": 1}]}})";
  const auto savedRoot = engine::Resources::Root();
  engine::Resources::SetRoot(assets.Path());
  const auto material = engine::Material::Load("Materials/Grey");
  EXPECT_EQ(material->Name(), "Grey");
  EXPECT_FLOAT_EQ(material->GetFloat("_GrayscaleAmount"), 1);
  // Compares pointers: a second load must return the same instance, which is also what lets many
  // images share one material.
  EXPECT_EQ(engine::Material::Load("Materials/Grey"), material);
  engine::Resources::SetRoot(savedRoot);
}

// With no liquid bound, the picker moves its own colour. From 0.5, 49 frames give 0.99 and the
// 50th reaches 1, where wise flips to -1; 100 frames down reach 0 and flip it back, and 10 more
// give 0.1.
TEST_F(UiAnimScreenFitTest, LiquidAlphaSwingsByOneHundredthAFrame) {
  auto& object = Make("Water");
  auto& picker = object.AddComponent<AlphaChannelPicker>();
  picker.color = {0.2f, 0.4f, 1, 0.5f};
  RunFrames(49);
  EXPECT_NEAR(picker.color.a, 0.99f, 1e-4f);
  EXPECT_EQ(picker.wise, 1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(picker.color.a, 1);
  EXPECT_EQ(picker.wise, -1);
  RunFrames(1);
  EXPECT_NEAR(picker.color.a, 0.99f, 1e-4f);
  RunFrames(99);
  EXPECT_FLOAT_EQ(picker.color.a, 0);
  EXPECT_EQ(picker.wise, 1);
  RunFrames(10);
  EXPECT_NEAR(picker.color.a, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(picker.color.b, 1) << "only the alpha moves";
}

TEST_F(UiAnimScreenFitTest, LiquidAlphaIsTheTintOfTheLiquidItNames) {
  auto& water = Make("Water");
  water.AddComponent<engine::LiquidEmitter>().SetCount(0);
  auto& picker = Make("Picker").AddComponent<AlphaChannelPicker>();
  picker.WSpawner.BindFirstOn(water);
  picker.color = {0.2f, 0.4f, 1, 0.5f};
  RunFrames(10);
  const auto tint = water.GetComponent<engine::LiquidEmitter>()->Tint();
  ASSERT_TRUE(tint.has_value());
  EXPECT_NEAR(tint->a, 0.6f, 1e-4f);
  EXPECT_FLOAT_EQ(tint->b, 1);
  // A colour given to the liquid elsewhere is the one that swings on.
  water.GetComponent<engine::LiquidEmitter>()->SetTint(engine::Color{1, 0, 0, 0.2f});
  // The step starts from the emitter's current tint, 0.2 to 0.21, and the picker takes over its
  // red as well. Continuing from the picker's own colour would have given 0.61 and undone the
  // change.
  RunFrames(1);
  EXPECT_NEAR(water.GetComponent<engine::LiquidEmitter>()->Tint()->a, 0.21f, 1e-4f);
  EXPECT_FLOAT_EQ(picker.color.r, 1);
}

}  // namespace
}  // namespace zorvik
