#pragma once
// Shared by the tests that build small scenes out of the game's real prefabs, without a level:
// the game's component types and physics layers, frames of 1/60 s, and prefabs placed by path.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "app/Bootstrap.h"
#include "core/Layers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/GameFixture.h"

namespace zorvik {

class PrefabSceneFixture : public testsupport::GameFixture {
 protected:
  static constexpr double kTick = 1.0 / 60.0;

  void SetUp() override {
    GameFixture::SetUp();
    RegisterGameTypes();
    ConfigurePhysicsLayers();
  }

  static void Run(double seconds) {
    engine::PhysicsWorld::Instance();  // steps with the frames from now on
    const int frames = static_cast<int>(std::lround(seconds / kTick));
    for (int i = 0; i < frames; ++i) engine::World::Instance().Tick(kTick);
  }
  static engine::Scene& TheScene() { return engine::World::Instance().ActiveScene(); }
  // The prefab at `prefab`, instanced at `at`; a prefab that does not load fails the test.
  static engine::GameObject& Place(std::string_view prefab, engine::Vec2 at) {
    engine::LoadError error;
    auto loaded = engine::Resources::LoadPrefab(prefab, &error);
    EXPECT_NE(loaded, nullptr) << error.ToString();
    engine::GameObject* object =
        loaded ? loaded->Instantiate(TheScene(), nullptr, &error) : nullptr;
    EXPECT_NE(object, nullptr) << error.ToString();
    if (!object) throw std::runtime_error(error.ToString());
    object->GetTransform().SetPosition(at);
    return *object;
  }
};

}  // namespace zorvik
