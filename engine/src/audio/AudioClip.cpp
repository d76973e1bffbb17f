/*
 * Finds WAV files under a list of root folders, reads their format and length, and shares the
 * resulting clips through a cache. Load resolves a path and hands the bytes to FromWavBytes, which
 * checks them and builds the clip. AudioClipRef puts lazy loading on top, so a path stored in a
 * component's fields costs nothing until the clip is wanted. Failures go to the caller's error
 * object, or to the log if there is none.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <map>
#include <optional>
#include <system_error>

#include "audio/Mixer.h"
#include "engine/FileRead.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keys have no ".wav" ending. The transparent comparator lets a string_view be looked up without
// building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  return cache;
}

std::vector<fs::path> DefaultRoots() {
#ifdef ZORVIK_GENERATED_ASSETS_DIR
  return {fs::path(ZORVIK_GENERATED_ASSETS_DIR)};
#else
  return {};
#endif
}

std::vector<fs::path>& Roots() {
  static std::vector<fs::path> roots = DefaultRoots();
  return roots;
}

void Report(LoadError error, LoadError* out) {
  if (out) {
    *out = std::move(error);
  } else {
    spdlog::error("{}", error.ToString());
  }
}

// Makes "hit" and "hit.wav" share one cache entry.
std::string_view WithoutExtension(std::string_view path) {
  if (path.ends_with(".wav")) path.remove_suffix(4);
  return path;
}

// Far above the longest clip the game ships (a minute of 44.1 kHz stereo is about 10 MiB).
constexpr std::size_t kMaxClipBytes = std::size_t{64} << 20;

}  // namespace

// Runs before the members are destroyed, so bytes_ still exists while the mixer lets go of this
// clip.
AudioClip::~AudioClip() {
  Mixer::FreeChunk(*this);
}

void AudioClip::AddSearchRoot(fs::path root) {
  Roots().push_back(std::move(root));
}
void AudioClip::ResetSearchRoots() {
  Roots() = DefaultRoots();
}
const std::vector<fs::path>& AudioClip::SearchRoots() {
  return Roots();
}

// Clips still held elsewhere live on; a later Load of the same path builds a separate clip.
void AudioClip::ClearCache() {
  Cache().clear();
}

// The Resources root is searched before the added ones, and the first regular file found decides.
// If that file cannot be read or parsed, the search ends with null instead of trying the next
// root. Failures are not cached, so another call tries again.
std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, LoadError* error) {
  path = WithoutExtension(path);
  if (auto it = Cache().find(path); it != Cache().end()) return it->second;
  const std::string file = std::string(path) + ".wav";
  std::vector<fs::path> roots{Resources::Root()};
  roots.insert(roots.end(), Roots().begin(), Roots().end());
  for (const auto& root : roots) {
    const fs::path full = root / file;
    // With an error code, a missing or unreadable folder counts as not found instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) continue;
    std::string reason;
    const std::optional<std::string> read = ReadRegularFile(full, kMaxClipBytes, reason);
    if (!read) {
      Report({file, "", "", reason}, error);
      return nullptr;
    }
    std::vector<std::uint8_t> bytes(read->begin(), read->end());
    auto clip = FromWavBytes(file, std::move(bytes), error);
    if (!clip) return nullptr;
    // Replaces the name with extension that FromWavBytes stored, so the path matches the cache
    // key.
    clip->path_ = std::string(path);
    Cache().emplace(std::string(path), clip);
    return clip;
  }
  std::string looked;
  for (const auto& root : roots) looked += (looked.empty() ? "" : ", ") + root.string();
  Report({file, "", "", "no such sound clip (looked in " + looked + ")"}, error);
  return nullptr;
}

// Decodes once just to learn format and length; the samples are freed and the clip keeps the
// original file bytes.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string name,
                                                   std::vector<std::uint8_t> bytes,
                                                   LoadError* error) {
  // SDL's reader needs no initialised subsystem, so headless runs learn the length the same way.
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The argument 1 makes SDL close rw itself, on failure too. rw reads straight from bytes, which
  // therefore must not be moved before this is done.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &samples, &length)) {
    Report({name, "", "", std::string("not a readable WAV file: ") + SDL_GetError()}, error);
    return nullptr;
  }
  SDL_FreeWAV(samples);
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame, so 176400 decoded bytes are 44100 frames.
  // The check below also keeps the later division from dividing by zero.
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (spec.freq <= 0 || frameBytes <= 0) {
    Report({name, "", "", "a WAV file without sample rate or channels"}, error);
    return nullptr;
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip());
  clip->path_ = std::move(name);
  clip->bytes_ = std::move(bytes);
  clip->sampleRate_ = spec.freq;
  clip->channels_ = spec.channels;
  clip->frames_ = static_cast<std::int64_t>(length / static_cast<Uint32>(frameBytes));
  return clip;
}

void AudioClipRef::SetPath(std::string path) {
  path_ = std::move(path);
  clip_.reset();
  tried_ = false;
}

// A failed load is tried, and logged, only once; tried_ stays set until SetPath clears it.
std::shared_ptr<AudioClip> AudioClipRef::Get() const {
  if (!tried_ && !path_.empty()) {
    tried_ = true;
    clip_ = AudioClip::Load(path_);
  }
  return clip_;
}

void ClipField(FieldVisitor& fields, std::string_view name, AudioClipRef& clip) {
  std::string path = clip.Path();
  fields.Field(name, path);
  // Setting the path drops the loaded clip, so this happens only if the visitor really changed it.
  if (path != clip.Path()) clip.SetPath(std::move(path));
}

}  // namespace engine
