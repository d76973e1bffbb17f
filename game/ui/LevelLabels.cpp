/*
 * Keeps the level labels in step with the observed level values in GameData, through subscriptions
 * held by each component.
 */
#include "ui/LevelLabels.h"

#include <string>

#include "core/GameData.h"
#include "core/IModeGame.h"
#include "engine/Scheduler.h"

namespace zorvik {

void LevelNormalUI::Fields(engine::FieldVisitor& fields) {
  fields.Field("_text", _text);
  fields.Field("_text2", _text2);
}

void LevelNormalUI::Awake() {
  Disposables() += GameData::Instance().CurrentLv().Subscribe([this](int level) {
    // Levels are stored from 0 and shown from 1, so level 0 reads "Level 1".
    const std::string text = "Level " + std::to_string(level + 1);
    for (auto* label : {_text.Get(), _text2.Get()}) {
      if (label) label->SetText(text);
    }
  });
}

void LevelTreasureUI::Fields(engine::FieldVisitor& fields) {
  fields.Field("_text", _text);
  fields.Field("_delay", _delay);
}

void LevelTreasureUI::Start() {
  Disposables() += engine::Scheduler::Instance().Timer(_delay, [this] {
    // The mode is looked up when the timer fires, not at Start, and the label stays with that
    // mode's level afterwards.
    Disposables() += GameData::Instance().ModeGame().CurrentLvl().Subscribe([this](int level) {
      if (auto* label = _text.Get()) label->SetText("Level " + std::to_string(level + 1));
    });
  });
}

}  // namespace zorvik
