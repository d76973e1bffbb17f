#pragma once
// The physics layers 0-31 (a GameObject's Layer()) and the one matrix that says which layers
// collide. Every pair collides until the game says otherwise, which it does once at start.
// The matrix is symmetric: SetCollides(a, b, x) is SetCollides(b, a, x). Contacts that already
// exist are filtered again on the next physics step after a change. Like the rest of physics it
// goes back to "everything collides" on World::Reset.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr LayerMask kAll = 0xFFFFFFFFu;
  static constexpr LayerMask kNone = 0;

  // The mask of one layer; 0 for a number outside 0-31.
  static constexpr LayerMask Bit(int layer) {
    return layer >= 0 && layer < kCount ? LayerMask{1} << layer : kNone;
  }
  static constexpr LayerMask MaskOf(std::initializer_list<int> layers) {
    LayerMask mask = kNone;
    for (int layer : layers) mask |= Bit(layer);
    return mask;
  }

  static bool Collides(int a, int b);
  static void SetCollides(int a, int b, bool collide);
  // The whole row (and column) of `layer`.
  static void SetCollidesWithAll(int layer, bool collide);
  // The layers that `layer` collides with.
  static LayerMask CollisionMask(int layer);
  // Back to every pair colliding.
  static void ResetMatrix();

  // Optional names, for masks built from names in data.
  static void SetName(int layer, std::string name);
  static const std::string& Name(int layer);
  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The mask of the named layers; unknown names are logged and add nothing.
  static LayerMask MaskOfNames(std::initializer_list<std::string_view> names);
};

}  // namespace engine
