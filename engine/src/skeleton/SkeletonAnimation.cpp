/*
 * Plays skeletal animations on numbered tracks, with queues and crossfades, and builds the
 * resulting pose on request. Names are looked up in skeleton data that Loaded() reads on first
 * use. SetAnimation and AddAnimation put entries on a track; Update advances their clocks by
 * scaled frame time, collects notices in pending_ and delivers them once the tracks have moved.
 * Changes mark poseDirty_, and Pose() then rebuilds from the setup pose, lowest track first.
 * Entries and skin_ hold raw pointers found through data_, so both must be reset whenever data_ is
 * replaced.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Time.h"
#include "spdlog/spdlog.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s add up to a hair under one second; that still ends a one-second round
// and reaches an event keyed at its end.
constexpr double kTolerance = 1e-6;
// Bounds the work of one very long frame on a very short loop.
constexpr long kMaxRoundsPerUpdate = 256;
// Bounds what one Update starts from queues of very short animations.
constexpr int kMaxStartsPerUpdate = 64;
// Crossfades interrupted again and again keep this many animations mixing; older ones drop.
constexpr std::size_t kMaxMixDepth = 4;
// TrackAt grows tracks_ up to the index asked for, so this also bounds how far one large track
// number can grow it.
constexpr int kMaxTracks = 64;

// Getters that return references need something that outlives the call when there is nothing to
// show.
const std::string kNothing;
const SkeletonPose kNoPose;

}  // namespace

void SkeletonAnimation::Fields(FieldVisitor& fields) {
  fields.Field("skeleton", skeletonPath_);
  fields.Field("skin", authoredSkin_);
  fields.Field("animation", authoredAnimation_);
  fields.Field("loop", authoredLoop_);
  fields.Field("timeScale", timeScale_);
  fields.Field("defaultMix", authoredDefaultMix_);
  // Clamped after the visit, so a negative authored scale becomes 0 and time never runs backwards.
  timeScale_ = std::max(timeScale_, 0.0f);
}

// Loads on first use and remembers the attempt, so a missing or broken skeleton is reported once
// and not retried until SetSkeleton clears loadTried_.
const SkeletonData* SkeletonAnimation::Loaded() const {
  if (!loadTried_) {
    loadTried_ = true;
    if (!skeletonPath_.empty()) {
      LoadError error;
      data_ = SkeletonData::Load(skeletonPath_, &error);
      if (!data_) spdlog::error("SkeletonAnimation: {}", error.ToString());
    }
    // Runs after a failed load too, which clears the skin and mix left from an earlier skeleton.
    ApplyAuthored();
  }
  return data_.get();
}

void SkeletonAnimation::ApplyAuthored() const {
  poseDirty_ = true;
  skin_ = nullptr;
  skinName_.clear();
  defaultMix_ = 0;
  if (!data_) return;
  // A negative authored mix means the skeleton's own default applies; 0 is a real choice and gives
  // hard cuts.
  defaultMix_ = authoredDefaultMix_ >= 0 ? authoredDefaultMix_ : data_->DefaultMix();
  if (authoredSkin_.empty()) return;
  if (const SkeletonSkin* skin = data_->FindSkin(authoredSkin_)) {
    skin_ = skin;
    skinName_ = authoredSkin_;
  } else {
    spdlog::warn("{}: no skin \"{}\"; dressed in the default skin", data_->Path(), authoredSkin_);
  }
}

void SkeletonAnimation::Awake() {
  if (!Loaded() || authoredAnimation_.empty()) return;
  // Another component's Awake may already have chosen what plays.
  const Track* track = TrackAt(0);
  if (track && (track->current || !track->queue.empty())) return;
  SetAnimation(0, authoredAnimation_, authoredLoop_);
}

bool SkeletonAnimation::SetSkeleton(std::string_view path) {
  // Entries point at animations found through data_, so they go before data_ is released. The skin
  // pointer is renewed by ApplyAuthored inside Loaded().
  tracks_.clear();
  pending_.clear();
  skeletonPath_ = std::string(path);
  data_.reset();
  loadTried_ = false;
  return Loaded() != nullptr;
}

// Returns to the authored state without reloading a skeleton already loaded. Mixes are restored
// before SetAnimation; timeScale_ and alpha_ keep their present values.
void SkeletonAnimation::Initialize() {
  tracks_.clear();
  pending_.clear();
  mixes_.clear();
  ownMixes_ = true;
  if (!Loaded()) return;
  // Loaded() applies the authored values only on its first attempt, so they are applied again here
  // to undo later skin and mix changes.
  ApplyAuthored();
  if (!authoredAnimation_.empty()) SetAnimation(0, authoredAnimation_, authoredLoop_);
}

const SkeletonAnimationData* SkeletonAnimation::FindOrWarn(std::string_view name,
                                                           std::string_view action) const {
  const SkeletonData* data = Loaded();
  if (!data) {
    spdlog::warn("SkeletonAnimation: no skeleton loaded to {} \"{}\"", action, name);
    return nullptr;
  }
  const SkeletonAnimationData* animation = data->FindAnimation(name);
  if (!animation) spdlog::warn("{}: no animation \"{}\" to {}", data->Path(), name, action);
  return animation;
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, bool create) {
  if (track < 0 || track >= kMaxTracks) {
    spdlog::warn("SkeletonAnimation: no track {} (0 to {})", track, kMaxTracks - 1);
    return nullptr;
  }
  const auto index = static_cast<std::size_t>(track);
  if (index >= tracks_.size()) {
    if (!create) return nullptr;
    tracks_.resize(index + 1);
  }
  return &tracks_[index];
}

// The read-only lookup never creates a track and stays silent out of range, so queries on an
// unused track simply find nothing.
const SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return &tracks_[static_cast<std::size_t>(track)];
}

std::unique_ptr<SkeletonAnimation::Entry> SkeletonAnimation::MakeEntry(
    const SkeletonAnimationData& animation, bool loop) const {
  auto entry = std::make_unique<Entry>();
  entry->animation = &animation;
  entry->loop = loop;
  return entry;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  const SkeletonAnimationData* animation = FindOrWarn(name, "play");
  if (!animation) return false;
  Track* t = TrackAt(track, true);
  if (!t) return false;
  // Whatever was queued is dropped, but the animation now playing is left for StartEntry, which
  // may crossfade out of it.
  t->queue.clear();
  StartEntry(*t, MakeEntry(*animation, loop));
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const SkeletonAnimationData* animation = FindOrWarn(name, "queue");
  if (!animation) return false;
  Track* t = TrackAt(track, true);
  if (!t) return false;
  auto entry = MakeEntry(*animation, loop);
  entry->delay = delay;
  // An idle track has no animation end to count from: without a delay the entry starts at once,
  // otherwise AdvanceTrack counts the delay in waited.
  if (!t->current && t->queue.empty()) {
    if (delay <= 0) {
      StartEntry(*t, std::move(entry));
      return true;
    }
    t->waited = 0;
  }
  t->queue.push_back(std::move(entry));
  // Only the head of the queue has a start time. Later entries get theirs from StartEntry when
  // they reach the head.
  if (t->queue.size() == 1) ScheduleHead(*t);
  return true;
}

// Makes next the current entry. With a mix time above 0 the old entry lives on in next->from and
// fades out; with 0 it is destroyed by the assignment to current.
void SkeletonAnimation::StartEntry(Track& track, std::unique_ptr<Entry> next) {
  if (track.current) {
    next->mixDuration = MixTime(track.current->animation->name, next->animation->name);
    if (next->mixDuration > 0) {
      next->from = std::move(track.current);
      Entry* last = next.get();
      // Walks from the new entry, counted as 1, towards older ones. At the fourth, its from is
      // released, and with it all that still hung behind.
      for (std::size_t depth = 1; last->from; ++depth, last = last->from.get()) {
        if (depth == kMaxMixDepth) {
          last->from.reset();
          break;
        }
      }
    }
  }
  track.current = std::move(next);
  track.waited = 0;
  ScheduleHead(track);
  poseDirty_ = true;
}

// Sets headStart on the current entry's clock, which keeps counting across loops. A loop is left
// at the end of its present round: with duration 1, time 2.3 and delay 0.5, the round ends at 3
// and the head starts at 3.5. At time 0 the max with 1 still grants one full round. A negative
// delay starts the head before that end.
void SkeletonAnimation::ScheduleHead(Track& track) {
  if (!track.current || track.queue.empty()) return;
  const Entry& current = *track.current;
  const double duration = current.animation->duration;
  double end = duration;
  if (current.loop) {
    end = duration > 0 ? duration * std::max(1.0, std::ceil((current.time - kTolerance) / duration))
                       : current.time;
  }
  // One that has already ended ends now, so the delay still counts in full.
  track.headStart = std::max(end, current.time) + track.queue.front()->delay;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  tracks_[static_cast<std::size_t>(track)] = Track{};
  poseDirty_ = true;
}

void SkeletonAnimation::ClearTracks() {
  tracks_.clear();
  poseDirty_ = true;
}

bool SkeletonAnimation::SetMix(std::string_view from, std::string_view to, float seconds) {
  const SkeletonData* data = Loaded();
  if (!data) {
    spdlog::warn("SkeletonAnimation: no skeleton loaded to mix \"{}\" into \"{}\"", from, to);
    return false;
  }
  for (const std::string_view name : {from, to}) {
    if (!data->FindAnimation(name)) {
      spdlog::warn("{}: no animation \"{}\" to mix", data->Path(), name);
      return false;
    }
  }
  // A stored 0 still counts as an entry, so it forces a hard cut even where the skeleton defines a
  // mix for this pair.
  mixes_[{std::string(from), std::string(to)}] = std::max(seconds, 0.0f);
  return true;
}

void SkeletonAnimation::SetDefaultMix(float seconds) {
  // Load first: a later first load would run ApplyAuthored and overwrite the value set here.
  Loaded();
  defaultMix_ = std::max(seconds, 0.0f);
}

void SkeletonAnimation::ClearMixes() {
  Loaded();
  mixes_.clear();
  // Also switches off the skeleton's own mixes, so every change cuts until SetMix or SetDefaultMix
  // is called. Initialize turns them on again.
  ownMixes_ = false;
  defaultMix_ = 0;
}

// The most specific source wins: a pair given to SetMix, then the skeleton's own pair unless
// ClearMixes turned those off, then the default. Pairs are directional, so a mix from A to B says
// nothing about B to A.
float SkeletonAnimation::MixTime(std::string_view from, std::string_view to) const {
  const SkeletonData* data = Loaded();
  if (const auto it = mixes_.find({std::string(from), std::string(to)}); it != mixes_.end()) {
    return it->second;
  }
  if (ownMixes_ && data) {
    for (const auto& mix : data->Mixes()) {
      if (mix.from == from && mix.to == to) return mix.duration;
    }
  }
  return defaultMix_;
}

const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
  const Track* t = TrackAt(track);
  return t && t->current ? t->current->animation->name : kNothing;
}

bool SkeletonAnimation::IsLooping(int track) const {
  const Track* t = TrackAt(track);
  return t && t->current && t->current->loop;
}

bool SkeletonAnimation::IsComplete(int track) const {
  const Track* t = TrackAt(track);
  // A loop is never complete here, although each finished round sends a completion notice.
  return t && t->current && !t->current->loop && t->current->completed;
}

float SkeletonAnimation::TrackTime(int track) const {
  const Track* t = TrackAt(track);
  return t && t->current ? AnimationTime(*t->current) : 0.0f;
}

float SkeletonAnimation::AnimationTime(const Entry& entry) {
  const double duration = entry.animation->duration;
  if (duration <= 0) return 0;
  if (!entry.loop) return static_cast<float>(std::min(entry.time, duration));
  // A round that has notified its end reads as the start of the next.
  return static_cast<float>(std::max(0.0, SampleTime(entry) - kTolerance));
}

double SkeletonAnimation::SampleTime(const Entry& entry) {
  // Leaning forward as events do, so a stepped key shows on the frame its event fires.
  const double duration = entry.animation->duration;
  if (duration <= 0) return 0;
  if (!entry.loop) return std::min(entry.time + kTolerance, duration);
  // With duration 1 and time 0.9999999 this gives 0.0000009, the start of the next round.
  // AnimationTime takes the tolerance off again and clamps the result to 0.
  return std::fmod(entry.time + kTolerance, duration);
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
  const SkeletonData* data = Loaded();
  return data && data->FindAnimation(name);
}

float SkeletonAnimation::AnimationDuration(std::string_view name) const {
  const SkeletonData* data = Loaded();
  const SkeletonAnimationData* animation = data ? data->FindAnimation(name) : nullptr;
  return animation ? animation->duration : 0.0f;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
  // Called even for an empty name, so a later first load cannot put the authored skin back over
  // this choice.
  const SkeletonData* data = Loaded();
  if (name.empty()) {
    skin_ = nullptr;
    skinName_.clear();
    poseDirty_ = true;
    return true;
  }
  if (!data) {
    spdlog::warn("SkeletonAnimation: no skeleton loaded to dress in skin \"{}\"", name);
    return false;
  }
  const SkeletonSkin* skin = data->FindSkin(name);
  if (!skin) {
    spdlog::warn("{}: no skin \"{}\"; kept \"{}\"", data->Path(), name, skinName_);
    return false;
  }
  skin_ = skin;
  skinName_ = std::string(name);
  poseDirty_ = true;
  return true;
}

const std::string& SkeletonAnimation::Skin() const {
  Loaded();
  return skinName_;
}

bool SkeletonAnimation::HasSkin(std::string_view name) const {
  const SkeletonData* data = Loaded();
  return data && data->FindSkin(name);
}

void SkeletonAnimation::SetToSetupPose() {
  // Pose() starts from setup at each rebuild, so this only forces one; playing tracks are applied
  // on top again.
  poseDirty_ = true;
}

float SkeletonAnimation::Alpha() const {
  return alpha_;
}

void SkeletonAnimation::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  poseDirty_ = true;
}

float SkeletonAnimation::TimeScale() const {
  return timeScale_;
}

void SkeletonAnimation::SetTimeScale(float scale) {
  timeScale_ = std::max(scale, 0.0f);
}

Subject<SkeletonCompleteEvent>& SkeletonAnimation::Complete() {
  return complete_;
}

Subject<SkeletonNamedEvent>& SkeletonAnimation::Event() {
  return event_;
}

const SkeletonData* SkeletonAnimation::Data() const {
  return Loaded();
}

void SkeletonAnimation::Update() {
  if (!Loaded()) return;
  const double seconds = Time::DeltaTime() * static_cast<double>(timeScale_);
  // With no time passing nothing advances, so a new entry's events at time 0 wait for the first
  // step that moves.
  if (seconds > 0) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
      AdvanceTrack(static_cast<int>(i), tracks_[i], seconds);
    }
    poseDirty_ = true;
  }
  // Delivered after the loop, so a handler that sets or clears animations does not change tracks_
  // while it is being walked.
  Deliver();
}

// Spends the frame's time across as many entries as it reaches. With 0.25 s to spend, an entry at
// 0.9 and headStart at 1.0, the entry takes 0.1 and its successor starts with the other 0.15, so
// queues do not drift with frame length. Time left when the start limit is reached is dropped.
void SkeletonAnimation::AdvanceTrack(int index, Track& track, double seconds) {
  double remaining = seconds;
  for (int starts = 0; starts <= kMaxStartsPerUpdate; ++starts) {
    if (!track.current) {
      if (track.queue.empty()) return;
      const double wait = track.queue.front()->delay;
      if (track.waited + remaining + kTolerance < wait) {
        track.waited += remaining;
        return;
      }
      // Time beyond the delay goes to the new entry: 0.2 waited plus a 0.5 frame against a delay
      // of 0.6 leaves 0.1.
      remaining = std::max(0.0, track.waited + remaining - wait);
      auto next = std::move(track.queue.front());
      track.queue.pop_front();
      StartEntry(track, std::move(next));
      continue;
    }
    Entry& entry = *track.current;
    const bool switching =
        !track.queue.empty() && track.headStart - entry.time <= remaining + kTolerance;
    const double step =
        switching ? std::clamp(track.headStart - entry.time, 0.0, remaining) : remaining;
    // Must come before StartEntry, which moves this entry into a fade or destroys it; a fading
    // entry sends no more notices.
    AdvanceEntry(index, entry, step, switching);
    remaining -= step;
    if (!switching) return;
    auto next = std::move(track.queue.front());
    track.queue.pop_front();
    StartEntry(track, std::move(next));
  }
}

void SkeletonAnimation::AdvanceEntry(int track, Entry& entry, double seconds, bool endsHere) {
  // An entry that has not started goes on even with 0 seconds, so its events at time 0 fire on the
  // frame it begins.
  if (seconds <= 0 && entry.started) return;
  const SkeletonAnimationData& animation = *entry.animation;
  const double duration = animation.duration;
  // Something at time A on the entry's clock happens in this step if lo < A <= hi. Both ends
  // lean the same way, so the steps still tile the clock and nothing happens twice.
  const double lo = entry.started ? entry.time + kTolerance : -1.0;
  const double end = entry.time + seconds;
  const double hi = end + kTolerance;
  const auto fireEvents = [&](double roundStart) {
    for (const auto& event : animation.events) {
      const double at = roundStart + event.time;
      if (at > lo && at <= hi) {
        pending_.push_back(Notice{false, track, animation.name, event.name, event.time});
      }
    }
  };
  const auto complete = [&] { pending_.push_back(Notice{true, track, animation.name, "", 0}); };

  if (!entry.loop) {
    if (!entry.completed) {
      // Events go before completion, so one keyed at the very end is heard first.
      fireEvents(0);
      if (hi >= duration) {
        entry.completed = true;
        complete();
      }
    }
  } else if (duration <= 0) {
    if (!entry.started) fireEvents(0);
    // A round of no length ends whenever time passes.
    if (seconds > 0) complete();
  } else {
    // With duration 1, time 0.9 and a step of 0.2, lo is 0.900001 and hi 1.100001: round 0 fires
    // its last events and completes, then round 1 fires those up to 0.1.
    const long first = lo < 0 ? 0 : static_cast<long>(std::floor(lo / duration));
    const long last = static_cast<long>(std::floor(hi / duration));
    for (long round = first; round <= last && round - first < kMaxRoundsPerUpdate; ++round) {
      const double roundStart = static_cast<double>(round) * duration;
      // The next animation takes over where this round would begin.
      if (endsHere && round > first && roundStart > end - kTolerance) break;
      fireEvents(roundStart);
      const double roundEnd = roundStart + duration;
      if (roundEnd > lo && roundEnd <= hi) complete();
    }
  }
  // The clock takes the full step even if the round limit cut the loop short, so skipped rounds
  // lose their notices but not their time.
  entry.time = end;
  entry.started = true;
  AdvanceMix(entry, seconds);
}

// Moves the fade and everything still fading behind it. Outgoing entries only have their time
// advanced here, without events or completion. When a fade finishes, releasing from frees the
// whole older chain.
void SkeletonAnimation::AdvanceMix(Entry& entry, double seconds) {
  if (!entry.from) return;
  entry.mixTime += seconds;
  if (entry.mixTime + kTolerance >= entry.mixDuration) {
    entry.from.reset();
    return;
  }
  entry.from->time += seconds;
  AdvanceMix(*entry.from, seconds);
}

void SkeletonAnimation::Deliver() {
  if (pending_.empty()) return;
  std::vector<Notice> notices;
  // Taking the list first means notices raised from a handler go into an empty pending_ instead of
  // the list being walked.
  notices.swap(pending_);
  // A handler may destroy this component's object at once; finish the round first.
  const auto keepAlive = weak_from_this().lock();
  for (const Notice& notice : notices) {
    if (IsDestroyed()) return;
    if (notice.complete) {
      complete_.Notify(SkeletonCompleteEvent{notice.track, notice.animation});
    } else {
      event_.Notify(SkeletonNamedEvent{notice.track, notice.animation, notice.name, notice.time});
    }
  }
}

// Both sides of a crossfade start from the same incoming pose, which holds setup plus lower
// tracks. The older side is built in scratch_[depth], recursing for its own fade, and the newer
// one in pose. A mixTime of 0.05 out of 0.2 gives a blend weight of 0.25.
void SkeletonAnimation::ApplyEntry(const Entry& entry, SkeletonLocalPose& pose,
                                   std::size_t depth) const {
  if (entry.from && entry.mixDuration > 0 && depth + 1 < scratch_.size()) {
    SkeletonLocalPose& mixed = scratch_[depth];
    mixed = pose;
    ApplyEntry(*entry.from, mixed, depth + 1);
    SampleAnimation(*data_, *entry.animation, static_cast<float>(SampleTime(entry)), pose);
    BlendLocalPose(mixed, pose, static_cast<float>(entry.mixTime / entry.mixDuration));
    std::swap(mixed, pose);
    return;
  }
  SampleAnimation(*data_, *entry.animation, static_cast<float>(SampleTime(entry)), pose);
}

const SkeletonPose& SkeletonAnimation::Pose() const {
  const SkeletonData* data = Loaded();
  if (!data) return kNoPose;
  if (poseDirty_) {
    poseDirty_ = false;
    local_.SetToSetup(*data);
    // Sized before the recursion because ApplyEntry holds references into scratch_ while deeper
    // levels use their own slots.
    scratch_.resize(kMaxMixDepth + 1);
    // Tracks run in index order, so each one is sampled over the result of the lower ones.
    for (const Track& track : tracks_) {
      if (track.current) ApplyEntry(*track.current, local_, 0);
    }
    BuildSkeletonPose(*data, skin_, local_, alpha_, pose_);
  }
  return pose_;
}

}  // namespace engine
