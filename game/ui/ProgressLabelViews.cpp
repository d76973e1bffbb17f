/*
 * Fills the menu progress labels by finding the Text beside each component at the moment of
 * writing, and logs a warning naming the component type and object path when there is none.
 * UpdateCurrentLv subscribes and rewrites its label on changes; the other four build their text
 * once, in Awake.
 */
#include "ui/ProgressLabelViews.h"

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/ProgressLabels.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace zorvik {
namespace {

engine::Text* OwnText(engine::Component& label, const char* type) {
  auto* text = label.gameObject().GetComponent<engine::Text>();
  if (!text) spdlog::warn("{} on {} has no Text to write", type, label.gameObject().Path());
  return text;
}

void Write(engine::Component& label, const char* type, std::string text) {
  if (auto* target = OwnText(label, type)) target->SetText(std::move(text));
}

}  // namespace

void UpdateCurrentLv::Fields(engine::FieldVisitor& fields) {
  fields.Field("suffix", suffix);
}

// The callback captures `this`, so the subscription goes into Disposables() to be owned by the
// component. `suffix` is read on each update, not copied at subscription.
void UpdateCurrentLv::Awake() {
  Disposables() += GameData::Instance().HighestLvlNormal().Subscribe([this](const int& level) {
    Write(*this, "UpdateCurrentLv", UpdateCurrentLvText(level, suffix));
  });
}

void UpdateLevelUnlockTreasureMode::Awake() {
  Write(*this, "UpdateLevelUnlockTreasureMode",
        UpdateLevelUnlockModeText(GameData::Instance().ModeTreasure()));
}

void UpdateLevelUnlockMode3::Awake() {
  Write(*this, "UpdateLevelUnlockMode3", UpdateLevelUnlockModeText(GameData::Instance().Mode3()));
}

void UpdateLevelUnlockMode5::Awake() {
  Write(*this, "UpdateLevelUnlockMode5", UpdateLevelUnlockModeText(GameData::Instance().Mode5()));
}

void UpdateLevelUnlockMode4::Awake() {
  Write(*this, "UpdateLevelUnlockMode4", UpdateLevelUnlockMode4Text());
}

}  // namespace zorvik
