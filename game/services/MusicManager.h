#pragma once
// Music and sound effects, reached through Instance() by every part that makes a sound. Callers
// skip the call while there is no instance (a headless test, a scene without the service). The
// audio itself comes with the sound layer; until then the calls only count what was asked.

#include <string>
#include <vector>

namespace zorvik {

class MusicManager {
 public:
  MusicManager();
  ~MusicManager();
  MusicManager(const MusicManager&) = delete;
  MusicManager& operator=(const MusicManager&) = delete;

  // The live service, or nullptr.
  static MusicManager* Instance();

  void SetMusicBg();
  void ClickPlayGame();
  void DragKey_sound();

  // What was asked for, in order; read by tests.
  const std::vector<std::string>& Requests() const { return _requests; }

 private:
  std::vector<std::string> _requests;
};

}  // namespace zorvik
