#pragma once
// Shared by the hero tests: the real hero asset ("Prefab/Hero1") played headless on a small
// scene built in code (a long floor whose top is y = 0, a map registry, and whatever boxes a test
// adds), stand-ins for the enemies and rewards the hero meets, and a recorder of his sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/CharacterInterfaces.h"
#include "characters/HeroAnimation.h"
#include "characters/HeroController.h"
#include "characters/HeroStates.h"
#include "core/Layers.h"
#include "core/Messages.h"
#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "level/MapController.h"
#include "objects/ObjectInterfaces.h"
#include "services/MusicManager.h"
#include "support/LevelFixture.h"

namespace zorvik::hero_test {

using State = HeroController::State;
using Direction = HeroController::Direction;

// An enemy that counts the hits it takes; a mortal one leaves the level at the first.
class StandInEnemy : public engine::Component, public ICharacter {
 public:
  explicit StandInEnemy(bool isMortal = false) : mortal(isMortal) {}
  void Damage() override {
    ++damage;
    if (mortal) gameObject().SetActive(false);
  }
  void AddJump(const JumpSettings&) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool) override {}
  bool mortal;
  int damage = 0;
};

class StandInReward : public engine::Component, public IReward {
 public:
  explicit StandInReward(::zorvik::RewardType type) : type_(type) {}
  ::zorvik::RewardType RewardType() const override { return type_; }

 private:
  ::zorvik::RewardType type_;
};

struct BoxSpec {
  std::string name = "box";
  int layer = Layer::Default;
  std::string tag = "Untagged";
  engine::Vec2 at{};
  engine::Vec2 size{0.4f, 0.4f};
  bool trigger = false;
  bool dynamic = false;
};

class HeroFixture : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    Box({.name = "Floor",
         .layer = Layer::Ground,
         .tag = "Floor",
         .at = {0, -0.5f},
         .size = {60, 1}});
  }

  engine::Scene& Scene() { return engine::World::Instance().ActiveScene(); }

  // A box collider on its own object; dynamic ones fall, the rest stay where they are put.
  engine::GameObject& Box(const BoxSpec& spec, engine::GameObject* parent = nullptr) {
    auto& object = Scene().CreateObject(spec.name, parent);
    object.SetLayer(spec.layer);
    object.SetTag(spec.tag);
    object.GetTransform().SetPosition(spec.at);
    if (spec.dynamic) object.AddComponent<engine::Rigidbody2D>();
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize(spec.size);
    box.SetTrigger(spec.trigger);
    return object;
  }

  // The level registry; `reward` adds a far-off active gold heap, so that leave to walk counts.
  MapController& Map(bool reward = true, bool heroOnlyIdle = false) {
    auto& root = Scene().CreateObject("Map");
    root.SetActive(false);
    if (reward)
      Scene().CreateObject(MapController::kGoldName, &root).GetTransform().SetPosition({40, 0});
    auto& map = root.AddComponent<MapController>();
    map.heroOnlyIdle = heroOnlyIdle;
    root.SetActive(true);
    return map;
  }

  // The hero asset on the floor at x, facing by the scale's sign, initialised and past his first
  // frame.
  HeroController& Hero(float x = 0, float scaleX = -1) {
    auto prefab = engine::Resources::LoadPrefab(kHeroAsset);
    EXPECT_NE(prefab, nullptr);
    engine::GameObject* object = prefab->Instantiate(Scene());
    EXPECT_NE(object, nullptr);
    object->GetTransform().SetLocalScale({scaleX, 1});
    object->GetTransform().SetPosition({x, 0});
    auto* hero = object->GetComponent<HeroController>();
    EXPECT_NE(hero, nullptr);
    hero->InitData();
    RunFrames(1);
    return *hero;
  }

  MusicManager& Music() {
    if (!music_) music_ = &Scene().CreateObject("MusicManager").AddComponent<MusicManager>();
    return *music_;
  }
  int Sounds(const std::string& name) {
    const auto& all = Music().Requests();
    return static_cast<int>(std::count(all.begin(), all.end(), name));
  }

  static engine::SkeletonAnimation& Skeleton(HeroController& hero) {
    return *hero.Anim->_animation.Get();
  }

  // Runs frames until `done` holds or `seconds` have passed; true if it came.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }

  static void Permit() {
    engine::MessageBroker::Default().Publish(
        HeroControllerMessage{HeroMessageType::WithdrawAllKeyMove});
  }

  static constexpr const char* kHeroAsset = "Prefab/Hero1";

 private:
  MusicManager* music_ = nullptr;
};

}  // namespace zorvik::hero_test
