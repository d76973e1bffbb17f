#pragma once
// One authored record (a struct with its own Fields) read as a list that holds it, for the
// settings and ratio records of the presentation components:
//   "_settingsOpening": [{"ease": "OutBack", "scaleEnd": [1, 1], "duration": 0.3}]
// An empty list keeps the record as it was; entries after the first are ignored (logged).

#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/Fields.h"

namespace zorvik {

template <typename T>
void RecordField(engine::FieldVisitor& fields, std::string_view name, T& record) {
  std::vector<T> holder{record};
  fields.Field(name, holder);
  if (holder.empty()) return;
  if (holder.size() > 1) {
    spdlog::warn("{}: one record expected, got {}; the first is used", name, holder.size());
  }
  record = holder.front();
}

}  // namespace zorvik
