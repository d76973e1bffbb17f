/*
 * Turns a press, drag and release into a pull on one pin. The press fixes the start position and
 * the collider under it, holding moves the trail and plays the pin's hold animation, and the
 * release compares the two screen positions with the direction in the pin's tag. An accepted swipe
 * only sets canMove; KeyControl or KeyMoveTarget does the moving in its own Update. Input is
 * ignored while the level is in a state other than Begin.
 */
#include "level/SwipeControl.h"

#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/input/Pointer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/view/Camera.h"
#include "engine/view/Renderer.h"
#include "level/KeyControl.h"
#include "services/MusicManager.h"

namespace zorvik {

void SwipeControl::Fields(engine::FieldVisitor& fields) {
  fields.LayerMaskField("_layerMask", _layerMask);
  fields.Field("trailSwipe", trailSwipe);
}

void SwipeControl::Awake() {
  // A later Begin lifts the pause again.
  Disposables() += engine::MessageBroker::Default().Receive<GameStateMessage>(
      [this](const GameStateMessage& m) { _pause = m.StateGame != StateGame::Begin; });
}

engine::Collider2D* SwipeControl::HitTest(engine::Vec2 worldPoint) const {
  engine::Collider2D* best = nullptr;
  engine::Renderer* bestLook = nullptr;
  for (engine::Collider2D* c :
       engine::PhysicsWorld::Instance().OverlapPointAll(worldPoint, _layerMask)) {
    // A collider with nothing drawn counts as behind every drawn one.
    engine::Renderer* look = c->gameObject().GetComponent<engine::Renderer>();
    // The first collider is taken as it comes. After that only a drawn one can replace it, either
    // because the best so far has no renderer or because it is drawn in front of that one.
    if (!best || (look && (!bestLook || engine::Renderer::DrawnInFront(*look, *bestLook)))) {
      best = c;
      bestLook = look;
    }
  }
  return best;
}

void SwipeControl::Update() {
  // A gesture that began on an interface button is the interface's, release included.
  if (_pause || engine::EventSystem::PointerConsumed()) return;
  const auto& pointer = engine::Input::Instance();
  engine::Camera* camera = engine::Camera::Main();
  if (pointer.ButtonDown() && isSwipe) {
    if (auto* trail = trailSwipe.Get()) trail->SetActive(false);
    startPos = pointer.Position();
    point = camera ? camera->ScreenToWorldPoint(startPos) : startPos;
    engine::Collider2D* found = HitTest(point);
    // A press on empty space must store an empty reference, otherwise the release would act on the
    // pin of the previous gesture.
    hit = found ? engine::ComponentRef<engine::Collider2D>(
                      std::static_pointer_cast<engine::Collider2D>(found->shared_from_this()))
                : engine::ComponentRef<engine::Collider2D>();
  }
  if (pointer.Button() && isSwipe) {
    if (auto* trail = trailSwipe.Get()) {
      trail->GetTransform().SetPosition(camera ? camera->ScreenToWorldPoint(pointer.Position())
                                               : pointer.Position());
      // Shown only after it has been moved to the pointer; the press hid it, so it does not appear
      // at the end of the last swipe.
      if (!trail->ActiveSelf()) trail->SetActive(true);
    }
    if (auto* collider = hit.Get();
        collider && KeyControl::IsPinTag(collider->gameObject().Tag())) {
      if (auto* key = collider->gameObject().GetComponent<KeyControl>()) key->PlayAnim("keyhold");
    }
  }
  // Press, hold and release are tested in this order, so a tap that starts and ends within one
  // frame still has its start and hit set.
  if (pointer.ButtonUp()) Release(pointer.Position());
}

void SwipeControl::Release(engine::Vec2 screenPosition) {
  endPos = screenPosition;
  engine::Collider2D* collider = hit.Get();
  if (!collider) return;
  isSwipe = false;
  const std::string& tag = collider->gameObject().Tag();
  bool accepted = false;
  bool isPin = true;
  if (tag == KeyControl::kTagTop || tag == KeyControl::kTagBottom) {
    // In screen pixels, signed. A drag from y 300 to 340 gives 40, which KeyTop accepts; KeyBottom
    // accepts it only if the tolerance is at least 40. A tap gives 0 and passes for either tag as
    // long as the tolerance is not negative.
    forceMove = endPos.y - startPos.y;
    accepted =
        tag == KeyControl::kTagTop ? forceMove >= -kTolerancePixels : forceMove <= kTolerancePixels;
  } else if (tag == KeyControl::kTagRight || tag == KeyControl::kTagLeft) {
    forceMove = endPos.x - startPos.x;
    accepted = tag == KeyControl::kTagRight ? forceMove >= -kTolerancePixels
                                            : forceMove <= kTolerancePixels;
  } else {
    // Other colliders in the layer mask can be hit as well; they end the gesture without effect.
    isPin = false;
  }
  if (isPin) {
    if (auto* key = collider->gameObject().GetComponent<KeyControl>()) {
      if (accepted) {
        if (auto* music = MusicManager::Instance()) music->DragKey_sound();
        key->canMove = true;
        key->PlayAnim("keyidle");
      } else {
        // A refused swipe leaves canMove as it was, so a pin already sliding keeps going.
        key->PlayAnim("keymovefalse");
      }
    }
  }
  isSwipe = true;
}

}  // namespace zorvik
