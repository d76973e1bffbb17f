#pragma once
// Brings the engine and the game up and down around a run, the same way for the headless loop
// and the window: logging, the seed, assets and registered types, the player's settings store,
// the start-up of the game state, and on the way out the quit notification and the final save.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/SettingsStore.h"

namespace zorvik {

class Bootstrap {
 public:
  explicit Bootstrap(const Options& options);
  ~Bootstrap();
  Bootstrap(const Bootstrap&) = delete;
  Bootstrap& operator=(const Bootstrap&) = delete;

  // Starts the game state, selects the level of the options and loads the first scene; false
  // with a one-line `error` for a scene that does not exist or cannot be read, or a level that
  // exists and cannot be read. A level that does not exist is only a warning.
  bool Start(std::string& error);
  // Quit notification, game state disposal and the final save of the settings store.
  void Shutdown();

  engine::SettingsStore& Store() { return *store_; }

 private:
  const Options& options_;
  std::unique_ptr<engine::SettingsStore> store_;
  bool shutDown_ = false;
};

// A level asset that is there and cannot be read: false with a one-line `error`. One that does
// not exist is a warning and true.
bool CheckLevelAsset(PlayMode mode, int level, std::string& error);

// The local advert network's behaviour after the --ads, --ad-watch and --ad-seconds options.
void ConfigureAdverts(const Options& options);

// Registers every component and data asset type of the game with the engine.
void RegisterGameTypes();

}  // namespace zorvik
