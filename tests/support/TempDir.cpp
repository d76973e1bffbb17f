#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace testsupport {

namespace {

std::filesystem::path SystemTempBase() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : base;
}

}  // namespace

std::filesystem::path MemoryBackedTempBase() {
  const char* shm = "/dev/shm";
  if (::access(shm, W_OK | X_OK) == 0) return shm;
  return SystemTempBase();
}

TempDir::TempDir(std::string_view prefix, const std::filesystem::path& base) {
  const std::filesystem::path parent = base.empty() ? SystemTempBase() : base;
  std::string pattern = (parent / std::string(prefix)).string() + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    // Every caller would write to a wrong place, so stop here rather than fail confusingly later.
    std::perror(("cannot create a temporary folder from " + pattern).c_str());
    std::abort();
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Tests may leave read-only folders behind; give write access back so removal can go in.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  std::error_code walk;
  for (auto it = fs::recursive_directory_iterator(path_, walk);
       !walk && it != fs::recursive_directory_iterator(); it.increment(walk)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(path_, ignored);
}

}  // namespace testsupport
