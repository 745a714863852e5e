#pragma once
// Two questions the main menu's code asks everywhere: does the player own a skin, and is the
// main page on screen.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GameData.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::MainMenuQueries {

inline bool Owns(const GameData& data, int itemID) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), itemID) != data.HaveSkinList.end();
}

inline bool MenuShown(const UIManager& hub) {
    const engine::GameObject* menu = hub.MainUI.get();
    return menu && menu->activeInHierarchy();
}

}  // namespace zandrove::MainMenuQueries
