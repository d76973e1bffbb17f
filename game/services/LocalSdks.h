#pragma once
// The local stand-ins for the outside services behind analytics, attribution, the social network
// and the app store. Each writes what it is asked to the debug log and to the events file
// (EventLog), so a run shows which calls the game made; none of them sends anything anywhere.

#include <functional>
#include <string>
#include <string_view>

namespace zorvik {

// The analytics service's start-up: a dependency check that completes on a later frame.
class LocalAnalytics {
 public:
  static constexpr int kAvailable = 0;
  static constexpr int kUnavailable = 2;

  // Calls `done` with kAvailable on the next frame (kUnavailable if a status was forced).
  static void CheckDependencies(std::function<void(int status)> done);
  // Brings the service up; returns whether it was up already.
  static bool DefaultInstance();
  static bool IsUp();
  // For tests: the status the next checks report, and back to a new process.
  static void ForceStatus(int status);
  static void Reset();
};

// The attribution service: connects with the attribution key of the deployment settings.
class LocalAttribution {
 public:
  // False (logged, without the key) when the key is malformed: attribution stays off.
  static bool Connect(std::string_view apiKey);
  static int Connections();
  static void Reset();
};

// The social network's app events.
class LocalSocial {
 public:
  static bool IsInitialized() { return true; }
  static void LogAppEvent(std::string_view name, std::string_view parameter,
                          std::string_view value);
};

// Opens the app's store page in the system's browser: xdg-open with the address as its own
// argument, never through a shell. Headless (and while Disable is in force) the address is only
// logged and written to the events file.
class StoreOpener {
 public:
  // Whether a browser may be started in this process (the window sets it).
  static void SetMayOpenBrowser(bool may);
  // False when the address is malformed or the browser could not be started (logged).
  static bool Open(std::string_view url);
};

}  // namespace zorvik
