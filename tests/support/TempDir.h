#pragma once
// A fresh, uniquely named folder under the system temp folder (or a given one), removed with
// everything in it when the object goes away.

#include <filesystem>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  // The name prefix only helps to tell leftovers apart. An empty base means the system temp
  // folder.
  explicit TempDir(std::string_view prefix = "zorvik-test", const std::filesystem::path& base = {});
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const {
    return path_ / child;
  }

 private:
  std::filesystem::path path_;
};

// A memory-backed folder (/dev/shm) where there is one, else the system temp folder. For tests
// that only care about processes dying, where waiting for the disk on every flush is wasted time.
std::filesystem::path MemoryBackedTempBase();

}  // namespace testsupport
