#pragma once
// A private data folder for one level's runs, removed when done: the player's own store is never
// used by the level tools.

#include <filesystem>
#include <string>

namespace zorvik::solve {

class ScratchData {
 public:
  // `prefix` names the tool in the folder's name, for whoever finds one left behind by a crash.
  explicit ScratchData(const std::string& prefix);
  ~ScratchData();
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zorvik::solve
