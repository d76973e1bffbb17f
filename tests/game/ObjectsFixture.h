#pragma once
// Shared by the level-object tests: small fixture levels from tests/assets/ObjectLevels played
// headless in the real "PlayGame" scene (as normal level 1 of a copy of the game's assets), and
// stand-ins for the characters and switch targets that the objects talk to.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "characters/CharacterInterfaces.h"
#include "core/DataParam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "objects/ObjectInterfaces.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"

namespace zorvik::objects_test {

// A character that only counts the hits it takes.
class TestCharacter : public engine::Component, public ICharacter {
 public:
  void Damage() override { ++damage; }
  void AddJump(const JumpSettings&) override {}
  engine::Transform& Transform() override { return transform(); }
  void ChangeState(bool) override {}
  int damage = 0;
};

// A switch target that counts how often it was started.
class TestActive : public engine::Component, public IActive {
 public:
  void ActiveObject() override { ++calls; }
  int calls = 0;
};

class ObjectsLevelFixture : public testsupport::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // The tutorial masks belong to the real level 1 only.
    DataParam::tutorial = 2;
    Store().SetInt(DataParam::TUTORIAL, 2);
  }

  // Plays tests/assets/ObjectLevels/<name>.json as normal level 1.
  void StartFixtureLevel(const std::string& name) {
    UseFixtureLevel(name, "Map/Map1-lv1");
    StartNormalLevel(0);
  }

  // A copy of the game's assets in which the level asset at `levelPath` is the fixture level
  // <name>; the other levels stay the game's own.
  void UseFixtureLevel(const std::string& name, const std::string& levelPath) {
    namespace fs = std::filesystem;
    assets_ = std::make_unique<testsupport::TempDir>("zorvik-objects");
    fs::copy(testsupport::RealAssetsDir(), assets_->Path(), fs::copy_options::recursive);
    fs::create_directories((*assets_ / levelPath).parent_path());
    fs::copy_file(fs::path(ZORVIK_TEST_ASSETS) / "ObjectLevels" / (name + ".json"),
                  *assets_ / (levelPath + ".json"), fs::copy_options::overwrite_existing);
    engine::Resources::SetRoot(assets_->Path());
  }

  // How often the sound service was asked for `effect`; -1 without the service.
  static int Sounds(std::string_view effect) {
    auto* music = MusicManager::Instance();
    if (!music) return -1;
    int count = 0;
    for (const auto& request : music->Requests()) count += request == effect ? 1 : 0;
    return count;
  }

  // The pool's copies with this tag that are active now, or made so far.
  static int Pooled(std::string_view tag, bool activeOnly = true) {
    auto* pool = ObjectPooler::sharedInstance;
    if (!pool) return 0;
    int count = 0;
    for (const auto& ref : pool->pooledObjects) {
      const engine::GameObject* o = ref.Get();
      if (o && o->CompareTag(tag) && (!activeOnly || o->ActiveInHierarchy())) ++count;
    }
    return count;
  }

 private:
  std::unique_ptr<testsupport::TempDir> assets_;
};

}  // namespace zorvik::objects_test
