#pragma once
// The advert service, reached through Instance(); callers skip the call while there is none.
// A rewarded video reports through its callback whether the player earned the reward. The
// simulated provider and its advert screen come with the advert layer; this is the face the
// level screens call.

#include <functional>

namespace zorvik {

class AdsManager {
 public:
  AdsManager();
  virtual ~AdsManager();
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  // The live service, or nullptr.
  static AdsManager* Instance();

  // Shows a rewarded video; `done(true)` once the reward was earned, `done(false)` otherwise.
  virtual void ShowRewardedVideo(std::function<void(bool)> done) = 0;
  virtual void HideBanner() = 0;
};

}  // namespace zorvik
