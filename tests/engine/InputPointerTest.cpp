/*
 * Checks how Pointer turns queued presses, moves and releases into answers that stay fixed for a
 * whole frame. Events wait in a queue until BeginFrame takes them, and a frame takes no more than
 * one button change, so a quick tap is spread over later frames instead of being lost. The tests
 * queue events, call BeginFrame and then compare the button queries, the position and the list of
 * moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Pointer.h"

namespace engine {
namespace {

enum class Ev { Press, Move, Release };

struct Event {
  Ev kind;
  Vec2 at;
};

// What the queries report on one frame.
struct Seen {
  // The down and up flags hold for the single frame of the change, while held stays true from the
  // press until the frame that reports the release.
  bool down;
  bool held;
  bool up;
  Vec2 at;
  bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the flags and the position instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{down " << s.down << ", held " << s.held << ", up " << s.up << ", at (" << s.at.x
             << ", " << s.at.y << ")}";
}

// Events queued before a frame, and what that frame must report.
struct Frame {
  std::vector<Event> before;
  Seen expect;
};

struct Case {
  std::string name;
  std::vector<Frame> frames;
};

// Nothing queued here shows in the queries until the next BeginFrame.
void Queue(Pointer& pointer, const Event& e) {
  switch (e.kind) {
    case Ev::Press:
      pointer.Press(e.at);
      break;
    case Ev::Move:
      pointer.Move(e.at);
      break;
    case Ev::Release:
      pointer.Release(e.at);
      break;
  }
}

// The three points differ in both coordinates, so a reported position tells which event it came
// from.
constexpr Vec2 A{10, 20};
constexpr Vec2 B{30, 40};
constexpr Vec2 C{50, 60};

TEST(InputPointerTest, FramesReportEachButtonChangeOnceAndInOrder) {
  // Each inner row is one frame: the events queued before it, then the expected answer. Two taps
  // hold four button changes, so they need four frames, three of them with nothing new queued, and
  // a fifth shows the pointer at rest.
  const std::vector<Case> cases = {
      {"press, hold, release",
       {{{{Ev::Press, A}}, {true, true, false, A}},
        {{}, {false, true, false, A}},
        {{{Ev::Release, B}}, {false, false, true, B}},
        {{}, {false, false, false, B}}}},
      {"tap within one frame is split over two frames",
       {{{{Ev::Press, A}, {Ev::Release, B}}, {true, true, false, A}},
        {{}, {false, false, true, B}},
        {{}, {false, false, false, B}}}},
      {"two taps within one frame give four changes",
       {{{{Ev::Press, A}, {Ev::Release, A}, {Ev::Press, B}, {Ev::Release, B}},
         {true, true, false, A}},
        {{}, {false, false, true, A}},
        {{}, {true, true, false, B}},
        {{}, {false, false, true, B}},
        {{}, {false, false, false, B}}}},
      {"moves before a press are merged into its frame",
       {{{{Ev::Move, A}, {Ev::Move, B}, {Ev::Press, C}}, {true, true, false, C}}}},
      {"moves after a press wait for the next frame",
       {{{{Ev::Press, A}, {Ev::Move, B}, {Ev::Move, C}}, {true, true, false, A}},
        {{}, {false, true, false, C}}}},
      {"a press while held only moves",
       {{{{Ev::Press, A}}, {true, true, false, A}},
        {{{Ev::Press, B}}, {false, true, false, B}},
        {{{Ev::Release, C}}, {false, false, true, C}}}},
      {"a release while up only moves",
       {{{{Ev::Release, A}}, {false, false, false, A}},
        {{{Ev::Press, B}}, {true, true, false, B}}}},
      {"hovering moves without a button",
       {{{{Ev::Move, A}}, {false, false, false, A}}, {{{Ev::Move, B}}, {false, false, false, B}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pointer pointer;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      for (const Event& e : c.frames[i].before) Queue(pointer, e);
      // All of a frame's events are queued before this call, since later ones would count for the
      // next frame.
      pointer.BeginFrame();
      const Seen seen{pointer.ButtonDown(), pointer.Button(), pointer.ButtonUp(),
                      pointer.Position()};
      EXPECT_EQ(seen, c.frames[i].expect) << "frame " << i;
    }
    // The rows must be long enough to use up the queue, so an event left over fails the case.
    EXPECT_EQ(pointer.PendingEvents(), 0u);
  }
}

TEST(InputPointerTest, EveryMoveOfAFrameIsKeptInOrder) {
  Pointer pointer;
  pointer.Move(A);
  pointer.Press(B);
  pointer.BeginFrame();
  // A press adds its own position to the moves, after the hover that came before it.
  EXPECT_EQ(pointer.Moves(), (std::vector<Vec2>{A, B})) << "a hover move, then the press";

  // A fast stroke: fifty moves between two frames reach the game as fifty points.
  std::vector<Vec2> stroke;
  for (int i = 0; i < 50; ++i) stroke.push_back({static_cast<float>(i), 2.0f * i});
  for (const Vec2& at : stroke) pointer.Move(at);
  pointer.BeginFrame();
  EXPECT_EQ(pointer.Moves(), stroke);
  EXPECT_EQ(pointer.Position(), stroke.back());
  // The button is still held from the press at B, as no release was queued.
  EXPECT_TRUE(pointer.Button());

  // Moves after the release wait for their own frame; a still frame has none.
  pointer.Move(C);
  pointer.Release(A);
  pointer.Move(B);
  pointer.BeginFrame();
  // The release ends this frame's share of the queue: C came before it and A is its own position,
  // while the move to B stays queued.
  EXPECT_EQ(pointer.Moves(), (std::vector<Vec2>{C, A}));
  pointer.BeginFrame();
  EXPECT_EQ(pointer.Moves(), std::vector<Vec2>{B});
  pointer.BeginFrame();
  EXPECT_TRUE(pointer.Moves().empty());
}

TEST(InputPointerTest, QueriesHoldUntilTheNextFrameWhateverIsQueued) {
  Pointer pointer;
  pointer.Press(A);
  pointer.BeginFrame();
  pointer.Release(B);
  pointer.Move(C);
  // Events queued mid-frame do not change what this frame reports.
  EXPECT_TRUE(pointer.ButtonDown());
  // The release is already queued, yet the button still counts as held until the next BeginFrame.
  EXPECT_TRUE(pointer.Button());
  EXPECT_FALSE(pointer.ButtonUp());
  EXPECT_EQ(pointer.Position(), A);
}

TEST(InputPointerTest, ResetDropsHeldButtonAndQueuedEvents) {
  Pointer& pointer = Input::Instance();
  // This instance is shared by the process, so it may still carry state from elsewhere when the
  // test starts.
  pointer.Reset();
  pointer.Press(A);
  pointer.BeginFrame();
  pointer.Release(B);
  pointer.Reset();
  EXPECT_FALSE(pointer.Button());
  EXPECT_EQ(pointer.PendingEvents(), 0u);
  pointer.BeginFrame();
  // Had the queued release survived Reset, this frame would report it.
  EXPECT_FALSE(pointer.ButtonUp());
  EXPECT_EQ(pointer.Position(), Vec2{});
}

}  // namespace
}  // namespace engine
