/*
 * Opens an SDL window with a renderer, owns both until destruction, and measures them for the
 * letterbox. Open either returns a finished window or fills `error` and returns null. SDL counts
 * subsystem starts, so each successful start in Open is paired with one quit, by hand before the
 * Window exists and in the destructor afterwards.
 */
#include "engine/platform/Window.h"

#include <string>

#include "spdlog/spdlog.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const Settings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a display SDL falls back on drivers that show nothing; those only count when asked
  // for by name (SDL_VIDEODRIVER), as tests do.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    // No Window exists yet to undo the start above, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "no display to open a window on (no X11 or Wayland display found)";
    return nullptr;
  }
  // From here on an early return destroys `w`, whose destructor copes with a missing window or
  // renderer.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
  if (settings.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, rendererFlags);
  if (!w->renderer_) {
    spdlog::info("no accelerated renderer ({}); drawing with the software renderer",
                 SDL_GetError());
    // The fallback does not ask for vsync, even when the settings do.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->renderer_) {
    error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  // The flags given to SDL are requests, so what the renderer really provides is read back from
  // it.
  w->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  w->rendererName_ = info.name ? info.name : "";
  spdlog::debug("window: {} renderer on {}", w->rendererName_, SDL_GetCurrentVideoDriver());
  return w;
}

Window::~Window() {
  // The renderer draws into the window, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last one out lets SDL free what it keeps for the process (its D-Bus connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Letterbox Window::Fit(int logicalWidth, int logicalHeight) const {
  int drawableW = 0;
  int drawableH = 0;
  // On high-DPI displays the output has more pixels than the window has points. The letterbox
  // needs both to place the mouse.
  SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  return Letterbox::Fit(drawableW, drawableH, logicalWidth, logicalHeight, windowW, windowH);
}

}  // namespace engine
