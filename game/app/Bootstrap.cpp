/*
 * Brings the engine and game up from the options, starts the chosen level and scene, and takes
 * everything down again. The constructor prepares the services, Start loads game data and the
 * scene, and Shutdown saves and closes. The steps are ordered: types are registered before any
 * scene or level loads, and the settings store is opened before Start uses it. The destructor runs
 * Shutdown itself if nobody has.
 */
#include "app/Bootstrap.h"

#include "app/ProcessReset.h"
#include "characters/CharacterTypes.h"
#include "core/CoreTypes.h"
#include "core/GameData.h"
#include "core/Layers.h"
#include "core/Startup.h"
#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/input/Pointer.h"
#include "engine/view/Camera.h"
#include "level/LevelTypes.h"
#include "level/PlayModes.h"
#include "objects/ObjectTypes.h"
#include "services/EventLog.h"
#include "services/LocalAdNetwork.h"
#include "services/ServiceTypes.h"
#include "ui/UiTypes.h"

namespace zorvik {

void RegisterGameTypes() {
  static bool registered = false;
  // The registry outlives a single Bootstrap, so a second one in the same process must not
  // register the types again.
  if (registered) return;
  registered = true;
  engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
  RegisterCoreTypes();
  RegisterLevelTypes();
  RegisterCharacterTypes();
  RegisterObjectTypes();
  RegisterUiTypes();
  RegisterServiceTypes();
}

Bootstrap::Bootstrap(const Options& options) : options_(options) {
  engine::InitLogging(options.verbose ? spdlog::level::debug : spdlog::level::info);
  ResetProcessState();
  // Without a given seed the default is used, so such runs start from the same random state.
  engine::Random::SeedAll(options.seedGiven ? options.seed : engine::Random::kDefaultSeed);
  if (!options.assetsDir.empty()) engine::Resources::SetRoot(options.assetsDir);
  RegisterGameTypes();
  engine::Resources::InstallSceneLoader();
  engine::Screen::SetSize(options.screenWidth, options.screenHeight);
  ConfigurePhysicsLayers();
  store_ = engine::SettingsStore::Open(options.dataDir);
  // Only a plain pointer is shared; this object owns the store and must withdraw the pointer
  // before the store goes.
  engine::SettingsStore::SetCurrent(store_.get());
  EventLog::Instance().Open(options.dataDir);
  ConfigureAdverts(options);
}

// An option value not listed here leaves the Config default in place. For watching, "player"
// clears the preset choice.
void ConfigureAdverts(const Options& options) {
  LocalAdNetwork::Config adverts;
  if (options.ads == "unavailable") adverts.behaviour = LocalAdNetwork::Behaviour::Unavailable;
  if (options.ads == "failing") adverts.behaviour = LocalAdNetwork::Behaviour::Failing;
  if (options.adWatch == "full") adverts.watch = LocalAdNetwork::Watch::Full;
  if (options.adWatch == "close") adverts.watch = LocalAdNetwork::Watch::Close;
  if (options.adWatch == "player") adverts.watch = std::nullopt;
  adverts.advertSeconds = options.adSeconds;
  LocalAdNetwork::Configure(adverts);
}

Bootstrap::~Bootstrap() {
  // Shutdown needs the world and the store still in place, so it comes before the reset. The store
  // itself is freed after this body, when the members are destroyed.
  Shutdown();
  engine::World::Instance().Reset();
  engine::SettingsStore::SetCurrent(nullptr);
}

bool Bootstrap::Start(std::string& error) {
  // What the main menu does on its way in: the first-start defaults come before anything reads
  // the coin balance, so a new player starts with the balance they write.
  WriteFirstStartDefaults();
  StartGameData();
  LoadDataParamFromStore();
  // A mode without a level plays the mode's current level.
  if (options_.level || options_.modeGiven) {
    // An explicit level wins; with only a mode given, the mode's current level is looked up, which
    // is why the stored data is loaded first.
    const int level = options_.level.value_or(CurrentLevelOf(options_.mode));
    SelectLevel(options_.mode, level);
    // Checked before the scene loads, so a broken level stops the start with a message naming it.
    if (!CheckLevelAsset(options_.mode, level, error)) return false;
  }
  if (!engine::World::Instance().LoadSceneNow(options_.scene, &error)) {
    error = "scene \"" + options_.scene + "\": " + error;
    return false;
  }
  return true;
}

// A missing level only warns and counts as success, while one that exists but cannot be loaded
// fails and fills the error.
bool CheckLevelAsset(PlayMode mode, int level, std::string& error) {
  const std::string path = LevelAssetPath(mode, level);
  if (!engine::Resources::Exists(path)) {
    spdlog::warn("{} level {} ({}) does not exist yet; the scene plays without it",
                 InfoOf(mode).name, level, path);
    return true;
  }
  engine::LoadError failure;
  if (engine::Resources::LoadPrefab(path, &failure)) return true;
  error = "level " + path + " cannot be loaded: " + failure.ToString();
  return false;
}

void Bootstrap::Shutdown() {
  if (shutDown_) return;
  // Set before anything else runs, so a second call, whether from a quit handler or the
  // destructor, does nothing.
  shutDown_ = true;
  // Quit handlers run first, while game data, settings and the event log are still open, so that
  // settings they change are included in the save below.
  engine::World::Instance().SendApplicationQuit();
  GameData::Instance().Dispose();
  store_->Save();
  EventLog::Instance().Close();
}

}  // namespace zorvik
