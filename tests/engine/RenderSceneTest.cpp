// The drawing pass on SDL's software renderer over a small surface: draw order and tint, sliced,
// flipped and greyed-out art, liquids melted into blobs by layer, text, lines, particle effects,
// the interface, and that drawing leaves the game as it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/render/CameraFit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidMesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "engine/view/Camera.h"
#include "engine/view/FrameAnimator.h"
#include "engine/view/Renderer.h"
#include "support/GameFixture.h"

namespace engine {
namespace {

// One simulated frame. Thirty ticks of it make half a second, which the particle tests count on
// for their expected numbers.
constexpr double kFrame = 1.0 / 60.0;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kTop{0, 0, 0, 1};  // the background, plain black so that anything drawn shows
constexpr int kWater = 4;

struct Rgba {
  int r, g, b, a;
};

// Gives every test an empty world with a main camera and a drawing pass that ends in plain memory.
// A test places objects, calls Draw(), then reads single pixels back with At() at world positions.
class RenderSceneTest : public ::testing::Test {
 protected:
  // A 216 x 384 screen (a fifth of the phone's) looking at 4 world units above and below the
  // origin: 48 pixels a unit.
  static constexpr int kWidth = 216;
  // 384 pixels over 8 units of height give the 48 pixels a unit. The width is then 216 / 48 = 4.5
  // units, so x runs from -2.25 to 2.25.
  static constexpr int kHeight = 384;

  void SetUp() override {
    World::Instance().Reset();
    // The asset root and the screen size outlive a single test, so the old root is kept here for
    // TearDown to put back.
    before_ = Resources::Root();
    Resources::SetRoot(testsupport::RealAssetsDir());
    Screen::SetSize(kWidth, kHeight);
    GameObject& camera = Scene().CreateObject("Main Camera");
    camera.SetTag(Camera::kMainCameraTag);
    camera.AddComponent<Camera>().SetOrthographicSize(4);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer draws straight into the surface's memory, which is what lets At() read
    // pixels without asking the renderer.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    pass_ = std::make_unique<SceneRenderer>(renderer_);
    pass_->SetBackground(kTop, kTop);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the pass was built on the renderer, and the
    // renderer draws into the surface, so each goes before what it rests on.
    pass_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    World::Instance().Reset();
    Screen::Reset();
    Resources::SetRoot(before_);
  }

  static engine::Scene& Scene() { return World::Instance().ActiveScene(); }

  void Draw() {
    pass_->Draw({0, 0, kWidth, kHeight});
    // SDL may hold drawing commands in a queue. Presenting carries them out, and without it At()
    // could read pixels from before this draw.
    SDL_RenderPresent(renderer_);
  }
  // Turns a world position into a pixel, with the origin at the middle of the screen and y flipped
  // because rows count downwards: (0, 2.5) becomes column 108, row 192 - 120 = 72. The position
  // must be on the screen, as the result indexes the pixels directly.
  Rgba At(Vec2 world) const {
    const auto x = static_cast<int>(std::floor(kWidth / 2.0f + world.x * 48));
    const auto y = static_cast<int>(std::floor(kHeight / 2.0f - world.y * 48));
    // RGBA32 names the order of the bytes in memory, so p[0] is red on any machine. Rows are pitch
    // bytes apart, which need not equal width times four.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Leaves a little room above pure black for blending and rounding. Alpha is not looked at.
  static bool IsBackground(Rgba c) { return c.r < 8 && c.g < 8 && c.b < 8; }

  GameObject& Shape(const char* name, Vec2 at, Vec2 size, Color color, int order) {
    GameObject& o = Scene().CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& shape = o.AddComponent<ShapeRenderer>();
    shape.SetSize(size);
    shape.SetColor(color);
    shape.SetSortingOrder(order);
    return o;
  }
  // The art's name also names the object. The size is in world units and replaces whatever size
  // the art has by itself; callers reach the transform through the returned renderer.
  SpriteRenderer& Sprite(const char* art, Vec2 at, Vec2 size) {
    GameObject& o = Scene().CreateObject(art);
    o.GetTransform().SetPosition(at);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.SetSprite(art);
    sprite.SetSize(size);
    return sprite;
  }

  std::filesystem::path before_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> pass_;
};

TEST_F(RenderSceneTest, HigherSortingOrderIsDrawnInFrontAndTintColoursArt) {
  // Red spans x -1.5 to 0.5 and blue -0.5 to 1.5, so both cover (0, 0). Red is created first but
  // has the higher order, so drawing in order of creation would put blue on top and fail.
  GameObject& red = Shape("red", {-0.5f, 0}, {2, 2}, kRed, 2);
  Shape("blue", {0.5f, 0}, {2, 2}, kBlue, 1);
  SpriteRenderer& gold = Sprite("gold", {0, 2.5f}, {1, 1});
  // A tint multiplies the art's channels: red and green times 0 vanish, while the blue that is in
  // the gold stays.
  gold.SetColor({0, 0, 1, 1});
  Draw();
  const Rgba overlap = At({0, 0});
  EXPECT_GT(overlap.r, 200);
  EXPECT_LT(overlap.b, 50);
  const Rgba tinted = At({0, 2.5f});
  EXPECT_LT(tinted.r, 20);
  EXPECT_LT(tinted.g, 20);
  EXPECT_GT(tinted.b, 60);

  // The same pixel must now change hands: red at 0 falls below blue at 1, which shows that a
  // changed order is picked up by the next draw.
  red.GetComponent<ShapeRenderer>()->SetSortingOrder(0);
  Draw();
  EXPECT_GT(At({0, 0}).b, 200);
  EXPECT_TRUE(IsBackground(At({0, -1.5f}))) << "nothing is drawn outside the shapes";
}

// A kind of visual the engine does not know, as the game adds its own (a rope, a wheel): a
// square of its colour, greyed as the pass says, that counts how often it is asked to draw.
class SquareRenderer final : public Renderer {
 public:
  // The box the pass compares with the view before it asks for a draw. It follows the position
  // alone, which is enough here because the square is neither turned nor scaled.
  Rect Bounds() const override {
    const Vec2 at = transform().Position();
    return {at - Vec2{1, 1}, at + Vec2{1, 1}};
  }
  void Draw(DrawContext& context) const override {
    ++draws;
    // The grey-out arrives as an amount in the context and the renderer applies it to its own
    // colour. A renderer that left out this step would stay coloured under a grey material.
    context.painter.FillRoundedRect(transform().LocalToWorld(), {2, 2}, 0,
                                    Greyed(color, context.grey));
  }
  Color color{0, 1, 0, 1};
  // Mutable because Draw() is const, yet the count has to change inside it.
  mutable int draws = 0;
};

TEST_F(RenderSceneTest, ARendererOfItsOwnKindDrawsItselfInSortingOrderAmongTheOthers) {
  Shape("red", {-0.5f, 0}, {2, 2}, kRed, 0);
  GameObject& green = Scene().CreateObject("green");
  auto& square = green.AddComponent<SquareRenderer>();
  square.SetSortingOrder(1);
  Shape("blue", {0.5f, 0}, {2, 2}, kBlue, 2);
  Draw();
  EXPECT_EQ(square.draws, 1);
  // Here red (-1.5 to 0.5) and green (-1 to 1) overlap and blue has not begun; at x 0.75 it is
  // green and blue that overlap. The two points together place green between the others.
  const Rgba overRed = At({-0.75f, 0});
  EXPECT_GT(overRed.g, 200) << "in front of the lower order";
  EXPECT_LT(overRed.r, 50);
  EXPECT_GT(At({0.75f, 0}).b, 200) << "behind the higher order";

  Material grey;
  grey.SetFloat("_GrayscaleAmount", 1);
  green.AddComponent<RendererMaterial>().Set(grey);
  Draw();
  // Plain green would give about 0 against 255 here, and the red square behind it the reverse, so
  // nearly equal channels can come from neither.
  const Rgba greyed = At({-0.75f, 0.5f});
  EXPECT_NEAR(greyed.r, greyed.g, 3) << "the grey-out reaches it too";

  // The bounds now run from y 9 to 11 while the view ends at 4. The count stays at the two draws
  // made before the move.
  green.GetTransform().SetPosition({0, 10});
  Draw();
  EXPECT_EQ(square.draws, 2) << "out of view, it is not asked to draw";
}

TEST_F(RenderSceneTest, GreyOutMaterialTurnsArtToGrey) {
  SpriteRenderer& coin = Sprite("coin", {0, 0}, {2, 2});
  Draw();
  const Rgba coloured = At({0.6f, 0.6f});
  EXPECT_GT(coloured.r, coloured.b + 80) << "the coin is gold";

  Material grey;
  grey.SetFloat("_GrayscaleAmount", 1);
  coin.gameObject().AddComponent<RendererMaterial>().Set(grey);
  Draw();
  const Rgba greyed = At({0.6f, 0.6f});
  EXPECT_NEAR(greyed.r, greyed.g, 3);
  EXPECT_NEAR(greyed.g, greyed.b, 3);
  // Black also has equal channels, so this rules out a coin that was not drawn at all.
  EXPECT_GT(greyed.r, 40);
}

TEST_F(RenderSceneTest, ASlicedPinKeepsItsRingWhenStretched) {
  // Two pins four times the prefab's size (1.44 x 4), one stretched to 1.8 times its length.
  // Up the middle of each, the red ring at the pulled (bottom) end spans as many pixels, and the
  // rest of the bar is steel.
  struct Case {
    float x;
    float stretch;
  };
  const std::vector<Case> cases = {{-1.2f, 1}, {1.2f, 1.8f}};
  for (const Case& c : cases) {
    // The stretch is a scale on the transform, not a larger sprite size. The second pin becomes 4
    // * 1.8 = 7.2 units long, from y -3.6 to 3.6, and still fits the screen.
    Sprite("pin", {c.x, 0}, {1.44f, 4}).transform().SetLocalScale({1, c.stretch});
  }
  Draw();
  std::vector<int> redPixels;
  for (const Case& c : cases) {
    int red = 0;
    int redHigh = 0;
    const float bottom = -2 * c.stretch;
    // Walks up the middle of the pin one pixel at a time, so the number of red samples is the
    // height of the ring in pixels.
    for (float y = bottom; y < -bottom; y += 1.0f / 48) {
      const Rgba p = At({c.x, y});
      const bool isRed = p.r > 150 && p.g < 110;
      red += isRed ? 1 : 0;
      // Red more than 1.6 units above the bottom end would mean that the ring was smeared along
      // the bar or drawn at the wrong end.
      redHigh += isRed && y > bottom + 1.6f ? 1 : 0;
    }
    redPixels.push_back(red);
    EXPECT_EQ(redHigh, 0) << "stretch " << c.stretch;
    const Rgba bar = At({c.x + 0.1f, 0});
    EXPECT_GT(bar.b, 120) << "the middle is steel, stretch " << c.stretch;
    EXPECT_NEAR(bar.r, bar.b, 40) << "stretch " << c.stretch;
  }
  EXPECT_GT(redPixels[0], 10);
  // Art scaled as a whole would stretch the ring too: a ring of 20 pixels would grow to 36.
  // Slicing keeps both counts within two pixels.
  EXPECT_NEAR(redPixels[1], redPixels[0], 2);
}

TEST_F(RenderSceneTest, TurnsAndFlipsMoveTheArtWithTheObject) {
  // The axe's blade is at the top right of its drawing; quarter turns are the case the software
  // renderer copies as rectangles.
  struct Case {
    float degrees;
    bool flipX;
    Vec2 blade;  // where the blade lands
    Vec2 empty;  // where it would be mirrored
  };
  // The flip comes first, in the object's own axes, and the turn after it, counter-clockwise. For
  // 180 degrees flipped, the blade at (0.75, 1) goes to (-0.75, 1) and then to (0.75, -1).
  // Swapping the two steps would swap blade and empty in the flipped quarter turns.
  const std::vector<Case> cases = {
      {0, false, {0.75f, 1.0f}, {-0.75f, 1.0f}},
      {0, true, {-0.75f, 1.0f}, {0.75f, 1.0f}},
      {90, false, {-1.0f, 0.75f}, {-1.0f, -0.75f}},
      {-90, false, {1.0f, -0.75f}, {1.0f, 0.75f}},
      {180, true, {0.75f, -1.0f}, {-0.75f, -1.0f}},
      {90, true, {-1.0f, -0.75f}, {-1.0f, 0.75f}},
      {30, false, Rotate({0.75f, 1.0f}, 30), Rotate({-0.75f, 1.0f}, 30)},
  };
  SpriteRenderer& axe = Sprite("axe", {0, 0}, {2, 3});
  // Away from the centre, rounding makes turned corners meet exactly, as in a level.
  for (const Vec2 at : {Vec2{0, 0}, Vec2{0.9f, 2.3f}, Vec2{-0.8f, -2.6f}}) {
    axe.transform().SetPosition(at);
    // One axe serves every case, so each sets both the rotation and the flip and nothing carries
    // over from the case before.
    for (const Case& c : cases) {
      axe.transform().SetLocalRotation(c.degrees);
      axe.SetFlipX(c.flipX);
      Draw();
      EXPECT_FALSE(IsBackground(At(at + c.blade))) << c.degrees << " " << c.flipX << " " << at.x;
      EXPECT_TRUE(IsBackground(At(at + c.empty))) << c.degrees << " " << c.flipX << " " << at.x;
    }
  }
}

TEST_F(RenderSceneTest, QuarterTurnedPinsAreShadedAcrossTheBar) {
  // Level pins lie turned by a quarter, stretched along their length. The steel is shaded
  // across the bar, so along its middle line the colour stays the same.
  SpriteRenderer& pin = Sprite("pin", {0, 0}, {0.72f, 2});
  for (float degrees : {90.0f, -90.0f}) {
    // At 2.1 the pin is 4.2 units long and lies across the 4.5 units of the screen with little to
    // spare. A longer one would run off the sides.
    for (float stretch : {1.0f, 1.3f, 1.7f, 2.1f}) {
      for (float y : {-1.9f, -0.6f, 1.3f}) {
        pin.transform().SetPosition({0, y});
        pin.transform().SetLocalRotation(degrees);
        pin.transform().SetLocalScale({1, stretch});
        Draw();
        const Vec2 centre{0, y};
        // Both samples lie on the middle line, a quarter and three quarters of the way from the
        // centre to the end without the ring. If the shading were turned the wrong way it would
        // run along the bar and the two would differ.
        const Rgba near = At(centre + Rotate({0, 0.25f * stretch}, degrees));
        const Rgba far = At(centre + Rotate({0, 0.75f * stretch}, degrees));
        EXPECT_NEAR(near.r, far.r, 30) << degrees << " " << stretch << " " << y;
        // Two black pixels would also match, so the steel has to be bright as well.
        EXPECT_GT(near.r, 120) << degrees << " " << stretch << " " << y;
      }
    }
  }
}

TEST_F(RenderSceneTest, LiquidParticlesMeltIntoOneBlobOnStyledLayersOnly) {
  LiquidStyle water;
  water.outline = {0, 0, 0.5f, 1};
  water.body = {0, 0, 1, 1};
  water.inner = {0, 0.5f, 1, 1};
  pass_->SetLiquidStyle(kWater, water);
  auto emitter = [&](Vec2 at, int layer) -> LiquidEmitter& {
    GameObject& o = Scene().CreateObject("Emitter");
    o.GetTransform().SetPosition(at);
    auto& e = o.AddComponent<LiquidEmitter>();
    e.SetCount(8);
    e.SetLayer(layer);
    e.SetRadius(0.12f);
    e.SetArea({1.0f, 0.25f});
    // With no gravity and no jitter the drops stay where they appear, so positions read after one
    // tick still hold after the next.
    e.SetGravityScale(0);
    e.SetJitter(0);
    e.SetRadiusJitter(0);
    return e;
  };
  LiquidEmitter& styled = emitter({0, 1}, kWater);
  emitter({0, -1}, kWater + 1);
  // The emitters put out their particles during a tick; drawing alone would find none.
  World::Instance().Tick(kFrame);
  // An assertion that ends the test, since the lines below index the first two particles.
  ASSERT_EQ(styled.Particles().size(), 8u);
  Draw();
  // Between two neighbouring particles the blob is filled, not dotted.
  const Vec2 a = styled.Particles()[0]->GetTransform().Position();
  const Vec2 b = styled.Particles()[1]->GetTransform().Position();
  const Rgba between = At((a + b) * 0.5f);
  EXPECT_GT(between.b, 200) << "particles at " << a.x << "," << a.y << " and " << b.x;
  EXPECT_TRUE(IsBackground(At({0, -1}))) << "a layer without a style draws nothing";
  // Sixteen particles exist, but the eight on the layer without a style are not counted as drawn.
  EXPECT_EQ(pass_->LastFrame().liquidDrops, 8);

  // A tint colours one emitter's liquid alone, and its alpha fades it out.
  LiquidEmitter& tinted = emitter({0, -2.5f}, kWater);
  tinted.SetTint(Color{1, 1, 1, 0});
  World::Instance().Tick(kFrame);
  Draw();
  const Vec2 c = tinted.Particles()[0]->GetTransform().Position();
  const Vec2 d = tinted.Particles()[1]->GetTransform().Position();
  EXPECT_TRUE(IsBackground(At((c + d) * 0.5f)));
  EXPECT_GT(At((a + b) * 0.5f).b, 200) << "the untinted liquid of the layer keeps its colour";
  // No tick comes between this and the draw, so the tint takes effect at drawing time on particles
  // already out. The inner colour (0, 0.5, 1) times (1, 0, 1) leaves pure blue.
  tinted.SetTint(Color{1, 0, 1, 1});
  Draw();
  const Rgba blueOnly = At((c + d) * 0.5f);
  EXPECT_GT(blueOnly.b, 200);
  EXPECT_LT(blueOnly.g, 8) << "the tint takes the green out of the inner colour";
}

TEST(RenderLiquidMeshTest, NeighboursMergeLoneDropsStayRoundFarDropsStayApart) {
  // Looks for a triangle of the mesh that holds the point. The cross products tell on which side
  // of each edge the point lies; it is outside if their signs are mixed. Either winding is
  // accepted, and a point exactly on an edge counts as inside.
  auto inside = [](const LiquidMesh& mesh, Vec2 p) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const Vec2 a = mesh.points[static_cast<std::size_t>(mesh.indices[i])];
      const Vec2 b = mesh.points[static_cast<std::size_t>(mesh.indices[i + 1])];
      const Vec2 c = mesh.points[static_cast<std::size_t>(mesh.indices[i + 2])];
      const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
      const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
      const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
      const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
    return false;
  };
  LiquidMeshOptions options;
  // A tenth of the drop radius, fine enough that the outline's steps are small beside the
  // distances tested.
  options.cell = 0.01f;
  const float r = 0.1f;
  LiquidMesh mesh;
  struct Case {
    const char* name;
    std::vector<LiquidDrop> drops;
    Vec2 point;
    bool filled;
  };
  // A lone drop's outline must fall between 1.2 and 2 radii from its centre. The diagonal point is
  // 0.85 * 1.414 = 1.2 radii out, the same distance as LoneEdge, so a diamond shape would fail.
  // TouchingAbove is about 1.35 radii from both centres, over the point where the drops meet, so a
  // narrow waist between them would fail.
  const std::vector<Case> cases = {
      {"LoneCentre", {{{0, 0}, r}}, {0, 0}, true},
      {"LoneEdge", {{{0, 0}, r}}, {1.2f * r, 0}, true},
      {"LoneBeyond", {{{0, 0}, r}}, {2 * r, 0}, false},
      {"LoneDiagonal", {{{0, 0}, r}}, {0.85f * r, 0.85f * r}, true},
      {"Touching", {{{0, 0}, r}, {{2 * r, 0}, r}}, {r, 0}, true},
      {"TouchingAbove", {{{0, 0}, r}, {{2 * r, 0}, r}}, {r, 0.9f * r}, true},
      {"FarApart", {{{0, 0}, r}, {{6 * r, 0}, r}}, {3 * r, 0}, false},
  };
  for (const Case& c : cases) {
    // The same mesh is filled again for each case, so a build has to replace the old contents and
    // not add to them. The empty list after the loop checks this too, coming right after a case
    // with drops.
    BuildLiquidMesh(c.drops, options, mesh);
    EXPECT_EQ(inside(mesh, c.point), c.filled) << c.name;
    EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.name;
  }
  BuildLiquidMesh({}, options, mesh);
  EXPECT_TRUE(mesh.indices.empty());
}

TEST_F(RenderSceneTest, WorldTextAndLinesDrawWhereTheySay) {
  GameObject& label = Scene().CreateObject("Label");
  label.GetTransform().SetPosition({0, 2});
  auto& text = label.AddComponent<WorldText>();
  text.SetText("HHHH");
  text.SetFontSize(0.8f);
  text.SetColor({1, 1, 1, 1});
  GameObject& line = Scene().CreateObject("Line");
  auto& stroke = line.AddComponent<LineRenderer>();
  stroke.SetPositions({{-1.5f, -1}, {1.5f, -1}});
  stroke.SetWidth(0.3f, 0.3f);
  stroke.SetColors(kRed, kRed);
  Draw();

  int lit = 0;
  const Rect bounds = text.Bounds();
  // Steps of 0.02 units are just under one pixel, so the sweep along the middle of the letters
  // skips no column.
  for (float x = bounds.min.x; x <= bounds.max.x; x += 0.02f) {
    lit += IsBackground(At({x, 2})) ? 0 : 1;
  }
  EXPECT_GT(lit, 10) << "the letters cross their middle line";
  EXPECT_GT(At({0, -1}).r, 200);
  // A stroke 0.3 wide at y -1 covers -1.15 to -0.85, so this point near its end and lower edge is
  // still inside. The next two points lie below it and past its end.
  EXPECT_GT(At({1.4f, -1.1f}).r, 200);
  EXPECT_TRUE(IsBackground(At({0, -1.4f})));
  EXPECT_TRUE(IsBackground(At({1.7f, -1})));

  stroke.SetUseWorldSpace(false);
  // Read as local, the points at y -1 are carried by the object's own -2 and land at y -3, leaving
  // the old place empty.
  line.GetTransform().SetPosition({0, -2});
  Draw();
  EXPECT_TRUE(IsBackground(At({0, -1})));
  EXPECT_GT(At({0, -3}).r, 200);
}

TEST_F(RenderSceneTest, InterfaceImagesDrawOverTheWorld) {
  // Covers the whole screen with a high sorting order, so the panel can win only if the interface
  // is drawn after the world, whatever the orders are.
  Shape("world", {0, 0}, {8, 8}, kRed, 100);
  GameObject& canvas = Scene().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = Scene().CreateObject("Panel", &canvas);
  auto& rect = panel.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({60, 60});
  panel.AddComponent<Image>().SetColor(kBlue);
  Draw();
  const Rgba centre = At({0, 0});
  EXPECT_GT(centre.b, 200);
  EXPECT_LT(centre.r, 50);
  EXPECT_GT(At({0, 1.5f}).r, 200) << "outside the panel the world shows";
}

TEST_F(RenderSceneTest, DrawingLeavesTheGameAsItWas) {
  GameObject& effect = Scene().CreateObject("Effect");
  auto& particles = effect.AddComponent<ParticleSystem>();
  particles.SetRateOverTime(100);
  Sprite("gold", {1, 1}, {1, 1}).transform().SetLocalRotation(30);
  GameObject& pin = Scene().CreateObject("Pin");
  auto& pinSprite = pin.AddComponent<SpriteRenderer>();
  pinSprite.SetSprite("pin");
  auto& animator = pin.AddComponent<FrameAnimator>();
  animator.AddState("keyhold", 0.5f, true, 4);
  animator.Play("keyhold");
  // A sixth of a second at 100 particles a second leaves some alive, which reading the front
  // particle below needs.
  for (int i = 0; i < 10; ++i) World::Instance().Tick(kFrame);

  // Seeded after the ticks, because the simulation may draw numbers of its own. Had a draw used
  // even one, the next number would no longer be the first of a fresh generator with the same
  // seed.
  Random::Presentation().Seed(99);
  const double animation = animator.StateTime();
  const int alive = particles.ParticleCount();
  const Vec2 first = particles.Particles().front().position;
  // More than one draw, so a small change made by each would add up. The comparisons below are
  // exact for the same reason.
  for (int i = 0; i < 3; ++i) Draw();
  EXPECT_EQ(Random::Presentation().Next(), Random(99).Next()) << "drawing draws no random numbers";
  EXPECT_EQ(animator.StateTime(), animation);
  EXPECT_EQ(particles.ParticleCount(), alive);
  EXPECT_EQ(particles.Particles().front().position, first);
}

TEST(RenderCameraFitTest, NarrowerScreensStillShowTheAuthoredWidth) {
  World::Instance().Reset();
  struct Case {
    int width, height;
    float visibleWidth, visibleHeight;
  };
  // The authored view: 9.95 units above and below, 9:16 wide.
  const float width = 2 * 9.95f * 1080 / 1920;
  // The authored width is 19.9 * 1080 / 1920 = 11.19 units. On the 1080 x 2400 screen, keeping
  // that width takes a height of 11.19 * 2400 / 1080 = 24.87.
  const std::vector<Case> cases = {
      {1080, 1920, width, 19.9f},                // as authored
      {540, 960, width, 19.9f},                  // the same shape
      {1080, 2400, width, width * 2400 / 1080},  // taller phone: the width is kept
      {1080, 1080, 19.9f, 19.9f},                // wider: the height is kept
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    GameObject& o = World::Instance().ActiveScene().CreateObject("Camera");
    o.AddComponent<Camera>().SetOrthographicSize(9.95f);
    o.AddComponent<CameraFit>();
    // Read before any tick, so the fit must already hold once the component has been added.
    const Rect view = o.GetComponent<Camera>()->ViewBounds();
    EXPECT_NEAR(view.Size().x, c.visibleWidth, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(view.Size().y, c.visibleHeight, 1e-3) << c.width << "x" << c.height;
    // A screen that changes shape while playing is fitted again.
    Screen::SetSize(1080, 1920);
    World::Instance().Tick(kFrame);
    // The tall screen had raised the size to about 12.44. Coming back to 9.95 shows that the fit
    // starts from the authored size each time and does not build on its last result.
    EXPECT_NEAR(o.GetComponent<Camera>()->OrthographicSize(), 9.95f, 1e-4);
    World::Instance().Reset();
  }
  Screen::Reset();
}

class RenderParticleTest : public RenderSceneTest {
 protected:
  // A system that has emitted nothing yet: a new one plays by itself, so it is stopped and
  // cleared. Without randomness or spread, particle counts and paths can be worked out by hand.
  ParticleSystem& Effect() {
    GameObject& o = Scene().CreateObject("Effect");
    auto& p = o.AddComponent<ParticleSystem>();
    p.Stop(true);
    p.SetRandomness(0);
    p.SetSpreadAngle(0);
    return p;
  }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) World::Instance().Tick(kFrame);
  }
};

TEST_F(RenderParticleTest, PlayEmitsBurstAndRateStopHaltsEmittingButNotTheLiving) {
  ParticleSystem& p = Effect();
  p.SetBurstCount(5);
  p.SetRateOverTime(60);
  p.SetStartLifetime(10);
  p.Play();
  // The burst comes out inside Play() itself, before any time has passed.
  EXPECT_EQ(p.ParticleCount(), 5);
  Run(30);
  // The burst of 5 plus 60 a second for half a second makes 35, with one to spare for rounding
  // over the frames. The lifetime of 10 seconds outlasts the test, so none die meanwhile.
  EXPECT_NEAR(p.ParticleCount(), 35, 1);
  p.Stop();
  const int living = p.ParticleCount();
  Run(30);
  EXPECT_EQ(p.ParticleCount(), living);
  EXPECT_FALSE(p.IsPlaying());
  // Playing means emitting, while alive also covers particles still in flight. Stop(true) removes
  // those as well, which ends both.
  EXPECT_TRUE(p.IsAlive());
  p.Stop(true);
  EXPECT_FALSE(p.IsAlive());
}

TEST_F(RenderParticleTest, StartSpeedCarriesParticlesUpAndLifetimeEndsThem) {
  ParticleSystem& slow = Effect();
  ParticleSystem& fast = Effect();
  for (ParticleSystem* p : {&slow, &fast}) {
    p->SetRateOverTime(0);
    p->SetBurstCount(1);
    p->SetStartLifetime(1);
  }
  slow.SetStartSpeed(1);
  fast.SetStartSpeed(3);
  slow.Play();
  fast.Play();
  Run(30);
  // Half a second at speed 1 gives 0.5 units, and at speed 3 gives 1.5.
  EXPECT_NEAR(slow.Particles().front().position.y, 0.5f, 0.02f);
  EXPECT_NEAR(fast.Particles().front().position.y, 1.5f, 0.05f);
  EXPECT_NEAR(fast.Particles().front().position.x, 0, 1e-4f) << "straight up with no spread";
  // The 61st frame brings the age to 1.017 seconds, clearly past the lifetime of 1. Sixty frames
  // would land on the limit itself, where rounding decides.
  Run(31);
  EXPECT_EQ(slow.ParticleCount(), 0);
  EXPECT_EQ(fast.ParticleCount(), 0);
}

TEST_F(RenderParticleTest, ANonLoopingSystemStopsAfterItsDurationAndBoundsIgnoreRandomness) {
  ParticleSystem& p = Effect();
  p.SetLooping(false);
  p.SetDuration(0.5f);
  p.SetRateOverTime(10);
  p.Play();
  const Rect before = p.Bounds();
  // Forty frames are 0.67 seconds, past the duration of 0.5, so the system has to end without a
  // call to Stop().
  Run(40);
  EXPECT_FALSE(p.IsPlaying());
  // The first box was taken before any frame had run, so equality means that the bounds do not
  // follow the living particles.
  EXPECT_EQ(p.Bounds(), before) << "visibility must not depend on where particles flew";
}

}  // namespace
}  // namespace engine
