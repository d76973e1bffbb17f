/*
 * Adds a click listener that looks MusicManager up at each press, so no pointer to it is kept.
 */
#include "ui/PlaySoundBtn.h"

#include "services/MusicManager.h"

namespace zorvik {

void PlaySoundBtn::Awake() {
  if (!_btn.BindFirstOn(gameObject())) return;
  Disposables() += _btn->OnClick().AddListener([] {
    if (auto* music = MusicManager::Instance()) music->ClickBtn();
  });
}

void PlaySoundBtn::OnDestroy() {
  if (auto* button = _btn.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace zorvik
