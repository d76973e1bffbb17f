#pragma once
// Plays one of a set of named animation states, each a run of frames over a length in seconds.
// Only the timing lives here, so it runs the same headless; a drawing pass asks which frame to
// show.
//
// Authored fields, one entry per state at the same position in each list:
//   "states":  ["Idle", "Walk", "Die"]
//   "lengths": [1.0, 0.6, 1.2]            seconds; a missing or negative length counts as 0
//   "frames":  [8, 6, 10]                 optional; a missing or non-positive count is 1 frame
//   "looping": ["Idle", "Walk"]           the names of the states that loop
//   "defaultState": "Idle"                played on Awake; empty or unknown (logged):
//                                         the first state
//   "unscaledTime": true                  optional: runs on real time (interface animations
//                                         that must finish while the game is paused)
//
// Time runs in Update on scaled time (unless "unscaledTime"), so the animation stops while the
// time scale is 0, and always while the component is disabled. A looping state wraps around; any
// other holds its last frame once its length has passed and notifies Finished() once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Subject.h"

namespace engine {

class FrameAnimator : public Component {
 public:
  void Fields(FieldVisitor& fields) override;
  void Awake() override;
  void Update() override;

  // Adds a state from code; a name already present is refused (logged).
  void AddState(std::string name, float lengthSeconds, bool loop, int frames = 1);
  bool HasState(std::string_view name) const;

  // Restarts `name` from its beginning, even if it is already current. An unknown name is logged
  // and changes nothing; the result says whether it played.
  bool Play(std::string_view name);

  // The current state, also while a state that does not loop holds its last frame; empty before
  // anything played.
  const std::string& CurrentState() const;
  // `name` is current and still running: looping, or not yet at its end.
  bool IsPlaying(std::string_view name) const;
  // The current state does not loop and has reached its end.
  bool IsFinished() const;

  // Seconds; 0 for an unknown state.
  float StateLength(std::string_view name) const;
  // Frames; 0 for an unknown state.
  int StateFrameCount(std::string_view name) const;
  bool StateLoops(std::string_view name) const;

  // Seconds since the current state started, held at its length once a non-looping one ends.
  double StateTime() const { return time_; }
  // StateTime over the length: a looping state keeps counting (1.5 is halfway through its second
  // round), any other stops at 1. A state of length 0 is at 1. 0 before anything played.
  double NormalizedTime() const;
  // The frame to show, 0 to the state's frame count - 1; 0 before anything played.
  int FrameIndex() const;

  // Notified with the state's name when a state that does not loop reaches its end, once per Play.
  Subject<std::string>& Finished() { return finished_; }

 private:
  struct State {
    std::string name;
    float length = 0;
    bool loop = false;
    int frames = 1;
  };

  const State* Find(std::string_view name) const;
  const State* Current() const;
  void BuildStates();

  // As authored; turned into states_ on Awake.
  std::vector<std::string> names_;
  std::vector<float> lengths_;
  std::vector<int> frames_;
  std::vector<std::string> looping_;
  std::string defaultState_;
  bool unscaledTime_ = false;

  std::vector<State> states_;
  int current_ = -1;
  double time_ = 0;
  bool finishNotified_ = false;
  Subject<std::string> finished_;
};

}  // namespace engine
