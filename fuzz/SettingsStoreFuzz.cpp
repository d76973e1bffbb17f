// Any bytes as settings.json: opening never crashes or hangs, and what was read survives a save
// and a reopen unchanged (no readable value lost).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& DataDir() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "zorvik-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  spdlog::set_level(spdlog::level::off);
  const fs::path& dir = DataDir();
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored)) fs::remove_all(entry, ignored);
  std::ofstream(dir / "settings.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto store = engine::SettingsStore::Open(dir);
  const nlohmann::json read = store->Values();
  if (!store->Save()) std::abort();
  auto reopened = engine::SettingsStore::Open(dir);
  if (reopened->Values() != read) std::abort();
  return 0;
}
