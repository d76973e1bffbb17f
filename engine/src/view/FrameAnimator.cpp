/*
 * Plays named states, each with a length, a frame count and an optional loop, and reports when a
 * non-looping one ends. The authored parallel lists are the source, and BuildStates turns them
 * into the states that playback uses. Play picks a state and rewinds, Update advances the clock,
 * and FrameIndex derives the picture from that clock on demand. The current state is held as an
 * index into states_, with -1 for none, so it must be worked out again whenever the states are
 * rebuilt.
 */
#include "engine/view/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Time.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s add up to a hair under one second; that still ends a one-second state,
// and fifteen of them still reach the second of four frames.
constexpr double kTolerance = 1e-6;

// CurrentState returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoState;

}  // namespace

void FrameAnimator::Fields(FieldVisitor& fields) {
  fields.Field("states", names_);
  fields.Field("lengths", lengths_);
  fields.Field("frames", frames_);
  fields.Field("looping", looping_);
  fields.Field("defaultState", defaultState_);
  fields.Field("unscaledTime", unscaledTime_);
  BuildStates();
}

// Rebuilds the states from the lists while keeping the current one by name. The clock is left
// alone, so a state that survives the rebuild plays on from where it was.
void FrameAnimator::BuildStates() {
  if (lengths_.size() != names_.size()) {
    spdlog::warn("FrameAnimator: {} states but {} lengths; missing lengths count as 0",
                 names_.size(), lengths_.size());
  }
  if (!frames_.empty() && frames_.size() != names_.size()) {
    spdlog::warn("FrameAnimator: {} states but {} frame counts; missing ones count as 1",
                 names_.size(), frames_.size());
  }
  // This must be a copy: CurrentState refers to a string inside states_, which is cleared next.
  const std::string current = CurrentState();
  states_.clear();
  for (std::size_t i = 0; i < names_.size(); ++i) {
    // Skipping a duplicate makes later positions in states_ differ from those in names_, so an
    // index into one does not fit the other.
    if (Find(names_[i])) {
      spdlog::warn("FrameAnimator: state \"{}\" is listed twice; the first one is used", names_[i]);
      continue;
    }
    State state;
    state.name = names_[i];
    // Negative lengths become 0 and frame counts below 1 become 1, which keeps frames - 1 a valid
    // last index.
    state.length = i < lengths_.size() ? std::max(lengths_[i], 0.0f) : 0.0f;
    state.frames = i < frames_.size() ? std::max(frames_[i], 1) : 1;
    state.loop = std::find(looping_.begin(), looping_.end(), state.name) != looping_.end();
    states_.push_back(std::move(state));
  }
  for (const auto& name : looping_) {
    if (!Find(name)) spdlog::warn("FrameAnimator: looping state \"{}\" is not a state", name);
  }
  const State* kept = Find(current);
  // If the current state is gone, nothing plays until the next Play.
  current_ = kept ? static_cast<int>(kept - states_.data()) : -1;
}

void FrameAnimator::Awake() {
  // Another component's Awake may already have chosen a state.
  if (current_ >= 0 || states_.empty()) return;
  // An unknown default falls through to the first state, after Play has logged it.
  if (!defaultState_.empty() && Play(defaultState_)) return;
  Play(states_.front().name);
}

void FrameAnimator::AddState(std::string name, float lengthSeconds, bool loop, int frames) {
  if (Find(name)) {
    spdlog::warn("FrameAnimator: state \"{}\" already exists; kept the first", name);
    return;
  }
  // The authored lists stay the one record of the states, so writing the fields keeps this one.
  lengths_.resize(names_.size(), 0.0f);
  frames_.resize(names_.size(), 1);
  names_.push_back(name);
  lengths_.push_back(lengthSeconds);
  frames_.push_back(frames);
  if (loop) looping_.push_back(name);
  BuildStates();
}

bool FrameAnimator::HasState(std::string_view name) const {
  return Find(name) != nullptr;
}

// Playing the current state again restarts it and lets its end be reported again. An unknown name
// leaves playback untouched.
bool FrameAnimator::Play(std::string_view name) {
  const State* state = Find(name);
  if (!state) {
    spdlog::warn("FrameAnimator: no state \"{}\"; kept \"{}\"", name, CurrentState());
    return false;
  }
  current_ = static_cast<int>(state - states_.data());
  time_ = 0;
  finishNotified_ = false;
  return true;
}

const std::string& FrameAnimator::CurrentState() const {
  const State* state = Current();
  return state ? state->name : kNoState;
}

// A non-looping state that has reached its end no longer counts as playing, although it is still
// the current one.
bool FrameAnimator::IsPlaying(std::string_view name) const {
  const State* state = Current();
  return state && state->name == name && !IsFinished();
}

// Looping states never finish; a non-looping state of length 0 is finished at once.
bool FrameAnimator::IsFinished() const {
  const State* state = Current();
  return state && !state->loop && time_ + kTolerance >= state->length;
}

float FrameAnimator::StateLength(std::string_view name) const {
  const State* state = Find(name);
  return state ? state->length : 0.0f;
}

int FrameAnimator::StateFrameCount(std::string_view name) const {
  const State* state = Find(name);
  return state ? state->frames : 0;
}

bool FrameAnimator::StateLoops(std::string_view name) const {
  const State* state = Find(name);
  return state && state->loop;
}

// A loop counts its rounds: 2.5 seconds into a one-second loop gives 2.5. A non-looping state
// stops at 1.
double FrameAnimator::NormalizedTime() const {
  const State* state = Current();
  if (!state) return 0;
  if (state->length <= 0 || IsFinished()) return 1;
  return time_ / state->length;
}

int FrameAnimator::FrameIndex() const {
  const State* state = Current();
  if (!state) return 0;
  // A finished state holds its last frame.
  if (IsFinished()) return state->frames - 1;
  if (state->length <= 0) return 0;
  // With 4 frames over 1 second, time 0.25 gives a phase of 0.250001, and times 4 that truncates
  // to frame 1. In a loop, 2.6 first drops to 0.6 and gives frame 2.
  double phase = (time_ + kTolerance) / state->length;
  if (state->loop) phase -= std::floor(phase);
  const int index = static_cast<int>(phase * state->frames);
  return std::clamp(index, 0, state->frames - 1);
}

void FrameAnimator::Update() {
  const State* state = Current();
  if (!state) return;
  if (!IsFinished()) {
    time_ += unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Holding the clock at the length stops it from running past the end; a loop's clock keeps
    // growing.
    if (!state->loop) time_ = std::min(time_, static_cast<double>(state->length));
  }
  // Checked again after the advance, so the end is reported in the same update that reaches it.
  if (IsFinished() && !finishNotified_) {
    // Set before notifying: a handler may call Play, which clears the flag for the new state, and
    // setting it afterwards would swallow that state's end.
    finishNotified_ = true;
    // A handler may add states, which moves them; hand out a name that stays put.
    const std::string name = state->name;
    finished_.Notify(name);
  }
}

// The pointer is good only until states_ is next rebuilt.
const FrameAnimator::State* FrameAnimator::Find(std::string_view name) const {
  const auto it =
      std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

const FrameAnimator::State* FrameAnimator::Current() const {
  return current_ >= 0 ? &states_[static_cast<std::size_t>(current_)] : nullptr;
}

}  // namespace engine
