/*
 * Forwards device and global mute calls to the single Mixer instance, keeping no state here and
 * leaving Mixer out of the callers' view.
 */
#include "engine/audio/Audio.h"

#include "audio/Mixer.h"

namespace engine {

bool Audio::OpenDevice() {
  return Mixer::Instance().Open();
}
void Audio::CloseDevice() {
  Mixer::Instance().Close();
}
bool Audio::HasDevice() {
  return Mixer::Instance().IsOpen();
}
void Audio::SetGlobalMute(bool muted) {
  Mixer::Instance().SetGlobalMute(muted);
}
bool Audio::GlobalMuted() {
  return Mixer::Instance().GlobalMuted();
}

}  // namespace engine
