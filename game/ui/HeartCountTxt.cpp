#include "ui/HeartCountTxt.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"

namespace zorvik {

void HeartCountTxt::Fields(engine::FieldVisitor& fields) {
  fields.Field("_text", _text);
  fields.Field("_fullLabel", _fullLabel);
}

void HeartCountTxt::Awake() {
  if (!_text) _text.BindFirstOn(gameObject());
  Disposables() += GameData::Instance().Heart().Subscribe([this](int hearts) {
    // A heart owed (-1, after a loss on the last one) reads as none.
    if (auto* label = _text.Get()) label->SetText(std::to_string(std::max(hearts, 0)));
    if (auto* full = _fullLabel.Get()) full->SetActive(hearts > 2);
  });
}

}  // namespace zorvik
