#pragma once
// A fresh, uniquely named folder under the system temp folder, removed with everything in it
// when the object goes away.

#include <filesystem>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  // The name prefix only helps to tell leftovers apart.
  explicit TempDir(std::string_view prefix = "zorvik-test");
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

}  // namespace testsupport
