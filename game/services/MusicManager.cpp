#include "services/MusicManager.h"

namespace zorvik {
namespace {
MusicManager* gInstance = nullptr;
}

MusicManager::MusicManager() {
  if (!gInstance) gInstance = this;
}

MusicManager::~MusicManager() {
  if (gInstance == this) gInstance = nullptr;
}

MusicManager* MusicManager::Instance() { return gInstance; }

void MusicManager::SetMusicBg() { _requests.emplace_back("SetMusicBg"); }
void MusicManager::ClickPlayGame() { _requests.emplace_back("ClickPlayGame"); }
void MusicManager::DragKey_sound() { _requests.emplace_back("DragKey_sound"); }

}  // namespace zorvik
