#pragma once
// A component that plays sound clips: one assigned clip (Play, Stop, looping as a property) and
// any number of overlapping one-shots (PlayOneShot). Muting keeps everything running silently,
// so unmuting is heard at the point the sound has reached.
//
// Play state follows unscaled game time (Time::UnscaledNow), not the sound card: a clip plays for
// its length and a looping one until stopped, the same with or without a device (Audio.h). The
// pause panel stops scaled time, and music goes on under it.
//
// Authored fields: "clip" (a resource path, "Audio/bgMain1"), "loop", "mute", "volume" (0-1),
// "playOnAwake". Disabling or destroying the source stops it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;

  void Fields(FieldVisitor& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Assigning a different clip stops the one playing, as the assigned clip is what Play starts.
  void SetClip(std::shared_ptr<AudioClip> clip);
  std::shared_ptr<AudioClip> Clip() const;
  bool Loop() const { return loop_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  float Volume() const { return volume_; }
  void SetVolume(float volume);

  // Starts the assigned clip from its beginning; does nothing without one.
  void Play();
  // Plays `clip` once over whatever plays, at volume × volumeScale; the assigned clip stays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  // Stops the assigned clip and every one-shot.
  void Stop();

  // The assigned clip or any one-shot is playing (muted or not).
  bool IsPlaying() const;
  // Seconds into the assigned clip's play (within the loop for a looping one); 0 when stopped.
  double Time() const;
  // One-shots still playing.
  int OneShotCount() const;
  // Playing, not muted, not globally muted and not at volume 0.
  bool IsAudible() const;

  // What this source sounds now, for a meter: each clip with when it started (unscaled seconds),
  // whether it loops and its level (0-1, 0 while muted).
  struct Sounding {
    std::shared_ptr<AudioClip> clip;
    double startedAt = 0;
    bool loop = false;
    float level = 0;
  };
  std::vector<Sounding> SoundingNow() const;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double startedAt = 0;  // unscaled seconds
    bool loop = false;
    float volumeScale = 1;
    int channel = -1;          // mixer channel, -1 when silent
    std::uint64_t serial = 0;  // tells this voice's use of the channel from a later one
  };

  bool Running(const Voice& voice) const;
  Voice StartVoice(std::shared_ptr<AudioClip> clip, bool loop, float volumeScale);
  void End(Voice& voice);
  void Prune();
  void ApplyVolume();
  int Level(const Voice& voice) const;

  AudioClipRef clipRef_;
  // Taken from clipRef_ on first use, so a copy that removes itself at once loads nothing.
  mutable std::shared_ptr<AudioClip> clip_;
  mutable bool clipResolved_ = false;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool playOnAwake_ = false;
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
