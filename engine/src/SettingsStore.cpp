#include "engine/SettingsStore.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include "engine/Clock.h"
#include "engine/FileRead.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Far above what the game writes; a larger file is not one the game wrote.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

std::string ErrorText(int error) {
  return std::generic_category().message(error);
}

// Builds the values straight from the parser's events: no exceptions, no document tree for
// nesting we would only throw away, and the kind of every dropped entry for the log.
class SettingsReader final : public nlohmann::json_sax<Json> {
 public:
  struct Dropped {
    std::string key;
    std::string kind;
  };

  Json& Values() { return values_; }
  const std::vector<Dropped>& DroppedEntries() const { return dropped_; }
  const std::string& Fault() const { return fault_; }

  bool null() override { return Other("null"); }
  bool boolean(bool) override { return Other("a boolean"); }
  bool number_integer(number_integer_t value) override { return Integer(value); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) {
      return Other("an integer out of range");
    }
    return Integer(static_cast<number_integer_t>(value));
  }
  bool number_float(number_float_t, const string_t&) override {
    return Other("a number with a fraction or exponent");
  }
  bool string(string_t& value) override {
    if (depth_ == 0) return TopLevelFault();
    if (depth_ == 1) values_[key_] = std::move(value);
    return true;
  }
  bool binary(binary_t&) override { return Other("binary data"); }

  bool start_object(std::size_t) override {
    if (depth_ == 1) Other("an object");
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return TopLevelFault();
    if (depth_ == 1) Other("an array");
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& value) override {
    if (depth_ == 1) key_ = std::move(value);
    return true;
  }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    fault_ = error.what();
    return false;
  }

 private:
  bool Integer(number_integer_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      return Other("an integer out of range");
    }
    if (depth_ == 0) return TopLevelFault();
    if (depth_ == 1) values_[key_] = static_cast<int>(value);
    return true;
  }

  bool Other(const char* kind) {
    if (depth_ == 0) return TopLevelFault();
    if (depth_ == 1) {
      // A later duplicate wins, as it would in a document tree.
      values_.erase(key_);
      dropped_.push_back({key_, kind});
    }
    return true;
  }

  bool TopLevelFault() {
    fault_ = "the top level is not a JSON object";
    return false;
  }

  int depth_ = 0;
  std::string key_;
  Json values_ = Json::object();
  std::vector<Dropped> dropped_;
  std::string fault_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A regular file only writes nothing when it cannot take more.
    if (n == 0) return ENOSPC;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int FsyncRetrying(int fd) {
  int result;
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// A rename is only durable once the folder holding it is flushed. Returns 0 or an errno.
int SyncFolder(const std::filesystem::path& folder) {
  const int fd = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = FsyncRetrying(fd);
  ::close(fd);
  return error;
}

bool Exists(const std::filesystem::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// Renames without replacing an existing target. Returns 0 or an errno (EEXIST when taken).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // Some file systems lack the flag; the check-then-rename race only matters between two
  // copies of the game opening the same broken file in the same second.
  if (Exists(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// settings.json.damaged-TIME; a copy of the same second gets -1, -2, ... after it.
std::string DamagedName(const std::filesystem::path& file, int attempt) {
  std::string stamp = FormatLocalTime(Clock::Now());
  // Colons are not allowed in file names everywhere the folder might be copied to.
  for (char& c : stamp) {
    if (c == ':') c = '-';
  }
  const std::string base = file.string() + ".damaged-" + stamp;
  return attempt == 0 ? base : base + "-" + std::to_string(attempt);
}

constexpr int kMaxNameAttempts = 1000;

void MoveAside(const std::filesystem::path& file, const std::string& fault) {
  int error = EEXIST;
  std::string target;
  for (int attempt = 0; attempt < kMaxNameAttempts && error == EEXIST; ++attempt) {
    target = DamagedName(file, attempt);
    error = RenameNoReplace(file, target);
  }
  if (error != 0) {
    spdlog::error(
        "Settings file {} is damaged ({}) and could not be moved aside ({}); starting "
        "from defaults",
        file.string(), fault, ErrorText(error));
    return;
  }
  SyncFolder(FolderOf(file));
  spdlog::error("Settings file {} is damaged ({}); moved it to {} and starting from defaults",
                file.string(), fault, target);
}

// Creates a new file for writing, never reusing or following what is already at the path (a
// symlink planted there fails with EEXIST too). Returns the descriptor, or -1 with errno set.
int CreateExclusive(const std::filesystem::path& path) {
  return OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Writes, flushes and closes a descriptor. Returns 0 or the errno, with the failing step.
int WriteAndClose(int fd, std::string_view data, const char*& step) {
  step = "writing";
  int error = WriteAll(fd, data);
  if (error == 0) {
    step = "flushing";
    error = FsyncRetrying(fd);
  }
  // Not retried on EINTR: Linux has released the descriptor either way.
  if (::close(fd) != 0 && errno != EINTR && error == 0) {
    step = "closing";
    error = errno;
  }
  return error;
}

// Keeps `text` (the file as it was loaded) as settings.json.damaged-TIME before a save replaces
// the file. Returns false (logged) when no copy could be made.
bool KeepCopyAside(const std::filesystem::path& file, std::string_view text) {
  int fd = -1;
  std::string target;
  for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
    target = DamagedName(file, attempt);
    fd = CreateExclusive(target);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    spdlog::error("Could not save settings to {}: keeping a copy of the file as it was failed: {}",
                  file.string(), ErrorText(errno));
    return false;
  }
  const char* step = "";
  const int error = WriteAndClose(fd, text, step);
  if (error != 0) {
    spdlog::error("Could not save settings to {}: {} the copy {} failed: {}", file.string(), step,
                  target, ErrorText(error));
    ::unlink(target.c_str());
    return false;
  }
  spdlog::warn("Settings file {} held entries that could not be read; kept it as {}", file.string(),
               target);
  return true;
}

// Empty when the file is fine or absent; otherwise what is wrong with it.
// `droppedText` is the file's text when some entry of it could not be read, else empty.
std::string Load(const std::filesystem::path& file, Json& values, std::string& droppedText) {
  std::string error;
  FileReadFault fault;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxFileBytes, error, fault);
  if (fault == FileReadFault::NotFound) return {};
  if (!text) return error;

  SettingsReader reader;
  if (!Json::sax_parse(*text, &reader)) {
    return reader.Fault().empty() ? std::string("not valid JSON") : reader.Fault();
  }
  for (const auto& dropped : reader.DroppedEntries()) {
    spdlog::warn(
        "Settings file {}: ignoring \"{}\", which holds {} instead of a 32-bit integer "
        "or a string",
        file.string(), dropped.key, dropped.kind);
  }
  values = std::move(reader.Values());
  if (!reader.DroppedEntries().empty()) droppedText = *text;
  return {};
}

// Writes a new sibling temporary file and renames it over the target, so a crash at any moment
// leaves either the old or the new file whole. Each save has a temporary file of its own, so two
// copies of the game saving into one folder never write into each other's.
bool WriteAtomically(const std::filesystem::path& file, std::string_view data) {
  static std::atomic<unsigned> saveCount{0};
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
    temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(saveCount++);
    fd = CreateExclusive(temp);
    if (fd < 0 && errno != EEXIST) break;
  }
  const auto fail = [&](const std::string& step, int error) {
    spdlog::error("Could not save settings to {}: {} failed: {}", file.string(), step,
                  ErrorText(error));
    ::unlink(temp.c_str());
    return false;
  };
  if (fd < 0) {
    const int error = errno;
    spdlog::error("Could not save settings to {}: creating the temporary file failed: {}",
                  file.string(), ErrorText(error));
    return false;
  }
  const char* step = "";
  if (const int error = WriteAndClose(fd, data, step); error != 0) {
    return fail(std::string(step) + " the temporary file", error);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    return fail("replacing the settings file", errno);
  }
  const int error = SyncFolder(FolderOf(file));
  if (error != 0) {
    // The new file is in place but may not survive a power cut, so the caller must not count on it.
    spdlog::error("Could not save settings to {}: flushing the folder failed: {}", file.string(),
                  ErrorText(error));
    return false;
  }
  return true;
}

std::atomic<SettingsStore*> gCurrent{nullptr};

const char* KindName(const Json& value) {
  return value.is_string() ? "a string" : value.is_number_integer() ? "an integer" : "another kind";
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->filePath_ = dataDir / "settings.json";
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) {
    spdlog::error("Could not create the data folder {}: {}", dataDir.string(), error.message());
  }
  const std::string fault = Load(store->filePath_, store->values_, store->unreadableFileText_);
  if (!fault.empty()) {
    store->values_ = Json::object();
    MoveAside(store->filePath_, fault);
  }
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore());
}

SettingsStore& SettingsStore::Current() {
  static SettingsStore fallback;
  SettingsStore* current = gCurrent.load(std::memory_order_acquire);
  return current != nullptr ? *current : fallback;
}

void SettingsStore::SetCurrent(SettingsStore* store) {
  gCurrent.store(store, std::memory_order_release);
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (!it->is_number_integer()) {
    spdlog::warn("Setting \"{}\" holds {}, not an integer; using the default", key, KindName(*it));
    return defaultValue;
  }
  return it->get<int>();
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (!it->is_string()) {
    spdlog::warn("Setting \"{}\" holds {}, not a string; using the default", key, KindName(*it));
    return std::string(defaultValue);
  }
  return it->get<std::string>();
}

void SettingsStore::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void SettingsStore::DeleteAll() {
  values_ = Json::object();
}

bool SettingsStore::Save() {
  if (filePath_.empty()) return true;
  // Text that is not UTF-8 would make dump() throw; a replacement character is the lesser harm.
  const std::string text = values_.dump(2, ' ', false, Json::error_handler_t::replace);
  // The first save would drop what could not be read; the file as it was is kept first.
  if (!unreadableFileText_.empty()) {
    if (!KeepCopyAside(filePath_, unreadableFileText_)) return false;
    unreadableFileText_.clear();
  }
  return WriteAtomically(filePath_, text);
}

}  // namespace engine
