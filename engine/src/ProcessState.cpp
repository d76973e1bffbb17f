#include "engine/ProcessState.h"

#include "engine/MessageBroker.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Pointer.h"
#include "engine/render/VectorArt.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Material.h"
#include "engine/view/Camera.h"

namespace engine {

void ResetProcessState() {
  // First, so that what the objects do on their way out still finds everything else.
  World::Instance().Reset();
  MessageBroker::Default().Clear();
  Input::Instance().Reset();
  Screen::Reset();
  Random::SeedAll(Random::kDefaultSeed);
  Resources::ClearCache();
  SkeletonData::ClearCache();
  AudioClip::ClearCache();
  ArtLibrary::ClearCache();
  Material::ClearStandIns();
  // No store is current, and what was written while none was must not reach the next run.
  SettingsStore::SetCurrent(nullptr);
  SettingsStore::Current().DeleteAll();
}

}  // namespace engine
