#pragma once
// What the main menu does with the store on its way in. Fixed order at start-up:
// WriteFirstStartDefaults() runs before GameData is built and before anything reads Coin, so a new
// player starts with the 0 coins written here rather than GameData's 300 for an absent key;
// StartGameData() builds GameData and its CurrentLv; LoadDataParamFromStore() then copies the
// stored counters into DataParam.

namespace zorvik {

// On a first start (no readable "username"): writes the player name and zeroes the level,
// progress, coin, tutorial, rating and no-advert keys that hold no readable value. Does nothing
// for a returning player.
void WriteFirstStartDefaults();
// Creates GameData and, right after it, CurrentLv: a level won before the application closed
// ("HighestLvComplete" = 1) advances CurrentLv when it is first read, and a level scene started
// straight away clears that mark, so it must be read before any scene starts.
class GameData;
GameData& StartGameData();
// DataParam::tutorial, rate and remove_ads from "tutorial", "rate" and "removeads".
void LoadDataParamFromStore();

}  // namespace zorvik
