#include "Solver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <tuple>

#include "JobTokens.h"
#include "ScratchData.h"
#include "app/InputPlayer.h"
#include "app/LevelRun.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "level/KeyControl.h"
#include "level/KeyMoveTarget.h"
#include "level/MapController.h"

namespace zorvik::solve {
namespace {

// Game seconds as frames at the run's frame rate (the level scene's own).
std::int64_t Frames(const LevelRun& run, double seconds) {
  return static_cast<std::int64_t>(seconds * run.FramesPerSecond());
}

struct Pin {
  std::string name;
  int maxUses = 1;  // a slider may be pulled there and back
};

// The level's pins, or a pin whose name finds another object first (a pull, and so its input
// line, names the pin: the name must lead back to it).
std::vector<Pin> LevelPins(std::string& ambiguous) {
  std::vector<Pin> pins;
  MapController* map = MapController::Instance();
  if (!map) return pins;
  const auto& scene = engine::World::Instance().ActiveScene();
  for (KeyControl* key : map->gameObject().GetComponentsInChildren<KeyControl>()) {
    const bool slider = key->isKeyPov || key->gameObject().GetComponent<KeyMoveTarget>();
    const std::string& name = key->gameObject().Name();
    if (scene.FindByName(name) != &key->gameObject()) ambiguous = name;
    pins.push_back({name, slider ? 2 : 1});
  }
  std::sort(pins.begin(), pins.end(), [](const Pin& a, const Pin& b) { return a.name < b.name; });
  return pins;
}

std::string OutcomeName(const std::optional<StateGame>& outcome) {
  if (!outcome) return "Undecided";
  return *outcome == StateGame::Win ? "Win" : "Lose";
}

// One process of the search tree: it holds the level as played up to its sequence's last pull.
class SearchNode {
 public:
  SearchNode(LevelRun& run, JobTokens& tokens, bool depthFirst, int resultFd, std::vector<Pin> pins)
      : run_(run),
        tokens_(tokens),
        depthFirst_(depthFirst),
        resultFd_(resultFd),
        pins_(std::move(pins)) {
    uses_.assign(pins_.size(), 0);
  }

  // Entered and left holding a token. Waits for the level to settle after the last pull; a
  // decided level ends its sequence there. Otherwise forks one child per pin that may come
  // next, each handed a token of its own when one is free (so that only the processes that
  // simulate, and their ancestors, are alive at once), and once they are done plays its own
  // sequence's wait to its end.
  void Explore() {
    WaitUntilSettled();
    if (run_.Outcome()) {
      Report();
      return;
    }
    tokens_.Release();
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < pins_.size(); ++i) {
      if (uses_[i] >= pins_[i].maxUses) continue;
      tokens_.Acquire();  // the child's
      const pid_t child = fork();
      if (child == 0) {
        ++uses_[i];
        order_.push_back(pins_[i].name);
        lastPullFrame_ = run_.Frame();
        run_.Pull(pins_[i].name);
        Explore();
        tokens_.Release();
        _exit(0);
      }
      if (child < 0) {
        tokens_.Release();
        WriteLine(resultFd_, nlohmann::json{{"error", "could not fork the search"}}.dump());
        continue;
      }
      children.push_back(child);
      // With one process simulating at a time, one child's whole subtree before the next: the
      // longest sequences, most often the decided ones, come first, so a search that stops at
      // its first win and loss stops soonest.
      if (depthFirst_) WaitFor(children);
    }
    WaitFor(children);
    tokens_.Acquire();
    if (order_.empty()) return;  // doing nothing at all is not a sequence
    const std::int64_t end = lastPullFrame_ + Frames(run_, kAfterLastPull);
    while (run_.Frame() < end && !run_.Outcome()) run_.Step();
    Report();
  }

 private:
  static void WaitFor(std::vector<pid_t>& children) {
    for (pid_t child : children) {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    children.clear();
  }

  // Runs until the pin pulled last has stopped (gone, or a slider at its other end) and the level
  // has been quiet for a while, or is decided; at most the settle cap.
  void WaitUntilSettled() {
    const std::int64_t cap = run_.Frame() + Frames(run_, kSettleCap);
    const engine::GameObject* pin =
        order_.empty() ? nullptr
                       : engine::World::Instance().ActiveScene().FindByName(order_.back());
    const KeyControl* key = pin ? pin->GetComponent<KeyControl>() : nullptr;
    // The pull is a swipe of a few frames; only after its release can the pin move.
    const std::int64_t swipeDone = lastPullFrame_ + Frames(run_, InputPlayer::kPullSeconds) + 2;
    while (run_.Frame() < cap && !run_.Outcome()) {
      run_.Step();
      const bool pinStopped =
          !pin || !pin->ActiveInHierarchy() || (run_.Frame() > swipeDone && key && !key->canMove);
      if (pinStopped && run_.QuietFrames() >= Frames(run_, kSettledFor)) return;
    }
  }

  void Report() {
    if (order_.empty()) return;
    const nlohmann::json line = {{"order", order_},
                                 {"outcome", OutcomeName(run_.Outcome())},
                                 {"seconds", run_.Seconds()},
                                 {"input", run_.InputLines()}};
    WriteLine(resultFd_, line.dump());
  }

  LevelRun& run_;
  JobTokens& tokens_;
  bool depthFirst_;
  int resultFd_;
  std::vector<Pin> pins_;
  std::vector<int> uses_;
  std::vector<std::string> order_;
  std::int64_t lastPullFrame_ = 0;
};

// The root of the search tree, in a forked process: loads the level, names its pins on the
// first line, then explores.
[[noreturn]] void RunSearchRoot(const LevelTarget& target, const SolveOptions& options,
                                const std::filesystem::path& dataDir, JobTokens& tokens,
                                int resultFd) {
  CloseOtherDescriptors({resultFd, tokens.ReadFd(), tokens.WriteFd()});
  // The game's logs of a thousand runs would drown the tool's own lines.
  const int devNull = open("/dev/null", O_WRONLY);
  if (devNull >= 0) dup2(devNull, STDERR_FILENO);
  tokens.Acquire();
  {
    LevelRun run(RunOptionsFor(target, options.assetsDir, dataDir));
    std::string error;
    if (!run.Start(error)) {
      WriteLine(resultFd, nlohmann::json{{"error", error}}.dump());
      _exit(0);
    }
    // The level arrives 0.1 s after the scene.
    const std::int64_t arrived = Frames(run, 0.2);
    while (run.Frame() < arrived) run.Step();
    std::string ambiguous;
    auto pins = LevelPins(ambiguous);
    if (!MapController::Instance()) {
      WriteLine(resultFd, nlohmann::json{{"error", "the scene loaded no level"}}.dump());
      _exit(0);
    }
    if (!ambiguous.empty()) {
      WriteLine(resultFd, nlohmann::json{{"error", "the pin \"" + ambiguous +
                                                       "\" shares its name with another object, "
                                                       "so a pull by name cannot find it"}}
                              .dump());
      _exit(0);
    }
    int plain = 0;
    int sliders = 0;
    nlohmann::json names = nlohmann::json::array();
    for (const auto& pin : pins) {
      (pin.maxUses > 1 ? sliders : plain) += 1;
      names.push_back(pin.name);
    }
    const std::size_t sequences = CountSequences(plain, sliders);
    if (sequences > kMaxSequences) {
      WriteLine(resultFd,
                nlohmann::json{{"error", std::to_string(pins.size()) + " pins make " +
                                             std::to_string(sequences) + " sequences; at most " +
                                             std::to_string(kMaxSequences) + " are tried"}}
                    .dump());
      _exit(0);
    }
    WriteLine(resultFd, nlohmann::json{{"pins", names}}.dump());
    SearchNode root(run, tokens, options.jobs <= 1, resultFd, std::move(pins));
    root.Explore();
    // No shutdown: the search's data folder is thrown away, and every child already left.
  }
  _exit(0);
}

bool GoalMet(SearchGoal goal, int wins, int losses) {
  switch (goal) {
    case SearchGoal::EverySequence:
      return false;
    case SearchGoal::OneWin:
      return wins > 0;
    case SearchGoal::OneWinAndOneLoss:
      return wins > 0 && losses > 0;
  }
  return false;
}

}  // namespace

std::size_t CountSequences(int plain, int sliders) {
  // f(p, s2, s1): sequences (empty included) of p plain pins, s2 sliders with two pulls left and
  // s1 with one.
  std::map<std::tuple<int, int, int>, std::size_t> memo;
  auto count = [&](auto&& self, int p, int s2, int s1) -> std::size_t {
    const auto key = std::make_tuple(p, s2, s1);
    if (auto found = memo.find(key); found != memo.end()) return found->second;
    std::size_t total = 1;
    if (p > 0) total += static_cast<std::size_t>(p) * self(self, p - 1, s2, s1);
    if (s2 > 0) total += static_cast<std::size_t>(s2) * self(self, p, s2 - 1, s1 + 1);
    if (s1 > 0) total += static_cast<std::size_t>(s1) * self(self, p, s2, s1 - 1);
    memo[key] = total;
    return total;
  };
  return count(count, plain, sliders, 0) - 1;
}

std::optional<Solution> SolveLevel(const LevelTarget& target, const SolveOptions& options,
                                   SearchGoal goal, std::string& error) {
  const auto path = LevelAssetPath(target);
  if (!path) {
    error = "the mode \"" + target.mode + "\" has no pin levels";
    return std::nullopt;
  }
  if (!engine::Resources::Exists(*path)) {
    error = "no asset " + *path;
    return std::nullopt;
  }
  // Processes of a tree stopped early are handed to this one, which reaps them (and counts their
  // time) instead of leaving them to init.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  ScratchData data("zorvik-solve");
  JobTokens tokens(options.jobs);
  int fds[2];
  if (pipe(fds) != 0) {
    error = "no pipe for the search";
    return std::nullopt;
  }
  const pid_t root = fork();
  if (root == 0) {
    setpgid(0, 0);
    close(fds[0]);
    RunSearchRoot(target, options, data.Path(), tokens, fds[1]);
  }
  close(fds[1]);
  if (root < 0) {
    close(fds[0]);
    error = "could not fork the search";
    return std::nullopt;
  }
  setpgid(root, root);  // whichever of the two runs first

  Solution solution;
  int wins = 0;
  int losses = 0;
  int undecided = 0;
  std::string pending;
  char buffer[4096];
  bool done = false;
  while (!done) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t newline = 0;
    while (!done && (newline = pending.find('\n')) != std::string::npos) {
      auto line = nlohmann::json::parse(pending.substr(0, newline), nullptr, false);
      pending.erase(0, newline + 1);
      if (!line.is_object()) continue;
      if (line.contains("error")) {
        error = line["error"].get<std::string>();
        done = true;
      } else if (line.contains("order")) {
        const std::string outcome = line.value("outcome", "");
        (outcome == "Win" ? wins : outcome == "Lose" ? losses : undecided) += 1;
        solution.sequences.push_back(std::move(line));
        if (GoalMet(goal, wins, losses)) {
          solution.stoppedEarly = true;
          done = true;
        }
      }
    }
  }
  // The whole tree is one process group: an early stop ends every process still searching.
  if (done) killpg(root, SIGKILL);
  close(fds[0]);
  int status = 0;
  while (waitpid(root, &status, 0) < 0 && errno == EINTR) {
  }
  int orphan = 0;
  while (waitpid(-root, &orphan, 0) > 0 || errno == EINTR) {
  }
  if (!error.empty()) return std::nullopt;
  if (!solution.stoppedEarly && !WIFEXITED(status)) {
    error = "the search ended abnormally";
    return std::nullopt;
  }
  std::sort(solution.sequences.begin(), solution.sequences.end(),
            [](const nlohmann::json& a, const nlohmann::json& b) {
              return a["order"].get<std::vector<std::string>>() <
                     b["order"].get<std::vector<std::string>>();
            });
  solution.summary = {
      {"mode", target.mode}, {"level", target.level}, {"orders", solution.sequences.size()},
      {"wins", wins},        {"losses", losses},      {"undecided", undecided}};
  return solution;
}

}  // namespace zorvik::solve
