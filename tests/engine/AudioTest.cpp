// Sound clips and audio sources: where clips are found and what a bad file reports; play state
// without a sound card, mutes that keep sounds running, and the global mute over everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// A PCM WAV file of `frames` silent frames.
std::vector<std::uint8_t> Wav(int sampleRate, int channels, std::uint32_t frames) {
  std::vector<std::uint8_t> out;
  // Appends the low byte first, as WAV wants it, whatever the byte order of the machine; `u32`
  // builds on it with the low half first.
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
  };
  auto u32 = [&u16](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // The bytes of one frame: 2 for mono, 4 for stereo, at 16 bits a sample.
  const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
  const std::uint32_t data = frames * blockAlign;
  tag("RIFF");
  // The size counts what follows this field: the 44-byte header less its first 8 bytes, plus the
  // samples. For 100 mono frames that is 36 + 200 = 236, in a file of 244 bytes.
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  // The length of the format chunk, followed by its fields in fixed order: format 1 for PCM,
  // channels, sample rate, bytes a second, bytes a frame and bits a sample. Stereo at 22050 gives
  // 22050 * 4 = 88200 bytes a second.
  u32(16);
  u16(1);
  u16(static_cast<std::uint32_t>(channels));
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate) * blockAlign);
  u16(blockAlign);
  u16(16);
  tag("data");
  u32(data);
  // Zero is silence for signed 16-bit samples.
  out.resize(out.size() + data, 0);
  return out;
}

// Creates missing parent folders, so a test can name a nested path at once. The stream closes at
// the end of its statement, and the file can be loaded right after the call.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A silent mono clip of `seconds` at 1000 frames a second.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
  // Built from bytes in memory, so it needs no assets folder. At 1000 frames a second, 0.5 s is
  // exactly 500 frames.
  return AudioClip::FromWavBytes(name, Wav(1000, 1, static_cast<std::uint32_t>(seconds * 1000)));
}

// Gives the clip loader an empty assets folder. Resource root, search roots and clip cache are
// shared by the process, so both ends of a test reset them; a clip cached by an earlier test could
// otherwise answer for a path that is not in this folder.
class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Instance().Reset();
    RegisterEngineTypes(TypeRegistry::Instance());
    previousRoot_ = Resources::Root();
    Resources::SetRoot(assets_.Path());
    AudioClip::ClearCache();
    AudioClip::ResetSearchRoots();
  }
  void TearDown() override {
    World::Instance().Reset();
    AudioClip::ClearCache();
    AudioClip::ResetSearchRoots();
    Resources::SetRoot(previousRoot_);
  }

  testsupport::TempDir assets_{"zorvik-audio"};
  std::filesystem::path previousRoot_;
};

// The length is frames over rate, counted in frames and not in samples: 12000 / 8000 = 1.5 s, and
// 11025 / 22050 = 0.5 s although the stereo file holds twice as many samples.
TEST_F(AudioClipTest, LengthComesFromTheFileWithoutADevice) {
  WriteBytes(assets_ / "Audio/mono.wav", Wav(8000, 1, 12000));
  WriteBytes(assets_ / "Audio/stereo.wav", Wav(22050, 2, 11025));

  auto mono = AudioClip::Load("Audio/mono");
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->Path(), "Audio/mono");
  EXPECT_EQ(mono->Frames(), 12000);
  EXPECT_DOUBLE_EQ(mono->Length(), 1.5);

  auto stereo = AudioClip::Load("Audio/stereo.wav");
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->Channels(), 2);
  EXPECT_DOUBLE_EQ(stereo->Length(), 0.5);
  // With or without the extension, one path is one clip.
  EXPECT_EQ(AudioClip::Load("Audio/stereo"), stereo);
}

TEST_F(AudioClipTest, ClipsUnderTheAssetsFolderComeBeforeGeneratedOnes) {
  testsupport::TempDir generated{"zorvik-generated"};
  // TearDown drops this root again, by which time the folder behind it is gone.
  AudioClip::AddSearchRoot(generated.Path());
  WriteBytes(generated / "Audio/both.wav", Wav(8000, 1, 800));
  // The two files of one name differ in length, so the length tells which was taken: 1600 frames
  // are 0.2 s, the generated 800 would be 0.1 s. The clip "made" exists in the generated folder
  // alone and shows that the search goes on there.
  WriteBytes(assets_ / "Audio/both.wav", Wav(8000, 1, 1600));
  WriteBytes(generated / "Audio/made.wav", Wav(8000, 1, 400));

  ASSERT_TRUE(AudioClip::Load("Audio/both"));
  EXPECT_DOUBLE_EQ(AudioClip::Load("Audio/both")->Length(), 0.2);
  ASSERT_TRUE(AudioClip::Load("Audio/made"));
  EXPECT_DOUBLE_EQ(AudioClip::Load("Audio/made")->Length(), 0.05);
}

TEST_F(AudioClipTest, ABadClipNamesItsFile) {
  auto wav = Wav(8000, 1, 100);
  // Twenty bytes end just after the size of the format chunk, so the start looks right and the
  // fields are missing. The copy below is whole but for its first letter.
  std::vector<std::uint8_t> truncated(wav.begin(), wav.begin() + 20);
  std::vector<std::uint8_t> notRiff = wav;
  notRiff[0] = 'X';
  WriteBytes(assets_ / "Audio/short.wav", truncated);
  WriteBytes(assets_ / "Audio/text.wav", {'h', 'e', 'l', 'l', 'o'});
  WriteBytes(assets_ / "Audio/notriff.wav", notRiff);
  // A folder may bear a clip's file name; it has to count as a missing clip, not as an unreadable
  // one.
  std::filesystem::create_directories(assets_ / "Audio/folder.wav");

  struct Case {
    const char* path;
    const char* file;
    const char* says;
  };
  for (const Case c : {Case{"Audio/missing", "Audio/missing.wav", "no such sound clip"},
                       Case{"Audio/folder", "Audio/folder.wav", "no such sound clip"},
                       Case{"Audio/short", "Audio/short.wav", "not a readable WAV file"},
                       Case{"Audio/text", "Audio/text.wav", "not a readable WAV file"},
                       Case{"Audio/notriff", "Audio/notriff.wav", "not a readable WAV file"}}) {
    LoadError error;
    EXPECT_FALSE(AudioClip::Load(c.path, &error)) << c.path;
    // The file is reported relative to the assets folder and with its extension, though the path
    // asked for has none.
    EXPECT_EQ(error.file, c.file);
    EXPECT_NE(error.ToString().find(c.says), std::string::npos) << error.ToString();
  }

  // A failed load is not remembered: the clip loads once the file is there.
  WriteBytes(assets_ / "Audio/missing.wav", wav);
  EXPECT_TRUE(AudioClip::Load("Audio/missing"));
}

// Goes through a prefab to check the fields as authored data sets them, where the other tests call
// the setters.
TEST_F(AudioClipTest, AuthoredSourceLoadsItsClipAndPlaysOnAwake) {
  WriteBytes(assets_ / "Audio/tone.wav", Wav(8000, 1, 8000));
  std::ofstream(assets_ / "Source.json") << R"({"type": "Prefab", "root": {"name": "Source",
      "components": [{"type": "AudioSource", "fields": {"clip": "Audio/tone", "loop": true,
      "volume": 0.5, "playOnAwake": true}}]}})";
  std::ofstream(assets_ / "Broken.json") << R"({"type": "Prefab", "root": {"name": "Source",
      "components": [{"type": "AudioSource", "fields": {"clip": "Audio/nothing"}}]}})";

  auto prefab = Resources::LoadPrefab("Source");
  ASSERT_TRUE(prefab);
  GameObject* object = prefab->Instantiate(World::Instance().ActiveScene());
  ASSERT_TRUE(object);
  auto* source = object->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->Clip());
  EXPECT_EQ(source->Clip()->Path(), "Audio/tone");
  EXPECT_TRUE(source->Loop());
  EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
  // No frame has run since Instantiate, so playOnAwake must have taken effect while the object was
  // being built.
  EXPECT_TRUE(source->IsPlaying());

  // A clip that cannot be loaded leaves the source without one; it plays nothing.
  auto broken = Resources::LoadPrefab("Broken");
  // A missing clip does not fail the prefab; the object is built all the same.
  ASSERT_TRUE(broken);
  auto* silent = broken->Instantiate(World::Instance().ActiveScene())->GetComponent<AudioSource>();
  EXPECT_FALSE(silent->Clip());
  silent->Play();
  EXPECT_FALSE(silent->IsPlaying());
}

// Tests play state by stepping the world, with clips made in memory. The global mute outlives a
// world reset as far as these tests assume, so TearDown lifts it explicitly for the next one.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Instance().Reset(); }
  void TearDown() override {
    Audio::SetGlobalMute(false);
    World::Instance().Reset();
  }

  // Makes a new object for each source. The scene owns both, so the reference is good until the
  // world is reset.
  AudioSource& NewSource() {
    return World::Instance().ActiveScene().CreateObject("Source").AddComponent<AudioSource>();
  }
  // Frames of 1/10 s each, so times stay exact enough to compare.
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one: 0.6 s is six frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) World::Instance().Tick(0.1);
  }

  std::shared_ptr<AudioClip> second_ = Clip("second", 1.0);
  std::shared_ptr<AudioClip> half_ = Clip("half", 0.5);
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOrUntilStoppedWhenLooping) {
  // Without a sound card the clip's length and the world's ticks alone decide when a sound ends.
  ASSERT_FALSE(Audio::HasDevice());
  ASSERT_TRUE(second_);
  auto& once = NewSource();
  auto& looping = NewSource();
  once.SetClip(second_);
  looping.SetClip(second_);
  looping.SetLoop(true);
  once.Play();
  looping.Play();

  Run(0.6);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 0.6, 1e-9);
  Run(0.5);
  // After 1.1 s the one-second clip is over and its time is back at 0, while the looping one has
  // wrapped to 1.1 - 1.0 = 0.1.
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(once.Time(), 0);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_NEAR(looping.Time(), 0.1, 1e-9);

  // A paused game (time scale 0) does not hold the sound.
  Time::SetTimeScale(0);
  Run(0.3);
  EXPECT_NEAR(looping.Time(), 0.4, 1e-9);
  // The time scale is shared by the process, so it is put back for what follows.
  Time::SetTimeScale(1);

  // Play starts again from the beginning; Stop ends even a loop.
  looping.Play();
  EXPECT_EQ(looping.Time(), 0);
  looping.Stop();
  EXPECT_FALSE(looping.IsPlaying());
  Run(2);
  EXPECT_FALSE(looping.IsPlaying());
}

// One-shots run beside the assigned clip and are counted apart from it. The first lasts from 0 to
// 0.5 s and the second from 0.2 to 0.7 s, so the looks at 0.6 s and 0.8 s find one and then none.
TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheAssignedClipAlone) {
  auto& source = NewSource();
  source.PlayOneShot(half_);
  EXPECT_FALSE(source.Clip());
  EXPECT_TRUE(source.IsPlaying());
  Run(0.2);
  source.PlayOneShot(half_);
  // A null clip is ignored and does not count.
  source.PlayOneShot(nullptr);
  EXPECT_EQ(source.OneShotCount(), 2);

  Run(0.4);  // the first has ended, the second has 0.1 s to go
  EXPECT_EQ(source.OneShotCount(), 1);
  EXPECT_TRUE(source.IsPlaying());
  Run(0.2);
  EXPECT_FALSE(source.IsPlaying());

  source.SetClip(second_);
  source.Play();
  source.PlayOneShot(half_);
  // Stop ends the assigned clip and the one-shots together.
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.OneShotCount(), 0);
}

// Separates playing from being heard: a mute or a volume of 0 changes IsAudible alone, and the
// time moves on, so an unmuted sound is at 0.3 s and does not start over.
TEST_F(AudioSourceTest, MutedSoundsRunOnSilently) {
  auto& source = NewSource();
  source.SetClip(second_);
  source.SetMute(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FALSE(source.IsAudible());

  Run(0.3);
  source.SetMute(false);
  EXPECT_TRUE(source.IsAudible());
  EXPECT_NEAR(source.Time(), 0.3, 1e-9);

  source.SetVolume(0);
  EXPECT_FALSE(source.IsAudible());
  EXPECT_TRUE(source.IsPlaying());
}

// A source is heard when it plays and neither its own mute nor the global one is set. The global
// mute is kept apart from the sources' flags, which is why lifting it leaves `quiet` muted.
TEST_F(AudioSourceTest, GlobalMuteSilencesEverySourceAndLiftsWithoutTouchingTheirMutes) {
  auto& loud = NewSource();
  auto& quiet = NewSource();
  loud.SetClip(second_);
  quiet.SetClip(second_);
  quiet.SetMute(true);
  loud.Play();
  quiet.Play();

  Audio::SetGlobalMute(true);
  EXPECT_FALSE(loud.IsAudible());
  EXPECT_TRUE(loud.IsPlaying());
  EXPECT_FALSE(loud.Mute());
  // A sound started during the global mute runs like the others and is heard once the mute is
  // lifted.
  auto& late = NewSource();
  late.PlayOneShot(half_);
  EXPECT_FALSE(late.IsAudible());

  Audio::SetGlobalMute(false);
  EXPECT_TRUE(loud.IsAudible());
  EXPECT_TRUE(late.IsAudible());
  EXPECT_FALSE(quiet.IsAudible());
  EXPECT_TRUE(quiet.Mute());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItButTheSameClipPlaysOn) {
  auto& source = NewSource();
  source.SetClip(second_);
  source.Play();
  Run(0.2);
  // Setting the clip already assigned must change nothing, so code may repeat the call without
  // restarting the sound.
  source.SetClip(second_);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2, 1e-9);

  // Another clip is assigned but not started; it needs its own Play.
  source.SetClip(half_);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Clip(), half_);
}

// Deactivation stops loops and one-shots for good: activating the object again does not resume
// them.
TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSounds) {
  auto& source = NewSource();
  source.SetClip(second_);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(half_);
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  source.gameObject().SetActive(true);
  EXPECT_FALSE(source.IsPlaying());
}

// SDL's dummy driver stands in for a sound card: the mixer runs, and nothing is heard.
TEST_F(AudioSourceTest, WithADeviceTheStateIsTheSameAndRunningOutOfChannelsIsHarmless) {
  // Has to be set before the device opens, because SDL picks its driver when audio starts up.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(Audio::OpenDevice());
  EXPECT_TRUE(Audio::HasDevice());
  auto& music = NewSource();
  music.SetClip(second_);
  music.SetLoop(true);
  music.Play();
  auto& effects = NewSource();
  // Meant to be more than the mixer has channels for. The count follows the play state, not the
  // channels, so it must still reach 80.
  for (int i = 0; i < 80; ++i) effects.PlayOneShot(half_);
  EXPECT_EQ(effects.OneShotCount(), 80);
  // Switches the mutes while sounds hold channels and others have none. The mute on `effects` does
  // not touch `music`, which is audible again once the global mute is lifted.
  effects.SetMute(true);
  Audio::SetGlobalMute(true);
  Audio::SetGlobalMute(false);
  EXPECT_TRUE(music.IsAudible());

  // The half-second shots end on game time here too, including those the mixer could not take.
  Run(0.6);
  EXPECT_EQ(effects.OneShotCount(), 0);
  effects.SetMute(false);
  effects.PlayOneShot(half_);
  EXPECT_TRUE(effects.IsAudible());

  // Closing keeps the play state; a reopened device decodes the clips again.
  Audio::CloseDevice();
  EXPECT_FALSE(Audio::HasDevice());
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_TRUE(Audio::OpenDevice());
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  // Later tests assert that there is no device, so it is closed and the variable removed before
  // leaving.
  Audio::CloseDevice();
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
