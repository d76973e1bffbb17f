/*
 * Builds the table of level rewards from the level assets, writes it out as JSON lines, and
 * answers at run time which icon a level gets. IconTableFromLevels instantiates each shipped level
 * just long enough to classify it with MapTypeOf, and IconTableJson turns the entries into text.
 * Load brings the finished asset back, and GetIconBy picks a sprite from it. Writing and reading
 * both spell a reward through MapTypeNames, so the text and the enum stay in step.
 */
#include "ui/IconMapLv.h"

#include <spdlog/spdlog.h>

#include "core/DataParam.h"
#include "engine/World.h"
#include "level/MapController.h"
#include "level/PlayModes.h"

namespace zorvik {

// Indexed by the numeric value of MapType, so the order here must match the enum: Thief is 4 and
// names[4] is "Thief".
const std::vector<std::string_view>& MapTypeNames() {
  static const std::vector<std::string_view> names = {"Princess", "Chest", "Gold", "Enemy",
                                                      "Thief"};
  return names;
}

MapType MapTypeOf(const MapController& map) {
  if (map.HasThief()) return MapType::Thief;
  if (map.HasPrincess()) return MapType::Princess;
  if (map.HasChest()) return MapType::Chest;
  if (map.HasGold()) return MapType::Gold;
  return MapType::Enemy;
}

IconTable IconTableFromLevels() {
  IconTable table;
  // Stays -1 when no level ships, and the table then comes back empty with no error. The scan does
  // not stop at a gap: with levels 0, 1 and 3 shipped it ends at 3, and level 2 keeps the Gold it
  // starts with below.
  int lastShipped = -1;
  for (int lv = 0; lv <= DataParam::TOTAL_NORMAL_MAP; ++lv) {
    if (engine::Resources::Exists(LevelAssetPath(PlayMode::Normal, lv))) lastShipped = lv;
  }
  auto& scene = engine::World::Instance().ActiveScene();
  for (int lv = 0; lv <= lastShipped; ++lv) {
    const std::string path = LevelAssetPath(PlayMode::Normal, lv);
    MapData entry{MapType::Gold, lv};
    if (engine::Resources::Exists(path)) {
      engine::LoadError error;
      auto prefab = engine::Resources::LoadPrefab(path, &error);
      engine::GameObject* level = prefab ? prefab->Instantiate(scene, nullptr, &error) : nullptr;
      const MapController* map = level ? level->GetComponent<MapController>() : nullptr;
      if (!map) {
        table.error = level ? path + ": no MapController on the level's root" : error.ToString();
        // The instance lives in the active scene, so it has to be removed on the failing path too.
        if (level) engine::DestroyImmediate(*level);
        table.mapDatas.clear();
        return table;
      }
      entry.mapType = MapTypeOf(*map);
      engine::DestroyImmediate(*level);
    }
    table.mapDatas.push_back(entry);
  }
  return table;
}

std::string IconTableJson(const std::vector<MapData>& mapDatas) {
  std::string lines;
  for (std::size_t i = 0; i < mapDatas.size(); ++i) {
    lines += "      {\"mapType\": \"" +
             std::string(MapTypeNames()[static_cast<std::size_t>(mapDatas[i].mapType)]) +
             "\", \"lv\": " + std::to_string(mapDatas[i].lv) + "}" +
             (i + 1 < mapDatas.size() ? ",\n" : "\n");
  }
  return lines;
}

void MapData::Fields(engine::FieldVisitor& fields) {
  fields.Field("mapType", mapType, MapTypeNames());
  fields.Field("lv", lv);
}

std::shared_ptr<IconMapLv> IconMapLv::Load() {
  engine::LoadError error;
  auto table = engine::Resources::Load<IconMapLv>(kPath, &error);
  if (!table) spdlog::error("level icons: {}", error.ToString());
  return table;
}

void IconMapLv::Fields(engine::FieldVisitor& fields) {
  fields.Field("_iconGold", _iconGold);
  fields.Field("_iconChest", _iconChest);
  fields.Field("_iconPrincess", _iconPrincess);
  fields.Field("_iconEnemy", _iconEnemy);
  fields.Field("_iconThief", _iconThief);
  fields.Field("mapDatas", mapDatas);
}

const std::string& IconMapLv::GetIconBy(int lv) const {
  // The lookup goes by position and ignores the entry's own lv, so entries must stay in level
  // order without gaps.
  if (lv < 0 || lv >= static_cast<int>(mapDatas.size())) return _iconGold;
  switch (mapDatas[static_cast<std::size_t>(lv)].mapType) {
    case MapType::Chest:
      return _iconChest;
    case MapType::Enemy:
      return _iconEnemy;
    case MapType::Gold:
      return _iconGold;
    case MapType::Princess:
      return _iconPrincess;
    case MapType::Thief:
      return _iconThief;
  }
  return _iconGold;
}

}  // namespace zorvik
