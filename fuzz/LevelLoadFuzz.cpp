// Any bytes as a normal level asset: the level is loaded, instantiated in "PlayGame" with the
// hero and run for 30 frames. A bad asset must end as a load error, never as a crash, a hang or
// an abort inside the physics.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets with Map/ replaced by a folder holding only the level under test.
struct FuzzFolders {
  fs::path root;
  fs::path assets;
  fs::path data;
  FuzzFolders() {
    std::string pattern = (fs::temp_directory_path() / "zorvik-fuzz-level-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root = pattern;
    assets = root / "assets";
    data = root / "data";
    fs::create_directories(assets / "Map");
    for (const auto& entry : fs::directory_iterator(ZORVIK_SOURCE_ASSETS)) {
      if (entry.path().filename() != "Map") {
        fs::create_symlink(entry.path(), assets / entry.path().filename());
      }
    }
  }
};

const FuzzFolders& Folders() {
  static const FuzzFolders folders;
  return folders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzFolders& folders = Folders();
  std::ofstream(folders.assets / "Map/Map1-lv1.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::error_code ignored;
  fs::remove_all(folders.data, ignored);

  // The root stays the same between runs, so the cached level of the last run must go.
  engine::Resources::ClearCache();
  zorvik::Options options;
  options.headless = true;
  options.scene = "PlayGame";
  options.level = 0;
  options.assetsDir = folders.assets;
  options.dataDir = folders.data;
  {
    zorvik::Bootstrap game(options);
    spdlog::set_level(spdlog::level::off);
    std::string error;
    if (game.Start(error)) {
      for (int frame = 0; frame < 30; ++frame) engine::World::Instance().Tick(1.0 / 60.0);
    }
  }
  return 0;
}
