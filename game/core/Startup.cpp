#include "core/Startup.h"

#include "core/DataParam.h"
#include "engine/SettingsStore.h"

namespace zorvik {

void WriteFirstStartDefaults() {
  auto& store = engine::SettingsStore::Current();
  if (store.HasKey(DataParam::USERNAME)) return;
  store.SetString(DataParam::USERNAME, "Plomrick");
  // A file whose "username" could not be read still holds the player's progress: a default only
  // fills a key that holds nothing readable.
  for (auto key : {DataParam::CURRENTLEVEL, DataParam::PROCESSINGAME, DataParam::GOLD,
                   DataParam::TUTORIAL, DataParam::RATE, DataParam::REMOVEADS}) {
    if (!store.HasKey(key)) store.SetInt(key, 0);
  }
}

void LoadDataParamFromStore() {
  const auto& store = engine::SettingsStore::Current();
  DataParam::tutorial = store.GetInt(DataParam::TUTORIAL, 0);
  DataParam::rate = store.GetInt(DataParam::RATE, 0);
  DataParam::remove_ads = store.GetInt(DataParam::REMOVEADS, 0);
}

}  // namespace zorvik
