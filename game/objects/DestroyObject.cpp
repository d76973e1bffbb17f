/*
 * Arms a timer on enable and cancels it on disable, so a leftover timer cannot cut short the
 * object's next use.
 */
#include "objects/DestroyObject.h"

#include "engine/GameObject.h"
#include "engine/Scheduler.h"

namespace zorvik {

void DestroyObject::Fields(engine::FieldVisitor& fields) {
  fields.Field("timeOff", timeOff);
}

void DestroyObject::OnEnable() {
  _off = engine::Scheduler::Instance().Timer(timeOff, [this] { OffGameOject(); });
}

void DestroyObject::OnDisable() {
  _off.Dispose();
}

void DestroyObject::OffGameOject() {
  gameObject().SetActive(false);
}

}  // namespace zorvik
