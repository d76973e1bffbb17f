#pragma once
// The level-icon table: for every shipped normal level, what its reward is (princess, chest,
// gold, enemies only, thief) and so which icon the win screen's progress bar shows for it. It is
// the authored asset "IconMapLv", written from the level assets by `zorvik-icons`
// (IconTableFromLevels); a test holds every shipped level's asset against the table so that the
// two never disagree.
//
//   {"type": "IconMapLv", "fields": {"_iconGold": "gold", ..., "mapDatas": [
//     {"mapType": "Gold", "lv": 0}, {"mapType": "Chest", "lv": 3}, ...]}}
//
// Entry k is level k: GetIconBy(k) reads entry k, and a level past the table shows the gold icon.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "engine/Resources.h"

namespace zorvik {

class MapController;

enum class MapType { Princess = 0, Chest = 1, Gold = 2, Enemy = 3, Thief = 4 };

// "Princess", "Chest", "Gold", "Enemy", "Thief".
const std::vector<std::string_view>& MapTypeNames();

// The reward of a loaded level: the thief, else the princess, else the chest, else gold; a
// level with none of them is won by its enemies' deaths.
MapType MapTypeOf(const MapController& map);

struct MapData {
  MapType mapType = MapType::Gold;
  int lv = 0;

  void Fields(engine::FieldVisitor& fields);
  bool operator==(const MapData&) const = default;
};

// The table the shipped normal level assets call for: entry k for level k, up to the last
// shipped level; a level not shipped below it is Gold, the icon of a level past the table.
// Each level is instantiated into the active scene and removed again. A level that cannot be
// read is an error naming it (and the table is empty).
struct IconTable {
  std::vector<MapData> mapDatas;
  std::string error;
};
IconTable IconTableFromLevels();
// The "mapDatas" lines of the asset, one entry a line.
std::string IconTableJson(const std::vector<MapData>& mapDatas);

class IconMapLv : public engine::DataAsset {
 public:
  static constexpr const char* kPath = "IconMapLv";

  // The table as shipped, or nullptr (logged) when it cannot be read.
  static std::shared_ptr<IconMapLv> Load();

  void Fields(engine::FieldVisitor& fields) override;

  // The sprite of level `lv` (from 0).
  const std::string& GetIconBy(int lv) const;

  std::string _iconGold;
  std::string _iconChest;
  std::string _iconPrincess;
  std::string _iconEnemy;
  std::string _iconThief;
  std::vector<MapData> mapDatas;
};

}  // namespace zorvik
