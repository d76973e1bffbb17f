#pragma once
// The sound-clip synthesizer behind zorvik_synth: reads one clip description (JSON), renders it
// to mono samples and writes a 16-bit PCM WAV file. The build runs it for every description in
// assets/Audio/src, so the game's sounds are made here and nowhere else.
//
// A description:
//   {"sampleRate": 22050, "tempo": 120, "bars": 4 | "length": seconds, "loop": false,
//    "gain": 0.8 (at most 0.891, -1 dBFS), "echo": {"delay": s, "feedback": 0-1, "mix": 0-1},
//    "voices": [VOICE, ...]}
//   VOICE {"wave": "sine|triangle|square|saw|noise", "duty": 0.5, "volume": 1,
//          "env": [attack, decay, sustain, release], "legato": 0.9,
//          "filter": {"type": "lowpass|highpass|bandpass", "cutoff": Hz, "to": Hz, "q": 0.7},
//          "drop": [semitones, seconds], "vibrato": [Hz, semitones], "detune": cents,
//          "pitch": "C4", "transpose": semitones, "seed": n,
//          "seq": "C4 E4:2 r:1 C4+E4+G4:4 C4>C5:1 x", "step": beats, "start": beats,
//          "repeat": n,
//          "notes": [{"at": s, "len": s, "note": "C5" | Hz, "to": "C6" | Hz, "vel": 0-1}, ...]}
// In "seq" a token is a note, a chord (joined by +), a glide (from>to), "x" (a hit at the
// voice's "pitch") or "r" (a rest), with ":beats" for its length (default "step"); "|" marks
// bars for the reader only. "notes" place notes in seconds. Without "bars" or "length" a clip
// ends when its last note has faded. A looping clip folds the tails that run past its end back
// onto its start, so it repeats without a seam.
//
// Rendering is deterministic: the same description gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.8;
  double release = 0.05;
};

struct Filter {
  FilterType type = FilterType::None;
  double cutoff = 1000;
  double cutoffEnd = 0;  // 0: no sweep; otherwise the cutoff at the end of the note's gate
  double q = 0.707;
};

struct Note {
  double start = 0;  // seconds
  double gate = 0;   // seconds held before the release
  double freq = 440;
  double freqEnd = 0;  // 0: no glide
  double velocity = 1;
};

struct Voice {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  double volume = 1;
  Envelope env;
  Filter filter;
  double dropSemitones = 0;  // a pitch that starts this far above and falls back
  double dropTime = 0.05;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // semitones
  double detuneCents = 0;   // a second oscillator this far above
  std::uint32_t seed = 1;
  std::vector<Note> notes;
};

struct Echo {
  double delay = 0;
  double feedback = 0;
  double mix = 0;
};

struct Clip {
  int sampleRate = 22050;
  double length = 0;  // 0: until the last note has faded
  bool loop = false;
  double gain = 0.8;  // peak level after normalising
  Echo echo;
  std::vector<Voice> voices;
};

// Reads a description; false with `error` naming the field ("voices[1].seq: unknown note H4").
bool Parse(const nlohmann::json& description, Clip& clip, std::string& error);
// The clip's samples, their mean taken out and their peak at `gain`.
std::vector<float> Render(const Clip& clip);

// What every clip must keep to: a peak at most -1 dBFS, so the mix has room, and a mean within
// 0.005 of zero.
inline constexpr double kPeakLimitDb = -1;
inline constexpr double kPeakLimit = 0.8913;  // -1 dBFS
inline constexpr double kMostOffset = 0.005;
// Empty when `samples` keep to both; otherwise which one they break, and by how much.
std::string CheckLevels(const std::vector<float>& samples);
// A RIFF/WAVE file: PCM, 16 bits, one channel.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

// The frequency of a note name ("A4" 440 Hz, "C#5", "Bb3"); false for anything else.
bool NoteFrequency(const std::string& name, double& freq);

}  // namespace synth
