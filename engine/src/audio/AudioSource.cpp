/*
 * Plays one main clip and any number of overlapping one-shots for a component. Each sound is a
 * Voice holding its clip, start time and mixer ticket. Whether a voice is still running is worked
 * out from the clock and the clip length, not asked of the mixer, so the answers do not depend on
 * an audio device. Finished voices are pruned when something is played or a level changes, and
 * disabling or destroying the component stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/Mixer.h"
#include "engine/Fields.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"

namespace engine {
namespace {

// Unscaled time, so slowing or pausing the game clock does not stretch a sound's length.
double Now() {
  return ::engine::Time::UnscaledNow();
}

}  // namespace

void AudioSource::Fields(FieldVisitor& fields) {
  ClipField(fields, "clip", clipRef_);
  fields.Field("loop", loop_);
  fields.Field("mute", mute_);
  fields.Field("volume", volume_);
  fields.Field("playOnAwake", playOnAwake_);
  // The visitor may have written any value, so the range is restored after the visit, and the clip
  // is resolved again on next use.
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  clipResolved_ = false;
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

// Resolved on first use and then remembered, even when the result is null.
std::shared_ptr<AudioClip> AudioSource::Clip() const {
  if (!clipResolved_) {
    clipResolved_ = true;
    clip_ = clipRef_.Get();
  }
  return clip_;
}

// Changing to a different clip ends the main voice; one-shots play on.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (Clip() != clip && main_) {
    End(*main_);
    main_.reset();
  }
  clip_ = std::move(clip);
  clipResolved_ = true;
}

// A main voice already playing keeps the loop setting it started with; the new value counts from
// the next Play.
void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

// Restarts from the beginning if already playing. The old voice ends even when there is no clip to
// replace it, and one-shots are left alone.
void AudioSource::Play() {
  Prune();
  if (main_) {
    End(*main_);
    main_.reset();
  }
  auto clip = Clip();
  if (!clip) return;
  main_ = StartVoice(std::move(clip), loop_, 1.0f);
}

// The scale may exceed 1, since Level clamps the product: volume 0.4 with scale 2 gives 0.8, sent
// as 102.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  Prune();
  if (!clip) return;
  oneShots_.push_back(StartVoice(clip, false, std::max(volumeScale, 0.0f)));
}

void AudioSource::Stop() {
  if (main_) End(*main_);
  main_.reset();
  for (auto& voice : oneShots_) End(voice);
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  if (main_ && Running(*main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [this](const Voice& voice) { return Running(voice); });
}

double AudioSource::Time() const {
  if (!main_ || !Running(*main_)) return 0;
  const double elapsed = std::max(0.0, Now() - main_->startedAt);
  // A looping 2 s clip started 5 s ago reports 1. Running has already ruled out a length of zero,
  // so fmod has a valid divisor.
  return main_->loop ? std::fmod(elapsed, main_->clip->Length()) : elapsed;
}

int AudioSource::OneShotCount() const {
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                        [this](const Voice& voice) { return Running(voice); }));
}

bool AudioSource::IsAudible() const {
  return IsPlaying() && !mute_ && volume_ > 0 && !Audio::GlobalMuted();
}

std::vector<AudioSource::Sounding> AudioSource::SoundingNow() const {
  std::vector<Sounding> now;
  auto add = [&](const Voice& voice) {
    if (Running(voice)) {
      // Dividing by 128 turns the mixer level back into a 0 to 1 volume; a muted voice is still
      // listed, at 0.
      now.push_back(
          {voice.clip, voice.startedAt, voice.loop, static_cast<float>(Level(voice)) / 128.0f});
    }
  };
  if (main_) add(*main_);
  for (const auto& voice : oneShots_) add(voice);
  return now;
}

// An empty clip does not count as running, even when looped.
bool AudioSource::Running(const Voice& voice) const {
  if (!voice.clip || voice.clip->Length() <= 0) return false;
  return voice.loop || Now() - voice.startedAt < voice.clip->Length();
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, bool loop,
                                           float volumeScale) {
  Voice voice;
  voice.clip = std::move(clip);
  voice.startedAt = Now();
  voice.loop = loop;
  voice.volumeScale = volumeScale;
  // Level reads volumeScale, so the voice must be filled in before this call. Channel and serial
  // together identify the sound in later mixer calls.
  const auto ticket = Mixer::Instance().Start(*voice.clip, loop, Level(voice));
  voice.channel = ticket.channel;
  voice.serial = ticket.serial;
  return voice;
}

void AudioSource::End(Voice& voice) {
  Mixer::Instance().Stop({voice.channel, voice.serial});
  voice.channel = -1;
}

// Voices whose time is up are also ended in the mixer before their record is dropped.
void AudioSource::Prune() {
  if (main_ && !Running(*main_)) {
    End(*main_);
    main_.reset();
  }
  std::erase_if(oneShots_, [this](Voice& voice) {
    if (Running(voice)) return false;
    End(voice);
    return true;
  });
}

// Pruning first means that only voices still running have their level set.
void AudioSource::ApplyVolume() {
  Prune();
  if (main_) Mixer::Instance().SetLevel({main_->channel, main_->serial}, Level(*main_));
  for (const auto& voice : oneShots_) {
    Mixer::Instance().SetLevel({voice.channel, voice.serial}, Level(voice));
  }
}

// Maps volume to the mixer's 0 to 128 steps: 0.5 becomes 64. Muting gives 0 but leaves volume_
// unchanged, so unmuting restores the old level.
int AudioSource::Level(const Voice& voice) const {
  if (mute_) return 0;
  const float level = std::clamp(volume_ * voice.volumeScale, 0.0f, 1.0f);
  return static_cast<int>(std::lround(level * 128.0f));
}

}  // namespace engine
