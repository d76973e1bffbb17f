/*
 * Subscribes labels and bars to the heart count and the countdown in GameData, so the displays are
 * redrawn by notifications and need no per-frame update. References are resolved inside the
 * handlers, and a missing label or bar is skipped.
 */
#include "ui/HeartDisplays.h"

#include <string>

#include "core/GameData.h"
#include "core/TimeHeartController.h"
#include "engine/Fields.h"

namespace zorvik {

void TimeHeart::Fields(engine::FieldVisitor& fields) {
  fields.Field("txtTimeCD", txtTimeCD);
  fields.Field("slCountTurn", slCountTurn);
}

void TimeHeart::Start() {
  auto& data = GameData::Instance();
  Disposables() += data.Heart().Subscribe([this](const int& hearts) {
    if (auto* bar = slCountTurn.Get()) bar->SetValue(static_cast<float>(hearts));
  });
  Disposables() += data.TimeHeartController().TimeCd().Subscribe([this](const int& seconds) {
    if (auto* label = txtTimeCD.Get()) label->SetText(TimeHeartController::CountdownText(seconds));
  });
}

void TimeHeartTxt::Fields(engine::FieldVisitor& fields) {
  fields.Field("txtTimeCD", txtTimeCD);
  fields.Field("txtTimeCD2", txtTimeCD2);
}

void TimeHeartTxt::Start() {
  Disposables() +=
      GameData::Instance().TimeHeartController().TimeCd().Subscribe([this](const int& seconds) {
        // The heart count is read when the countdown notifies, so a change of hearts alone does
        // not show or hide this label.
        if (GameData::Instance().Heart().Value() > 2) {
          gameObject().SetActive(false);
          return;
        }
        // The handler must keep running while its own object is inactive, since this is what
        // brings the label back.
        gameObject().SetActive(true);
        if (auto* label = txtTimeCD.Get()) {
          label->SetText(TimeHeartController::CountdownText(seconds));
        }
      });
}

void AmountHeartTxt::Fields(engine::FieldVisitor& fields) {
  fields.Field("_text", _text);
}

void AmountHeartTxt::Awake() {
  Disposables() += GameData::Instance().Heart().Subscribe([this](const int& hearts) {
    auto* label = _text.Get();
    if (!label) return;
    // Three hearts hide the parent and four show it with "4". The text is written either way.
    if (auto* holder = label->gameObject().Parent()) holder->SetActive(hearts > kHeartIcons);
    label->SetText(std::to_string(hearts));
  });
}

void ShowHeartLose::Fields(engine::FieldVisitor& fields) {
  fields.Field("_slider", _slider);
}

void ShowHeartLose::Awake() {
  // A bar set in the authored fields wins over the one on this object.
  if (!_slider) _slider.BindFirstOn(gameObject());
  Disposables() += GameData::Instance().Heart().Subscribe([this](const int& hearts) {
    if (auto* bar = _slider.Get()) bar->SetValue(static_cast<float>(hearts));
  });
}

}  // namespace zorvik
