// The window's letterbox and the SDL event pump: where the logical screen lands in the window,
// how window points and touches become pointer pixels (bottom-left origin, y up), and the
// gesture rules (one gesture at a time, SDL's doubled events, taps in the bars, background).
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Letterbox.h"

namespace engine {
namespace {

constexpr int kW = 1080;
constexpr int kH = 1920;

TEST(RenderLetterboxTest, FitsTheScreenCentredWithBars) {
  struct Case {
    int drawableW, drawableH;
    SDL_Rect viewport;
  };
  const std::vector<Case> cases = {
      {540, 960, {0, 0, 540, 960}},       // the phone-shaped default window
      {1080, 1920, {0, 0, 1080, 1920}},   // the same on a 2x screen
      {1000, 1000, {218, 0, 563, 1000}},  // square: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // taller than 9:16: bars above and below
      {1920, 1080, {656, 0, 608, 1080}},  // landscape
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.drawableW, c.drawableH, kW, kH);
    const SDL_Rect& v = box.Viewport();
    EXPECT_EQ(v.x, c.viewport.x) << c.drawableW << "x" << c.drawableH;
    EXPECT_EQ(v.y, c.viewport.y) << c.drawableW << "x" << c.drawableH;
    EXPECT_EQ(v.w, c.viewport.w) << c.drawableW << "x" << c.drawableH;
    EXPECT_EQ(v.h, c.viewport.h) << c.drawableW << "x" << c.drawableH;
  }
}

TEST(RenderLetterboxTest, MapsDrawablePixelsToPointerPixelsAndBarsToNothing) {
  const Letterbox box = Letterbox::Fit(540, 1200, kW, kH);  // bars 120 high above and below
  struct Case {
    Vec2 drawable;
    std::optional<Vec2> pointer;
  };
  const std::vector<Case> cases = {
      {{0, 120}, Vec2{0, 1920}},    // top-left corner of the screen
      {{540, 1080}, std::nullopt},  // just past the bottom-right corner
      {{539.5f, 1079.5f}, Vec2{1079, 1}}, {{270, 600}, Vec2{540, 960}},  // centre
      {{100, 50}, std::nullopt},                                         // top bar
      {{100, 1150}, std::nullopt},                                       // bottom bar
  };
  for (const Case& c : cases) {
    const auto got = box.DrawableToPointer(c.drawable);
    ASSERT_EQ(got.has_value(), c.pointer.has_value()) << c.drawable.x << "," << c.drawable.y;
    if (!got) continue;
    EXPECT_NEAR(got->x, c.pointer->x, 1e-3) << c.drawable.x << "," << c.drawable.y;
    EXPECT_NEAR(got->y, c.pointer->y, 1e-3) << c.drawable.x << "," << c.drawable.y;
    const Vec2 back = box.PointerToDrawable(*got);
    EXPECT_NEAR(back.x, c.drawable.x, 1e-3);
    EXPECT_NEAR(back.y, c.drawable.y, 1e-3);
  }
  // A gesture that strays into a bar slides along the screen's edge.
  const Vec2 clamped = box.DrawableToPointerClamped({-30, 50});
  EXPECT_FLOAT_EQ(clamped.x, 0);
  EXPECT_FLOAT_EQ(clamped.y, 1920);
}

TEST(RenderLetterboxTest, HighDpiWindowPointsAndTouchLandOnTheSameLogicalPixel) {
  // A 540 x 960 point window drawn with 1080 x 1920 pixels.
  const Letterbox box = Letterbox::Fit(1080, 1920, kW, kH, 540, 960);
  const auto mouse = box.DrawableToPointer(box.WindowToDrawable({269, 479}));
  const auto touch = box.DrawableToPointer(box.NormalizedToDrawable({0.5f, 0.5f}));
  ASSERT_TRUE(mouse && touch);
  EXPECT_NEAR(mouse->x, 539, 1e-3);  // the centre of point 269 is pixel 539
  EXPECT_NEAR(mouse->y, 1920 - 959, 1e-3);
  EXPECT_NEAR(touch->x, 540, 1e-3);
  EXPECT_NEAR(touch->y, 960, 1e-3);
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// What the pointer reports over the frames that follow, until nothing is queued.
struct Frame {
  bool down, held, up;
  Vec2 at;
};
std::vector<Frame> Drain(Pointer& pointer) {
  std::vector<Frame> frames;
  do {
    pointer.BeginFrame();
    frames.push_back(
        {pointer.ButtonDown(), pointer.Button(), pointer.ButtonUp(), pointer.Position()});
  } while (pointer.PendingEvents() > 0);
  return frames;
}

class RenderEventPumpTest : public ::testing::Test {
 protected:
  // A 540 x 1200 window without high DPI: the screen at half size with bars of 120 above and
  // below.
  RenderEventPumpTest() : pump_(pointer_) { pump_.SetLetterbox(Letterbox::Fit(540, 1200, kW, kH)); }

  int Presses(const std::vector<Frame>& frames) {
    int n = 0;
    for (const Frame& f : frames) n += f.down ? 1 : 0;
    return n;
  }
  int Releases(const std::vector<Frame>& frames) {
    int n = 0;
    for (const Frame& f : frames) n += f.up ? 1 : 0;
    return n;
  }

  Pointer pointer_;
  EventPump pump_;
};

TEST_F(RenderEventPumpTest, TouchWithSdlsMouseCopiesIsOneGesture) {
  // SDL sends each touch of the first finger again as mouse events from SDL_TOUCH_MOUSEID, just
  // before the touch itself; either order must give one gesture, placed by the finger.
  const std::vector<SDL_Event> touch = {Finger(SDL_FINGERDOWN, 0.5f, 0.5f),
                                        Finger(SDL_FINGERMOTION, 0.5f, 0.25f),
                                        Finger(SDL_FINGERUP, 0.5f, 0.25f)};
  const std::vector<SDL_Event> copies = {
      MouseButton(SDL_MOUSEBUTTONDOWN, 271, 601, SDL_TOUCH_MOUSEID),
      MouseMove(271, 301, SDL_TOUCH_MOUSEID),
      MouseButton(SDL_MOUSEBUTTONUP, 271, 301, SDL_TOUCH_MOUSEID)};
  for (bool copiesFirst : {true, false}) {
    for (std::size_t i = 0; i < touch.size(); ++i) {
      pump_.Handle(copiesFirst ? copies[i] : touch[i]);
      pump_.Handle(copiesFirst ? touch[i] : copies[i]);
    }
    const auto frames = Drain(pointer_);
    EXPECT_EQ(Presses(frames), 1) << copiesFirst;
    EXPECT_EQ(Releases(frames), 1) << copiesFirst;
    EXPECT_NEAR(frames.front().at.x, 540, 1e-3) << copiesFirst;
    EXPECT_NEAR(frames.front().at.y, 960, 1e-3) << copiesFirst;
    // 0.25 of 1200 pixels is 300: 180 below the top of the screen, 360 logical pixels.
    EXPECT_NEAR(frames.back().at.y, 1920 - 360, 1e-3) << copiesFirst;
  }
}

TEST_F(RenderEventPumpTest, MouseWithSdlsTouchCopiesIsOneGesture) {
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 400));
  pump_.Handle(Finger(SDL_FINGERDOWN, 0.2f, 0.3f, 0, SDL_MOUSE_TOUCHID));
  pump_.Handle(MouseMove(300, 400));
  pump_.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.3f, 0, SDL_MOUSE_TOUCHID));
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 300, 400));
  pump_.Handle(Finger(SDL_FINGERUP, 0.5f, 0.3f, 0, SDL_MOUSE_TOUCHID));
  const auto frames = Drain(pointer_);
  EXPECT_EQ(Presses(frames), 1);
  EXPECT_EQ(Releases(frames), 1);
}

TEST_F(RenderEventPumpTest, TapsInTheBarsAreIgnoredWithTheirWholeGesture) {
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60));  // in the top bar
  pump_.Handle(MouseMove(100, 600));                        // drags onto the screen
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 600));
  pump_.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.98f));  // in the bottom bar
  pump_.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f));
  for (const Frame& f : Drain(pointer_)) {
    EXPECT_FALSE(f.down || f.held || f.up);
  }
  EXPECT_FALSE(pump_.GestureActive());
}

TEST_F(RenderEventPumpTest, AGestureThatStraysIntoABarEndsOnTheEdge) {
  pump_.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  pump_.Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.02f));
  pump_.Handle(Finger(SDL_FINGERUP, 0.5f, 0.01f));
  const auto frames = Drain(pointer_);
  EXPECT_EQ(Releases(frames), 1);
  EXPECT_FLOAT_EQ(frames.back().at.y, 1920);
}

TEST_F(RenderEventPumpTest, OneGestureAtATime) {
  pump_.Handle(Finger(SDL_FINGERDOWN, 0.3f, 0.5f, 1));
  pump_.Handle(Finger(SDL_FINGERDOWN, 0.7f, 0.5f, 2));       // a second finger
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 400, 600));  // and the mouse
  pump_.Handle(Finger(SDL_FINGERMOTION, 0.9f, 0.9f, 2));
  pump_.Handle(Finger(SDL_FINGERUP, 0.7f, 0.5f, 2));
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONUP, 400, 600));
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 600, 0, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(pump_.GestureActive());
  pump_.Handle(Finger(SDL_FINGERUP, 0.3f, 0.5f, 1));
  const auto frames = Drain(pointer_);
  EXPECT_EQ(Presses(frames), 1);
  EXPECT_EQ(Releases(frames), 1);
  EXPECT_NEAR(frames.back().at.x, 0.3f * 540 * 2, 1e-3);
}

TEST_F(RenderEventPumpTest, BackgroundEndsTheGestureAndIsReportedOncePerChange) {
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 600));
  struct Step {
    SDL_Event event;
    AppEvent expected;
  };
  const std::vector<Step> steps = {
      {Plain(SDL_APP_WILLENTERBACKGROUND), AppEvent::EnterBackground},
      {Plain(SDL_APP_DIDENTERBACKGROUND), AppEvent::None},
      {Window(SDL_WINDOWEVENT_MINIMIZED), AppEvent::None},
      {Plain(SDL_APP_DIDENTERFOREGROUND), AppEvent::EnterForeground},
      {Window(SDL_WINDOWEVENT_RESTORED), AppEvent::None},
      {Window(SDL_WINDOWEVENT_MINIMIZED), AppEvent::EnterBackground},
      {Window(SDL_WINDOWEVENT_RESTORED), AppEvent::EnterForeground},
      {Window(SDL_WINDOWEVENT_FOCUS_LOST), AppEvent::FocusLost},
      {Window(SDL_WINDOWEVENT_SIZE_CHANGED), AppEvent::Resized},
      {Plain(SDL_RENDER_DEVICE_RESET), AppEvent::RendererReset},
      {Plain(SDL_QUIT), AppEvent::Quit},
      {Plain(SDL_APP_TERMINATING), AppEvent::Quit},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(pump_.Handle(steps[i].event), steps[i].expected) << "step " << i;
  }
  const auto frames = Drain(pointer_);
  EXPECT_EQ(Presses(frames), 1);
  EXPECT_EQ(Releases(frames), 1) << "a finger lifted while away must not stay held";
}

TEST_F(RenderEventPumpTest, ReplaysIgnoreThePlayersPointerButNotTheApp) {
  pump_.SetPointerEnabled(false);
  pump_.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 600));
  pump_.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  EXPECT_EQ(pointer_.PendingEvents(), 0u);
  EXPECT_EQ(pump_.Handle(Plain(SDL_QUIT)), AppEvent::Quit);
}

}  // namespace
}  // namespace engine
