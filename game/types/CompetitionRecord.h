#pragma once
// The record of one race. There is one, held by the race session and reused for every race: it is
// reset when a race starts and again when the next race is prepared. The riders, the pickups and
// the HUD count into it during the race; the result pages, the CompleteGame event and the
// stage-end analytics read it afterwards.
//
// The race id, the start items and the ad entries survive the reset at the race start (they are
// set before it and counted until the next race is prepared, which clears them with
// resetVideoAndBuff).
//
// Its two functions read the player state, so they are defined with the race, in
// game/race/CompetitionRecord.cpp.

#include <cstdint>
#include <string>
#include <vector>

namespace zandrove {

// The kind of level of a race; a reward level is a `Level` row of type 2.
enum class LevelType { normal, reward, guild };

class CompetitionRecord {
  public:
    int DeathTimes = 0;
    int RevivedTimes = 0;
    int RotGold = 0;
    int LevelGold = 0;
    int KillGold = 0;
    int coinGold = 0;
    int dashTimes = 0;
    int buffTimes = 0;
    int rotTimes = 0;
    int itemTimes = 0;
    bool clickNoThank = false;
    int killAmount = 0;
    // How far along the stage the player died, in percent rounded down to a multiple of 10.
    int runPercent = 0;
    int boxDeadTimes = 0;
    int collisionDeadTimes = 0;
    int dropDeadTimes = 0;
    // The player's final place, copied from the session when the race is settled.
    int playerRank = 1;
    // The race reached the results (true) or was settled without them (false).
    bool isCompleted = false;
    int openKeyPage = 0;
    int saveArrivalPhoto = 0;
    // The track of this race carries a sky road.
    bool isRainbowLevel = false;
    int rainbowJump = 0;
    int rainbowCoin = 0;
    int rainbowDiamond = 0;
    bool hitPandaDeath = false;
    LevelType levelType = LevelType::normal;
    // The level of this race.
    int level = 0;
    int stage = 0;
    int mapWin = 0;
    int n2oPack = 0, sewer = 0, snowman = 0, poop = 0, panda = 0, sandStorm = 0;
    std::vector<int> selectUseItem;
    std::string current_stage;
    std::string current_type;
    // 0 once the race has been settled.
    int result = 1;
    int64_t stage_time = 0;
    std::string front_buff;
    int stage_rank = 1;
    int coins = 0;
    int diamond = 0;
    std::string driver_dress;
    // The race id: the Unix seconds at the race start followed by the device's unique id.
    std::string playid;
    int video_cnt = 0;
    std::string video_name;
    // The kind of try-before-buy offer shown ("套装", "摩托", "骑手" ...); empty when none.
    std::string recommend_type;
    bool isOnRainbowed = false;
    bool isOnStuckPointDeath = false;
    int stage_state = 0;
    // The result code: 0 top three, 1 finished, 2 collision, 3 jump, 4 stuck point, 5 cover,
    // 6 panda, 7 train.
    int stage_result = 0;
    int speed_level = 0;
    double acceleration_level = 1.0;
    double coin_level = 1.0;
    std::string fail_reason;
    bool isGetLuckyBox = false;

    // Every field of a new race, in declaration order, from the player state of this moment;
    // `levelType` is reward on a reward level.
    void Reset();
    // Clears the race id, the start items and the ad entries (when the next race is prepared).
    void resetVideoAndBuff();

    bool IsNormalLevel() const { return levelType == LevelType::normal; }
    bool IsTop() const { return playerRank == 1 && isCompleted && IsNormalLevel(); }
    bool IsTopThree() const { return playerRank <= 3 && isCompleted && IsNormalLevel(); }
    bool IsCanLevelUp() const { return IsTopThree() || levelType == LevelType::reward; }
};

}  // namespace zandrove
