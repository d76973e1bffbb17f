/*
 * Turns a JSON description of a sound into one channel of samples, and those into the bytes of a
 * WAV. Parse fills a Clip through Reader, stopping at the first bad value with its JSON path in
 * `error`; by then each token or listed note has become a Note timed in seconds. Render mixes all
 * notes into one buffer of doubles, then applies echo, loop folding or cutting, offset removal and
 * scaling, in that order. CheckLevels and EncodeWav work on finished float samples. Noise comes
 * from a generator seeded by the voice, so a description renders the same way each time.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace synth {
namespace {

using nlohmann::json;

constexpr double kTwoPi = 2 * std::numbers::pi;

// --- Reading ------------------------------------------------------------------------------

class Reader {
 public:
  // Keeps references to the object and the error text, so both must outlive the reader.
  Reader(const json& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  // Every key must be one of `known`; a typo would otherwise go unheard.
  bool OnlyKeys(std::initializer_list<const char*> known) {
    // This has to run before the other readers: they look keys up with find, which finds nothing
    // in a list or a number, so such a value would pass as an object with all defaults.
    if (!object_.is_object()) return Fail("", "expected an object");
    for (const auto& [key, value] : object_.items()) {
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
        return Fail(key, "unknown key");
      }
    }
    return true;
  }
  // An absent key is no error: `value` keeps what the caller put there, which is therefore the
  // default. The other typed readers follow the same rule. The range includes both ends.
  bool Number(const char* key, double& value, double min, double max) {
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_number()) return Fail(key, "expected a number");
    value = it->get<double>();
    // Written as a negation so that a NaN, which fails both comparisons, is refused as well.
    if (!(value >= min && value <= max)) {
      std::ostringstream range;
      range << "must be between " << min << " and " << max;
      return Fail(key, range.str());
    }
    return true;
  }
  bool Int(const char* key, int& value, int min, int max) {
    // Starting from the current value lets an absent key pass the later steps unchanged. 4.0 is
    // accepted and 4.5 refused; the range check in Number comes before the cast back to int.
    double d = value;
    if (!Number(key, d, min, max)) return false;
    if (d != std::floor(d)) return Fail(key, "expected a whole number");
    value = static_cast<int>(d);
    return true;
  }
  bool Bool(const char* key, bool& value) {
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_boolean()) return Fail(key, "expected true or false");
    value = it->get<bool>();
    return true;
  }
  bool Text(const char* key, std::string& value) {
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_string()) return Fail(key, "expected text");
    value = it->get<std::string>();
    return true;
  }
  // [a, b, ...] of exactly `count` numbers.
  bool Numbers(const char* key, std::vector<double>& values, std::size_t count, double min = 0) {
    // An absent key leaves `values` as it was, so callers pass an empty vector and test its size
    // to learn whether the key was given. `min` holds for every element alike.
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_array() || it->size() != count) {
      return Fail(key, "expected a list of " + std::to_string(count) + " numbers");
    }
    values.clear();
    for (const auto& v : *it) {
      if (!v.is_number() || v.get<double>() < min) {
        return Fail(key,
                    "expected numbers of " + std::to_string(static_cast<int>(min)) + " or more");
      }
      values.push_back(v.get<double>());
    }
    return true;
  }
  // A note name or a frequency in Hz.
  bool Pitch(const char* key, double& freq) {
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    // Zero and negative numbers drop through both tests to the failure below, so a pitch that was
    // read is above 0.
    if (it->is_number() && it->get<double>() > 0) {
      freq = it->get<double>();
      return true;
    }
    if (it->is_string() && NoteFrequency(it->get<std::string>(), freq)) return true;
    return Fail(key, "expected a note name (\"C#4\") or a frequency in Hz");
  }
  const json* Find(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  // Path "voices[0]" with key "duty" gives "voices[0].duty". An empty key names the object itself,
  // and at the root that leaves nothing to name.
  std::string Path(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    if (key.empty()) return path_;
    return path_ + "." + std::string(key);
  }
  // Returns false in every case so that a reader can report and give up in one statement.
  bool Fail(std::string_view key, const std::string& message) {
    const std::string where = Path(key);
    error_ = where.empty() ? message : where + ": " + message;
    return false;
  }

 private:
  const json& object_;
  std::string path_;
  std::string& error_;
};

bool ParseWave(const std::string& name, Wave& wave) {
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                        {"triangle", Wave::Triangle},
                                                        {"square", Wave::Square},
                                                        {"saw", Wave::Saw},
                                                        {"noise", Wave::Noise}};
  for (const auto& [n, w] : kWaves) {
    if (name == n) {
      wave = w;
      return true;
    }
  }
  return false;
}

bool ParseFilter(const json& j, const std::string& path, Filter& filter, std::string& error) {
  Reader r(j, path, error);
  if (!r.OnlyKeys({"type", "cutoff", "to", "q"})) return false;
  // A filter object without a type is a lowpass; giving "filter" at all is what switches filtering
  // on.
  std::string type = "lowpass";
  if (!r.Text("type", type)) return false;
  if (type == "lowpass") {
    filter.type = FilterType::LowPass;
  } else if (type == "highpass") {
    filter.type = FilterType::HighPass;
  } else if (type == "bandpass") {
    filter.type = FilterType::BandPass;
  } else {
    return r.Fail("type", "expected lowpass, highpass or bandpass");
  }
  // Without "to", cutoffEnd keeps its default; RenderNote sweeps the cutoff when that field is
  // above 0.
  return r.Number("cutoff", filter.cutoff, 20, 20000) &&
         r.Number("to", filter.cutoffEnd, 20, 20000) && r.Number("q", filter.q, 0.1, 30);
}

struct SeqContext {
  double beat = 0.5;  // seconds
  double step = 1;    // beats
  double legato = 0.9;
  // The pitch that the token "x" plays; ParseVoice sets it to C4 unless the voice gives "pitch".
  double hitFreq = 0;
  double transpose = 1;  // frequency factor
};

// One token's notes; false with `message` for a token that cannot be read.
bool ParseToken(const std::string& token, const SeqContext& c, double at, Voice& voice,
                double& beats, std::string& message) {
  std::string body = token;
  beats = c.step;
  // The length is cut off before the chord is split, so it covers the whole chord: "C4+E4:2" is
  // two notes of two beats each.
  if (const auto colon = token.find(':'); colon != std::string::npos) {
    body = token.substr(0, colon);
    const std::string length = token.substr(colon + 1);
    char* end = nullptr;
    beats = std::strtod(length.c_str(), &end);
    // The whole text after the colon must be a number, so "2x" is refused, as are an empty length,
    // zero and negatives.
    if (length.empty() || *end != '\0' || !(beats > 0)) {
      message = "bad length in \"" + token + "\"";
      return false;
    }
  }
  // A rest adds no note, but `beats` is already set, so the caller still moves on by its length.
  if (body == "r") return true;
  std::stringstream chord(body);
  std::string part;
  while (std::getline(chord, part, '+')) {
    Note note;
    note.start = at;
    // With the defaults, one beat gives 1 * 0.5 * 0.9 = 0.45 s, leaving a gap of 0.05 s before the
    // next token. A legato above 1 makes notes overlap.
    note.gate = beats * c.beat * c.legato;
    const auto arrow = part.find('>');
    // Without an arrow the position is npos and substr takes the whole part. "C4>C5" glides from
    // the first note to the second; "x" is understood before the arrow but not after it.
    const std::string from = part.substr(0, arrow);
    if (from == "x") {
      note.freq = c.hitFreq;
    } else if (!NoteFrequency(from, note.freq)) {
      message = "unknown note \"" + from + "\" in \"" + token + "\"";
      return false;
    }
    if (arrow != std::string::npos && !NoteFrequency(part.substr(arrow + 1), note.freqEnd)) {
      message = "unknown note \"" + part.substr(arrow + 1) + "\" in \"" + token + "\"";
      return false;
    }
    // Both ends move by the same factor, so a glide keeps its interval, and a freqEnd of 0 stays
    // 0, which RenderNote takes as no glide.
    note.freq *= c.transpose;
    note.freqEnd *= c.transpose;
    voice.notes.push_back(note);
  }
  return true;
}

// Reads the settings before the notes, because ParseToken works tempo, legato, pitch and
// transposition into each Note as it makes it. "seq" and "notes" may both be given; their notes
// end up in the same list.
bool ParseVoice(const json& j, const std::string& path, double tempo, Voice& voice,
                std::string& error) {
  Reader r(j, path, error);
  if (!r.OnlyKeys({"wave", "duty", "volume", "env", "legato", "filter", "drop", "vibrato", "detune",
                   "pitch", "transpose", "seed", "seq", "step", "start", "repeat", "notes"})) {
    return false;
  }
  std::string wave = "sine";
  if (!r.Text("wave", wave)) return false;
  if (!ParseWave(wave, voice.wave)) {
    return r.Fail("wave", "expected sine, triangle, square, saw or noise");
  }
  std::vector<double> env, drop, vibrato;
  // The seed travels through a double, which holds every 32-bit integer exactly. Its default is
  // the one Parse gave the voice.
  double transposeSemis = 0, seed = voice.seed;
  SeqContext seq;
  seq.beat = 60.0 / tempo;
  if (!NoteFrequency("C4", seq.hitFreq)) return false;
  if (!r.Number("duty", voice.duty, 0.01, 0.99) || !r.Number("volume", voice.volume, 0, 4) ||
      !r.Numbers("env", env, 4) || !r.Number("legato", seq.legato, 0.01, 4) ||
      !r.Numbers("drop", drop, 2, -48) || !r.Numbers("vibrato", vibrato, 2) ||
      !r.Number("detune", voice.detuneCents, -1200, 1200) || !r.Pitch("pitch", seq.hitFreq) ||
      !r.Number("transpose", transposeSemis, -48, 48) || !r.Number("seed", seed, 1, 4294967295.0) ||
      !r.Number("step", seq.step, 0.01, 64)) {
    return false;
  }
  if (env.size() == 4) {
    // Attack, decay and release are times in seconds; sustain is a level, so it is capped at full
    // scale.
    voice.env = {env[0], env[1], std::min(env[2], 1.0), env[3]};
  }
  if (drop.size() == 2) {
    voice.dropSemitones = drop[0];
    // RenderNote divides by this time, so it must stay above 0. The lower bound of -48 given to
    // Numbers is meant for the semitones but lets a negative time through too, and the floor
    // catches that.
    voice.dropTime = std::max(drop[1], 1e-4);
  }
  if (vibrato.size() == 2) {
    voice.vibratoRate = vibrato[0];
    voice.vibratoDepth = vibrato[1];
  }
  voice.seed = static_cast<std::uint32_t>(seed);
  // 12 semitones give a factor of 2, and -12 give 0.5.
  seq.transpose = std::pow(2.0, transposeSemis / 12);
  if (const json* f = r.Find("filter")) {
    if (!ParseFilter(*f, r.Path("filter"), voice.filter, error)) return false;
  }

  double startBeats = 0;
  int repeat = 1;
  if (!r.Number("start", startBeats, 0, 4096) || !r.Int("repeat", repeat, 1, 256)) return false;
  std::string text;
  if (!r.Text("seq", text)) return false;
  if (!text.empty()) {
    std::vector<std::string> tokens;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
      // Bar lines are there for the reader of the text and take no time.
      if (w != "|") tokens.push_back(w);
    }
    // The position is kept in beats and runs on through the repeats, so each pass starts where the
    // last one ended. At tempo 120 a start of 4 beats puts the first token at 2 s.
    double at = startBeats;
    for (int k = 0; k < repeat; ++k) {
      for (const auto& token : tokens) {
        double beats = 0;
        std::string message;
        if (!ParseToken(token, seq, at * seq.beat, voice, beats, message)) {
          return r.Fail("seq", message);
        }
        at += beats;
      }
    }
  }
  if (const json* notes = r.Find("notes")) {
    if (!notes->is_array()) return r.Fail("notes", "expected a list");
    for (std::size_t i = 0; i < notes->size(); ++i) {
      Reader n((*notes)[i], r.Path("notes[" + std::to_string(i) + "]"), error);
      Note note;
      // Listed notes are timed in seconds from the start of the clip: tempo, step, legato, start
      // and repeat do not touch them, while transpose does.
      note.gate = 0.1;
      if (!n.OnlyKeys({"at", "len", "note", "to", "vel"}) || !n.Number("at", note.start, 0, 600) ||
          !n.Number("len", note.gate, 0, 600) || !n.Pitch("note", note.freq) ||
          !n.Pitch("to", note.freqEnd) || !n.Number("vel", note.velocity, 0, 4)) {
        return false;
      }
      note.freq *= seq.transpose;
      note.freqEnd *= seq.transpose;
      voice.notes.push_back(note);
    }
  }
  return true;
}

// --- Rendering ----------------------------------------------------------------------------

// Removes most of the aliasing of a hard edge (a saw's or square's jump) at phase 0.
double PolyBlep(double t, double dt) {
  // The correction climbs from 0 to 1 in the last step before the edge, jumps to -1 at it and
  // returns to 0 within the next step. A saw, which jumps from 1 to -1 there, thus passes through
  // 0. `dt` must not exceed 0.5, or the two windows would overlap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Noise {
 public:
  // An xorshift state of 0 would stay 0 for good, so a seed of 0 becomes 1.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

double Oscillate(Wave wave, double phase, double dt, double duty, Noise& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // Runs from -1 at phase 0 to 1 at phase 0.5 and back; having no jump, it needs no PolyBlep.
      return 1 - 4 * std::fabs(phase - 0.5);
    case Wave::Saw:
      return 2 * phase - 1 - PolyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < duty ? 1 : -1;
      v += PolyBlep(phase, dt);
      // Shifts the phase so that the falling edge at `duty` lands on 0, where PolyBlep expects it:
      // with duty 0.25, phase 0.3 becomes 0.05.
      v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
      return v;
    }
    case Wave::Noise:
      // Noise ignores phase and step, so glides, drops and vibrato do not change its sound.
      return noise.Next();
  }
  return 0;
}

// A biquad (the audio EQ cookbook's filters), retuned as its cutoff moves.
class Biquad {
 public:
  // Changes the coefficients and leaves the sample history alone, so the filter can be retuned in
  // the middle of a note.
  void Tune(FilterType type, double cutoff, double q, double sampleRate) {
    if (type == FilterType::None) return;
    // Keeps the cutoff under half the sample rate, beyond which sin(w) turns negative and the
    // filter unstable. At 8000 Hz a cutoff of 20000 becomes 3600.
    cutoff = std::clamp(cutoff, 20.0, 0.45 * sampleRate);
    const double w = kTwoPi * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double cw = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
      case FilterType::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        break;
      case FilterType::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        break;
      case FilterType::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
      case FilterType::None:
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be shifted first, or both slots would hold the newest sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The level at `t` seconds into a note. The release starts from whatever level was reached at the
// gate: with attack 0.1 and gate 0.05 it falls from 0.5, not from 1. An attack of 0 skips the
// division, as no time is below it.
double EnvelopeAt(const Envelope& e, double gate, double t) {
  auto held = [&e](double s) {
    if (s < e.attack) return s / e.attack;
    const double x = (s - e.attack) / std::max(e.decay, 1e-6);
    if (x < 1) return e.sustain + (1 - e.sustain) * (1 - x) * (1 - x);
    return e.sustain;
  };
  if (t < gate) return held(t);
  const double x = (t - gate) / std::max(e.release, 1e-6);
  return x >= 1 ? 0 : held(gate) * (1 - x) * (1 - x);
}

double NoteEnd(const Voice& v, const Note& n) {
  return n.start + n.gate + v.env.release;
}

void RenderNote(const Voice& v, const Note& n, int rate, Noise& noise, std::vector<double>& out) {
  const auto first = static_cast<std::size_t>(std::llround(n.start * rate));
  const auto count = static_cast<std::size_t>(std::ceil((n.gate + v.env.release) * rate));
  // Notes may come in any order and overlap; the buffer grows as needed and each note is added to
  // what is there.
  if (out.size() < first + count) out.resize(first + count, 0.0);
  const double detune = std::pow(2.0, v.detuneCents / 1200);
  const bool sweep = v.filter.type != FilterType::None && v.filter.cutoffEnd > 0;
  Biquad filter;
  double phase = 0, phase2 = 0.25;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Runs from 0 to 1 over the gate and stays at 1 during the release, so pitch glides and filter
    // sweeps are finished when the note is let go.
    const double progress = n.gate > 0 ? std::min(t / n.gate, 1.0) : 1.0;
    double f = n.freq;
    // Glides by equal ratios: from 220 to 880 Hz the halfway point is 440, not 550.
    if (n.freqEnd > 0) f *= std::pow(n.freqEnd / n.freq, progress);
    // The pitch starts dropSemitones away and settles towards the note; about 37% of the distance
    // is left after dropTime.
    if (v.dropSemitones != 0) f *= std::pow(2.0, v.dropSemitones * std::exp(-t / v.dropTime) / 12);
    if (v.vibratoDepth != 0) {
      f *= std::pow(2.0, v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12);
    }
    const double dt = std::min(f / rate, 0.5);
    double s = Oscillate(v.wave, phase, dt, v.duty, noise);
    if (v.detuneCents != 0) {
      s = 0.5 * (s + Oscillate(v.wave, phase2, std::min(dt * detune, 0.5), v.duty, noise));
      phase2 = std::fmod(phase2 + dt * detune, 1.0);
    }
    // The phase is summed step by step instead of computed from the time, so a changing frequency
    // bends the wave without a jump.
    phase = std::fmod(phase + dt, 1.0);
    if (v.filter.type != FilterType::None) {
      // Retuning costs a sine and a cosine, so it is done every 16 samples; sample 0 is among
      // them, so the filter is tuned before its first use.
      if (i % 16 == 0) {
        const double cutoff =
            sweep ? v.filter.cutoff * std::pow(v.filter.cutoffEnd / v.filter.cutoff, progress)
                  : v.filter.cutoff;
        filter.Tune(v.filter.type, cutoff, v.filter.q, rate);
      }
      s = filter.Process(s);
    }
    out[first + i] += s * EnvelopeAt(v.env, n.gate, t) * n.velocity * v.volume;
  }
}

void ApplyEcho(const Echo& echo, int rate, std::vector<double>& out) {
  const auto delay = static_cast<std::size_t>(std::llround(echo.delay * rate));
  if (delay == 0 || echo.mix <= 0) return;
  std::vector<double> line(out.size(), 0.0);
  for (std::size_t i = delay; i < out.size(); ++i) {
    // Each repeat is fed back from the one before: with mix 0.5 and feedback 0.5 a click returns
    // at 0.5, 0.25, 0.125. `out` stays dry until the loop is done, and is not lengthened here, so
    // Render makes room first.
    line[i] = out[i - delay] + echo.feedback * line[i - delay];
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += echo.mix * line[i];
}

}  // namespace

bool NoteFrequency(const std::string& name, double& freq) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone, ++i;
  } else if (name[i] == 'b') {
    // Semitones may leave the octave: "Cb4" gives -1, which comes out as B3.
    --semitone, ++i;
  }
  if (i >= name.size()) return false;
  const std::string octaveText = name.substr(i);
  // Checking the characters keeps out the leading spaces and plus sign that strtol would accept.
  if (octaveText.size() > 2 || !std::all_of(octaveText.begin(), octaveText.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-';
      })) {
    return false;
  }
  char* end = nullptr;
  const long octave = std::strtol(octaveText.c_str(), &end, 10);
  if (*end != '\0' || octave < 0 || octave > 9) return false;
  // A4 gives (4 + 1) * 12 + 9 = 69, hence 440 Hz, and C4 gives 60, about 261.6 Hz.
  const int midi = static_cast<int>((octave + 1) * 12) + semitone;
  freq = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// Fills `clip` in place and appends its voices, so pass a fresh one; after a failure it may be
// partly filled.
bool Parse(const json& description, Clip& clip, std::string& error) {
  Reader r(description, "", error);
  if (!r.OnlyKeys({"sampleRate", "tempo", "bars", "length", "loop", "gain", "echo", "voices"})) {
    return false;
  }
  double tempo = 120, bars = 0;
  if (!r.Int("sampleRate", clip.sampleRate, 8000, 96000) || !r.Number("tempo", tempo, 20, 400) ||
      !r.Number("bars", bars, 0, 256) || !r.Number("length", clip.length, 0, 600) ||
      !r.Bool("loop", clip.loop) || !r.Number("gain", clip.gain, 0.01, 1)) {
    return false;
  }
  // Bars win over "length" and have four beats each: 2 bars at tempo 120 make 2 * 4 * 60 / 120 = 4
  // s.
  if (bars > 0) clip.length = bars * 4 * 60 / tempo;
  if (clip.loop && clip.length <= 0) return r.Fail("loop", "a looping clip needs bars or length");
  if (const json* e = r.Find("echo")) {
    Reader er(*e, "echo", error);
    if (!er.OnlyKeys({"delay", "feedback", "mix"}) || !er.Number("delay", clip.echo.delay, 0, 2) ||
        !er.Number("feedback", clip.echo.feedback, 0, 0.95) ||
        !er.Number("mix", clip.echo.mix, 0, 1)) {
      return false;
    }
  }
  const json* voices = r.Find("voices");
  if (!voices || !voices->is_array() || voices->empty()) {
    return r.Fail("voices", "expected a list of at least one voice");
  }
  for (std::size_t i = 0; i < voices->size(); ++i) {
    Voice voice;
    // Counting from 1 gives each noise voice its own sequence unless the description sets a seed.
    voice.seed = static_cast<std::uint32_t>(i + 1);
    if (!ParseVoice((*voices)[i], "voices[" + std::to_string(i) + "]", tempo, voice, error)) {
      return false;
    }
    clip.voices.push_back(std::move(voice));
  }
  return true;
}

namespace {

// Takes out the mean, which waves of uneven duty, drops and echoes leave behind: a clip that
// does not sit on zero wastes headroom and thumps as it starts and stops. A looping clip stays
// seamless (the whole loop moves by the same amount); a one-shot is faded in and out over
// `fade` frames again so that it still starts and ends on zero.
void RemoveOffset(std::vector<double>& mix, std::size_t fade) {
  if (mix.empty()) return;
  for (int pass = 0; pass < 2;
       ++pass) {  // the fades move the mean a little; once more puts it back
    double sum = 0;
    for (double s : mix) sum += s;
    const double mean = sum / static_cast<double>(mix.size());
    for (double& s : mix) s -= mean;
    // At most half the clip, so that the two ramps never meet.
    fade = std::min(fade, mix.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
      const double ramp = static_cast<double>(i) / static_cast<double>(fade);
      mix[i] *= ramp;
      mix[mix.size() - 1 - i] *= ramp;
    }
  }
}

}  // namespace

std::vector<float> Render(const Clip& clip) {
  const int rate = clip.sampleRate;
  std::vector<double> mix;
  double lastEnd = 0;
  for (const auto& voice : clip.voices) {
    // One generator serves the whole voice, so successive noise notes continue the stream instead
    // of repeating the same burst.
    Noise noise(voice.seed);
    for (const auto& note : voice.notes) {
      RenderNote(voice, note, rate, noise, mix);
      lastEnd = std::max(lastEnd, NoteEnd(voice, note));
    }
  }
  double length = clip.length > 0 ? clip.length : lastEnd;
  if (clip.echo.mix > 0 && clip.echo.delay > 0) {
    // Room for the repeats to die away (to about -50 dB) after the last note.
    const double repeats =
        clip.echo.feedback > 0.01 ? std::ceil(std::log(0.003) / std::log(clip.echo.feedback)) : 1;
    // Feedback 0.5 gives ceil(8.38) = 9 repeats, so a delay of 0.25 s adds 2.25 s. The cap matters
    // for strong feedback: 0.95 would ask for 114.
    const double tail = clip.echo.delay * std::min(repeats, 12.0);
    mix.resize(std::max(mix.size(), static_cast<std::size_t>(std::ceil((lastEnd + tail) * rate))),
               0.0);
    if (clip.length <= 0) length = lastEnd + tail;
  }
  const auto frames = static_cast<std::size_t>(std::llround(length * rate));
  if (mix.size() < frames) mix.resize(frames, 0.0);
  ApplyEcho(clip.echo, rate, mix);
  if (clip.loop && frames > 0) {
    // What rings past the loop's end is added to its start, as it would sound on the next time
    // round: with 100 frames, samples 130 and 230 both land on 30. This must precede the cut
    // below.
    for (std::size_t i = frames; i < mix.size(); ++i) mix[i % frames] += mix[i];
  }
  mix.resize(frames);
  if (!clip.loop) {
    // A short fade, so a clip cut at its length ends without a click.
    const std::size_t fade = std::min<std::size_t>(frames, static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < fade; ++i) {
      mix[frames - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
  }
  // Comes before the peak is measured, because moving the samples changes the peak.
  RemoveOffset(mix, clip.loop ? 0 : static_cast<std::size_t>(rate / 200));
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // The loudest sample ends up at the clip's gain; a silent clip stays silent instead of dividing
  // by 0.
  const double scale = peak > 0 ? clip.gain / peak : 0;
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(mix[i] * scale);
  return samples;
}

// Returns an empty string when the levels pass, otherwise the first complaint, peak before offset.
// Render scales the peak to the gain, which is why the peak message can name a highest gain.
std::string CheckLevels(const std::vector<float>& samples) {
  double peak = 0;
  double sum = 0;
  for (float s : samples) {
    peak = std::max(peak, std::fabs(static_cast<double>(s)));
    sum += s;
  }
  const double mean = samples.empty() ? 0 : sum / static_cast<double>(samples.size());
  char message[160];
  if (peak > kPeakLimit) {
    std::snprintf(message, sizeof message,
                  "peaks at %.2f dBFS, above %.0f dBFS (gain at most %.3f)", 20 * std::log10(peak),
                  kPeakLimitDb, kPeakLimit);
    return message;
  }
  if (std::fabs(mean) > kMostOffset) {
    std::snprintf(message, sizeof message, "carries an offset of %.4f of full scale (at most %.3f)",
                  mean, kMostOffset);
    return message;
  }
  return {};
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  std::vector<std::uint8_t> out;
  out.reserve(44 + samples.size() * 2);
  // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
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
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // one channel
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float s : samples) {
    // Clamping first keeps samples beyond full scale from wrapping round in 16 bits. -1 becomes
    // -32767, so both directions scale alike.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    u16(static_cast<std::uint16_t>(v));
  }
  return out;
}

}  // namespace synth
