/*
 * Declares the row and table types through which live-operations data enters the game. Each row
 * struct holds plain values with defaults, and its static Fields() names the members again for the
 * JSON layer, so a new column needs both a member and an entry there. The matching table struct
 * derives from TableOf and adds an asset name and a FromArchive flag. ConfigTables::Load uses that
 * flag to decide whether an archive may replace the table; lookups such as FindByLevel then search
 * the loaded rows. Announcement stands apart, being absent from ConfigTables::All.
 */
#pragma once
// Tables of the live operations: daily quests and their box, the sign-in, the battle pass and its
// experience, the timed activities, the three-day activity, server announcements and the unused
// achievements. Times are Unix seconds (UTC); versions compare with the app's version number.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "game/core/tables/Table.h"
#include "game/core/tables/TableEnums.h"

namespace zandrove {

// The goal and the number shown to the player are separate columns, so raising `count` from 3 to 5
// leaves a description that prints `args` at 3 until that is changed too.
struct QuestDataEntity {
    int id = 0;
    std::string questName;  // the quest kind, and the localisation term of its description
    int count = 0;          // the progress needed
    int args = 0;           // the value shown in the description
    int rewardAmount = 0;
    bool isBeginnerQuest = false;

    // Static and constexpr, so the column list can be asked of the type without having a row.
    static constexpr auto Fields() {
        using E = QuestDataEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, questName), ZFIELD(E, count), ZFIELD(E, args),
                               ZFIELD(E, rewardAmount), ZFIELD(E, isBeginnerQuest));
    }
};

struct QuestData : TableOf<QuestDataEntity> {
    static constexpr std::string_view AssetName = "QuestData";
    // An archive's copy replaces the packaged table whole; ConfigTables::Load does not merge rows,
    // so an archived table has to carry the unchanged rows as well.
    static constexpr bool FromArchive = true;
};

struct QuestRewardBoxEntity {
    int itemID = 0;
    int value = 0;
    // Rows at 0 or below never enter Utility::WeightedRandomQuestBox, and 0 is the default, so a
    // row loaded without a weight cannot be drawn.
    int weight = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(QuestRewardBoxEntity, itemID), ZFIELD(QuestRewardBoxEntity, value),
                               ZFIELD(QuestRewardBoxEntity, weight));
    }
};

// A type of its own is needed even with no methods: ConfigTables::Get selects a table by its type
// through std::get, so each type may stand only once in ConfigTables::All.
struct QuestRewardBox : TableOf<QuestRewardBoxEntity> {
    static constexpr std::string_view AssetName = "QuestRewardBox";
    static constexpr bool FromArchive = true;
};

// The 7-day sign-in. A "fixed" row belongs to one exact sign-in day; the others repeat weekly.
struct SignDataEntity {
    int id = 0;
    // Decides how `date` is to be read: an exact sign-in day for "fixed", a day within the
    // repeating week otherwise.
    std::string type;
    int date = 0;
    // This flag and isDiamond are independent, so the layout allows an item, diamonds, both or
    // neither. The id and the amount default to 0 and mean something only beside their flag.
    bool isItem = false;
    int itemID = 0;
    bool isDiamond = false;
    int diamondAmount = 0;

    static constexpr auto Fields() {
        using E = SignDataEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, type), ZFIELD(E, date), ZFIELD(E, isItem),
                               ZFIELD(E, itemID), ZFIELD(E, isDiamond), ZFIELD(E, diamondAmount));
    }
};

struct SignData : TableOf<SignDataEntity> {
    static constexpr std::string_view AssetName = "SignData";
    static constexpr bool FromArchive = true;
};

// Battle-pass experience by source (1 a sign-in, 2 a daily quest).
struct GettingExpEntity {
    // The default 0 matches neither source, so a row loaded without a type stands for no
    // experience source.
    int type = 0;
    int expCount = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(GettingExpEntity, type), ZFIELD(GettingExpEntity, expCount));
    }
};

struct GettingExp : TableOf<GettingExpEntity> {
    static constexpr std::string_view AssetName = "GettingExp";
    static constexpr bool FromArchive = true;
};

// One row per level, with both tracks side by side. Each track is an item id with its own amount,
// so the two must be changed as pairs.
struct battlePassEntity {
    int level = 0;
    int normal = 0;  // the free track's item and amount
    int normalCount = 0;
    int super = 0;  // the advanced track's item and amount
    int superCount = 0;
    int levelExp = 0;

    static constexpr auto Fields() {
        using E = battlePassEntity;
        return std::make_tuple(ZFIELD(E, level), ZFIELD(E, normal), ZFIELD(E, normalCount), ZFIELD(E, super),
                               ZFIELD(E, superCount), ZFIELD(E, levelExp));
    }
};

struct battlePass : TableOf<battlePassEntity> {
    static constexpr std::string_view AssetName = "battlePass";
    static constexpr bool FromArchive = true;

    // The search goes by the level column, not by the row's position, so rows need not be sorted
    // or start at a given level. If two rows carry the same level, the first one is used.
    const battlePassEntity* FindByLevel(int level) const {
        return FindFirst([&](const battlePassEntity& row) { return row.level == level; });
    }
};

// Timed activities of the main menu: 1 the festival, 2 the skin discount, 3 the preheat.
struct ActivityEntity {
    int activityId = 0;
    int startTime = 0;
    int endTime = 0;
    // A lower bound without an upper one, unlike the announcements' version range. At the default
    // 0 it holds back no app version.
    float version = 0;  // the lowest app version number that shows it
    int order = 0;
    // One text per language, chosen by suffix. Five languages are covered here against fourteen in
    // AnnouncementEntity, so code that picks a text needs an answer for the remaining ones.
    std::string theme_cn;
    std::string theme_en;
    std::string theme_jp;
    std::string theme_br;
    std::string theme_kr;

    static constexpr auto Fields() {
        using E = ActivityEntity;
        return std::make_tuple(ZFIELD(E, activityId), ZFIELD(E, startTime), ZFIELD(E, endTime),
                               ZFIELD(E, version), ZFIELD(E, order), ZFIELD(E, theme_cn), ZFIELD(E, theme_en),
                               ZFIELD(E, theme_jp), ZFIELD(E, theme_br), ZFIELD(E, theme_kr));
    }
};

struct Activity : TableOf<ActivityEntity> {
    static constexpr std::string_view AssetName = "Activity";
    static constexpr bool FromArchive = true;

    // Looks up by id alone; the time window and the version are not tested, so a row returned here
    // may belong to an activity that is over or has not begun.
    const ActivityEntity* FindById(int activityId) const {
        return FindFirst([&](const ActivityEntity& row) { return row.activityId == activityId; });
    }
};

// Festival (type 0) and preheat (type 1) activities.
struct FestivaIActivityEntity {
    int activityId = 0;
    std::string activityTitle;
    std::string activeDocument;
    std::string activityTitleEng;
    std::string activeDocumentEng;
    int itemId = 0;
    // The type is written with its namespace because the member has the same name, which would
    // otherwise hide the enum inside this struct.
    zandrove::redirect redirect = zandrove::redirect::ad;
    std::string url;  // the activity picture, under the content server's "FestivalActivityRes/"
    int adViews = 0;
    int redirectItemId = 0;
    // Both kinds share this table, so a reader has to filter on this value. The default 0 makes a
    // row without a type a festival row.
    int type = 0;
    std::string activeDescribe_cn;
    std::string activeDescribe_en;
    std::string activeDescribe_jp;
    std::string activeDescribe_br;
    std::string activeDescribe_kr;
    std::string itemDescribe_cn;
    std::string itemDescribe_en;
    std::string itemDescribe_jp;
    std::string itemDescribe_br;
    std::string itemDescribe_kr;

    static constexpr auto Fields() {
        using E = FestivaIActivityEntity;
        return std::make_tuple(
            ZFIELD(E, activityId), ZFIELD(E, activityTitle), ZFIELD(E, activeDocument),
            ZFIELD(E, activityTitleEng), ZFIELD(E, activeDocumentEng), ZFIELD(E, itemId), ZFIELD(E, redirect),
            ZFIELD(E, url), ZFIELD(E, adViews), ZFIELD(E, redirectItemId), ZFIELD(E, type),
            ZFIELD(E, activeDescribe_cn), ZFIELD(E, activeDescribe_en), ZFIELD(E, activeDescribe_jp),
            ZFIELD(E, activeDescribe_br), ZFIELD(E, activeDescribe_kr), ZFIELD(E, itemDescribe_cn),
            ZFIELD(E, itemDescribe_en), ZFIELD(E, itemDescribe_jp), ZFIELD(E, itemDescribe_br),
            ZFIELD(E, itemDescribe_kr));
    }
};

struct FestivaIActivity : TableOf<FestivaIActivityEntity> {
    // The name is spelled with a capital "I" before "Activity", not a small "l". IsFromArchive
    // compares asset names exactly, so a corrected spelling would not match.
    static constexpr std::string_view AssetName = "FestivaIActivity";
    static constexpr bool FromArchive = true;
};

struct SuitActivityEntity {
    int itemId = 0;
    // Defaults to 0, so a row loaded without this column asks for no ads.
    int adCount = 0;  // the ads needed

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(SuitActivityEntity, itemId), ZFIELD(SuitActivityEntity, adCount));
    }
};

struct SuitActivity : TableOf<SuitActivityEntity> {
    static constexpr std::string_view AssetName = "SuitActivity";
    static constexpr bool FromArchive = true;
};

// The three-day activity: six reward slots of (reward type, item id, ads needed).
struct TimeLimitedActivityDataEntity {
    int id = 0;
    // Kept as an integer, not a bool, so the data has to hold a number here.
    int isOpen = 0;
    std::string name;
    std::string description;
    std::string nameEng;
    std::string descriptionEng;
    // The slots are flat, numbered columns: slot 4 is rewardType4, item4Id and item4LookAdTimes
    // together. The type defaults to gold, so an unfilled slot cannot be told from a gold one by
    // its type. A seventh slot would need three more members and three more entries in Fields().
    EnumRewardType rewardType1 = EnumRewardType::gold;
    int item1Id = 0;
    int item1LookAdTimes = 0;
    EnumRewardType rewardType2 = EnumRewardType::gold;
    int item2Id = 0;
    int item2LookAdTimes = 0;
    EnumRewardType rewardType3 = EnumRewardType::gold;
    int item3Id = 0;
    int item3LookAdTimes = 0;
    EnumRewardType rewardType4 = EnumRewardType::gold;
    int item4Id = 0;
    int item4LookAdTimes = 0;
    EnumRewardType rewardType5 = EnumRewardType::gold;
    int item5Id = 0;
    int item5LookAdTimes = 0;
    EnumRewardType rewardType6 = EnumRewardType::gold;
    int item6Id = 0;
    int item6LookAdTimes = 0;
    std::string tipsOfSelecting;
    std::string tipsOfSelectingEng;
    std::string tipsOfPreSelected;
    std::string tipsOfPreSelectedEng;

    static constexpr auto Fields() {
        using E = TimeLimitedActivityDataEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, isOpen), ZFIELD(E, name), ZFIELD(E, description),
                               ZFIELD(E, nameEng), ZFIELD(E, descriptionEng), ZFIELD(E, rewardType1),
                               ZFIELD(E, item1Id), ZFIELD(E, item1LookAdTimes), ZFIELD(E, rewardType2),
                               ZFIELD(E, item2Id), ZFIELD(E, item2LookAdTimes), ZFIELD(E, rewardType3),
                               ZFIELD(E, item3Id), ZFIELD(E, item3LookAdTimes), ZFIELD(E, rewardType4),
                               ZFIELD(E, item4Id), ZFIELD(E, item4LookAdTimes), ZFIELD(E, rewardType5),
                               ZFIELD(E, item5Id), ZFIELD(E, item5LookAdTimes), ZFIELD(E, rewardType6),
                               ZFIELD(E, item6Id), ZFIELD(E, item6LookAdTimes), ZFIELD(E, tipsOfSelecting),
                               ZFIELD(E, tipsOfSelectingEng), ZFIELD(E, tipsOfPreSelected),
                               ZFIELD(E, tipsOfPreSelectedEng));
    }
};

struct TimeLimitedActivity : TableOf<TimeLimitedActivityDataEntity> {
    static constexpr std::string_view AssetName = "TimeLimitedActivity";
    static constexpr bool FromArchive = true;
};

// One server announcement. These come from the announcement file's "announcementData" array,
// not from a packaged table.
struct AnnouncementEntity {
    int announceId = 0;
    std::string announceType;  // "once" or "repeat"
    // Times arrive as text and must be turned into numbers before comparing: as strings, "9" sorts
    // after "10".
    std::string startTime;     // decimal Unix seconds
    std::string endTime;
    // With 10 and 12 here, versions 10, 11 and 12 show the announcement. If both columns are
    // missing, the range is 0 to 0 and no higher version falls inside it.
    int lowestVersion = 0;  // the app version numbers that show it, both included
    int highestVersion = 0;
    // Three pairs of item id and amount, matched by their number. An unused pair stays at 0 and 0.
    int rewardId1 = 0;
    int rewardCount1 = 0;
    int rewardId2 = 0;
    int rewardCount2 = 0;
    int rewardId3 = 0;
    int rewardCount3 = 0;
    std::string announceTextEN;
    std::string announceTextCN;
    std::string announceTextCNT;
    std::string announceTextBR;
    std::string announceTextJP;
    std::string announceTextKR;
    std::string announceTextDE;
    std::string announceTextIT;
    std::string announceTextES;
    std::string announceTextRU;
    std::string announceTextIND;
    std::string announceTextTH;
    std::string announceTextTUR;
    std::string announceTextFR;

    static constexpr auto Fields() {
        using E = AnnouncementEntity;
        return std::make_tuple(
            ZFIELD(E, announceId), ZFIELD(E, announceType), ZFIELD(E, startTime), ZFIELD(E, endTime),
            ZFIELD(E, lowestVersion), ZFIELD(E, highestVersion), ZFIELD(E, rewardId1),
            ZFIELD(E, rewardCount1), ZFIELD(E, rewardId2), ZFIELD(E, rewardCount2), ZFIELD(E, rewardId3),
            ZFIELD(E, rewardCount3), ZFIELD(E, announceTextEN), ZFIELD(E, announceTextCN),
            ZFIELD(E, announceTextCNT), ZFIELD(E, announceTextBR), ZFIELD(E, announceTextJP),
            ZFIELD(E, announceTextKR), ZFIELD(E, announceTextDE), ZFIELD(E, announceTextIT),
            ZFIELD(E, announceTextES), ZFIELD(E, announceTextRU), ZFIELD(E, announceTextIND),
            ZFIELD(E, announceTextTH), ZFIELD(E, announceTextTUR), ZFIELD(E, announceTextFR));
    }
};

struct Announcement : TableOf<AnnouncementEntity> {
    static constexpr std::string_view AssetName = "Announcement";
    // Not part of ConfigTables::All, so Load never reaches this flag and ForEach never visits the
    // table; whoever reads the announcement file has to hold its rows.
    static constexpr bool FromArchive = false;
};

// Achievements that no part of the game reads; the data carries them unchanged.
struct AchievementDataEntity {
    int id = 0;
    std::string name;
    std::string nameEng;
    int order = 0;
    // Four steps laid out flat, each a threshold with a reward type and its argument, matched by
    // number: achieve2 belongs with rewardType2 and rewardArgs2.
    int achieve1 = 0;
    EnumRewardType rewardType1 = EnumRewardType::gold;
    int rewardArgs1 = 0;
    int achieve2 = 0;
    EnumRewardType rewardType2 = EnumRewardType::gold;
    int rewardArgs2 = 0;
    int achieve3 = 0;
    EnumRewardType rewardType3 = EnumRewardType::gold;
    int rewardArgs3 = 0;
    int achieve4 = 0;
    EnumRewardType rewardType4 = EnumRewardType::gold;
    int rewardArgs4 = 0;

    static constexpr auto Fields() {
        using E = AchievementDataEntity;
        return std::make_tuple(ZFIELD(E, id), ZFIELD(E, name), ZFIELD(E, nameEng), ZFIELD(E, order),
                               ZFIELD(E, achieve1), ZFIELD(E, rewardType1), ZFIELD(E, rewardArgs1),
                               ZFIELD(E, achieve2), ZFIELD(E, rewardType2), ZFIELD(E, rewardArgs2),
                               ZFIELD(E, achieve3), ZFIELD(E, rewardType3), ZFIELD(E, rewardArgs3),
                               ZFIELD(E, achieve4), ZFIELD(E, rewardType4), ZFIELD(E, rewardArgs4));
    }
};

struct AchievementData : TableOf<AchievementDataEntity> {
    static constexpr std::string_view AssetName = "AchievementData";
    // An archive cannot replace this table, yet it is listed in ConfigTables::All, so Load still
    // reads the packaged copy along with the others.
    static constexpr bool FromArchive = false;
};

}  // namespace zandrove
