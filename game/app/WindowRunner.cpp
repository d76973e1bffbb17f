#include "app/WindowRunner.h"

#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/LevelRun.h"
#include "core/Layers.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/input/Pointer.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/SceneRenderer.h"
#include "engine/view/Camera.h"
#include "services/LocalSdks.h"
#include "spdlog/spdlog.h"

namespace zorvik {
namespace {

// After a hitch (a dragged window, a slow disk) the game catches up this many frames at most
// and lets the rest of the time go, rather than racing.
constexpr int kMaxCatchUp = 4;

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void ConfigureLook(engine::SceneRenderer& pass) {
  pass.SetBackground({0.64f, 0.84f, 0.93f, 1}, {0.98f, 0.91f, 0.76f, 1});

  // Liquids: a dark ring, a bright band along the surface, a deeper colour inside.
  engine::LiquidStyle water;
  water.outline = {0.09f, 0.30f, 0.68f, 1};
  water.body = {0.50f, 0.80f, 1.0f, 1};
  water.inner = {0.20f, 0.55f, 0.95f, 1};
  water.sortingOrder = 0;
  pass.SetLiquidStyle(Layer::Water, water);

  engine::LiquidStyle lava;
  lava.outline = {0.55f, 0.08f, 0.03f, 1};
  lava.body = {1.0f, 0.78f, 0.25f, 1};
  lava.inner = {0.95f, 0.33f, 0.07f, 1};
  lava.sortingOrder = 0;
  pass.SetLiquidStyle(Layer::Lava, lava);

  // Particles that harden into blocks keep their place but read as rock.
  engine::LiquidStyle rock;
  rock.look = engine::LiquidStyle::Look::Rocks;
  rock.outline = {0.22f, 0.21f, 0.24f, 1};
  rock.body = {0.50f, 0.49f, 0.52f, 1};
  rock.inner = {0.66f, 0.65f, 0.68f, 1};
  rock.sortingOrder = 3;
  pass.SetLiquidStyle(Layer::Block, rock);

  pass.SetSkeletonSortingOrder(6);
}

int RunWindowed(const Options& given) {
  Options options = given;
  // In the window the player closes adverts, unless the command line says how.
  if (!options.adWatchGiven) options.adWatch = "player";

  std::vector<InputAction> script;
  if (!LoadScript(options, script)) return 2;

  std::string error;
  engine::Window::Settings settings;
  auto window = engine::Window::Open(settings, error);
  if (!window) {
    std::cerr << "zorvik: " << error << "; run zorvik --headless to play without a window\n";
    return 1;
  }

  // Before the scene starts, so that its music finds the device.
  engine::InitLogging(options.verbose ? spdlog::level::debug : spdlog::level::info);
  // No sound device is no error: the game then plays silently.
  if (!engine::Audio::OpenDevice()) spdlog::info("no sound device; playing silently");
  struct CloseAudio {
    ~CloseAudio() { engine::Audio::CloseDevice(); }
  } closeAudio;

  LevelRun game(options, std::move(script));
  // Only the window opens the store page in the browser.
  StoreOpener::SetMayOpenBrowser(true);
  if (!game.Start(error)) {
    std::cerr << "zorvik: " << error << "\n";
    return 2;
  }

  engine::SceneRenderer pass(window->Renderer());
  ConfigureLook(pass);
  engine::EventPump pump(engine::Input::Instance());
  // A replay owns the pointer: a stray click must not change how it ends.
  pump.SetPointerEnabled(options.inputFile.empty());
  auto fit = [&] {
    pump.SetLetterbox(window->Fit(engine::Screen::Width(), engine::Screen::Height()));
  };
  fit();

  auto& world = engine::World::Instance();
  // Without --frames or --seconds the window stays open until it is closed.
  const bool limited = options.frames || options.seconds;
  bool running = true;
  bool paused = false;
  double owed = 1.0 / game.FramesPerSecond();  // the first frame runs at once
  double last = Seconds();

  auto handle = [&](const SDL_Event& event) {
    switch (pump.Handle(event)) {
      case engine::AppEvent::Quit:
        running = false;
        break;
      case engine::AppEvent::EnterBackground:
        paused = true;
        world.SendApplicationPause(true);
        break;
      case engine::AppEvent::EnterForeground:
        paused = false;
        world.SendApplicationPause(false);
        last = Seconds();
        break;
      case engine::AppEvent::FocusLost:
        world.SendApplicationFocus(false);
        break;
      case engine::AppEvent::FocusGained:
        world.SendApplicationFocus(true);
        break;
      case engine::AppEvent::Resized:
        fit();
        break;
      case engine::AppEvent::RendererReset:
        pass.GetPainter().ForgetTextures();
        break;
      case engine::AppEvent::None:
        break;
    }
  };

  while (running) {
    SDL_Event event;
    if (paused) {
      // Nothing moves in the background; wait for the app to come back.
      if (SDL_WaitEventTimeout(&event, 250)) handle(event);
      continue;
    }
    while (SDL_PollEvent(&event)) handle(event);
    if (!running || paused) continue;

    // The window ticks at the game's frame rate of the moment, which a scene may change.
    const double step = 1.0 / game.FramesPerSecond();
    const double now = Seconds();
    owed = std::min(owed + (now - last), step * kMaxCatchUp);
    last = now;
    int steps = 0;
    while (owed >= step && running) {
      game.Step();
      ++steps;
      owed -= step;
      if (!game.LoadError().empty()) return FailRun(game);
      if (limited && !WantsAnotherFrame(options, game)) running = false;
    }
    if (steps == 0) {
      SDL_Delay(static_cast<Uint32>(std::max(1.0, (step - owed) * 1000.0 - 1.0)));
      continue;
    }
    SDL_SetRenderDrawColor(window->Renderer(), 0, 0, 0, 255);
    SDL_RenderClear(window->Renderer());
    pass.Draw(pump.GetLetterbox().Viewport());
    SDL_RenderPresent(window->Renderer());
  }
  return FinishRun(options, game);
}

}  // namespace zorvik
