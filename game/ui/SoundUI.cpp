/*
 * Ties a click on the switch to the shared sound setting. Toggle only writes the setting; the
 * subscription made in Awake redraws both pictures from it, and OnDestroy drops the click listener
 * and the subscription together.
 */
#include "ui/SoundUI.h"

#include "core/GameData.h"
#include "engine/Fields.h"

namespace zorvik {

void SoundUI::Fields(engine::FieldVisitor& fields) {
  fields.Field("onSound", onSound);
  fields.Field("offSound", offSound);
}

void SoundUI::Awake() {
  if (_btn.BindFirstOn(gameObject())) {
    _disposable += _btn->OnClick().AddListener([this] { Toggle(); });
  }
  _disposable += GameData::Instance().Sound().Subscribe([this](bool on) {
    if (auto* shown = onSound.Get()) shown->SetActive(on);
    if (auto* shown = offSound.Get()) shown->SetActive(!on);
  });
}

void SoundUI::OnDestroy() {
  _disposable.Clear();
}

void SoundUI::Toggle() {
  auto& sound = GameData::Instance().Sound();
  sound.SetValue(!sound.Value());
}

}  // namespace zorvik
