#pragma once
// Every change of scene goes through here. The overlay with its opening and closing animation
// comes with the menus; for now Show() asks the world to switch scenes at the end of the frame.

#include <string>
#include <string_view>

namespace zorvik {

class LoadingScene {
 public:
  static LoadingScene& Instance();

  void Show(std::string_view sceneName);
  // The scene asked for last, or empty; read by tests.
  const std::string& LastRequested() const { return _lastRequested; }
  int RequestCount() const { return _requestCount; }
  void ResetForTesting();

 private:
  std::string _lastRequested;
  int _requestCount = 0;
};

}  // namespace zorvik
