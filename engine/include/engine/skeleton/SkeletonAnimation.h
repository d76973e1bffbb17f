#pragma once
// Plays skeletal animations on an object: a skeleton asset (bones in a hierarchy, parts attached
// to bones, skins, a setup pose, named animations with keyframes and named events; see
// SkeletonData.h) posed over time on numbered tracks. Time runs in Update on scaled time times
// the component's own time scale, the same headless as on screen; the pose is computed here
// (SkeletonPose.h) and drawn elsewhere.
//
// Tracks follow the usual rules of skeletal runtimes: SetAnimation replaces what a track plays
// (mixing from the old animation over the mix time set for the pair, or the default), AddAnimation
// queues an animation to start after the current one (a looping one: after its current round)
// plus a delay. A non-looping animation that ends notifies Complete and holds its last pose
// unless something is queued; a looping one notifies Complete at the end of every round.
// Higher tracks are applied over lower ones and decide what they key. An animation being mixed
// out notifies nothing more.
//
// Events fire when the track's time passes them: at the start of an animation for those keyed
// at 0, across the wrap of a looping one, and all of them, in time order, when one frame passes
// several. Complete and event handlers are called at the end of Update, in the order things
// happened, and may change what plays.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Subject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

struct SkeletonCompleteEvent {
  int track;
  std::string animation;
};

struct SkeletonNamedEvent {
  int track;
  std::string animation;
  std::string name;  // as keyed in the animation ("hit")
  float time;        // seconds into the animation
};

class SkeletonAnimation : public Component {
 public:
  // "skeleton" (resource path of the skeleton asset), "skin", "animation" (played on track 0 at
  // Awake), "loop", "timeScale", "defaultMix" (seconds; absent: the skeleton's own).
  void Fields(FieldVisitor& fields) override;
  void Awake() override;
  void Update() override;

  // Plays another skeleton asset, as if authored: tracks emptied, the authored skin. False
  // (logged) if it cannot be loaded, which leaves nothing loaded.
  bool SetSkeleton(std::string_view path);
  // Back to the state just after loading: tracks emptied, the skeleton's own mixes, the
  // authored skin and the authored animation started again.
  void Initialize();

  // Replaces what `track` plays and drops what was queued on it; false (logged) for an unknown
  // name.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Plays `name` after what `track` plays now, `delay` seconds after it ends (on an empty
  // track: `delay` seconds from now). False (logged) for an unknown name.
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  // Empties a track; the pose keeps what the other tracks give.
  void ClearTrack(int track);
  void ClearTracks();
  // Seconds of crossfade from `from` to `to`; false (logged) if either is unknown.
  bool SetMix(std::string_view from, std::string_view to, float seconds);
  void SetDefaultMix(float seconds);
  // Forgets every mix time, the skeleton's own included, and sets the default to 0: animations
  // switch at once until mixes are set again.
  void ClearMixes();
  // The crossfade SetAnimation would use from `from` to `to`.
  float MixTime(std::string_view from, std::string_view to) const;

  // The animation `track` plays now, or empty.
  const std::string& CurrentAnimation(int track = 0) const;
  bool IsLooping(int track = 0) const;
  // The current animation of `track` does not loop and has reached its end.
  bool IsComplete(int track = 0) const;
  // Seconds into the current animation of `track` (into the current round for a looping one).
  float TrackTime(int track = 0) const;
  bool HasAnimation(std::string_view name) const;
  // Seconds; 0 for an unknown animation.
  float AnimationDuration(std::string_view name) const;

  // Dresses the skeleton; false (logged) for an unknown skin, which changes nothing. An empty
  // name leaves only the default skin.
  bool SetSkin(std::string_view name);
  const std::string& Skin() const;
  bool HasSkin(std::string_view name) const;
  // Every pose is built afresh from the setup pose, so what no animation keys already shows as
  // set up and a new skin shows at once: there is nothing left over to reset. For callers that
  // reset after dressing, as other runtimes need.
  void SetToSetupPose();

  // Transparency of the whole skeleton, 0 to 1.
  float Alpha() const;
  void SetAlpha(float alpha);
  // Multiplies the game's scaled time; negative counts as 0.
  float TimeScale() const;
  void SetTimeScale(float scale);

  Subject<SkeletonCompleteEvent>& Complete();
  Subject<SkeletonNamedEvent>& Event();

  // The skeleton asset, or null when none was loaded.
  const SkeletonData* Data() const;
  // The current pose in the skeleton's space (the object's transform is not applied). Empty
  // without a skeleton.
  const SkeletonPose& Pose() const;

 private:
  struct Entry {
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    float delay = 0;         // queued: seconds after the one before ends
    double time = 0;         // seconds since it started, across rounds
    bool started = false;    // has run: events keyed at 0 are behind it
    bool completed = false;  // a non-looping one has notified its end
    float mixDuration = 0;   // seconds of crossfade from `from`
    double mixTime = 0;      // seconds of it done
    std::unique_ptr<Entry> from;
  };
  struct Track {
    std::unique_ptr<Entry> current;
    std::deque<std::unique_ptr<Entry>> queue;
    double headStart = 0;  // on the current entry's clock: when the first queued one starts
    double waited = 0;     // an empty track: seconds since its first entry was queued
  };
  struct Notice {
    bool complete;
    int track;
    std::string animation;
    std::string name;
    float time;
  };

  // Loads the authored skeleton the first time anything needs it.
  const SkeletonData* Loaded() const;
  void ApplyAuthored() const;
  Track* TrackAt(int track, bool create);
  const Track* TrackAt(int track) const;
  const SkeletonAnimationData* FindOrWarn(std::string_view name, std::string_view action) const;
  std::unique_ptr<Entry> MakeEntry(const SkeletonAnimationData& animation, bool loop) const;
  void StartEntry(Track& track, std::unique_ptr<Entry> next);
  void ScheduleHead(Track& track);
  void AdvanceTrack(int index, Track& track, double seconds);
  void AdvanceEntry(int track, Entry& entry, double seconds, bool endsHere);
  void AdvanceMix(Entry& entry, double seconds);
  void ApplyEntry(const Entry& entry, SkeletonLocalPose& pose, std::size_t depth) const;
  void Deliver();
  static float AnimationTime(const Entry& entry);
  static double SampleTime(const Entry& entry);

  // As authored.
  std::string skeletonPath_;
  std::string authoredSkin_;
  std::string authoredAnimation_;
  bool authoredLoop_ = true;
  float authoredDefaultMix_ = -1;

  mutable std::shared_ptr<const SkeletonData> data_;
  mutable bool loadTried_ = false;
  mutable const SkeletonSkin* skin_ = nullptr;
  mutable std::string skinName_;
  mutable float defaultMix_ = 0;
  mutable bool ownMixes_ = true;  // the skeleton's mixes count until ClearMixes
  std::map<std::pair<std::string, std::string>, float> mixes_;

  std::vector<Track> tracks_;
  std::vector<Notice> pending_;
  float alpha_ = 1;
  float timeScale_ = 1;

  mutable bool poseDirty_ = true;
  mutable SkeletonLocalPose local_;
  mutable std::vector<SkeletonLocalPose> scratch_;
  mutable SkeletonPose pose_;

  Subject<SkeletonCompleteEvent> complete_;
  Subject<SkeletonNamedEvent> event_;
};

}  // namespace engine
