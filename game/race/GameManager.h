#pragma once
// The race session. For now it carries what the player-state save looks at: the single instance
// and the race state (nothing is saved while a race is playing). The session's own work lands here
// with the race.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/WorldStatic.h"
#include "game/core/tables/RaceTables.h"
#include "game/types/CompetitionRecord.h"
#include "game/types/EnumPopBoxType.h"
#include "game/types/GameState.h"

namespace zandrove {

class GameManager : public engine::Behaviour {
  public:
    // The first session created; a second copy destroys itself.
    static inline engine::WorldStatic<engine::Ref<GameManager>> instance;

    GameState gameState = GameState::none;
    // The record of the current race, made with the session and reused for every race.
    std::unique_ptr<CompetitionRecord> CompeRecord = std::make_unique<CompetitionRecord>();
    // The tutorial is being replayed.
    bool isReapeatTutorial = false;
    // The player's rider; carries the PlayerController.
    engine::Ref<engine::GameObject> player;
    // The double-coin item is on in this race.
    bool useDoubleCoin = false;
    // How far AI bike levels spread around the player's.
    int MaxOffsetOfAIBikeLevel = 3;
    // From the opening of the pre-race item bar until the chosen items are applied; and while the
    // bar is shown.
    bool isInUseTools = false;
    bool isInUseToolsStraight = false;

    // ---------------------------------------------------------------- the finish photo
    // Every AI rider's name and rank display; the field adds them as it makes its riders.
    std::vector<engine::Ref<engine::GameObject>> AIDisplayInfos;
    // Hide or show the AI riders' name tags (around the finish photo).
    void hideAIInfo();
    void showAIInfo();

    // ---------------------------------------------------------------- track
    // The podium of the placed end piece, shown with the results; the track builder hands it over
    // and hides it.
    engine::Ref<engine::GameObject> MedalsPodium;
    // Races played in this run since the interstitial play-count rule last reset it.
    int CurrentPlayTimes = 0;

    void Awake() override;

    // ---------------------------------------------------------------- what the screens use
    // The main menu is showing: true from construction, false from each race start until the
    // return to the menu ends.
    bool IsMainPageOpened = true;
    // The shop page exists.
    bool IsShopPageOpened = false;
    // The AI rider name table (rows name, nameCN, countryId).
    std::vector<AINameEntity> AINameList;
    // Where the last name pick stopped; consecutive picks walk forward through the table.
    int aiRandomValue = 0;
    int AIAmount = 15;
    static constexpr int VibrateShortTimeMS = 100;
    // The page-view event of an opened popup: the kind's name + "popBox".
    void LogPopBoxOpened(EnumPopBoxType popBoxType);
    bool HasVibration() const;
    void ShortVibration();
    // An index into AINameList whose names differ from the player's.
    int RandomAIID();

    // ---------------------------------------------------------------- the player's race
    // The player's place in the field.
    int PlayerRank = 1;
    // Perfect and nice landings that earned a dash in this race.
    int perfectDrop = 0;
    int niceDrop = 0;
    // The last death was by a sky-road explosion.
    bool isDeathByRainBow = false;
    // The track of this race was built with a sky road.
    bool preIsRainBow = false;
    // Seconds of the start-item run.
    int preStartToUseToolsTimes = 5;
    // The running average frame rate of the race (the motion blur needs a fast device).
    float AvgFPS = 30.0f;
    // The magnet pulls the coins in.
    bool useMagnet = false;

    // The magnet on or off, with the player's magnet effect.
    void EnableMagnet(bool s);
    // The magnet for s seconds, counted in the player's frames (60 a second).
    void EnableMagnet(int s);
    // On Apple phones the haptic stands in for the vibration.
    void VibrateInIPhone() const;
    // The finish: the state becomes end and the player rolls over the line.
    void ArrivalsEnd();

    // The `unlockItemType` of the level's row; 0 without a race record or a row.
    int GetLevelUnlockItemType(int levelID) const;
    bool IsUnlockItemLevel(int levelID) const { return GetLevelUnlockItemType(levelID) != 0; }
};

}  // namespace zandrove
