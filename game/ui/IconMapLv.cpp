#include "ui/IconMapLv.h"

#include <spdlog/spdlog.h>

#include "level/MapController.h"

namespace zorvik {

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
