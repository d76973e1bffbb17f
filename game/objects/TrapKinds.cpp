/*
 * Names an object's trap kind from the first matching component on the object, so the order of the
 * tests decides when it carries several.
 */
#include "objects/TrapKinds.h"

#include "engine/GameObject.h"
#include "objects/Axe.h"
#include "objects/BearTrap.h"
#include "objects/Bomb.h"
#include "objects/Cannon.h"
#include "objects/FireTrap.h"
#include "objects/HoleArrow.h"
#include "objects/ObjectInterfaces.h"
#include "objects/Saw.h"
#include "objects/SpikeTrap.h"
#include "objects/StoneDrop.h"

namespace zorvik {

std::string_view TrapKindOf(const engine::GameObject& object) {
  // Must stay first: a chest with StoneDrop would otherwise be reported as a falling stone.
  if (object.GetComponent<IReward>()) return {};
  if (object.GetComponent<FireTrap>()) return "a fire trap";
  if (object.GetComponent<SpikeTrap>()) return "a spike trap";
  if (object.GetComponent<BearTrap>()) return "a bear trap";
  if (object.GetComponent<Saw>()) return "a saw";
  if (object.GetComponent<Bomb>()) return "a bomb";
  if (object.GetComponent<Cannon>()) return "a cannon";
  if (object.GetComponent<HoleArrow>()) return "an arrow wall";
  // Tested before StoneDrop, so an object with both components is named an axe.
  if (object.GetComponent<Axe>()) return "a falling axe";
  if (object.GetComponent<StoneDrop>()) return "a falling stone";
  return {};
}

}  // namespace zorvik
