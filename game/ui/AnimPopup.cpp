/*
 * Hands a popup's transform and its authored settings to the PopupExtension tweens, one settings
 * record for opening and one for closing.
 */
#include "ui/AnimPopup.h"

#include "engine/GameObject.h"
#include "ui/PopupExtension.h"
#include "ui/RecordField.h"

namespace zorvik {

void SettingsOpeningPopupAnim::Fields(engine::FieldVisitor& fields) {
  fields.Field("ease", ease, engine::EaseNames());
  fields.Field("scaleEnd", scaleEnd);
  fields.Field("duration", duration);
}

void SettingsClosePopupAnim::Fields(engine::FieldVisitor& fields) {
  fields.Field("scaleEnd", scaleEnd);
  fields.Field("duration", duration);
  fields.Field("ease", ease, engine::EaseNames());
}

void AnimPopup::Fields(engine::FieldVisitor& fields) {
  RecordField(fields, "_settingsOpening", _settingsOpening);
  RecordField(fields, "_settingsClose", _settingsClose);
}

void AnimPopup::Open(bool ignoreTimescale) {
  // The component is tested first, so gameObject() is asked for only while the component itself is
  // alive.
  if (IsDestroyed() || gameObject().IsDestroyed()) return;
  PopupExtension::OpeningPopup(transform(), _settingsOpening, ignoreTimescale);
}

void AnimPopup::Close(std::function<void()> complete, bool ignoreTimescale) {
  // On this early return `complete` is dropped without being run, so callers can't count on it
  // after destruction.
  if (IsDestroyed() || gameObject().IsDestroyed()) return;
  PopupExtension::ClosePopup(transform(), _settingsClose, std::move(complete), ignoreTimescale);
}

}  // namespace zorvik
