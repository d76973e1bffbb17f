#pragma once
// Listens to what the sound service plays, frame by frame, and adds it up as the mixer would:
// every voice's samples at its level, summed. A headless stand-in for the sound card, to tell
// whether the loudest moment of a level clips.

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/MusicManager.h"

namespace testsupport {

class MixMeter {
 public:
  static constexpr int kRate = 22050;  // every clip of the game is made at this rate

  // Call once a frame, after it ran: notes the voices that started since.
  void Listen() {
    auto* music = zorvik::MusicManager::Instance();
    if (!music) return;
    std::vector<engine::AudioSource*> sources{music->music.Get()};
    for (const auto& ref : music->sounds) sources.push_back(ref.Get());
    for (engine::AudioSource* source : sources) {
      if (!source) continue;
      for (const auto& sounding : source->SoundingNow()) {
        const auto key = std::make_tuple(source, sounding.clip.get(), sounding.startedAt);
        auto [it, fresh] = voices_.try_emplace(key, sounding);
        if (!fresh) it->second.level = std::max(it->second.level, sounding.level);
      }
    }
  }

  struct Result {
    double peak = 0;
    int clipped = 0;  // samples at or past full scale
  };
  // The mix of everything heard between the first and the last voice, `seconds` long at most
  // after the first.
  Result Mix() const {
    if (voices_.empty()) return {};
    double first = 1e300, last = 0;
    for (const auto& [key, v] : voices_) {
      first = std::min(first, v.startedAt);
      last = std::max(last, v.startedAt + v.clip->Length());
    }
    std::vector<double> mix(static_cast<std::size_t>((last - first) * kRate) + 1, 0.0);
    for (const auto& [key, v] : voices_) {
      const std::vector<double> samples = Samples(*v.clip);
      if (samples.empty() || v.level <= 0) continue;
      const auto start = static_cast<std::size_t>((v.startedAt - first) * kRate);
      for (std::size_t i = start, j = 0; i < mix.size(); ++i, ++j) {
        if (j >= samples.size()) {
          if (!v.loop) break;
          j = 0;
        }
        mix[i] += samples[j] * v.level;
      }
    }
    Result r;
    for (double s : mix) {
      r.peak = std::max(r.peak, std::fabs(s));
      r.clipped += std::fabs(s) >= 1.0 ? 1 : 0;
    }
    return r;
  }

 private:
  // 16-bit mono PCM after the 44-byte header the game's clips carry.
  static std::vector<double> Samples(const engine::AudioClip& clip) {
    const auto& b = clip.Bytes();
    std::vector<double> out;
    for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
      const auto v = static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
      out.push_back(v / 32768.0);
    }
    return out;
  }

  std::map<std::tuple<engine::AudioSource*, engine::AudioClip*, double>,
           engine::AudioSource::Sounding>
      voices_;
};

}  // namespace testsupport
