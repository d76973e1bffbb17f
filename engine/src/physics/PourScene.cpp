/*
 * Builds a walled basin with two tilted shelves and a block, puts balls and boxes in rows above
 * them and adds a liquid spout near the top. The returned PourScene holds plain pointers to the
 * emitter and the bodies, which belong to the scene's objects.
 */
#include "engine/physics/PourScene.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LiquidEmitter.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kInnerWidth = 10;
constexpr float kInnerHeight = 12;
constexpr float kWall = 1;

// No Rigidbody2D is added, so the collider stays static.
void StaticBox(Scene& scene, const char* name, Vec2 center, Vec2 size, float degrees = 0) {
  GameObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(center);
  o.GetTransform().SetRotation(degrees);
  o.AddComponent<BoxCollider2D>().SetSize(size);
}

}  // namespace

PourScene BuildPourScene(Scene& scene, const PourSceneOptions& options) {
  PourScene built;
  const float halfWidth = kInnerWidth / 2;
  // The floor's top lies at y = 0, where the walls begin, and it is a wall's thickness wider on
  // each side to reach under them.
  StaticBox(scene, "Floor", {0, -kWall / 2}, {kInnerWidth + 2 * kWall, kWall});
  StaticBox(scene, "WallLeft", {-halfWidth - kWall / 2, kInnerHeight / 2}, {kWall, kInnerHeight});
  StaticBox(scene, "WallRight", {halfWidth + kWall / 2, kInnerHeight / 2}, {kWall, kInnerHeight});
  StaticBox(scene, "ShelfLeft", {-2.5f, 4}, {2.6f, 0.3f}, 17);
  StaticBox(scene, "ShelfRight", {2.5f, 6}, {2.6f, 0.3f}, -17);
  StaticBox(scene, "Block", {0, 1.5f}, {1, 1});

  for (int i = 0; i < options.bodies; ++i) {
    GameObject& o = scene.CreateObject(i % 2 ? "Box" : "Ball");
    // Ten to a row: body 13 lands at x = -4.2 + 3 * 0.92 = -1.44 and y = 7.5 + 1.2 = 8.7. The
    // spacing exceeds the 0.6 size of the bodies, so none overlap at the start.
    o.GetTransform().SetPosition(
        {-4.2f + static_cast<float>(i % 10) * 0.92f, 7.5f + static_cast<float>(i / 10) * 1.2f});
    auto& body = o.AddComponent<Rigidbody2D>();
    if (i % 2) {
      auto& box = o.AddComponent<BoxCollider2D>();
      box.SetSize({0.6f, 0.6f});
    } else {
      auto& ball = o.AddComponent<CircleCollider2D>();
      ball.SetRadius(0.3f);
    }
    built.bodies.push_back(&body);
  }

  GameObject& spout = scene.CreateObject("Spout");
  spout.GetTransform().SetPosition({-1, 11.3f});
  auto& emitter = spout.AddComponent<LiquidEmitter>();
  emitter.SetCount(options.particles);
  emitter.SetRadius(options.particleRadius);
  emitter.SetLayer(options.particleLayer);
  emitter.SetRate(options.rate);
  emitter.SetArea({4, 0.6f});
  emitter.SetVelocity({0.5f, -4});
  built.emitter = &emitter;
  return built;
}

}  // namespace engine
