#pragma once
// The game's window and its SDL renderer: opens SDL's video, a resizable, high-DPI-aware window
// shaped like a phone, and an accelerated renderer with vsync, falling back to SDL's software
// renderer where there is no accelerated one. Without a display, Open fails with a message the
// caller shows. The window runner (game/app/WindowRunner) drives it; the drawing pass
// (engine/render/SceneRenderer.h) draws into Renderer().

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/Letterbox.h"

namespace engine {

class Window {
 public:
  struct Settings {
    std::string title = "Zorvik";
    int width = 540;  // window points
    int height = 960;
    bool resizable = true;
    bool vsync = true;
  };

  // Null, with `error` saying why (no display, no renderer at all).
  static std::unique_ptr<Window> Open(const Settings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // Whether the renderer is an accelerated one, and whether it waits for the display.
  bool Accelerated() const { return accelerated_; }
  bool VSync() const { return vsync_; }
  const std::string& RendererName() const { return rendererName_; }

  // The letterbox of a `logicalWidth` x `logicalHeight` screen in the window as it is now.
  Letterbox Fit(int logicalWidth, int logicalHeight) const;

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false;
  bool vsync_ = false;
  std::string rendererName_;
};

}  // namespace engine
