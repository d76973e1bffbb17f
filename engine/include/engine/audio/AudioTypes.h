#pragma once
// Makes the audio components available to prefabs and scenes under their own names:
// "AudioSource".

#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"

namespace engine {

inline void RegisterAudioTypes(TypeRegistry& registry) {
  registry.RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace engine
