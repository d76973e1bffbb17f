// The music and sound switches of the settings panels and the click sound of buttons, clicked
// through their buttons.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Selectable.h"
#include "services/MusicManager.h"
#include "support/GameFixture.h"
#include "ui/MusicUI.h"
#include "ui/PlaySoundBtn.h"
#include "ui/SoundUI.h"

namespace zorvik {
namespace {

class MusicSwitchesTest : public testsupport::GameFixture {};

engine::GameObject& NewButton(const char* name) {
  auto& object = engine::World::Instance().ActiveScene().CreateObject(name);
  object.AddComponent<engine::Button>();
  return object;
}

// A switch on a button with its two display objects, wired up before it wakes.
template <typename Switch>
engine::Button& MakeSwitch(engine::GameObject*& shownOn, engine::GameObject*& shownOff) {
  auto& scene = engine::World::Instance().ActiveScene();
  auto& object = NewButton("Switch");
  object.SetActive(false);
  shownOn = &scene.CreateObject("On", &object);
  shownOff = &scene.CreateObject("Off", &object);
  auto& ui = object.AddComponent<Switch>();
  if constexpr (std::is_same_v<Switch, MusicUI>) {
    ui.onMusic = shownOn;
    ui.offMusic = shownOff;
  } else {
    ui.onSound = shownOn;
    ui.offSound = shownOff;
  }
  object.SetActive(true);
  return *object.GetComponent<engine::Button>();
}

// Shows its setting, flips it on a click (persisted), follows changes made elsewhere, and lets go
// of the setting and the button once destroyed.
template <typename Switch>
void CheckSwitch(const char* key, engine::BoolReactiveProperty& setting,
                 engine::SettingsStore& store) {
  SCOPED_TRACE(key);
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
  setting.SetValue(false);
  auto& button = MakeSwitch<Switch>(on, off);
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());

  ASSERT_TRUE(button.Click());
  EXPECT_TRUE(setting.Value());
  EXPECT_EQ(store.GetInt(key, -1), 1);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());

  setting.SetValue(false);
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());

  engine::World::Instance().DestroyImmediate(*button.gameObject().template GetComponent<Switch>());
  EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
  setting.SetValue(true);
  EXPECT_FALSE(on->ActiveSelf());
}

TEST_F(MusicSwitchesTest, ASwitchShowsItsSettingFlipsItOnClickAndLetsGoWhenDestroyed) {
  CheckSwitch<MusicUI>("musicsetting", Data().Music(), Store());
  CheckSwitch<SoundUI>("soundsetting", Data().Sound(), Store());
}

TEST_F(MusicSwitchesTest, TheSoundSwitchReachesTheServiceAndButtonsClickThroughIt) {
  auto& buttonObject = NewButton("Button");
  buttonObject.AddComponent<PlaySoundBtn>();
  auto& button = *buttonObject.GetComponent<engine::Button>();
  EXPECT_TRUE(button.Click());  // no service: nothing to play

  auto& object = engine::World::Instance().ActiveScene().CreateObject("MusicManager");
  object.AddComponent<engine::AudioSource>();
  auto& service = object.AddComponent<MusicManager>();
  service.sounds.emplace_back(object.GetComponentShared<engine::AudioSource>());
  service.clickbutton = engine::AudioClipRef("Audio/clickbutton");
  engine::World::Instance().Tick(0.1);
  auto& effects = *service.sounds.front().Get();

  button.Click();
  EXPECT_EQ(service.Requests().back(), "ClickBtn");
  EXPECT_TRUE(effects.IsAudible());

  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
  MakeSwitch<SoundUI>(on, off).Click();
  EXPECT_FALSE(Data().Sound().Value());
  EXPECT_TRUE(effects.Mute());
  EXPECT_FALSE(effects.IsAudible());

  // The click sound takes every listener of its button with it.
  auto other = button.OnClick().AddListener([] {});
  engine::World::Instance().DestroyImmediate(*buttonObject.GetComponent<PlaySoundBtn>());
  EXPECT_EQ(button.OnClick().ListenerCount(), 0u);
}

}  // namespace
}  // namespace zorvik
