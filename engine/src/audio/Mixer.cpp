/*
 * Plays clips on SDL_mixer channels. Open sets up the device and the channel table; Start decodes
 * a clip if needed, picks a channel and returns a ticket, and SetLevel and Stop act only while
 * that ticket's serial still matches its slot. A slot's index is the SDL_mixer channel number, so
 * the table and the allocated channels must grow together. The device generation ties a decoded
 * chunk to the opening it was made for.
 */
#include "audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

}  // namespace

Mixer& Mixer::Instance() {
  static Mixer mixer;
  return mixer;
}

bool Mixer::Open() {
  if (open_) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      spdlog::info("no audio device ({}); the game plays silently", SDL_GetError());
      return false;
    }
    // Remembered so that Close, or a failed open below, shuts the subsystem down only if this
    // class started it.
    initedSubsystem_ = true;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::info("no audio device ({}); the game plays silently", Mix_GetError());
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    return false;
  }
  open_ = true;
  // Chunks are converted to the device's format, so a new opening makes older ones stale. The
  // first opening gives 1, which differs from the 0 left by FreeChunk.
  ++generation_;
  Mix_AllocateChannels(kFirstChannels);
  channels_.assign(kFirstChannels, Channel{});
  return true;
}

void Mixer::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initedSubsystem_ = false;
  open_ = false;
  channels_.clear();
}

bool Mixer::Owns(const Ticket& ticket) const {
  return open_ && ticket.channel >= 0 && ticket.channel < static_cast<int>(channels_.size()) &&
         channels_[static_cast<std::size_t>(ticket.channel)].serial == ticket.serial;
}

int Mixer::FreeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    // A sound that ended by itself leaves its serial behind, so SDL_mixer is asked as well.
    if (channels_[i].serial == 0 || Mix_Playing(static_cast<int>(i)) == 0) {
      return static_cast<int>(i);
    }
  }
  const auto count = static_cast<int>(channels_.size());
  if (count >= kMostChannels) return -1;
  // Doubles 16 to 32 to 64, then gives up. With 16 busy channels the result is 16, the first new
  // index.
  Mix_AllocateChannels(count * 2);
  channels_.resize(static_cast<std::size_t>(count) * 2);
  return count;
}

void* Mixer::ChunkFor(AudioClip& clip) {
  if (clip.chunkGeneration_ == generation_) return clip.chunk_;
  FreeChunk(clip);
  clip.chunkGeneration_ = generation_;
  const auto& bytes = clip.Bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // A clip that does not decode stays silent for this device instead of being retried.
  clip.chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!clip.chunk_) spdlog::warn("{}: cannot be played: {}", clip.Path(), Mix_GetError());
  return clip.chunk_;
}

void Mixer::FreeChunk(AudioClip& clip) {
  if (clip.chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.chunk_));
  clip.chunk_ = nullptr;
  clip.chunkGeneration_ = 0;
}

Mixer::Ticket Mixer::Start(AudioClip& clip, bool loop, int level) {
  if (!open_) return {};
  auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
  if (!chunk) return {};
  const int channel = FreeChannel();
  if (channel < 0) {
    spdlog::debug("{}: every mixer channel is busy", clip.Path());
    return {};
  }
  // Volume first, so a muted sound never starts with a click.
  Mix_Volume(channel, globalMute_ ? 0 : level);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
  auto& slot = channels_[static_cast<std::size_t>(channel)];
  // The fresh serial outdates tickets from earlier uses of this channel.
  slot.serial = nextSerial_++;
  slot.level = level;
  return {channel, slot.serial};
}

void Mixer::SetLevel(const Ticket& ticket, int level) {
  if (!Owns(ticket)) return;
  channels_[static_cast<std::size_t>(ticket.channel)].level = level;
  Mix_Volume(ticket.channel, globalMute_ ? 0 : level);
}

void Mixer::Stop(const Ticket& ticket) {
  if (!Owns(ticket)) return;
  channels_[static_cast<std::size_t>(ticket.channel)].serial = 0;
  Mix_HaltChannel(ticket.channel);
}

void Mixer::SetGlobalMute(bool muted) {
  globalMute_ = muted;
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    // The slot keeps its level during a mute, so unmuting can restore it.
    if (channels_[i].serial != 0) Mix_Volume(static_cast<int>(i), muted ? 0 : channels_[i].level);
  }
}

}  // namespace engine
