/*
 * Sets up the physics layers from scratch: the collision matrix is reset, then the layers get
 * their names, and last the pairs that must pass through each other are switched off.
 */
#include "core/Layers.h"

#include "engine/physics/PhysicsLayers.h"

namespace zorvik {

void ConfigurePhysicsLayers() {
  using engine::PhysicsLayers;
  // Has to run before the SetCollides calls, as a later reset would wipe their exclusions.
  PhysicsLayers::ResetMatrix();
  PhysicsLayers::SetName(Layer::Default, "Default");
  PhysicsLayers::SetName(Layer::Water, "Water");
  PhysicsLayers::SetName(Layer::Lava, "Lava");
  PhysicsLayers::SetName(Layer::Hero, "Hero");
  PhysicsLayers::SetName(Layer::Ground, "Ground");
  PhysicsLayers::SetName(Layer::Block, "Block");
  PhysicsLayers::SetName(Layer::Gold, "Gold");
  PhysicsLayers::SetName(Layer::Pin, "Pin");
  PhysicsLayers::SetName(Layer::Gas, "Gas");
  PhysicsLayers::SetName(Layer::Cuttable, "Cuttable");
  PhysicsLayers::SetName(Layer::PressesRemote, "PressesRemote");
  PhysicsLayers::SetName(Layer::Rope, "Rope");
  PhysicsLayers::SetName(Layer::Enemy, "Enemy");
  PhysicsLayers::SetName(Layer::Character, "Character");
  PhysicsLayers::SetName(Layer::Thief, "Thief");
  PhysicsLayers::SetName(Layer::FaceHero, "FaceHero");
  PhysicsLayers::SetName(Layer::CharacterExtra, "CharacterExtra");
  // Pins slide through the walls and floors that hold them.
  PhysicsLayers::SetCollides(Layer::Pin, Layer::Ground, false);
  // Pins whose paths cross slide past each other instead of blocking.
  PhysicsLayers::SetCollides(Layer::Pin, Layer::Pin, false);
}

}  // namespace zorvik
