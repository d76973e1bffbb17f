#pragma once
// The persistent key-value settings store: integer and text values kept as DATA/settings.json,
// one JSON object mapping each key to a JSON integer or string.
//
// Reads and writes touch memory only; Save() writes the file atomically and durably (a new
// temporary file of its own, created exclusively, flush, rename over the old file, flush the
// folder). A damaged or unreadable file found on Open() (not JSON, not a regular file, over
// 1 MiB) is moved aside as settings.json.damaged-TIME and the store starts empty, so the game
// starts from its defaults. Entries that cannot be read (a float, null, a boolean, an array, an
// integer beyond 32 bits) are left out; the file as it was is then copied to
// settings.json.damaged-TIME before the first Save() replaces it. A value that a completed
// Save() wrote is never lost.
//
// The game reaches the store through SettingsStore::Current(), which the application (or a
// test) installs.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SettingsStore {
 public:
  // A store bound to DATA/settings.json; creates DATA if needed. Never fails: a file that cannot
  // be read is moved aside (logged) and the store starts empty.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
  // A store with no file behind it; Save() succeeds and writes nothing.
  static std::unique_ptr<SettingsStore> InMemory();

  // The process-wide store. Without an installed one, a process-wide in-memory store.
  static SettingsStore& Current();
  // Installs the process-wide store (not owned); nullptr returns to the in-memory fallback.
  static void SetCurrent(SettingsStore* store);

  bool HasKey(std::string_view key) const;
  // A stored value of the other kind counts as absent (logged) and gives the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file. On failure (logged) returns false and leaves the previous file loadable.
  bool Save();

  // Empty for an in-memory store.
  const std::filesystem::path& FilePath() const { return filePath_; }
  // The values as one JSON object, as they would be saved.
  const nlohmann::json& Values() const { return values_; }

 private:
  SettingsStore() = default;

  std::filesystem::path filePath_;
  nlohmann::json values_ = nlohmann::json::object();
  // The loaded file's text while it held unreadable entries and no save has replaced it.
  std::string unreadableFileText_;
};

}  // namespace engine
