/*
 * Fills the progress bar, the win headline and the heart count from GameData. The first two are
 * set once at Start, while the heart count follows its value through a subscription.
 */
#include "ui/LevelProgressViews.h"

#include <string>

#include "core/GameData.h"
#include "engine/Random.h"
#include "engine/ui/Graphic.h"

namespace zorvik {

void ProcessGamePlayUI::Fields(engine::FieldVisitor& fields) {
  fields.Field("processIngame", processIngame);
  fields.Field("lstProcess", lstProcess);
}

void ProcessGamePlayUI::Start() {
  _iconMapLv = IconMapLv::Load();
  const int level = GameData::Instance().CurrentLv().Value();
  // Integer division finds the group of five. Level 7 gives step 2 and first 5: the bar shows 3,
  // the slots take the icons of levels 5 to 9, slots 0 and 1 are done and slot 2 is current.
  const int step = level % kSlots;
  const int first = level / kSlots * kSlots;
  if (auto* bar = processIngame.Get()) bar->SetValue(static_cast<float>(step + 1));
  for (int i = 0; i < static_cast<int>(lstProcess.size()) && i < kSlots; ++i) {
    engine::GameObject* slot = lstProcess[static_cast<std::size_t>(i)].Get();
    if (!slot) continue;
    auto* image = slot->GetComponent<engine::Image>();
    if (image && _iconMapLv) image->SetSprite(_iconMapLv->GetIconBy(first + i));
    const auto& marks = slot->Children();
    if (!marks.empty()) marks[0]->SetActive(i < step);
    if (marks.size() > 1) marks[1]->SetActive(i == step);
  }
}

void RandomWinTxt::Start() {
  auto* label = gameObject().GetComponent<engine::Text>();
  // Presentation only: drawing it never changes what the level does.
  const bool first = engine::Random::Presentation().Range(0, 2) == 0;
  if (label) label->SetText(first ? kYouWin : kCongratulation);
}

void HeartsLeftTxt::Awake() {
  Disposables() += GameData::Instance().Heart().Subscribe([this](int hearts) {
    if (auto* label = gameObject().GetComponent<engine::Text>()) {
      // The stored count can drop below 0, which is shown as 0.
      label->SetText("Hearts left: " + std::to_string(hearts < 0 ? 0 : hearts));
    }
  });
}

}  // namespace zorvik
