#include "core/Startup.h"

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/StoredRange.h"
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

GameData& StartGameData() {
  GameData& data = GameData::Instance();
  data.CurrentLv();
  return data;
}

void LoadDataParamFromStore() {
  DataParam::tutorial = ReadStoredInt(DataParam::TUTORIAL, 0, StoredRanges::Tutorial);
  DataParam::rate = ReadStoredInt(DataParam::RATE, 0, StoredRanges::Flag);
  DataParam::remove_ads = ReadStoredInt(DataParam::REMOVEADS, 0, StoredRanges::Flag);
}

}  // namespace zorvik
