#pragma once
// The race session and its record as the race-end pages reach them; null without a session.

#include "game/race/GameManager.h"

namespace zandrove::race_end {

inline GameManager* Session() { return GameManager::instance.get().get(); }
inline CompetitionRecord* Record() {
    GameManager* session = Session();
    return session ? session->CompeRecord.get() : nullptr;
}
// The level of the race just finished; 0 without a race.
inline int RaceLevel() {
    const CompetitionRecord* record = Record();
    return record ? record->level : 0;
}
inline bool RepeatingTutorial() {
    const GameManager* session = Session();
    return session && session->isReapeatTutorial;
}

}  // namespace zandrove::race_end
