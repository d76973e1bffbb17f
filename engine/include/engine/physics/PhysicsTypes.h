/*
 * Ties each physics component class to a text key in a registry the caller supplies; including the
 * header registers nothing until the function below is called.
 */
#pragma once
// Makes the physics components available to prefabs under their own names: "Rigidbody2D",
// "BoxCollider2D", "CircleCollider2D", "EdgeCollider2D", "PolygonCollider2D", "LiquidEmitter",
// "HingeJoint2D", "Rope", "PointForceField2D", "PlatformCarrier2D".

#include "engine/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/physics/PlatformCarrier2D.h"
#include "engine/physics/PointForceField2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Rope.h"

namespace engine {

// Being inline, this can be included by several source files without duplicate definitions. The
// keys are plain literals, not derived from the class names, so renaming a class leaves them
// unchanged, while editing a literal changes the name prefabs must use.
inline void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Rigidbody2D>("Rigidbody2D");
  // The base Collider2D has no entry here, only these four concrete shapes.
  registry.RegisterComponent<BoxCollider2D>("BoxCollider2D");
  registry.RegisterComponent<CircleCollider2D>("CircleCollider2D");
  registry.RegisterComponent<EdgeCollider2D>("EdgeCollider2D");
  registry.RegisterComponent<PolygonCollider2D>("PolygonCollider2D");
  registry.RegisterComponent<LiquidEmitter>("LiquidEmitter");
  registry.RegisterComponent<HingeJoint2D>("HingeJoint2D");
  registry.RegisterComponent<Rope>("Rope");
  registry.RegisterComponent<PointForceField2D>("PointForceField2D");
  registry.RegisterComponent<PlatformCarrier2D>("PlatformCarrier2D");
}

}  // namespace engine
