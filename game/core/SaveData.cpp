#include "core/SaveData.h"

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace zorvik {

void SaveData::Awake() {
  engine::Time::SetTargetFrameRate(60);
  if (sa && sa != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  sa = this;
  engine::World::Instance().DontDestroyOnLoad(gameObject());
}

void SaveData::OnDestroy() {
  // A copy that removed itself must not clear the surviving instance.
  if (sa == this) sa = nullptr;
}

void SaveData::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void SaveData::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void SaveData::Save() {
  auto& store = engine::SettingsStore::Current();
  store.SetInt(DataParam::RATE, DataParam::rate);
  // A tutorial left half done starts again from the beginning.
  if (DataParam::tutorial < 2) DataParam::tutorial = 0;
  store.SetInt(DataParam::TUTORIAL, DataParam::tutorial);
  if (!store.Save()) spdlog::error("SaveData: the settings store could not be saved");
}

}  // namespace zorvik
