/*
 * Turns enum values into texts by using the value as an index into a name list, with NameAt
 * guarding the lookup. Each list must keep the order of its enumeration, or a value would print
 * under another one's name.
 */
#include "core/GameTypes.h"

namespace zorvik {
namespace {

// The index is checked while still signed, so -1 yields an empty view instead of wrapping to a
// huge position.
std::string_view NameAt(const std::vector<std::string_view>& names, int index) {
  if (index < 0 || index >= static_cast<int>(names.size())) return {};
  return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::string_view StateGameName(StateGame state) {
  static const std::vector<std::string_view> names = {"Begin", "Pause", "Win", "Lose"};
  return NameAt(names, static_cast<int>(state));
}

const std::vector<std::string_view>& HeroSkinNames() {
  static const std::vector<std::string_view> names = {"skin_1", "skin_2", "skin_3", "skin_4",
                                                      "skin_5", "skin_6", "skin_7", "skin_8",
                                                      "skin_9", "skin_10"};
  return names;
}

std::string_view HeroSkinName(HeroSkin skin) {
  return NameAt(HeroSkinNames(), static_cast<int>(skin));
}

std::string_view ModeGameplayTypeName(ModeGameplayType type) {
  static const std::vector<std::string_view> names = {"Treasure", "Mode3", "Mode4", "Normal",
                                                      "Mode5"};
  return NameAt(names, static_cast<int>(type));
}

}  // namespace zorvik
