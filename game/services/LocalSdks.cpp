/*
 * Stands in for outside services with a little process-wide state, kept in one object behind S().
 * The analytics check answers later through a scheduler timer, while connecting and opening a page
 * answer by return value. Both of those validate their input first, so a refused key or address
 * changes no state and records no event.
 */
#include "services/LocalSdks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/Scheduler.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"

extern char** environ;

namespace zorvik {
namespace {

struct State {
  int forcedStatus = LocalAnalytics::kAvailable;
  bool up = false;
  int connections = 0;
  bool mayOpenBrowser = false;
  std::vector<engine::Disposable> checks;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void LocalAnalytics::CheckDependencies(std::function<void(int)> done) {
  auto& checks = S().checks;
  std::erase_if(checks, [](const engine::Disposable& d) { return d.IsDisposed(); });
  // Read now, not when the timer fires: ForceStatus(2), a check, then ForceStatus(0) still gives
  // that check's `done` a 2.
  const int status = S().forcedStatus;
  checks.push_back(engine::Scheduler::Instance().Timer(
      0, [done = std::move(done), status] { done(status); }, engine::TimeKind::Real));
}

bool LocalAnalytics::DefaultInstance() {
  // Returns the old value: false on the first call, true from then on until Reset.
  return std::exchange(S().up, true);
}

bool LocalAnalytics::IsUp() {
  return S().up;
}

void LocalAnalytics::ForceStatus(int status) {
  S().forcedStatus = status;
}

void LocalAnalytics::Reset() {
  S().forcedStatus = kAvailable;
  S().up = false;
  S().checks.clear();
}

bool LocalAttribution::Connect(std::string_view apiKey) {
  if (!IsValidAttributionKey(apiKey)) {
    spdlog::error(
        "attribution: not connected: the key ({}) is not 32 upper-case letters and digits",
        MaskSecret(apiKey));
    return false;
  }
  ++S().connections;
  spdlog::info("attribution: connected ({})", MaskSecret(apiKey));
  EventLog::Instance().AppendText("attribution", "connect", MaskSecret(apiKey));
  return true;
}

int LocalAttribution::Connections() {
  return S().connections;
}

void LocalAttribution::Reset() {
  S().connections = 0;
}

void LocalSocial::LogAppEvent(std::string_view name, std::string_view parameter,
                              std::string_view value) {
  spdlog::info("social: app event {} {}={}", name, parameter, value);
  EventLog::Instance().AppendText(name, parameter, value);
}

void StoreOpener::SetMayOpenBrowser(bool may) {
  S().mayOpenBrowser = may;
}

bool StoreOpener::Open(std::string_view url) {
  if (!IsValidStoreUrl(url)) {
    spdlog::error("store page: \"{}\" is not an http, https or file address; not opened", url);
    return false;
  }
  // Recorded before the browser is considered, so the event is there even if nothing is opened or
  // xdg-open fails to start.
  EventLog::Instance().AppendText("store", "open_url", url);
  if (!S().mayOpenBrowser) {
    spdlog::info("store page: {} (not opened without a window)", url);
    return true;
  }
  // A string_view need not end in a null character, which argv requires, so the address is copied.
  const std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno, hence strerror(failed)
  // below.
  const int failed = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (failed != 0) {
    spdlog::error("store page: xdg-open could not be started: {}", std::strerror(failed));
    return false;
  }
  // The opener exits soon; a thread of its own reaps it so the game never waits on it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  spdlog::info("store page: opened {}", url);
  return true;
}

}  // namespace zorvik
