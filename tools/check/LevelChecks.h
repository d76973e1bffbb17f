#pragma once
// The five checks of zorvik-check, run over a set of levels in parallel worker processes:
//   in view, at rest (LevelInspection.h), winnable and losable (the solver, tools/solve: a
//   winning sequence exists; a losing one exists too, in every level but the tutorial, normal
//   level 0), and not a copy: no level's layout (its walls, floors, pins and liquids, each of the
//   same kind at the same place within 0.1 units) lies whole inside an earlier level's of the same
//   mode, or the other way round. Rewards and loose bodies are left out of the comparison, so a
//   level that only swaps its gold for a chest is a copy.

#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTarget.h"
#include "Solver.h"

namespace zorvik::check {

// One line per target, in order: {"mode", "level", "ok", "failed": [one reason per failed
// check]}. With `againstShipped`, the copy check compares each target with every shipped level
// of its mode, not only with the other targets.
std::vector<nlohmann::ordered_json> CheckLevels(const std::vector<solve::LevelTarget>& targets,
                                                const solve::SolveOptions& options,
                                                bool againstShipped);

}  // namespace zorvik::check
