// zorvik-icons: writes the level-icon table (assets/IconMapLv.json) from the shipped normal
// level assets, so a new level gets its icon by running this once. --check only compares and
// exits 1 when the table is out of date. A level that cannot be read, or a table that cannot be
// written, is reported naming it, with exit code 2.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Bootstrap.h"
#include "app/ProcessReset.h"
#include "core/Layers.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "ui/IconMapLv.h"

int main(int argc, char** argv) {
  CLI::App cli{"Writes the level-icon table from the shipped normal levels"};
  std::string assets;
  bool check = false;
  cli.add_option("--assets", assets, "The assets folder (default: this source tree's)");
  cli.add_flag("--check", check, "Only compare; exit 1 when the table is out of date");
  CLI11_PARSE(cli, argc, argv);

  zorvik::ResetProcessState();
  if (!assets.empty()) engine::Resources::SetRoot(assets);
  zorvik::RegisterGameTypes();
  zorvik::ConfigurePhysicsLayers();
  auto store = engine::SettingsStore::InMemory();
  engine::SettingsStore::SetCurrent(store.get());

  const zorvik::IconTable table = zorvik::IconTableFromLevels();
  zorvik::ResetProcessState();
  engine::SettingsStore::SetCurrent(nullptr);
  if (!table.error.empty()) {
    std::cerr << "zorvik-icons: " << table.error << "\n";
    return 2;
  }
  const std::filesystem::path file = engine::Resources::Root() / "IconMapLv.json";
  std::ostringstream text;
  text << "{\n  \"type\": \"IconMapLv\",\n  \"fields\": {\n"
       << "    \"_iconGold\": \"gold\",\n    \"_iconChest\": \"chest\",\n"
       << "    \"_iconPrincess\": \"icon_princess\",\n    \"_iconEnemy\": \"icon_enemy\",\n"
       << "    \"_iconThief\": \"icon_thief\",\n    \"mapDatas\": [\n"
       << zorvik::IconTableJson(table.mapDatas) << "    ]\n  }\n}\n";
  std::ifstream in(file);
  std::stringstream now;
  now << in.rdbuf();
  if (now.str() == text.str()) {
    std::cout << file.string() << ": up to date (" << table.mapDatas.size() << " levels)\n";
    return 0;
  }
  if (check) {
    std::cout << file.string() << ": out of date; run zorvik-icons\n";
    return 1;
  }
  std::ofstream out(file);
  out << text.str();
  out.close();
  if (!out) {
    std::cerr << "zorvik-icons: cannot write " << file.string() << ": " << std::strerror(errno)
              << "\n";
    return 2;
  }
  std::cout << file.string() << ": written (" << table.mapDatas.size() << " levels)\n";
  return 0;
}
