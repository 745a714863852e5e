// The stage-end analytics of the return to the menu: the completed-map event, the stage-end
// operations-data record and the level-clear event, read from the race record and the player
// state. They only read and send, except the level clear, which remembers the bike level of the
// clear.

#include <string>

#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

// The flag overload writes capitalised "True" and "False", so a flag sent through it arrives as a
// word. Flags handed straight to Set skip this conversion and go in their own type.
std::string Text(int value) { return std::to_string(value); }
std::string Text(bool value) { return value ? "True" : "False"; }

// Entries close with "_" or "$": the last one is dropped; too short a text gives the fallback.
std::string Trimmed(const std::string& text, const char* fallback) {
    // The last character is dropped without checking which one it is, so "a_b_" gives "a_b". A
    // lone separator counts as empty and gives the fallback.
    return text.size() < 2 ? std::string(fallback) : text.substr(0, text.size() - 1);
}

// Two decimals with a point whatever the number format of the phone.
std::string LevelText(double value) {
    std::string text = engine::ToString(value, "0.00");
    // A number format with a decimal comma would give "1,50"; the swap turns it into "1.50", so
    // the backend gets one spelling for each value.
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

using race_end::Record;

}  // namespace

// Counts from startGameTime to the world clock's present time. The cast drops the fraction instead
// of rounding, so 83.9 seconds is sent as "83". Both stage-end reports call this separately, each
// reading the clock at its own moment.
std::string UIManager::StageSeconds() const {
    const engine::TimeSpan elapsed = world().clock().Now() - startGameTime;
    return std::to_string(static_cast<int64_t>(elapsed.TotalSeconds()));
}

// Collects the whole race into one flat property set. The values come from three sources: the race
// record, the running session and the saved player state. If one of them is absent nothing is
// sent, so an event never goes out half filled.
void UIManager::LogMapInfo() {
    const CompetitionRecord* r = Record();
    const GameManager* session = GameManager::instance.get().get();
    const GameData* data = GameData::Instance();
    if (!r || !session || !data) return;
    EventProperties p;
    // The negation of clickNoThank, which is also sent under its own key below; the two are always
    // opposite.
    p.Set("isFinal", Text(!r->clickNoThank));
    p.Set("rank", Text(session->PlayerRank));
    p.Set("deathTimes", Text(r->DeathTimes));
    p.Set("boxDeadTimes", Text(r->boxDeadTimes));
    p.Set("collisionDeadTimes", Text(r->collisionDeadTimes));
    p.Set("dropDeadTimes", Text(r->dropDeadTimes));
    p.Set("reviviedTimes", Text(r->RevivedTimes));
    p.Set("runPercent", Text(r->runPercent));
    p.Set("rotGold", Text(r->RotGold));
    p.Set("levelGold", Text(r->LevelGold));
    p.Set("killGold", Text(r->KillGold));
    p.Set("coinGold", Text(r->coinGold));
    p.Set("dashTimes", Text(r->dashTimes));
    p.Set("buffTimes", Text(r->buffTimes));
    p.Set("rotTimes", Text(r->rotTimes));
    p.Set("itemTimes", Text(r->itemTimes));
    p.Set("clickNoThank", Text(r->clickNoThank));
    p.Set("killAmount", Text(r->killAmount));
    // From here on many values go in unconverted, while the ones above are turned into text.
    // Moving a key from one form to the other changes the type its receiver sees.
    p.Set("stageLevel", data->CurrentStageLevel);
    p.Set("stageWinCount", data->CurrentMapWinCount);
    p.Set("openKeyPage", r->openKeyPage);
    p.Set("saveArrivalPhoto", r->saveArrivalPhoto);
    p.Set("isRainbowLevel", r->isRainbowLevel);
    p.Set("rainbowJump", r->rainbowJump);
    p.Set("rainbowCoin", r->rainbowCoin);
    p.Set("rainbowDiamond", r->rainbowDiamond);
    p.Set("n2oPack", r->n2oPack);
    p.Set("sewer", r->sewer);
    p.Set("snowman", r->snowman);
    p.Set("poop", r->poop);
    p.Set("panda", r->panda);
    p.Set("sandStorm", r->sandStorm);
    p.Set("setID1", data->GetCurSetIDOfBikeRider());
    p.Set("setID2", data->GetCurSetIDOfTurboMark());
    p.Set("tryRainbowStart", data->IsShowRainbow);
    p.Set("tryN2oStart", data->IsStartUseN2O);
    p.Set("tryMagnetStart", data->IsUseMagnet);
    p.Set("tryShieldStart", data->IsUseShield);
    // The session's flags are sent as 1 or 0, not as the words that Text would give.
    p.Set("tryDoublecoinStart", session->useDoubleCoin ? 1 : 0);
    p.Set("rainbowShow", session->preIsRainBow ? 1 : 0);
    p.Set("tryOilStart", data->IsUseOil);
    p.Set("stageTime", StageSeconds());
    p.Set("adNum", r->video_cnt);
    // Same source as video_name further down but with another fallback: with no video watched,
    // adName is "0" and video_name is empty.
    p.Set("adName", Trimmed(r->video_name, "0"));
    p.Set("trySkin", data->CurrentTrySkinId);
    p.Set("stage_state", Text(r->stage_state));
    p.Set("stage_result", Text(r->stage_result));
    p.Set("stageStop", r->isOnStuckPointDeath);
    p.Set("perfectDrop", session->perfectDrop);
    p.Set("niceDrop", session->niceDrop);
    p.Set("equipRider", data->CurrentUseRiderId);
    p.Set("equipBike", data->CurrentUseBikeId);
    p.Set("equipTurbo", data->CurrentUseTurboId);
    p.Set("equipMark", data->CurrentUseMarkId);
    p.Set("equipAction", data->CurrentUseActionId);
    p.Set("currentLevel", r->level);
    p.Set("coins", Text(r->coins));
    p.Set("diamond", Text(r->diamond));
    p.Set("playid", r->playid);
    p.Set("video_cnt", Text(r->video_cnt));
    p.Set("video_name", Trimmed(r->video_name, ""));
    p.Set("speed_level", LevelText(r->speed_level));
    p.Set("acceleration_level", LevelText(r->acceleration_level));
    p.Set("coin_level", LevelText(r->coin_level));
    FEventSDK::LogEvent("mapCompletedInfo", p);
}

// Builds the stage-end record for the second analytics service. It needs only the race record and
// that service, so it can still go out when the session or the player state is absent and
// LogMapInfo sends nothing.
void UIManager::LogMapInfoElemennt() {
    const CompetitionRecord* r = Record();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (!r || !sdk) return;
    DcData map;
    map.Set("category", "stage");
    map.Set("sub_category", "stage_end");
    map.Set("current_type", r->current_type);
    map.Set("current_stage", r->current_stage);
    map.Set("result", Text(r->result));
    map.Set("stage_time", StageSeconds());
    // Says only whether there was a revive, not how many: three revives still give "1".
    map.Set("if_retry", r->RevivedTimes > 0 ? "1" : "0");
    map.Set("front_buff", Trimmed(r->front_buff, ""));
    map.Set("stage_rank", Text(r->playerRank));
    map.Set("coins", Text(r->coins));
    map.Set("diamond", Text(r->diamond));
    map.Set("driver_dress", r->driver_dress);
    map.Set("playid", r->playid);
    map.Set("video_cnt", Text(r->video_cnt));
    map.Set("video_name", Trimmed(r->video_name, ""));
    map.Set("speed_level", LevelText(r->speed_level));
    map.Set("acceleration_level", LevelText(r->acceleration_level));
    map.Set("coin_level", LevelText(r->coin_level));
    // A stage_result of 0 leaves the reason empty; other values are sent as their number.
    map.Set("fail_reason", r->stage_result != 0 ? Text(r->stage_result) : std::string());
    // The map is moved into the call, so it must not be read or filled after this line.
    sdk->initDcData("useraction_unknown_category", "", "", std::move(map));
}

// Reports a clear only when the record's IsTopThree holds. For other finishes it returns before
// touching LastClearBikeLevel, so the levels gained meanwhile count towards the next clear that is
// reported.
void UIManager::LogLevelClearInfo() {
    const CompetitionRecord* r = Record();
    GameData* data = GameData::Instance();
    if (!r || !data || !r->IsTopThree()) return;
    EventProperties p;
    // Joins the two numbers with a dash: stage 3 with mapWin 12 gives "3-12".
    p.Set("stage", Text(r->stage) + "-" + Text(r->mapWin));
    p.Set("level", data->CurrentBikeLevel);
    // Levels gained since the last reported clear: at level 7 after a clear at level 5 this is 2,
    // and another clear at level 7 gives 0.
    p.Set("upgradeLevel", data->CurrentBikeLevel - data->LastClearBikeLevel);
    FEventSDK::LogEvent("userLevelAtClearStage", p);
    // Must stay after the difference above is taken, or upgradeLevel would be 0 each time. The
    // value is kept both in the player state and in the prefs, and the two have to change
    // together.
    data->LastClearBikeLevel = data->CurrentBikeLevel;
    platform::PlayerPrefs::SetInt("LastClearBikeLevel", data->LastClearBikeLevel);
}

}  // namespace zandrove
