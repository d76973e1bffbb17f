#pragma once
// The debug log. Everything goes to standard error through spdlog's default logger, so a headless
// run keeps standard output for its result line. Game code logs with spdlog::info/warn/error.

#include <spdlog/spdlog.h>

namespace engine {

// Routes spdlog's default logger to standard error with a short pattern. Safe to call again.
void InitLogging(spdlog::level::level_enum level = spdlog::level::info);

}  // namespace engine
