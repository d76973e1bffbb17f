#pragma once
// One pointer, a mouse or a finger, as the game sees it frame by frame: pressed this frame, held,
// released this frame, and where it is. Positions are screen pixels from the bottom-left corner
// with y pointing up; a window converts its own coordinates before feeding them in.
//
// Whoever drives the pointer (the window, an input script, a test) queues events with Press, Move
// and Release at any time. The loop calls BeginFrame() once at the start of each frame; the
// queries then describe that frame until the next BeginFrame().
//
// A frame takes at most one button change. BeginFrame() applies queued events in order and stops
// right after the first press or release, leaving the rest for later frames, so a press and a
// release queued between the same two frames still give one frame with ButtonDown() and a later
// one with ButtonUp(), and each reports the position where its change happened. A press while
// the button is already held, or a release while it is up, only moves the pointer.
//
// No move is lost: Moves() lists every position the pointer took this frame, in the order the
// events were queued, so a fast finger stroke of fifty moves between two frames reaches the game
// as fifty points, however few frames a second the loop runs.

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Pointer {
 public:
  void Press(Vec2 screenPixels) { queue_.push_back({Kind::Press, screenPixels}); }
  void Move(Vec2 screenPixels) { queue_.push_back({Kind::Move, screenPixels}); }
  void Release(Vec2 screenPixels) { queue_.push_back({Kind::Release, screenPixels}); }

  // Starts a frame: clears this frame's changes and applies queued events as described above.
  void BeginFrame();

  // Pressed at the start of this frame.
  bool ButtonDown() const { return down_; }
  // Held during this frame (true on the frame of the press, false on that of the release).
  bool Button() const { return held_; }
  // Released at the start of this frame.
  bool ButtonUp() const { return up_; }
  // The last known position; it stays where the pointer was released.
  Vec2 Position() const { return position_; }
  // Every position taken this frame, in order: each move, then the press or release that ended
  // the frame, if any. The last one is Position(); empty when the pointer stood still. On the
  // frame of a press the moves before it were made with the button up.
  const std::vector<Vec2>& Moves() const { return moves_; }

  // Events queued and not yet applied.
  std::size_t PendingEvents() const { return queue_.size(); }

  // Forgets queued events and the button state: the pointer of a new process.
  void Reset();

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    Vec2 position;
  };

  std::deque<Event> queue_;
  Vec2 position_{};
  std::vector<Vec2> moves_;
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
};

// The process-wide pointer the game reads.
class Input {
 public:
  static Pointer& Instance();
};

}  // namespace engine
