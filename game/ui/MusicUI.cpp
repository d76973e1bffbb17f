/*
 * Flips the music setting on a click and lets a subscription to that setting, not the click,
 * choose the picture.
 */
#include "ui/MusicUI.h"

#include "core/GameData.h"
#include "engine/Fields.h"

namespace zorvik {

void MusicUI::Fields(engine::FieldVisitor& fields) {
  fields.Field("onMusic", onMusic);
  fields.Field("offMusic", offMusic);
}

void MusicUI::Awake() {
  // Without a button the object still shows the setting but cannot change it.
  if (_btn.BindFirstOn(gameObject())) {
    _disposable += _btn->OnClick().AddListener([this] { Toggle(); });
  }
  _disposable += GameData::Instance().Music().Subscribe([this](bool on) {
    if (auto* shown = onMusic.Get()) shown->SetActive(on);
    if (auto* shown = offMusic.Get()) shown->SetActive(!on);
  });
}

void MusicUI::OnDestroy() {
  _disposable.Clear();
}

void MusicUI::Toggle() {
  auto& music = GameData::Instance().Music();
  music.SetValue(!music.Value());
}

}  // namespace zorvik
