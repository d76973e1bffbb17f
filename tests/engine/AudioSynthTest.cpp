// zorvik_synth, the tool that makes every sound clip of the game, run as the build runs it; and
// the clips the build made with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "support/GameFixture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::RunProcess;

// The tool is looked for in the folder of the game's binary, so the two have to be built side by
// side.
std::string SynthBinary() {
  return (fs::path(testsupport::ZorvikBinary()).parent_path() / "zorvik_synth").string();
}

// Reads through stream-buffer iterators, which skip no white space, so the bytes arrive unchanged.
// A file that cannot be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The header and samples of one clip. The defaults stay when the bytes are too few for a header,
// so the checks on the fields then fail without a separate error.
struct WavInfo {
  std::string riff, wave, fmt, data;
  int format = 0, channels = 0, sampleRate = 0, bits = 0;
  std::uint32_t dataBytes = 0;
  std::vector<std::int16_t> samples;
};

// Reads the fields at the fixed offsets of a plain 44-byte header and does not walk the chunks. A
// file with another chunk before its samples would show something other than "data" at offset 36.
WavInfo ReadWav(const std::vector<std::uint8_t>& b) {
  WavInfo w;
  if (b.size() < 44) return w;
  // WAV numbers are little-endian: the bytes 0x40 0x1f read as 0x1f40, which is 8000. `u32` joins
  // two such halves, the low one first.
  auto u16 = [&b](std::size_t at) { return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  auto text = [&b](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
  w.riff = text(0), w.wave = text(8), w.fmt = text(12), w.data = text(36);
  w.format = static_cast<int>(u16(20));
  w.channels = static_cast<int>(u16(22));
  w.sampleRate = static_cast<int>(u32(24));
  w.bits = static_cast<int>(u16(34));
  w.dataBytes = u32(40);
  // Stops before a lone last byte, so an odd length cannot read past the end. The cast turns the
  // unsigned pair back into a signed sample, 0xffff into -1.
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    w.samples.push_back(static_cast<std::int16_t>(u16(at)));
  }
  return w;
}

// The largest absolute sample in the half-open range from `from` to `to`. The default end is cut
// down to the sample count, and an empty range gives 0.
int Peak(const std::vector<std::int16_t>& samples, std::size_t from = 0,
         std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
    // Widened to int before abs, since the negative of -32768 does not fit 16 bits.
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  }
  return peak;
}

// Runs the real tool on descriptions written to a temporary folder, so exit code, messages and
// output file are checked as a build would meet them.
class AudioSynthTest : public ::testing::Test {
 protected:
  // Renders `description`; the exit code, with the file's bytes in `wav`.
  testsupport::ProcessResult Render(const std::string& description, const std::string& name,
                                    std::vector<std::uint8_t>* wav = nullptr) {
    const fs::path in = dir_ / (name + ".synth.json");
    const fs::path out = dir_ / (name + ".wav");
    // The unnamed stream closes at the end of this statement, so the description is complete on
    // disk before the tool starts.
    std::ofstream(in) << description;
    auto result = RunProcess(SynthBinary(), {in.string(), out.string()});
    // When the tool wrote no file, this leaves `wav` empty.
    if (wav) *wav = ReadBytes(out);
    return result;
  }

  testsupport::TempDir dir_{"zorvik-synth"};
};

TEST_F(AudioSynthTest, WritesTheSameMonoPcmFileEveryTimeAtTheLengthAsked) {
  struct Case {
    const char* description;
    int sampleRate;
    std::uint32_t frames;
    double gain;
  };
  // The frames follow from seconds times rate: 0.25 * 8000 = 2000, 4 * 11025 = 44100 and 0.7 *
  // 22050 = 15435. The second case names no gain and the third no sample rate, so their 0.8 and
  // 22050 check the tool's defaults.
  const Case cases[] = {
      // An explicit length cuts the tail.
      {R"({"sampleRate": 8000, "length": 0.25, "gain": 0.5,
           "voices": [{"wave": "square", "notes": [{"at": 0, "len": 0.4, "note": "A4"}]}]})",
       8000, 2000, 0.5},
      // Two bars at 120 beats a minute: four seconds.
      {R"({"sampleRate": 11025, "tempo": 120, "bars": 2, "loop": true,
           "voices": [{"wave": "saw", "seq": "C4 E4 G4:2 | C4+E4+G4:3 r"}]})",
       11025, 44100, 0.8},
      // Without a length the clip ends when its last note has faded: 0.3 + 0.2 + 0.2 s.
      {R"({"gain": 0.85, "voices": [
             {"wave": "noise", "env": [0.01, 0.05, 0.5, 0.2],
              "filter": {"type": "bandpass", "cutoff": 900, "to": 3000, "q": 2},
              "notes": [{"at": 0.3, "len": 0.2, "note": "C5"}]},
             {"wave": "triangle", "drop": [12, 0.02], "vibrato": [6, 0.3], "detune": 10,
              "notes": [{"at": 0, "len": 0.1, "note": 440, "to": "A5"}]}]})",
       22050, 15435, 0.85},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::string description = c.description;
    const std::string name = "clip" + std::to_string(index++);
    std::vector<std::uint8_t> first, second;
    ASSERT_EQ(Render(description, name, &first).exitCode, 0) << description;
    // The second run writes to a file of its own, so the comparison is between two renderings and
    // not one file read twice. With the noise voice this also demands that its randomness repeats.
    ASSERT_EQ(Render(description, name + "again", &second).exitCode, 0);
    EXPECT_EQ(first, second) << name;

    const WavInfo w = ReadWav(first);
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.data, "data");
    // Format 1 is plain PCM. With one channel of 16 bits a frame takes two bytes, so 2000 frames
    // need 4000 bytes of data.
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.sampleRate, c.sampleRate);
    EXPECT_EQ(w.dataBytes, c.frames * 2) << name;
    EXPECT_EQ(w.samples.size(), c.frames);
    // Normalised to the gain asked for.
    EXPECT_NEAR(Peak(w.samples), c.gain * 32767, 2) << name;
  }
}

// One bar at 120 beats a minute is four beats of 0.5 s, thus 2 s or 44100 frames at the default
// 22050. After three beats of rest the note starts at 1.5 s and is held to the very end, so its
// 0.4 s of fading falls outside the clip: wrapped to the start when looping, cut off otherwise.
TEST_F(AudioSynthTest, ALoopingClipCarriesItsLastNoteOverItsStart) {
  // A long note on the last beat of a one-bar clip rings past the end.
  const std::string voices = R"("voices": [{"env": [0.001, 0.1, 0.8, 0.4], "seq": "r:3 C5:1"}])";
  std::vector<std::uint8_t> loop, cut;
  ASSERT_EQ(
      Render(R"({"tempo": 120, "bars": 1, "loop": true, )" + voices + "}", "loop", &loop).exitCode,
      0);
  ASSERT_EQ(Render(R"({"tempo": 120, "bars": 1, )" + voices + "}", "cut", &cut).exitCode, 0);
  const auto looped = ReadWav(loop).samples;
  const auto plain = ReadWav(cut).samples;
  ASSERT_EQ(looped.size(), 44100u);
  ASSERT_EQ(plain.size(), 44100u);
  // The first 2000 frames are about 0.09 s, well within the wrapped fade. In the plain clip they
  // belong to the rest and must be exactly silent.
  EXPECT_GT(Peak(looped, 0, 2000), 1000);
  EXPECT_EQ(Peak(plain, 0, 2000), 0);
}

TEST_F(AudioSynthTest, ABadDescriptionNamesItsFileAndFieldAndWritesNothing) {
  struct Case {
    const char* description;
    const char* says;
  };
  for (const Case c : {
           Case{"{\"voices\": [", "not valid JSON"},
           Case{R"({"voices": []})", "voices: expected a list of at least one voice"},
           Case{R"({"voices": [{"wav": "sine"}]})", "voices[0].wav: unknown key"},
           Case{R"({"voices": [{"seq": "C4 H4"}]})", "voices[0].seq: unknown note \"H4\""},
           Case{R"({"voices": [{"seq": "C4:0"}]})", "voices[0].seq: bad length in \"C4:0\""},
           Case{R"({"voices": [{"wave": "organ"}]})", "voices[0].wave: expected sine"},
           Case{R"({"loop": true, "voices": [{"seq": "C4"}]})", "loop: a looping clip needs"},
           Case{R"({"voices": [{"notes": [{"at": 0, "note": "Q9"}]}]})",
                "voices[0].notes[0].note: expected a note name"},
           Case{R"({"sampleRate": 100, "voices": [{"seq": "C4"}]})",
                "sampleRate: must be between 8000 and 96000"},
           // Normalised to its gain, this clip would leave the mix no room.
           Case{R"({"gain": 0.95, "voices": [{"seq": "C4"}]})",
                "peaks at -0.45 dBFS, above -1 dBFS"},
       }) {
    auto result = Render(c.description, "bad");
    EXPECT_EQ(result.exitCode, 2) << c.description;
    EXPECT_NE(result.err.find((dir_ / "bad.synth.json").string() + ": " + c.says),
              std::string::npos)
        << result.err;
    // The cases share the output name, so a file written by any earlier one would be caught here
    // as well.
    EXPECT_FALSE(fs::exists(dir_ / "bad.wav")) << c.description;
  }
  EXPECT_EQ(RunProcess(SynthBinary(), {}).exitCode, 2);
}

// Works on the game's real assets. The clip cache is emptied before and after each test, so clips
// loaded under another root are not mixed with these.
class AudioGameClipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(testsupport::RealAssetsDir());
    engine::AudioClip::ResetSearchRoots();
    engine::AudioClip::ClearCache();
  }
  void TearDown() override { engine::AudioClip::ClearCache(); }
};

TEST_F(AudioGameClipsTest, EveryDescriptionIsBuiltIntoAShortPlayableClip) {
  const fs::path sources = testsupport::RealAssetsDir() / "Audio/src";
  int music = 0, effects = 0;
  for (const auto& entry : fs::directory_iterator(sources)) {
    std::string name = entry.path().filename().string();
    // A stray file in the source folder fails the test, because the name without this ending is
    // what the clip is loaded by: "x.synth.json" must give "Audio/x".
    ASSERT_TRUE(name.ends_with(".synth.json")) << name;
    name.resize(name.size() - std::string(".synth.json").size());
    engine::LoadError error;
    auto clip = engine::AudioClip::Load("Audio/" + name, &error);
    ASSERT_TRUE(clip) << error.ToString();
    EXPECT_EQ(clip->Channels(), 1) << name;
    EXPECT_EQ(clip->SampleRate(), 22050) << name;
    // The prefix "bg" alone decides which length limits apply: 8 to 16 s for music, just over 0.03
    // up to 3.5 s for the rest.
    if (name.starts_with("bg")) {
      ++music;
      EXPECT_GE(clip->Length(), 8.0) << name;
      EXPECT_LE(clip->Length(), 16.0) << name;
    } else {
      ++effects;
      EXPECT_GT(clip->Length(), 0.03) << name;
      EXPECT_LE(clip->Length(), 3.5) << name;
    }
  }
  // A new music clip means raising this count, and any new clip the exact total in the next test;
  // the effects have a lower bound here.
  EXPECT_EQ(music, 9);
  EXPECT_GE(effects, 34);
}

// Reads the built files directly, without the engine's loader, so the limits apply to the samples
// as they lie on disk.
TEST_F(AudioGameClipsTest, EveryClipPeaksBelowMinusOneDbfsAndSitsOnZero) {
  const fs::path built = fs::path(testsupport::ZorvikBinary()).parent_path() / "assets/Audio";
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(built)) {
    if (entry.path().extension() != ".wav") continue;
    ++clips;
    const WavInfo wav = ReadWav(ReadBytes(entry.path()));
    // Has to stop the test here, since the mean below divides by the number of samples.
    ASSERT_FALSE(wav.samples.empty()) << entry.path();
    double sum = 0;
    for (std::int16_t s : wav.samples) sum += s / 32767.0;
    const double mean = sum / static_cast<double>(wav.samples.size());
    // -1 dB is a factor of 10^(-1/20), about 0.8913 of full scale. The mean is held within 0.005,
    // about 164 steps of 32767, so a clip does not sit off centre and click where it starts or
    // stops.
    EXPECT_LE(Peak(wav.samples) / 32767.0, 0.8913) << entry.path().filename();
    EXPECT_LE(std::fabs(mean), 0.005) << entry.path().filename();
  }
  EXPECT_EQ(clips, 43);
}

}  // namespace
