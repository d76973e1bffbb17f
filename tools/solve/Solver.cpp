#include "Solver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>

#include "app/LevelRun.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "level/LevelLoading.h"

extern char** environ;

namespace zorvik::solve {
namespace {

// A private data folder for one run, removed when done: the player's own store is never used.
class ScratchData {
 public:
  ScratchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-solve-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchData() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

Options RunOptions(int level, const std::filesystem::path& assetsDir,
                   const std::filesystem::path& dataDir) {
  Options o;
  o.headless = true;
  o.level = level;
  o.scene = "PlayGame";
  o.assetsDir = assetsDir;
  o.dataDir = dataDir;
  return o;
}

const int kSettledFrames = static_cast<int>(kSettledFor * LevelRun::kFramesPerSecond);

// Runs until the pin pulled last has gone and the level has settled (or decided), at most the
// settle cap. A pin that cannot go (under the tutorial's mask) only costs the cap.
void WaitUntilSettled(LevelRun& run, const std::string& pulledPin) {
  const std::int64_t cap =
      run.Frame() + static_cast<std::int64_t>(kSettleCap * LevelRun::kFramesPerSecond);
  const engine::GameObject* pin =
      pulledPin.empty() ? nullptr : engine::World::Instance().ActiveScene().FindByName(pulledPin);
  while (run.Frame() < cap && !run.Outcome()) {
    run.Step();
    const bool pinGone = !pin || !pin->ActiveInHierarchy();
    if (pinGone && run.QuietFrames() >= kSettledFrames) return;
  }
}

std::string OutcomeName(const std::optional<StateGame>& outcome) {
  if (!outcome) return "Undecided";
  return *outcome == StateGame::Win ? "Win" : "Lose";
}

struct Worker {
  pid_t pid = -1;
  int out = -1;
  std::size_t index = 0;
};

Worker Spawn(const SolveOptions& options, int level, const std::vector<std::string>& order,
             std::size_t index) {
  std::string joined;
  for (const auto& name : order) joined += (joined.empty() ? "" : ",") + name;
  std::vector<std::string> args = {options.self.string(), "--worker", "--level",
                                   std::to_string(level), "--order",  joined};
  if (!options.assetsDir.empty()) {
    args.push_back("--assets");
    args.push_back(options.assetsDir.string());
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  Worker worker;
  worker.index = index;
  if (pipe(pipeFds) != 0) return worker;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // The workers' logs would drown the result lines.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&worker.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    worker.pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  worker.out = pipeFds[0];
  return worker;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

nlohmann::json Undecided(const std::vector<std::string>& order, const std::string& why) {
  return {{"order", order},
          {"outcome", "Undecided"},
          {"seconds", 0},
          {"input", nlohmann::json::array()},
          {"error", why}};
}

}  // namespace

nlohmann::json PlayOrder(int level, const std::vector<std::string>& order,
                         const std::filesystem::path& assetsDir) {
  ScratchData data;
  LevelRun run(RunOptions(level, assetsDir, data.Path()));
  std::string error;
  if (!run.Start(error)) return Undecided(order, error);
  std::string previous;
  for (const auto& pin : order) {
    WaitUntilSettled(run, previous);
    if (run.Outcome()) break;
    run.Pull(pin);
    previous = pin;
  }
  const std::int64_t end =
      run.Frame() + static_cast<std::int64_t>(kAfterLastPull * LevelRun::kFramesPerSecond);
  while (run.Frame() < end && !run.Outcome()) run.Step();
  nlohmann::json result = {{"order", order},
                           {"outcome", OutcomeName(run.Outcome())},
                           {"seconds", run.Seconds()},
                           {"input", run.InputLines()}};
  run.Shutdown();
  return result;
}

std::optional<std::vector<std::string>> ListPins(int level, const std::filesystem::path& assetsDir,
                                                 std::string& error) {
  ScratchData data;
  LevelRun run(RunOptions(level, assetsDir, data.Path()));
  if (!run.Start(error)) return std::nullopt;
  // The level arrives 0.1 s after the scene.
  for (int i = 0; i < 12; ++i) run.Step();
  auto pins = run.PinNames();
  run.Shutdown();
  return pins;
}

std::vector<int> NormalLevels(const std::filesystem::path& assetsDir) {
  if (!assetsDir.empty()) engine::Resources::SetRoot(assetsDir);
  std::vector<int> levels;
  for (int level = 0; engine::Resources::Exists(NormalLevelPath(level)); ++level)
    levels.push_back(level);
  return levels;
}

std::optional<nlohmann::json> SolveLevel(int level, const SolveOptions& options) {
  std::string error;
  if (!engine::Resources::Exists(NormalLevelPath(level))) {
    std::cerr << "zorvik-solve: level " << level << ": no asset " << NormalLevelPath(level) << "\n";
    return std::nullopt;
  }
  auto pins = ListPins(level, options.assetsDir, error);
  if (!pins) {
    std::cerr << "zorvik-solve: level " << level << ": " << error << "\n";
    return std::nullopt;
  }
  if (pins->size() > kMaxPins) {
    std::cerr << "zorvik-solve: level " << level << " has " << pins->size() << " pins; at most "
              << kMaxPins << " are tried\n";
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> orders;
  std::vector<std::string> order = *pins;
  std::sort(order.begin(), order.end());
  do {
    orders.push_back(order);
  } while (std::next_permutation(order.begin(), order.end()));

  // Results come back in any order; lines go out in the order of the permutations.
  std::map<std::size_t, nlohmann::json> results;
  std::deque<Worker> running;
  std::size_t next = 0;
  std::size_t printed = 0;
  nlohmann::json summary = {
      {"level", level}, {"orders", orders.size()}, {"wins", 0}, {"losses", 0}, {"undecided", 0}};
  auto flush = [&] {
    while (results.count(printed)) {
      const auto& line = results[printed];
      const std::string outcome = line["outcome"];
      summary[outcome == "Win"    ? "wins"
              : outcome == "Lose" ? "losses"
                                  : "undecided"] = summary[outcome == "Win"    ? "wins"
                                                           : outcome == "Lose" ? "losses"
                                                                               : "undecided"]
                                                       .get<int>() +
                                                   1;
      std::cout << line.dump() << std::endl;
      results.erase(printed++);
    }
  };
  while (next < orders.size() || !running.empty()) {
    while (next < orders.size() && running.size() < std::max(1u, options.jobs)) {
      running.push_back(Spawn(options, level, orders[next], next));
      ++next;
    }
    Worker worker = running.front();
    running.pop_front();
    const std::string text = worker.out >= 0 ? ReadAll(worker.out) : std::string{};
    int status = 0;
    if (worker.pid > 0) waitpid(worker.pid, &status, 0);
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    results[worker.index] =
        parsed.is_object() ? parsed : Undecided(orders[worker.index], "the worker failed");
    flush();
  }
  std::cout << summary.dump() << std::endl;
  return summary;
}

}  // namespace zorvik::solve
