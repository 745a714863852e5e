/*
 * Writes a built track as plain text for reading in a log or comparing with another. Summary gives
 * one line and Full starts with it, then walks the track's lists in a fixed order, with the small
 * helpers naming, numbering and placing each object. Nothing on the track is changed. Empty
 * references in the object lists are skipped, so the counts printed may differ from the list
 * sizes.
 */
#include "game/race/TrackDump.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GameData.h"
#include "game/race/LevelManager.h"
#include "game/race/ResPath.h"

namespace zandrove {

namespace {

using engine::ToString;

std::string LevelText(const LevelManager& track) {
    // Tested first, so the guide track is named without looking at the level data.
    if (track.oldLevelIndex == -1) return "guide track";
    const GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetCurrentLevelData() : nullptr;
    // Stays "normal" when there is no level row, too.
    std::string kind = "normal";
    if (row && row->type == EnumLevelType::reward) kind = "reward";
    if (row && row->type == EnumLevelType::stuckPoint) kind = "stuck point";
    return "level " + std::to_string(data ? data->CurrentLevel : 0) + " " + track.levelIndex + " (" + kind +
           ")";
}

std::string RainbowText(const LevelManager& track) {
    if (track.RainBowIns) return "ramp at " + ToString(track.RainBowIns->transform()->position().z);
    return "no ramp";
}

std::string At(const engine::GameObject* object) {
    const engine::Vector3 p = object->transform()->position();
    return ToString(p.x) + " " + ToString(p.z);
}

// The road item number of an object or, for the child of a loaded object, of its parent.
int NumberOf(const engine::GameObject* object) {
    // Climbs from the object itself and stops at the first name that holds a number; running past
    // the root gives -1.
    for (const engine::Transform* t = object->transform(); t; t = t->parent()) {
        const int number = LevelManager::RoadItemNumber(t->gameObject()->GetName());
        if (number >= 0) return number;
    }
    return -1;
}

// A copy of one of the maps' hazard templates.
bool IsHazard(const std::string& name) {
    // Cuts a copy's suffix: "Rock(Clone)" becomes "Rock". A name without a bracket stays whole, as
    // substr then runs to the end. The result must equal the last part of a template path exactly.
    const std::string base = name.substr(0, name.find('('));
    for (const auto& [map, path] : ResPath::LevelCharacteristicsRes())
        if (path.substr(path.rfind('/') + 1) == base) return true;
    return false;
}

// The speed a stuck-point board shows.
std::string BoardText(const engine::GameObject* object) {
    const auto* text = object->GetComponentInChildren<engine::TextMesh>(true);
    return text ? " \"" + text->text() + "\"" : std::string();
}

std::string Line(const std::string& label, const engine::Ref<engine::GameObject>& object) {
    // A missing object and a switched-off one read the same here.
    if (!object || !object->activeSelf()) return label + " none\n";
    return label + " " + At(object.get()) + "\n";
}

}  // namespace

// Ends without a line break; Full adds its own.
std::string TrackDump::Summary(const LevelManager& track) {
    return "Track: " + LevelText(track) + ", " + ToString(LevelManager::totalLength.get()) + " long, " +
           std::to_string(track.fragmentList.size()) + " fragments, " + RainbowText(track) + ", finish at " +
           std::to_string(LevelManager::getStageTotalLength());
}

std::string TrackDump::Full(const LevelManager& track) {
    std::string out = Summary(track) + "\n";
    out += "fragments";
    for (int fragment : track.fragmentList) out += " " + std::to_string(fragment);
    out += "\npieces";
    // Pieces are listed by local z, whereas the items, coins and jump roads below use world
    // positions.
    if (track.startResIns) out += " start " + ToString(track.startResIns->transform()->localPosition().z);
    for (const auto& piece : track.roadResList)
        if (piece) out += " " + ToString(piece->transform()->localPosition().z);
    if (track.endResIns) out += " end " + ToString(track.endResIns->transform()->localPosition().z);
    out += "\nitems\n";
    for (const auto& item : track.roadItemList) {
        if (!item) continue;
        out += "  " + std::to_string(NumberOf(item.get())) + " " + At(item.get());
        // Switched-off items stay in the list with a mark, unlike coins and jump roads, which are
        // dropped when off.
        out += item->activeSelf() ? "\n" : " off\n";
    }
    out += "coins";
    for (const auto& coin : track.coinList)
        if (coin && coin->activeSelf()) out += " (" + At(coin.get()) + ")";
    out += "\ngold rows";
    for (const auto& row : track.rewardGoldItemList)
        if (row) out += " " + row->GetName().substr(0, row->GetName().find('(')) + " " + At(row.get());
    out += "\njump roads";
    for (const auto& jump : track.jumpRoadList)
        if (jump && jump->activeSelf()) out += " (" + At(jump.get()) + ")";
    out += "\n" + Line("key", track.keyResIns) + Line("chest", track.chestResIns);
    // The three groups are filled in a single pass and joined afterwards, so each gets its own
    // line however the objects are mixed in the list.
    std::string hazards = "hazards";
    std::string crossings = "crossings";
    std::string loaded = "loaded";
    for (const auto& placed : track.roadItemList500) {
        if (!placed) continue;
        const std::string& name = placed->gameObject()->GetName();
        const bool on = placed->gameObject()->activeSelf();
        // The prefix is tested before the hazard templates, so a crossing is never listed as a
        // hazard. What matches neither is listed as loaded, with its board text if it has one.
        if (name.starts_with("TrainAndRoad"))
            crossings += " " + ToString(placed->position().z) + (on ? "" : " off");
        else if (IsHazard(name))
            hazards += " " + name.substr(0, name.find('(')) + " " + At(placed->gameObject());
        else
            loaded += " " + name.substr(0, name.find('(')) + " " + At(placed->gameObject()) +
                      BoardText(placed->gameObject());
    }
    out += hazards + "\n" + crossings + "\n" + loaded + "\n";
    // The trial ramp and the placeholder get a line only when they exist; a switched-off trial
    // ramp is still printed, as hidden.
    if (track.RainBowInsTry)
        out += "trial at " + ToString(track.RainBowInsTry->transform()->position().z) +
               (track.RainBowInsTry->activeSelf() ? "\n" : " hidden\n");
    if (track.RainBowIns503) out += "placeholder " + At(track.RainBowIns503.get()) + "\n";
    return out;
}

}  // namespace zandrove
