// The screen-space interface: layout with anchors and the scaler's match, hit-testing and clicks
// through the pointer, sliders, and what the drawing pass is handed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/WorldText.h"
#include "engine/view/Camera.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Base for the interface tests. The world, the screen size and the pointer are shared by the whole
// process, so all three are reset before and after each test; a press left held would otherwise
// reach the next one. The helpers build canvases and widgets, then feed the pointer and step
// frames.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Instance().Reset();
    Screen::Reset();
    Input::Instance().Reset();
  }
  void TearDown() override {
    World::Instance().Reset();
    Screen::Reset();
    Input::Instance().Reset();
  }

  static Scene& ActiveScene() { return World::Instance().ActiveScene(); }

  // A match of 0 scales by the screen's width and 1 by its height. At 1080 x 1920 the expected
  // numbers in these tests have one unit equal to one pixel.
  static GameObject& MakeCanvas(const char* name = "Canvas", float match = 0, int order = 0) {
    auto& root = ActiveScene().CreateObject(name);
    root.AddComponent<Canvas>().SetSortingOrder(order);
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
    return root;
  }

  // Filled by position in brace lists, so the order of the fields matters. size is added to the
  // span between the anchors: with equal anchors it is the widget's own size, with stretched ones
  // a difference that may be negative.
  struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{};
  };

  static GameObject& MakeWidget(GameObject& parent, const char* name, const Layout& layout) {
    auto& widget = ActiveScene().CreateObject(name, &parent);
    auto& rect = widget.AddComponent<RectTransform>();
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    rect.SetAnchoredPosition(layout.position);
    return widget;
  }

  // An image with a button, counting its clicks.
  Button& MakeButton(GameObject& parent, const char* name, const Layout& layout, int& clicks) {
    auto& widget = MakeWidget(parent, name, layout);
    widget.AddComponent<Image>();
    auto& button = widget.AddComponent<Button>();
    // The returned Disposable is kept because dropping it would end the listening. The lambda
    // holds a reference to the caller's counter, which must outlive any click on the button.
    listeners_.push_back(button.OnClick().AddListener([&clicks] { ++clicks; }));
    return button;
  }

  // Begins the pointer's frame, then ticks the world. Tests change the pointer before calling
  // this, so the tick sees the change.
  static void Frame() {
    Input::Instance().BeginFrame();
    World::Instance().Tick(kFrame);
  }
  // Press and release fall in separate frames, so the button sees a full gesture.
  static void Tap(Vec2 at) {
    Input::Instance().Press(at);
    Frame();
    Input::Instance().Release(at);
    Frame();
  }

  // Top-right corner, 20 units in from both edges, 200 x 100.
  static constexpr Layout kTopRight{{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -20}};
  // On a 1080 x 1920 screen this covers x 390 to 690 and y 810 to 1110, around (540, 960).
  static constexpr Layout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {}};

  // Destroyed with the fixture, after TearDown has reset the world.
  std::vector<Disposable> listeners_;
};

class UiLayoutTest : public UiTest {};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f) << what;
}

TEST_F(UiLayoutTest, CornerAnchoredButtonFollowsTheScalerMatch) {
  struct Case {
    int width;
    int height;
    float match;
    Rect expected;  // screen pixels
  };
  const float tall = 2340.0f / 1920.0f;  // the height ratio of a 1080 x 2340 screen
  // The width ratio is 1 and the height ratio about 1.219, so the blend is their geometric mean,
  // about 1.104. In the expected rectangles 220 is the 20 margin plus the 200 width, and 120 is
  // the margin plus the 100 height.
  const float blend = std::sqrt(tall);   // match 0.5: halfway in the logarithm
  const Case cases[] = {
      {1080, 1920, 0, {{860, 1800}, {1060, 1900}}},
      {1080, 1920, 1, {{860, 1800}, {1060, 1900}}},
      {540, 960, 0.5f, {{430, 900}, {530, 950}}},  // same shape, half size
      {1080, 2340, 0, {{860, 2220}, {1060, 2320}}},
      {1080,
       2340,
       1,
       {{1080 - 220 * tall, 2340 - 120 * tall}, {1080 - 20 * tall, 2340 - 20 * tall}}},
      {1080,
       2340,
       0.5f,
       {{1080 - 220 * blend, 2340 - 120 * blend}, {1080 - 20 * blend, 2340 - 20 * blend}}},
  };
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& button = MakeButton(canvas, "Settings", kTopRight, clicks);
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                             std::to_string(c.match);
    Screen::SetSize(c.width, c.height);
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    // Read straight after the size and match change, with no frame between them, so the placement
    // must reflect the new values at once.
    const auto placement = PlacementOf(button.gameObject());
    ASSERT_TRUE(placement);
    ExpectRect(placement->ScreenBounds(), c.expected, what);

    const int before = clicks;
    Tap(c.expected.Center());
    EXPECT_EQ(clicks, before + 1) << what;
    // Two pixels beyond the lower left corner, to show that the hit area ends where the drawn
    // rectangle does.
    Tap(c.expected.min - Vec2{2, 2});
    EXPECT_EQ(clicks, before + 1) << what << ": just outside";
  }
}

TEST_F(UiLayoutTest, StretchedAnchorsFollowTheParentAndTransformsCompose) {
  auto& canvas = MakeCanvas();
  // A bar along the bottom edge, 20 in from each side, 150 high.
  auto& bar = MakeWidget(canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 150}, {}});
  // The anchors span the full 1080 width and the size adds -40, leaving 1040 centred: 20 to 1060.
  // The pivot at the bottom keeps it on the edge.
  ExpectRect(PlacementOf(bar)->ScreenBounds(), {{20, 0}, {1060, 150}}, "bar");
  EXPECT_NEAR(bar.GetComponent<RectTransform>()->Size().x, 1040, 0.01f);

  // A plain object fills its parent; a child of it at the parent's left edge.
  auto& group = ActiveScene().CreateObject("Group", &bar);
  auto& icon = MakeWidget(group, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 100}, {10, 0}});
  // The group has no rectangle of its own, so the icon hangs on the bar's: x starts at 20 + 10,
  // and y is the bar's middle, 75, plus and minus 50.
  ExpectRect(PlacementOf(icon)->ScreenBounds(), {{30, 25}, {130, 125}}, "icon");

  // A centred panel at half scale, turned a quarter: its child's offset turns and shrinks too.
  auto& panel = MakeWidget(canvas, "Panel", kCentre);
  panel.GetTransform().SetLocalScale({0.5f, 0.5f});
  panel.GetTransform().SetLocalRotation(90);
  auto& badge =
      MakeWidget(panel, "Badge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {100, 0}});
  // The offset (100, 0) turns to (0, 100) and shrinks to (0, 50), putting the centre at (540,
  // 1010). The 40 x 20 size shrinks to 20 x 10 and, turned, covers 10 x 20.
  ExpectRect(PlacementOf(badge)->ScreenBounds(), {{535, 1000}, {545, 1020}}, "badge");

  // Outside a canvas an object has no placement, so the result is empty.
  EXPECT_FALSE(PlacementOf(ActiveScene().CreateObject("Loose")));
}

class UiInputTest : public UiTest {};

TEST_F(UiInputTest, ClickNeedsPressAndReleaseOnAnInteractableButton) {
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& button = MakeButton(canvas, "Play", kCentre, clicks);
  const Vec2 centre{540, 960};
  auto& pointer = Input::Instance();

  pointer.Press(centre);
  Frame();
  EXPECT_TRUE(EventSystem::PointerConsumed());
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(clicks, 0) << "a click waits for the release";
  // The gesture stays with the button that took the press until the frame of the release, wherever
  // the pointer goes. Game code that checks PointerConsumed therefore doesn't see the end of a
  // drag that began on the interface.
  pointer.Move({0, 0});
  Frame();
  EXPECT_TRUE(EventSystem::PointerConsumed()) << "dragged off, the gesture is still the button's";
  pointer.Release({0, 0});
  Frame();
  EXPECT_TRUE(EventSystem::PointerConsumed()) << "the release frame too";
  EXPECT_EQ(clicks, 0) << "released away from the button";
  EXPECT_FALSE(button.IsPressed());
  Frame();
  EXPECT_FALSE(EventSystem::PointerConsumed());

  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // Being over the interface and consuming the pointer are separate answers: a disabled button
  // still counts as something under the pointer but doesn't claim the press.
  button.SetInteractable(false);
  pointer.Press(centre);
  Frame();
  EXPECT_FALSE(EventSystem::PointerConsumed()) << "a greyed-out button lets the press through";
  EXPECT_TRUE(EventSystem::IsPointerOverUi());
  pointer.Release(centre);
  Frame();
  EXPECT_EQ(clicks, 1);
  // A direct call is refused too, not just a tap.
  EXPECT_FALSE(button.Click());

  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  Tap(centre);
  EXPECT_EQ(clicks, 1) << "an inactive button is not there";
  button.gameObject().SetActive(true);
  // At zero scale the button covers no area that a press could hit.
  button.transform().SetLocalScale({0, 0});
  Tap(centre);
  EXPECT_EQ(clicks, 1) << "nor is one scaled to nothing";
}

TEST_F(UiInputTest, TheFrontMostTargetTakesThePress) {
  auto& back = MakeCanvas("Back", 0, 0);
  auto& front = MakeCanvas("Front", 0, 5);
  int lower = 0;
  int upper = 0;
  int popup = 0;
  MakeButton(back, "Lower", kCentre, lower);
  MakeButton(back, "Upper", kCentre, upper);  // later sibling: in front within its canvas
  const Vec2 centre{540, 960};
  Tap(centre);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  // A label over the button that does not take the pointer lets it through; one that does
  // sends it to the button it belongs to.
  auto* upperButton = EventSystem::FindButton("Upper");
  ASSERT_NE(upperButton, nullptr);
  // The caption has a text but no button. Whether it takes the press or not, the click must end at
  // the button above it in the hierarchy.
  auto& caption = MakeWidget(upperButton->gameObject(), "Caption", kCentre);
  caption.AddComponent<Text>().SetText("PLAY");
  Tap(centre);
  EXPECT_EQ(upper, 2);
  auto& glass = MakeWidget(back, "Glass", kCentre);
  glass.AddComponent<Image>().SetRaycastTarget(false);
  Tap(centre);
  EXPECT_EQ(upper, 3);

  // A canvas with a higher order is in front whatever the hierarchy says.
  Button& cover =
      MakeButton(front, "Cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {}}, popup);
  // The cover is smaller than the button behind it, but its canvas has order 5 against 0, so it
  // wins at the centre.
  Tap(centre);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(upper, 3);
  // An image that is not a button blocks what is behind it and takes no click itself.
  cover.SetEnabled(false);
  Tap(centre);
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(upper, 3) << "the cover's image is still in front";
  EXPECT_FALSE(EventSystem::PointerConsumed());
}

TEST_F(UiInputTest, ListenersEndWithTheirDisposables) {
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& button = MakeButton(canvas, "Play", kCentre, clicks);
  int second = 0;
  {
    // Listens just inside this block, so it counts the first tap and misses the second.
    Disposable scoped = button.OnClick().AddListener([&] { ++second; });
    Tap({540, 960});
  }
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(second, 1);
  // Ends the listening even though the fixture still holds that listener's Disposable.
  button.OnClick().RemoveAllListeners();
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputTest, AResetInTheMiddleOfAPressForgetsIt) {
  {
    auto& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "Play", kCentre, clicks);
    Input::Instance().Press({540, 960});
    Frame();
    EXPECT_TRUE(EventSystem::PointerConsumed());
    // Happens while the button is held, so the pressed state has to go along with the world. The
    // listeners are cleared inside the block because they refer to its local counter.
    World::Instance().Reset();
    listeners_.clear();
  }
  Input::Instance().Release({540, 960});
  // The release arrives in a world without that button and must not be treated as the end of its
  // gesture.
  Frame();
  EXPECT_FALSE(EventSystem::PointerConsumed());
}

TEST_F(UiInputTest, ButtonsAreFoundByNameActiveOnesFirst) {
  auto& canvas = MakeCanvas();
  int clicks = 0;
  auto& hidden = MakeButton(canvas, "Next", kCentre, clicks);
  hidden.gameObject().SetActive(false);
  // With no active match, the inactive button is returned rather than null.
  EXPECT_EQ(EventSystem::FindButton("Next"), &hidden);
  auto& shown = MakeButton(canvas, "Next", kCentre, clicks);
  // The active button wins although it was created later.
  EXPECT_EQ(EventSystem::FindButton("Next"), &shown);
  EXPECT_EQ(EventSystem::FindButton("Missing"), nullptr);
}

class UiSliderTest : public UiTest {};

TEST_F(UiSliderTest, ValueStaysInRangeAndTheFillFollows) {
  auto& canvas = MakeCanvas();
  auto& bar =
      MakeWidget(canvas, "Hearts", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40}, {}});
  bar.AddComponent<Image>();
  auto& fill = MakeWidget(bar, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
  fill.AddComponent<Image>();
  auto& slider = bar.AddComponent<Slider>();
  // From here the slider sets the fill's anchors, so the drawn part follows the value with no
  // resizing by the test.
  slider.SetFillRect(&fill);
  slider.SetMaxValue(3);
  slider.SetWholeNumbers(true);
  std::vector<float> changes;
  auto listening = slider.OnValueChanged().AddListener([&](float v) { changes.push_back(v); });

  struct Case {
    float set;
    float value;
  };
  // Values are clamped to 0 to 3 and rounded: 2.4 gives 2, 7 gives 3, -1 gives 0 and 1.6 gives 2.
  // Since 2.4 changes nothing, five calls make four notifications.
  const Case cases[] = {{2, 2}, {2.4f, 2}, {7, 3}, {-1, 0}, {1.6f, 2}};
  for (const auto& c : cases) {
    slider.SetValue(c.set);
    EXPECT_EQ(slider.Value(), c.value) << c.set;
  }
  EXPECT_EQ(changes, (std::vector<float>{2, 3, 0, 2})) << "setting the same value tells nobody";
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->AnchorMax().x, 2.0f / 3, 1e-5f);
  // Two thirds of the 300 wide bar is 200, counted from its left edge at 390.
  ExpectRect(PlacementOf(fill)->ScreenBounds(), {{390, 940}, {590, 980}}, "two thirds filled");

  slider.SetDirection(Slider::Direction::RightToLeft);
  // Filling from the right moves the other anchor: 1 - 2/3.
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->AnchorMin().x, 1.0f / 3, 1e-5f);
  slider.SetDirection(Slider::Direction::LeftToRight);

  // A press a quarter of the way along and a drag to the end.
  slider.SetWholeNumbers(false);
  auto& pointer = Input::Instance();
  // 75 of 300 pixels is a quarter, and a quarter of 3 is 0.75. With whole numbers still on, it
  // would have been rounded.
  pointer.Press({390 + 75, 960});
  Frame();
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
  // The bar ends at 690, so this point lies past it and must give exactly the maximum.
  pointer.Move({900, 960});
  Frame();
  EXPECT_EQ(slider.Value(), 3);
  pointer.Release({900, 960});
  Frame();

  slider.SetInteractable(false);
  pointer.Press({400, 960});
  Frame();
  EXPECT_EQ(slider.Value(), 3) << "a bar that is only a display ignores the pointer";
}

class UiDrawListTest : public UiTest {};

TEST_F(UiDrawListTest, ItemsComeBackToFrontWithWhatTheDrawingNeeds) {
  // Created first but with the higher order, so that items sorted by creation would come out
  // wrong.
  auto& top = MakeCanvas("Top", 1, 2);
  auto& bottom = MakeCanvas("Bottom", 1, 0);
  auto& panel = MakeWidget(bottom, "Panel", kCentre);
  auto& image = panel.AddComponent<Image>();
  image.SetSprite("panel");
  image.SetColor({1, 0, 0, 0.5f});
  image.SetMaterial(std::make_shared<Material>("GrayscaleEffect"));
  auto& label = MakeWidget(panel, "Label", {});
  auto& text = label.AddComponent<Text>();
  text.SetText("Level 3");
  text.SetFontSize(50);
  text.SetAlignment(TextAnchor::UpperLeft);
  MakeWidget(top, "Cover", kCentre).AddComponent<Image>().SetSprite("cover");
  auto& hidden = MakeWidget(bottom, "Hidden", kCentre);
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  panel.GetTransform().SetLocalScale({2, 2});
  Screen::SetSize(540, 960);  // everything at half size

  const auto items = BuildUiDrawList();
  // Panel, label and cover: the inactive widget yields no item.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].sprite, "panel");
  EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Image);
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 0.5f}));
  ASSERT_NE(items[0].material, nullptr);
  EXPECT_EQ(items[0].material->Name(), "GrayscaleEffect");
  // 300 units doubled by the panel's scale and halved by the screen are 300 pixels, centred on
  // (270, 480).
  ExpectRect(items[0].bounds, {{120, 330}, {420, 630}}, "panel");
  // The size stays in the widget's own units; toScreen carries the scaling, so applying both gives
  // the pixel bounds.
  EXPECT_EQ(items[0].size, (Vec2{300, 300}));
  const Vec2 centre = items[0].toScreen.Apply({0, 0});
  EXPECT_NEAR(centre.x, 270, 0.01f);
  EXPECT_NEAR(centre.y, 480, 0.01f);
  EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[1].text, "Level 3");
  EXPECT_NEAR(items[1].fontPixels, 50, 0.01f) << "doubled by the panel, halved by the screen";
  EXPECT_EQ(items[1].alignment, TextAnchor::UpperLeft);
  EXPECT_EQ(items[2].sprite, "cover");
  EXPECT_EQ(items[2].canvasOrder, 2);
}

TEST_F(UiDrawListTest, WorldTextBoundsFollowTheAlignment) {
  auto& object = ActiveScene().CreateObject("Score");
  object.GetTransform().SetPosition({10, 5});
  auto& text = object.AddComponent<WorldText>();
  text.SetText("+70");
  text.SetFontSize(2);
  // Each character counts as half the font size wide and each line as one font size high, so "+70"
  // at size 2 is 3 x 2, centred on (10, 5).
  EXPECT_EQ(text.Bounds(), (Rect{{8.5f, 4}, {11.5f, 6}}));
  text.SetAlignment(TextAnchor::UpperLeft);
  // The alignment names the corner that sits on the object's position, so the text now extends
  // right and down from (10, 5).
  EXPECT_EQ(text.Bounds(), (Rect{{10, 3}, {13, 5}}));
  text.SetText("a\nlonger");
  text.SetAlignment(TextAnchor::LowerRight);
  // The longest line sets the width: "longer" is 6 wide and two lines are 4 high, extending left
  // and up from (10, 5).
  EXPECT_EQ(text.Bounds(), (Rect{{4, 5}, {10, 9}}));
}

}  // namespace
}  // namespace engine
