#pragma once
// The process's sound output. Nothing is opened by default: a headless run, a test or a machine
// without a sound card plays silently, and every audio source keeps the same play state as with
// sound. The windowed application calls OpenDevice() once at start; it reports false and stays
// silent when there is no device, never failing the run.
//
// The global mute silences everything while a full-screen advert covers the game, on top of the
// mutes of the single sources, and lifts without disturbing them.

namespace engine {

class Audio {
 public:
  // Opens SDL's audio subsystem and the mixer; false (logged) leaves sound silent.
  static bool OpenDevice();
  // Stops every sound and closes the mixer; sources keep their state.
  static void CloseDevice();
  static bool HasDevice();

  static void SetGlobalMute(bool muted);
  static bool GlobalMuted();
};

}  // namespace engine
