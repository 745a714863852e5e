#pragma once
// The race session and its record as the race-end pages reach them; null without a session.

#include "game/race/GameManager.h"

namespace zandrove::race_end {

inline GameManager* Session() { return GameManager::instance.get().get(); }
inline CompetitionRecord* Record() {
    GameManager* session = Session();
    return session ? session->CompeRecord.get() : nullptr;
}
inline bool RepeatingTutorial() {
    const GameManager* session = Session();
    return session && session->isReapeatTutorial;
}

}  // namespace zandrove::race_end
