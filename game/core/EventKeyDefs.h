/*
 * Gives events fixed numeric keys in ranges that do not overlap, so one dispatcher can carry the
 * events of all these areas without two sharing a number. In each range the last key equals the
 * first plus kKeyCount minus one, so the end key and the count must change together. Before a
 * range grows, its new end has to be compared with the start of the next one. No key is 0, which
 * EventDispatcher refuses when listeners are attached.
 */
#pragma once
// The event keys of the dispatcher framework, one class per area. Each class numbers its keys
// consecutively from its first one; only the keys at the two ends of each range carry names here,
// the ones between are kept free for their area (kKeyCount says how many the range holds).

#include <cstdint>

namespace zandrove {

struct NetMgrEventDefs {
    static constexpr uint32_t CON_ESTABLISH_NEW_TRY = 2001;
    static constexpr uint32_t RECON_TRANS_END = 2012;
    // Both ends count: 2012 - 2001 + 1 = 12.
    static constexpr uint32_t kKeyCount = 12;
};

struct ResMgrEventDefs {
    static constexpr uint32_t ASSET_BUNDLE_LOAD_FINISHED = 2100;
    static constexpr uint32_t CARD_RES_NET_LOAD = 2105;
    static constexpr uint32_t kKeyCount = 6;
};

struct HttpMgrEventDefs {
    static constexpr uint32_t CON_ESTABLISHED = 2200;
    static constexpr uint32_t NO_NET = 2207;
    static constexpr uint32_t kKeyCount = 8;
};

struct DataPoolEventDefs {
    static constexpr uint32_t TABLE_DATA_LOAD_FINISHED = 2300;
    static constexpr uint32_t RELEASE_UNIT_POOL = 2301;
    static constexpr uint32_t kKeyCount = 2;
};

struct LogicCoreEventDefs {
    static constexpr uint32_t APPLICATION_PAUSE = 2400;
    static constexpr uint32_t Game_Resume_Event = 2405;
    static constexpr uint32_t kKeyCount = 6;
};

struct AppMgrEventDefs {
    static constexpr uint32_t QUIT_GAME_NOW = 2500;
    // With a single key the first and last coincide, so one name covers the range.
    static constexpr uint32_t kKeyCount = 1;
};

struct GameLogicEventDefs {
    static constexpr uint32_t GAME_LOAD_FINISHED = 2600;
    static constexpr uint32_t EVENT_ENTER_RESOURCE_POINT = 2868;
    // 2868 - 2600 + 1 = 269. The range runs through the 2700s and into the 2800s, so those
    // hundreds are not free for another area; 2869 to 2999 are unused here.
    static constexpr uint32_t kKeyCount = 269;
};

struct DemoEventDefs {
    static constexpr uint32_t BUTTON1_CLICKED = 3000;
    static constexpr uint32_t kKeyCount = 1;
};

struct OptionSettingEventDefs {
    static constexpr uint32_t SOUND_MUTE_CHANGE = 3700;
    static constexpr uint32_t MUSIC_VOLUME_CHANGE = 3701;
    static constexpr uint32_t kKeyCount = 2;
};

struct GameInfoDataEventDefs {
    static constexpr uint32_t RACE_DISTANCE_CHANGE = 3800;
    static constexpr uint32_t PETRUNE_DATA_ITEM_NUM_UPDATE = 3846;
    // 3846 - 3800 + 1 = 47, which makes 3847 the first number past the range.
    static constexpr uint32_t kKeyCount = 47;
};

struct LodCtrlEventDefs {
    static constexpr uint32_t LOD_LEVEL_CHANGED = 4900;
    static constexpr uint32_t kKeyCount = 1;
};

struct LobbyUIEventDefs {
    static constexpr uint32_t Lobby_TaskSys_Notify = 5000;
    static constexpr uint32_t Lobby_Open_Award_Flaunt_View = 5184;
    // 5184 - 5000 + 1 = 185. The next range starts at 5250, leaving 65 numbers, 5185 to 5249, for
    // growth.
    static constexpr uint32_t kKeyCount = 185;
};

struct DownloadEventDefs {
    static constexpr uint32_t Version_Progress = 5250;
    static constexpr uint32_t UserPic_Done = 5261;
    // 5261 - 5250 + 1 = 12, with 38 numbers left before 5300.
    static constexpr uint32_t kKeyCount = 12;
};

struct SoundEventDefs {
    static constexpr uint32_t Voice_Begin = 5300;
    static constexpr uint32_t GameSound_WeaponVolume_Change = 5303;
    static constexpr uint32_t kKeyCount = 4;
};

struct LoginEventDefs {
    static constexpr uint32_t Download_Over = 5400;
    static constexpr uint32_t LoginInfo_Over = 5402;
    static constexpr uint32_t kKeyCount = 3;
};

struct NetEventDefs {
    static constexpr uint32_t Connect_Success = 5500;
    static constexpr uint32_t Connect_Failed = 5501;
    static constexpr uint32_t kKeyCount = 2;
};

struct GuildEventDefs {
    static constexpr uint32_t Event_Guild_RefreshRecomList = 5600;
    static constexpr uint32_t Event_Guild_Remove_GiftList = 5629;
    static constexpr uint32_t kKeyCount = 30;
};

struct TutorialEventDefs {
    static constexpr uint32_t Tutorial_NET_RELOGIN = 5700;
    static constexpr uint32_t Tutorial_TalentSkillLevelUp = 5775;
    static constexpr uint32_t kKeyCount = 76;
};

struct PvpEventDefs {
    static constexpr uint32_t LeaveTeam_Success = 6000;
    static constexpr uint32_t PVP_Game_Recorder_Stop = 6057;
    static constexpr uint32_t kKeyCount = 58;
};

struct TeamPVEDefs {
    static constexpr uint32_t TEAMPVE_CREATETEAM_SUCCESS = 7000;
    static constexpr uint32_t HaulBackTask_Update = 7033;
    static constexpr uint32_t kKeyCount = 34;
};

struct AutoTestDefs {
    // Starts at 7501, not 7500, so the count is 7502 - 7501 + 1 = 2.
    static constexpr uint32_t AutoTest_NeedMSDKLogin = 7501;
    static constexpr uint32_t AutoTest_NeedLoginSvr = 7502;
    static constexpr uint32_t kKeyCount = 2;
};

struct LaboratoryEvent {
    static constexpr uint32_t LABEVENT_Panel_ItemSelect = 8000;
    static constexpr uint32_t LABEVENT_Leave_MacheVehicle = 8003;
    // 8003 - 8000 + 1 = 4; this is the highest range, with no neighbour above it here.
    static constexpr uint32_t kKeyCount = 4;
};

}  // namespace zandrove
