/*
 * Moves a gas cloud with a countdown that is redrawn whenever it runs out. Start picks a random
 * size and, for a sinking cloud, a slight gravity.
 */
#include "objects/GasControl.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace zorvik {

void GasControl::Fields(engine::FieldVisitor& fields) {
  fields.Field("isGravity", isGravity);
}

void GasControl::Start() {
  auto& random = engine::Random::Game();
  ranGas = random.Range(1.5f, 3.0f);
  ri2d = gameObject().GetComponent<engine::Rigidbody2D>();
  if (ri2d) ri2d->SetGravityScale(isGravity ? 0.0f : random.Range(0.05f, 0.15f));
  transform().SetLocalScale({ranGas, ranGas});
}

void GasControl::Push() {
  // The push follows the cloud's rotation, so each random angle set in Update also redirects a
  // rising cloud.
  if (ri2d) ri2d->AddForce(engine::Rotate({0, 1}, transform().Rotation()) * kPush);
}

void GasControl::Update() {
  const double dt = engine::Time::DeltaTime();
  auto& random = engine::Random::Game();
  if (isGravity) {
    Push();
    if (timeFly > 0) {
      timeFly -= dt;
      if (timeFly <= kActiveSeconds) {
        transform().SetLocalRotation(static_cast<float>(random.Range(0, 360)));
      }
    }
  } else if (timeFly > 0) {
    timeFly -= dt;
    if (timeFly <= kActiveSeconds) Push();
  }
  // Also starts the first cycle, as timeFly begins at 0. A draw of 5 gives 3 quiet seconds, then 2
  // active ones.
  if (timeFly <= 0) timeFly = random.Range(3, 8);
}

}  // namespace zorvik
