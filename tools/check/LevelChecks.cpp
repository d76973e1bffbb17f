/*
 * Decides for a list of levels whether each is fit, and builds one report per level in the order
 * given. Each level is solved and inspected in a forked worker, which sends its findings back as
 * one JSON object through a pipe, so the game's process-wide state does not carry over from level
 * to level and a crash costs one result. The parent then compares the layouts, which needs several
 * levels at once, and turns the findings into reasons. A null finding means passed; an "error" key
 * replaces all other reasons.
 */
#include "LevelChecks.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

#include "JobTokens.h"
#include "LevelInspection.h"
#include "ScratchData.h"

namespace zorvik::check {
namespace {

using solve::LevelTarget;
using solve::ScratchData;

bool IsTutorial(const LevelTarget& target) {
  return target.mode == "normal" && target.level == 0;
}

// The solver's checks: winnable, losable (null when passed).
nlohmann::json SolverChecks(const LevelTarget& target, const solve::SolveOptions& options) {
  const bool needsLoss = !IsTutorial(target);
  std::string error;
  const auto goal = needsLoss ? solve::SearchGoal::OneWinAndOneLoss : solve::SearchGoal::OneWin;
  const auto solution = solve::SolveLevel(target, options, goal, error);
  nlohmann::json result = {{"winnable", nullptr}, {"losable", nullptr}};
  if (!solution) {
    // A search that could not run is stored as a failed check, not under "error", so the findings
    // of the inspection still reach the report.
    result["winnable"] = "winnable: the solver could not play the level: " + error;
    if (needsLoss) result["losable"] = "losable: the solver could not play the level: " + error;
    return result;
  }
  const auto& s = solution->summary;
  const std::string tried = std::to_string(s["orders"].get<int>());
  if (s["wins"] == 0) result["winnable"] = "winnable: none of the " + tried + " sequences wins";
  if (needsLoss && s["losses"] == 0) {
    result["losable"] = "losable: none of the " + tried + " sequences loses";
  }
  return result;
}

// out is -1 when no pipe could be made, and then nothing was forked. A pid of -1 with a valid out
// means that the fork failed; ReadResult then meets an empty pipe and reports an error.
struct Worker {
  pid_t pid = -1;
  int out = -1;
};

// Runs `work` in a forked process, which writes the JSON it returns to the worker's pipe.
template <typename Work>
Worker Fork(const Work& work) {
  Worker worker;
  int fds[2];
  if (pipe(fds) != 0) return worker;
  worker.pid = fork();
  if (worker.pid == 0) {
    close(fds[0]);
    solve::CloseOtherDescriptors({fds[1]});
    // The game's own logs would drown the report.
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDERR_FILENO);
    solve::WriteLine(fds[1], work().dump());
    // The objects local to work() are already destroyed when it returns. _exit skips the exit
    // handlers and stdio buffers copied from the parent, which would otherwise run or print a
    // second time.
    _exit(0);
  }
  // If the parent kept this end, ReadResult would never see the end of the pipe. Closing it before
  // the next fork also keeps later workers from inheriting it.
  close(fds[1]);
  worker.out = fds[0];
  return worker;
}

nlohmann::json ReadResult(int fd, pid_t pid) {
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  // Reads to the end before waiting for the process: a child with more output than the pipe holds
  // cannot exit until someone reads it.
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  int status = 0;
  while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // With exceptions off, empty or cut-off text parses to a discarded value, which is no object, so
  // a worker that died midway ends up as an error.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return {{"error", "the level's worker process failed"}};
  return parsed;
}

// Runs `make(i)` for i in [0, count) in at most `jobs` worker processes at once.
template <typename Make>
std::vector<nlohmann::json> RunAll(std::size_t count, unsigned jobs, const Make& make) {
  std::vector<nlohmann::json> results(count);
  struct Running {
    std::size_t index;
    pid_t pid;
    int out;
  };
  std::vector<Running> running;
  std::size_t next = 0;
  while (next < count || !running.empty()) {
    while (next < count && running.size() < std::max(1u, jobs)) {
      auto worker = Fork([&, index = next] { return make(index); });
      running.push_back({next, worker.pid, worker.out});
      ++next;
    }
    // The oldest first: results are small, so a finished worker never waits on its pipe.
    const Running done = running.front();
    running.erase(running.begin());
    // Stored by index, so the results keep the order of the input.
    results[done.index] = done.out >= 0 ? ReadResult(done.out, done.pid)
                                        : nlohmann::json{{"error", "no worker process"}};
  }
  return results;
}

}  // namespace

std::vector<nlohmann::ordered_json> CheckLevels(const std::vector<LevelTarget>& targets,
                                                const solve::SolveOptions& options,
                                                bool againstShipped) {
  // One level: its search uses every job. Many: a level per job, each searching alone.
  const bool single = targets.size() == 1;
  // With 8 jobs, one target gets one worker whose search uses 8, while 20 targets get up to 8
  // workers that search with 1 each.
  const solve::SolveOptions perLevel{options.assetsDir, single ? options.jobs : 1u};
  const auto results = RunAll(targets.size(), single ? 1u : options.jobs, [&](std::size_t i) {
    nlohmann::json result = SolverChecks(targets[i], perLevel);
    ScratchData data("zorvik-check");
    auto inspection = InspectLevel(targets[i], options.assetsDir, data.Path(), false);
    // An "error" from the inspection lands beside the solver's findings and outranks them when the
    // report is built.
    result.update(inspection);
    return result;
  });

  // The layouts the copy check compares, by mode and level.
  std::map<std::string, std::map<int, nlohmann::json>> layouts;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (results[i].contains("layout"))
      layouts[targets[i].mode][targets[i].level] = results[i]["layout"];
  }
  if (againstShipped) {
    std::vector<LevelTarget> others;
    for (const auto& target : targets) {
      for (int index : solve::ShippedLevels(target.mode)) {
        // Levels whose layout came out of the first pass are not played again.
        if (!layouts[target.mode].count(index)) others.push_back({target.mode, index});
      }
    }
    const auto found = RunAll(others.size(), options.jobs, [&](std::size_t i) {
      ScratchData data("zorvik-check");
      return InspectLevel(others[i], options.assetsDir, data.Path(), true);
    });
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (found[i].contains("layout"))
        layouts[others[i].mode][others[i].level] = found[i]["layout"];
    }
  }

  std::vector<nlohmann::ordered_json> reports;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const auto& target = targets[i];
    const auto& result = results[i];
    nlohmann::json failed = nlohmann::json::array();
    if (result.contains("error")) {
      failed.push_back("the level cannot be played: " + result["error"].get<std::string>());
    } else {
      for (const char* check : {"in_view", "at_rest", "winnable", "losable"}) {
        if (result.contains(check) && !result[check].is_null()) failed.push_back(result[check]);
      }
      // A level without a layout yields null here, which LayoutContains treats as empty and never
      // matches.
      const auto& mine = layouts[target.mode][target.level];
      for (const auto& [index, theirs] : layouts[target.mode]) {
        // The map is in ascending order, so level 7 is compared with levels 0 to 6 at most, and of
        // two equal levels the later one carries the fault.
        if (index >= target.level) break;
        if (LayoutContains(theirs, mine) || LayoutContains(mine, theirs)) {
          // Only the smaller layout can be the contained one, so its size is the number of
          // repeated objects.
          const auto& smaller = mine.size() <= theirs.size() ? mine : theirs;
          failed.push_back("not a copy: the layout of level " + std::to_string(index) +
                           " repeats here (all " + std::to_string(smaller.size()) +
                           " walls, floors, pins and liquids of the one lie at the same places "
                           "in the other)");
          break;
        }
      }
    }
    nlohmann::ordered_json report;
    report["mode"] = target.mode;
    report["level"] = target.level;
    report["ok"] = failed.empty();
    report["failed"] = failed;
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace zorvik::check
