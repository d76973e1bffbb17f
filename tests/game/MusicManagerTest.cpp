// MusicManager as the scenes author it: music per scene, one service across scene loads, the
// Music and Sound switches, silence for an advert, and where each effect plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Bootstrap.h"
#include "core/SaveData.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/MusicManager.h"
#include "services/ObjectPooler.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace zorvik {
namespace {

using nlohmann::json;

// SetUp writes a reduced copy of these scenes under their own names, and the shared-block test
// walks the real files of the same list. A scene added here needs a real asset with a
// Prefab/Services object, or the check in SetUp fails. The tests load the copies through World,
// move time on in steps of 0.1 s and read the outcome from the audio sources and from the
// service's Requests().
const char* const kScenes[] = {"MainMenu",      "PlayGame",    "GamePlayTreasure",
                               "GamePlayMode3", "IngameMode4", "GamePlayMode5"};

// Scenes that hold nothing but the services block (Prefab/Services) of the real scene asset they
// are named after ("Other" borrows the main menu's), so every test runs on the authored service.
class MusicManagerTest : public testsupport::GameFixture {
 protected:
  // The game types are registered and the files written before the resource root and scene loader
  // are set, so a test can load any of the scenes as soon as its body starts.
  void SetUp() override {
    GameFixture::SetUp();
    RegisterGameTypes();
    engine::AudioClip::ResetSearchRoots();
    const auto real = testsupport::RealAssetsDir() / "Scenes";
    std::filesystem::create_directories(assets_ / "Scenes");
    auto write = [&](const std::string& name, const std::string& from) {
      std::ifstream in(real / (from + ".json"));
      const json scene = json::parse(in, nullptr, false);
      // Stays null until a matching object is found, which is how the check after the loop notices
      // a scene without the services block.
      json service;
      for (const auto& object : scene["objects"]) {
        if (object.value("prefab", "") == "Prefab/Services") service = object;
      }
      ASSERT_FALSE(service.is_null()) << from << " holds no Prefab/Services";
      // json::array makes a one-element list explicitly, since a scene's objects are read as an
      // array.
      std::ofstream(assets_ / "Scenes" / (name + ".json"))
          << json{{"type", "Scene"}, {"objects", json::array({service})}}.dump();
    };
    // The services block and the prefabs its pool names.
    std::filesystem::copy(testsupport::RealAssetsDir() / "Prefab", assets_ / "Prefab",
                          std::filesystem::copy_options::recursive);
    for (const char* name : kScenes) write(name, name);
    write("Other", "MainMenu");
    engine::Resources::SetRoot(assets_.Path());
    engine::Resources::InstallSceneLoader();
  }

  // Loads a scene and runs its first frame.
  void Load(const std::string& name) {
    ASSERT_TRUE(engine::World::Instance().LoadSceneNow(name)) << name;
    engine::World::Instance().Tick(0.1);
  }
  // Advances in whole ticks of 0.1 s. Adding 0.5 before the cut rounds to the nearest tick: 0.3 s
  // gives 3.5 and so 3 ticks.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
      engine::World::Instance().Tick(0.1);
    }
  }
  MusicManager& Service() { return *MusicManager::Instance(); }
  engine::AudioSource& Music() { return *Service().music.Get(); }
  engine::AudioSource& Sound(std::size_t i) { return *Service().sounds.at(i).Get(); }
  // An empty string stands for a source without a clip, so callers can compare paths without a
  // null check.
  std::string MusicClip() { return Music().Clip() ? Music().Clip()->Path() : ""; }
  // Summed over the sources, so a test can count new effects without knowing which source took
  // them.
  int OneShots() {
    int count = 0;
    for (const auto& ref : Service().sounds) count += ref.Get()->OneShotCount();
    return count;
  }

  // A member and not a local of SetUp, because scenes and clips are still read from this directory
  // while the test body runs.
  testsupport::TempDir assets_{"zorvik-music"};
};

TEST_F(MusicManagerTest, EverySceneTakesItsServicesFromTheOneSharedBlock) {
  // No scene file holds a service of its own: they all come from Prefab/Services.
  std::function<void(const json&, const std::string&)> noServiceIn = [&](const json& object,
                                                                         const std::string& scene) {
    // A missing components or children key falls back to an empty array, so plain objects need no
    // special case and the recursion ends at the leaves.
    for (const auto& component : object.value("components", json::array())) {
      const std::string type = component.value("type", "");
      EXPECT_TRUE(type != "SaveData" && type != "MusicManager" && type != "ObjectPooler")
          << scene << " repeats the service " << type;
    }
    for (const auto& child : object.value("children", json::array())) noServiceIn(child, scene);
  };
  for (const char* name : kScenes) {
    std::ifstream in(testsupport::RealAssetsDir() / "Scenes" / (std::string(name) + ".json"));
    const json scene = json::parse(in);
    for (const auto& object : scene["objects"]) noServiceIn(object, name);
  }

  // The lasting services outlive the scene; the pool belongs to the scene it came with.
  Load("PlayGame");
  MusicManager* music = MusicManager::Instance();
  SaveData* save = SaveData::sa;
  // Stops the test on a missing service, since the pointers are compared and dereferenced below.
  ASSERT_TRUE(music && save && ObjectPooler::sharedInstance);
  Load("MainMenu");
  EXPECT_EQ(MusicManager::Instance(), music);
  EXPECT_EQ(SaveData::sa, save);
  auto& world = engine::World::Instance();
  EXPECT_EQ(music->gameObject().GetScene(), &world.PersistentScene());
  ASSERT_NE(ObjectPooler::sharedInstance, nullptr);
  // The pool is checked by the scene it belongs to, not by comparing pointers, because a new pool
  // could be given the address of the old one.
  EXPECT_EQ(ObjectPooler::sharedInstance->gameObject().GetScene(), &world.ActiveScene());
  EXPECT_EQ(world.ActiveScene().FindByName("MusicManager"), nullptr) << "the copy removed itself";
}

TEST_F(MusicManagerTest, EachSceneStartsItsOwnMusicFromTheBeginning) {
  struct Case {
    const char* scene;
    std::set<std::string> clips;
  };
  const Case cases[] = {
      {"MainMenu", {"Audio/bgMain1", "Audio/bgMain2", "Audio/bgMain3"}},
      {"PlayGame", {"Audio/bgIngame1", "Audio/bgIngame2"}},
      {"GamePlayTreasure", {"Audio/bgIngame_treasure"}},
      {"GamePlayMode3", {"Audio/bgMode3"}},
      {"IngameMode4", {"Audio/bgMain4"}},
      {"GamePlayMode5", {"Audio/bgMain5"}},
      {"Other", {"Audio/bgMain5"}},  // any other scene keeps the clip and starts it again
  };
  Load("MainMenu");
  MusicManager* first = MusicManager::Instance();
  ASSERT_TRUE(first);
  // Later tests index sources 0 to 3 directly and rely on this count.
  ASSERT_EQ(Service().sounds.size(), 4u);
  // The order matters for the last case: "Other" keeps the clip already set, which is bgMain5 just
  // because GamePlayMode5 comes before it.
  for (const Case& c : cases) {
    Load(c.scene);
    // Lets any music that is playing move off zero, so the Time() check after SetMusicBg shows a
    // real restart.
    Run(0.5);
    Service().SetMusicBg();
    EXPECT_EQ(MusicManager::Instance(), first) << c.scene;
    EXPECT_TRUE(c.clips.count(MusicClip())) << c.scene << " plays " << MusicClip();
    EXPECT_TRUE(Music().IsAudible()) << c.scene;
    EXPECT_TRUE(Music().Loop());
    EXPECT_EQ(Music().Time(), 0) << c.scene;
  }
}

TEST_F(MusicManagerTest, MenuAndLevelMusicAreChosenAmongAllTheirPieces) {
  for (const auto& [scene, count] : {std::pair{"MainMenu", 3u}, std::pair{"PlayGame", 2u}}) {
    Load(scene);
    std::set<std::string> heard;
    // The choice is random, so this takes enough draws to hear them all. If three pieces are
    // equally likely, the chance of missing one in 60 draws is about 3 * (2/3)^60, below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
      Service().SetMusicBg();
      heard.insert(MusicClip());
    }
    EXPECT_EQ(heard.size(), count) << scene;
  }
}

TEST_F(MusicManagerTest, ACopyInTheNextSceneRemovesItselfAtOnceAndTheMusicGoesOn) {
  Load("MainMenu");
  Service().SetMusicBg();
  MusicManager* first = MusicManager::Instance();
  const std::string clip = MusicClip();
  Run(1.0);

  // Loads directly instead of through Load(), whose tick would hide whether the copy was gone
  // before the first frame.
  ASSERT_TRUE(engine::World::Instance().LoadSceneNow("PlayGame"));
  // Gone from the scene already, not only marked for the end of the frame; the scene keeps the
  // rest of its services block.
  EXPECT_EQ(engine::World::Instance().ActiveScene().FindByName("MusicManager"), nullptr);
  EXPECT_NE(engine::World::Instance().ActiveScene().FindByName("ObjectPooler"), nullptr);
  EXPECT_EQ(MusicManager::Instance(), first);
  engine::World::Instance().Tick(0.1);
  EXPECT_EQ(MusicClip(), clip);
  EXPECT_TRUE(Music().IsAudible());
  // 1.0 s from Run plus the one tick after the change; a restart by the new scene would leave 0.1.
  EXPECT_NEAR(Music().Time(), 1.1, 1e-6);
}

TEST_F(MusicManagerTest, WithMusicOffALevelChangesTheClipSilentlyAndSwitchingOnStartsIt) {
  // Switched off before the first load, so the service has to pick up the saved setting when it
  // starts, not just react to a change.
  Data().Music().SetValue(false);
  Load("MainMenu");
  Service().SetMusicBg();
  EXPECT_FALSE(Music().IsAudible());

  Load("GamePlayTreasure");
  Service().SetMusicBg();
  EXPECT_EQ(MusicClip(), "Audio/bgIngame_treasure");
  EXPECT_FALSE(Music().IsAudible());
  Run(0.5);

  Data().Music().SetValue(true);
  EXPECT_EQ(MusicClip(), "Audio/bgIngame_treasure");
  EXPECT_TRUE(Music().IsAudible());
  // Half a second went by since the clip was chosen, so zero shows that switching on starts the
  // piece from its beginning.
  EXPECT_EQ(Music().Time(), 0);

  // Off again: the music goes on under a mute.
  Run(0.3);
  Data().Music().SetValue(false);
  // Switching off mutes and does not stop: the position keeps the 0.3 s played since the start.
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_TRUE(Music().Mute());
  EXPECT_NEAR(Music().Time(), 0.3, 1e-6);
}

TEST_F(MusicManagerTest, SoundOffMutesPlayingEffectsAtOnceAndLaterOnesPlayMuted) {
  Load("PlayGame");
  Service().WinSound();
  ASSERT_EQ(OneShots(), 1);
  EXPECT_TRUE(Sound(0).IsAudible());

  Data().Sound().SetValue(false);
  // Still playing but not audible: the effect is muted in place, which lets it be heard again once
  // the switch goes back on.
  EXPECT_TRUE(Sound(0).IsPlaying());
  EXPECT_FALSE(Sound(0).IsAudible());
  Service().Bomb();
  // An effect asked for with the sound off is still started, so it counts here even though its
  // source is muted.
  EXPECT_EQ(OneShots(), 2);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Sound(i).Mute()) << i;

  Data().Sound().SetValue(true);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(Sound(i).Mute()) << i;
  EXPECT_TRUE(Sound(0).IsAudible());
}

TEST_F(MusicManagerTest, AnAdvertSilencesEverythingAndBringsBackWhatWasOn) {
  struct Case {
    bool music;
    bool sound;
  };
  for (const Case c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
    // Clears the service left by the previous case, so that each one starts with its own pair of
    // switches.
    engine::World::Instance().Reset();
    Data().Music().SetValue(c.music);
    Data().Sound().SetValue(c.sound);
    Load("PlayGame");
    Service().SetMusicBg();
    Service().GetCoin();
    Run(0.3);

    Service().TurnOffAll();
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_TRUE(Music().Mute());
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_FALSE(Sound(i).IsPlaying());
      EXPECT_TRUE(Sound(i).Mute());
    }
    // The state is noted before everything is muted; TurnOnAll restores from these values, with
    // one entry in soundsState per source.
    EXPECT_EQ(Service().musicState, c.music);
    EXPECT_EQ(Service().soundsState, std::vector<bool>(4, c.sound));
    Run(1.0);

    Service().TurnOnAll();
    EXPECT_EQ(Music().IsAudible(), c.music);
    // Music comes back from the start of the piece, not from the 0.3 s it had reached before the
    // advert.
    EXPECT_EQ(Music().Time(), 0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Sound(i).Mute(), !c.sound) << i;
    // A fresh effect is needed to test the sound, because the coin effect was stopped by
    // TurnOffAll and does not come back.
    Service().ClickBtn();
    EXPECT_EQ(Sound(0).IsAudible(), c.sound);
  }

  // What counts is what the opening found, not the switches at the closing.
  Data().Music().SetValue(true);
  Data().Sound().SetValue(true);
  Service().TurnOffAll();
  Data().Music().SetValue(false);
  Data().Sound().SetValue(false);
  Service().TurnOnAll();
  EXPECT_TRUE(Music().IsAudible());
  EXPECT_FALSE(Sound(0).Mute());
}

TEST_F(MusicManagerTest, EveryEffectPlaysOnceAndAChestLandingIsSilent) {
  using Op = void (MusicManager::*)();
  // Pairs a method with the name it must record in Requests(); the member pointer lets one loop
  // call them all.
  struct Case {
    const char* name;
    Op op;
  };
  const Case effects[] = {
      {"ClickBtn", &MusicManager::ClickBtn},
      {"ClickPlayGame", &MusicManager::ClickPlayGame},
      {"WinSound", &MusicManager::WinSound},
      {"LoseSound", &MusicManager::LoseSound},
      {"HeroWinSound", &MusicManager::HeroWinSound},
      {"HeroSad", &MusicManager::HeroSad},
      {"HeroDie", &MusicManager::HeroDie},
      {"HeroSword", &MusicManager::HeroSword},
      {"PlayGoblin", &MusicManager::PlayGoblin},
      {"PlayBowdraw", &MusicManager::PlayBowdraw},
      {"SoundEneDie", &MusicManager::SoundEneDie},
      {"SpiderDeath", &MusicManager::SpiderDeath},
      {"ThiefLose", &MusicManager::ThiefLose},
      {"ThiefEscape", &MusicManager::ThiefEscape},
      {"ThiefSmile", &MusicManager::ThiefSmile},
      {"RescuePrincess", &MusicManager::RescuePrincess},
      {"PrincessDie", &MusicManager::PrincessDie},
      {"DragKey_sound", &MusicManager::DragKey_sound},
      {"LavaXwater", &MusicManager::LavaXwater},
      {"CoinsDrop", &MusicManager::CoinsDrop},
      {"GetPieceHero", &MusicManager::GetPieceHero},
      {"Bomb", &MusicManager::Bomb},
      {"BearTrap", &MusicManager::BearTrap},
      {"PlayFireTrap", &MusicManager::PlayFireTrap},
      {"PlaySwordDrop", &MusicManager::PlaySwordDrop},
      {"PlayWin4", &MusicManager::PlayWin4},
      {"PlayCorrect", &MusicManager::PlayCorrect},
      {"PlayWrong", &MusicManager::PlayWrong},
      {"SelectHero", &MusicManager::SelectHero},
      {"BuyHero", &MusicManager::BuyHero},
      {"GetRewardGift", &MusicManager::GetRewardGift},
      {"GetCoin", &MusicManager::GetCoin},
      {"Spin", &MusicManager::Spin},
      {"SpinFinish", &MusicManager::SpinFinish},
  };
  Load("PlayGame");
  for (const Case& c : effects) {
    (Service().*c.op)();
    EXPECT_EQ(Service().Requests().back(), c.name);
    // Each on a clip of its own that loads: one new sound, heard over the others.
    EXPECT_EQ(OneShots(), 1) << c.name;
    EXPECT_TRUE(Sound(0).IsAudible()) << c.name;
    // Stopping drops the one-shots, so the count of 1 expected for the next effect starts from
    // zero.
    for (const auto& ref : Service().sounds) ref.Get()->Stop();
  }
  // The request is recorded even though no sound follows, so Requests() shows what was asked for
  // and not what was heard.
  Service().Chest_Drop();
  EXPECT_EQ(Service().Requests().back(), "Chest_Drop");
  EXPECT_EQ(OneShots(), 0);
}

TEST_F(MusicManagerTest, EffectsTakeTheFirstFreeSourceAndTheWheelAlwaysTheFirst) {
  Load("PlayGame");
  // A source without a clip of its own counts as free even while its effects play.
  Service().ClickBtn();
  Service().WinSound();
  EXPECT_EQ(Sound(0).OneShotCount(), 2);
  Sound(0).Stop();

  auto clip = engine::AudioClip::Load("Audio/bgMain1");
  ASSERT_TRUE(clip);
  // A source with a clip of its own that plays is busy; one whose clip has stopped is free.
  for (std::size_t i : {0u, 1u, 2u}) {
    Sound(i).SetClip(clip);
    Sound(i).Play();
  }
  // Leaves 0 and 2 busy and 1 free while it still holds a clip, so the next click has to land on
  // 1.
  Sound(1).Stop();
  Service().ClickBtn();
  EXPECT_EQ(Sound(1).OneShotCount(), 1);
  // Goes to source 0 although its own clip is playing there; an ordinary effect would have skipped
  // it.
  Service().Spin();
  EXPECT_EQ(Sound(0).OneShotCount(), 1);
  // Now 0, 1 and 2 are busy, which leaves 3 for the next click.
  Sound(1).Play();
  Service().ClickBtn();
  EXPECT_EQ(Sound(3).OneShotCount(), 1);

  Sound(3).SetClip(clip);
  Sound(3).Play();
  Service().ClickBtn();  // every source busy: the first
  // Two one-shots: the spin from before and this click.
  EXPECT_EQ(Sound(0).OneShotCount(), 2);
}

TEST_F(MusicManagerTest, WithoutSourcesOrOnceDestroyedNothingPlaysAndNothingFails) {
  // Built by hand with no music source and an empty sounds list, a state the authored scenes don't
  // have.
  auto& bare = engine::World::Instance().ActiveScene().CreateObject("Bare");
  auto& service = bare.AddComponent<MusicManager>();
  engine::World::Instance().Tick(0.1);
  ASSERT_EQ(MusicManager::Instance(), &service);
  service.SetMusicBg();
  service.ClickBtn();
  service.Spin();
  service.TurnOffAll();
  service.TurnOnAll();
  // Takes the last five entries, so requests recorded while the service was starting don't matter.
  const std::vector<std::string> asked(service.Requests().end() - 5, service.Requests().end());
  EXPECT_EQ(asked, (std::vector<std::string>{"SetMusicBg", "ClickBtn", "Spin", "TurnOffAll",
                                             "TurnOnAll"}));
  EXPECT_TRUE(service.soundsState.empty());

  engine::Destroy(bare);
  // Destruction is finished by the tick, and it must clear the instance so that later callers find
  // null and not a dead object.
  engine::World::Instance().Tick(0.1);
  EXPECT_EQ(MusicManager::Instance(), nullptr);
  // Its subscriptions went with it.
  Data().Music().SetValue(false);
  // No expectation follows: a subscription left behind would call into the destroyed service when
  // the switches change.
  Data().Sound().SetValue(false);
}

}  // namespace
}  // namespace zorvik
