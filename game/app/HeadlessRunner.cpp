/*
 * Plays a game from start to finish without a window and reports the outcome. The input script is
 * loaded first, then the game is started and stepped until the requested length is reached or a
 * level fails to load. Either ending shuts the game down before returning the exit code. Errors go
 * to standard error, so standard output carries nothing here but the JSON result.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/LevelRun.h"
#include "app/WindowRunner.h"
#include "core/GameData.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/render/SceneRenderer.h"
#include "engine/view/Camera.h"
#include "level/PlayModes.h"
#include "services/TrackingManager.h"

namespace zorvik {
namespace {

// The store as the next run will find it: read back from the file, not from memory.
nlohmann::json ReadBackSettings(const engine::SettingsStore& store) {
  // A missing file gives an empty object, while a file that is not valid JSON gives null, so the
  // result line tells the two apart.
  std::ifstream in(store.FilePath());
  if (!in) return nlohmann::json::object();
  auto parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  return parsed.is_discarded() ? nlohmann::json(nullptr) : parsed;
}

// The state, level and mode of the active level scene; null outside one.
void DescribeLevel(const LevelRun& run, nlohmann::json& result) {
  // All three keys are set before the early return, so a reader of the result finds them even
  // outside a level.
  result["state"] = nullptr;
  result["level"] = nullptr;
  result["mode"] = nullptr;
  const auto mode = run.Mode();
  if (!mode) return;
  // A level is at Begin until it announces another state.
  const StateGame state = run.Loop().Latch().State().value_or(StateGame::Begin);
  result["state"] = std::string(StateGameName(state));
  result["level"] = CurrentLevelOf(*mode);
  result["mode"] = std::string(InfoOf(*mode).name);
}

// Copies plain values out of the scene, so the result stays usable after the shutdown. The
// position becomes a two-element array, x then y.
nlohmann::json DumpObjects(const engine::Scene& scene) {
  nlohmann::json objects = nlohmann::json::array();
  scene.ForEachObject([&](engine::GameObject& o) {
    const engine::Vec2 p = o.GetTransform().Position();
    objects.push_back({{"path", o.Path()},
                       {"name", o.Name()},
                       {"tag", o.Tag()},
                       {"layer", o.Layer()},
                       {"active", o.ActiveInHierarchy()},
                       {"position", {p.x, p.y}}});
  });
  return objects;
}

}  // namespace

bool LoadScript(const Options& options, std::vector<InputAction>& script) {
  if (options.inputFile.empty()) return true;
  auto parsed = LoadInputScript(options.inputFile);
  if (!parsed.error.empty()) {
    std::cerr << "zorvik: --input: " << parsed.error << "\n";
    return false;
  }
  script = std::move(parsed.actions);
  return true;
}

// The frame limit is tested first, so it also bounds a run measured in seconds whose frame rate
// rises on the way.
bool WantsAnotherFrame(const Options& options, const LevelRun& run) {
  if (run.Frame() >= kMaxRunFrames) return false;
  if (options.frames) return run.Frame() < *options.frames;
  // The frame that starts nearest the end is the last one, as for input times.
  const double seconds = options.seconds.value_or(1.0);
  // At a steady 60 frames per second and one second asked for, the check before frame 60 compares
  // 59.5/60 and passes; the next compares 60.5/60 and stops, giving 60 frames.
  return run.Seconds() + 0.5 / run.FramesPerSecond() < seconds;
}

int RunHeadless(const Options& options) {
  std::vector<InputAction> script;
  if (!LoadScript(options, script)) return 2;

  LevelRun game(options, std::move(script));
  std::string error;
  if (!game.Start(error)) {
    std::cerr << "zorvik: " << error << "\n";
    return 2;
  }
  while (WantsAnotherFrame(options, game)) {
    game.Step();
    // Checked after each step, so no further frame is played once a level has failed to load.
    if (!game.LoadError().empty()) return FailRun(game);
  }
  return FinishRun(options, game);
}

int FailRun(LevelRun& game) {
  std::cerr << "zorvik: " << game.LoadError() << "\n";
  game.Shutdown();
  return 2;
}

int FinishRun(const Options& options, LevelRun& game) {
  if (!options.screenshot.empty()) {
    std::string error;
    // The surface belongs to this function and is freed whether or not the save worked. A failed
    // picture or save ends the run with code 1 and no result line.
    SDL_Surface* picture = engine::RenderScreenshot(
        engine::Screen::Width(), engine::Screen::Height(), ConfigureLook, &error);
    const bool saved = picture && engine::SavePng(picture, options.screenshot.string(), &error);
    if (picture) SDL_FreeSurface(picture);
    if (!saved) {
      std::cerr << "zorvik: --screenshot: " << error << "\n";
      game.Shutdown();
      return 1;
    }
  }
  const engine::Scene& scene = engine::World::Instance().ActiveScene();
  nlohmann::json result;
  result["scene"] = scene.Name();
  result["frames"] = game.Frame();
  DescribeLevel(game, result);
  result["fps"] = game.FramesPerSecond();
  if (options.dumpScene) result["objects"] = DumpObjects(scene);
  if (options.dumpEvents) result["events"] = DumpEvents();
  // The order matters: scene, level and objects are read while the game is still up, but the
  // settings only after the shutdown, which makes the final save to the file they are read from.
  game.Shutdown();
  if (options.dumpSettings) result["settings"] = ReadBackSettings(game.Store());
  std::cout << result.dump() << std::endl;
  return 0;
}

}  // namespace zorvik
