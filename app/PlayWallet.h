#pragma once
// The wallet as the play transcript shows it after a reward line.

#include <string>

#include "game/core/GameData.h"

namespace zandrove {

inline std::string WalletText() {
    const GameData* data = GameData::Instance();
    if (!data) return "";
    return " [wallet " + std::to_string(data->coins) + " coins, " + std::to_string(data->Diamond) +
           " diamonds]";
}

}  // namespace zandrove
