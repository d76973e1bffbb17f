#include "services/AdsManager.h"

namespace zorvik {
namespace {
AdsManager* gInstance = nullptr;
}

AdsManager::AdsManager() {
  if (!gInstance) gInstance = this;
}

AdsManager::~AdsManager() {
  if (gInstance == this) gInstance = nullptr;
}

AdsManager* AdsManager::Instance() {
  return gInstance;
}

}  // namespace zorvik
