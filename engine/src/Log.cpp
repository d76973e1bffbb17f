#include "engine/Log.h"

#include <array>
#include <memory>
#include <mutex>
#include <string_view>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
namespace {

// spdlog's own names ("warning", "critical") are long enough to push messages out of line.
class ShortLevelFlag : public spdlog::custom_flag_formatter {
 public:
  void format(const spdlog::details::log_msg& msg, const std::tm&,
              spdlog::memory_buf_t& dest) override {
    static constexpr std::array<std::string_view, 7> kNames = {"trace", "debug", "info", "warn",
                                                               "error", "crit",  "off"};
    const auto index = static_cast<std::size_t>(msg.level);
    const std::string_view name = index < kNames.size() ? kNames[index] : "?";
    dest.append(name.data(), name.data() + name.size());
  }

  std::unique_ptr<custom_flag_formatter> clone() const override {
    return std::make_unique<ShortLevelFlag>();
  }
};

}  // namespace

void InitLogging(spdlog::level::level_enum level) {
  static std::once_flag installed;
  std::call_once(installed, [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    formatter->add_flag<ShortLevelFlag>('*').set_pattern("%^[%*]%$ %v");
    sink->set_formatter(std::move(formatter));
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("zorvik", std::move(sink)));
  });
  // Later calls only change the level, so a logger a test swapped in stays in place.
  spdlog::set_level(level);
}

}  // namespace engine
