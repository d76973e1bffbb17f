#pragma once
// Sound clips by resource path: "Audio/bgMain1" is the WAV file Audio/bgMain1.wav, looked up
// first under the assets folder (Resources::Root()) and then under the folders of clips the
// build generates. A clip knows its length without an audio device, so headless runs keep the
// same play state as a run with sound. Components author clips as text fields through
// AudioClipRef; the audio sources (AudioSource.h) play them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"

namespace engine {

class AudioClip {
 public:
  // A clip from its resource path (with or without ".wav"), or nullptr with `error` naming the
  // file. Loads are cached for the process; a failed load is tried again next time.
  static std::shared_ptr<AudioClip> Load(std::string_view path, LoadError* error = nullptr);
  // A clip made from file bytes already in memory; `name` is used in messages.
  static std::shared_ptr<AudioClip> FromWavBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                 LoadError* error = nullptr);
  static void ClearCache();

  // Folders searched after Resources::Root(), in order. By default the build's generated assets.
  static void AddSearchRoot(std::filesystem::path root);
  static void ResetSearchRoots();
  static const std::vector<std::filesystem::path>& SearchRoots();

  const std::string& Path() const { return path_; }
  double Length() const { return frames_ / static_cast<double>(sampleRate_); }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  std::int64_t Frames() const { return frames_; }
  // The file as read, for the mixer to decode into the device's format.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

 private:
  friend class Mixer;
  AudioClip() = default;

  std::string path_;
  std::vector<std::uint8_t> bytes_;
  int sampleRate_ = 1;
  int channels_ = 1;
  std::int64_t frames_ = 0;
  // The decoded chunk of the open device and the device generation it belongs to.
  void* chunk_ = nullptr;
  int chunkGeneration_ = 0;
};

// A clip field of a component: authored as its resource path, loaded on first use.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  explicit AudioClipRef(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Empty() const { return path_.empty(); }
  void SetPath(std::string path);
  // The clip, or nullptr for an empty path or one that cannot be loaded (logged once).
  std::shared_ptr<AudioClip> Get() const;

 private:
  std::string path_;
  mutable std::shared_ptr<AudioClip> clip_;
  mutable bool tried_ = false;
};

// Reads a clip field ("Audio/bgMain1", or "" for none) inside a component's Fields().
void ClipField(FieldVisitor& fields, std::string_view name, AudioClipRef& clip);

}  // namespace engine
