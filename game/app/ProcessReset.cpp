#include "app/ProcessReset.h"

#include "core/DataParam.h"
#include "core/GameData.h"
#include "core/Mode4.h"
#include "engine/ProcessState.h"
#include "engine/World.h"
#include "level/GameController.h"
#include "services/DeploymentSettings.h"
#include "services/EventLog.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalSdks.h"
#include "ui/LoadingScene.h"

namespace zorvik {

void ResetProcessState() {
  // The objects go first: what they do on their way out may still read GameData.
  engine::World::Instance().Reset();
  GameData::ResetForTesting();
  engine::ResetProcessState();
  DataParam::ResetForTesting();
  Mode4::OpenSelectMap = false;
  GameController::stateGame = StateGame::Begin;
  LoadingScene::ResetForTesting();
  EventLog::Instance().Close();
  LocalAdNetwork::Configure({});
  DeploymentSettings::Reset();
  LocalAnalytics::Reset();
  LocalAttribution::Reset();
  StoreOpener::SetMayOpenBrowser(false);
}

}  // namespace zorvik
