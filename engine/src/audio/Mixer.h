#pragma once
// The SDL_mixer side of the audio sources: owns the open device and hands out mixer channels.
// Every call is a no-op while no device is open. Called only from the main thread; no mixer
// callbacks are used, so nothing runs on the audio thread but SDL's own mixing.

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

class Mixer {
 public:
  static Mixer& Instance();

  bool Open();
  void Close();
  bool IsOpen() const { return open_; }

  // One use of one channel. A channel is reused once its sound has ended, so a later Stop or
  // SetLevel with an older ticket leaves the new sound alone.
  struct Ticket {
    int channel = -1;
    std::uint64_t serial = 0;
  };
  // Plays `clip` (0-128 volume) on a free channel; channel -1 when silent or none is free.
  Ticket Start(AudioClip& clip, bool loop, int level);
  void SetLevel(const Ticket& ticket, int level);
  void Stop(const Ticket& ticket);

  void SetGlobalMute(bool muted);
  bool GlobalMuted() const { return globalMute_; }

  // Frees the decoded chunk a clip holds; called by the clip on its way out.
  static void FreeChunk(AudioClip& clip);

 private:
  struct Channel {
    std::uint64_t serial = 0;  // 0: free
    int level = 0;
  };

  bool Owns(const Ticket& ticket) const;
  int FreeChannel();
  void* ChunkFor(AudioClip& clip);

  bool open_ = false;
  bool globalMute_ = false;
  bool initedSubsystem_ = false;
  int generation_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::vector<Channel> channels_;
};

}  // namespace engine
