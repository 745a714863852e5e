/*
 * Holds the tuning list as a macro that takes another macro, X, and applies it to each entry.
 * GameConfig expands it into its fields, into compile-time checks and into the kTuning array that
 * its readers walk, so a new entry reaches all of them without further edits. The source decides
 * which reader visits an entry, the key or the argument locates the data, and the rule decides the
 * conversion and what an absent key does. The order of entries is both the field order and the
 * order of reading.
 */
#pragma once
// Every tuning value of GameConfig, declared once: its type, field, default, the table it is read
// from, the key, the rule that turns the table's float into the field, and the rule's argument
// (the value an absent optional key gives, or which map-chest row a list comes from). The class
// declares its fields from this list and reads the tables by it, so a value cannot be declared
// in one place and read in another.
//
// Rules:
//   Fixed        not read from a table
//   Computed     set by GameConfig itself (at creation, on the first frame or before a race)
//   Float        the table's float as it is
//   Floor        rounded down (Mathf.FloorToInt)
//   Trunc        the fraction dropped, toward zero (an (int) cast)
//   TruncOr      as Trunc; an absent key gives the argument instead of keeping the default
//   FloatOr      as Float; an absent key gives the argument
//   PositiveOr1  as Float, but 0 or less gives 1
//   IsOne        true exactly when the value is 1
//   Hours        hours in the table, seconds in the field
//   LookedUpOnly the key is looked up but its value is not taken: the field stays 0
//   Ranking      three keys, separated by "|", each truncated into one entry of the list
//   ChestAmounts the comma-separated integers of the map chest's row given by the argument
// A key without a fallback is required: when it is missing the field keeps its default and the
// missing key is logged.

#include <vector>

namespace zandrove {

using IntList = std::vector<int>;

// Basics and AIConfig are what ReadBasics and ReadAIConfig compare against to pick their entries.
// The LuckyboxReward lists are picked by their ChestAmounts rule instead, so for them the source
// mainly serves the compile-time check. None marks an entry that no table fills, and the build
// accepts it only together with Fixed or Computed. A further source needs a reader of its own: an
// entry whose source no reader looks for would keep its default, and no missing key would be
// logged for it.
enum class TuningSource { None, Basics, AIConfig, LuckyboxReward };
// The list writes these names without the enum's prefix, and the macros add it. A further rule
// touches several places in GameConfig.cpp: RuleFits must name the field type it fills, or the
// build stops, and Apply needs a case for a value that was found, because its default branch
// writes nothing and reports nothing. For an absent key, Apply logs and leaves the field alone
// unless the rule has its own case there, so a rule with a fallback needs a second case.
enum class TuningRule {
    // GameConfig does not assign these fields after construction, so changing such a value means
    // changing the list. Some of them feed computed values: FramePerSeconds is the divisor for
    // TimeCostToRotation360 and enters GravityAbs squared, so going from 60 to 30 would double the
    // first and cut the second to a quarter. The entry carries an empty key and source None, and
    // an IntList such as 皮肤试用权重 simply starts empty.
    Fixed,
    // Until the step that sets it has run, such a field shows its default, and for
    // FramesPerRotation, TimeCostToRotation360 and GravityAbs that is 0, so code that divides by
    // them has to run after the first frame's computation. ReadAIConfig sets
    // MaxDistanceFromAIToPlayer and AIJudegOperationDistance, ComputeFirstFrameValues the rotation
    // and gravity fields, and ResetAIInitDistance the AI spread. 左右移动速度 is not marked Computed
    // although ReadBasics recalculates it, because it also has a row that serves when a bound is
    // missing.
    Computed,
    // No range is enforced, so zero and negative numbers reach the field. For 触屏车速 a row of 50
    // gives 50 and a row of 0 gives 0, while an absent row leaves the default of 20 and logs the
    // key. Code that divides by such a field has to check it first, as ComputeFirstFrameValues
    // does for 触屏特技转速 and ResetAIInitDistance for 触屏车速.
    Float,
    // Differs from Trunc only for negative numbers with a fraction: 2.9 gives 2 under both, but
    // -0.5 gives -1 here and 0 there. That matters for a field where -1 and 0 mean different
    // things. The value arrives as a float, which holds whole numbers exactly up to 16,777,216, so
    // a setting such as the 10800 of 任务刷新时间 passes through unchanged, while larger ones may be
    // rounded before the floor is taken.
    Floor,
    // Nothing is rounded to the nearest number: 4.9 gives 4 and -4.9 gives -4. An ID such as the
    // 111 of 首次试用皮肤ID therefore has to be a whole number in the table, since 110.9 would select
    // 110. Entries from both Basics and AIConfig use this rule, and both go through the same case
    // in Apply. An absent key is logged and the field keeps what it held, which on a first read is
    // the declared default.
    Trunc,
    // The default and the argument answer different situations: the default holds when no basics
    // table is read at all, the argument when the table is there but lacks the key. For 最大连续跳跃死亡次数
    // that means 0 without a table, 3 without the key, and 5 for a row of 5.7. 统一激励视频广告开关 goes the
    // other way, from a default of 1 to 0 when its key is absent. The fallback is applied without
    // a log line, so a misspelt key shows up only as the argument's value.
    TruncOr,
    // The argument is kept as a double in TuningValue and narrowed to float when it is used.
    // Bundle时间戳 is the entry with this rule, and its key, Bundle上传时间戳, differs from the field
    // name, so a search of the table has to use the key. When the row is absent the field becomes
    // 0 without a missing-key error, and ReadBasics still writes its bundle log line, since that
    // follows the field and not the row.
    FloatOr,
    // Meant for a factor that must not be zero or negative: 0 and -3 both give 1, while 0.5 stays
    // 0.5, so small positive numbers are not raised. The 1 answers a bad value, not a missing one.
    // For mapSampleScale an absent key is logged and the default of 2 stays, which is a different
    // result from a row that holds 0. The row is found under 地图简单关卡长度比例, not under the field's
    // name.
    PositiveOr1,
    // The comparison is exact, which works because 1 has an exact float form; 0.99 and 2 both give
    // false. An absent key is logged and leaves the bool as it was, so on a first read
    // FestivaIActivitySW stays false. Many other switches in the list are int fields under Trunc
    // or TruncOr, where a row of 2 arrives as 2, so moving one of them to this rule would lose
    // every value other than 1.
    IsOne,
    // The factor is 3600, so a row of 0.5 gives 1800 and a row of 24 gives 86400. It applies only
    // to a value found in the table: the default in the list is already in seconds and is used as
    // it stands. Fields under other rules are not scaled, whatever their name suggests, so the
    // 10800 of 任务刷新时间 is stored just as its row gives it. A negative number of hours is passed on
    // as negative seconds.
    Hours,
    // Apply stores 0 on both of its paths, so a row of 1, a row of 0 and an absent row all end the
    // same way, and the absent one is not logged. Editing the table therefore has no effect on
    // battlePass开关. Giving the entry the rule Trunc would make the row count and would report a
    // missing key, while TruncOr would make it count and fall back to the argument without a
    // report.
    LookedUpOnly,
    // ReadAIConfig splits the key and fills the list in the order written, so index 0 belongs to
    // the first name and reordering the names reorders the ranks. The rule has to go with source
    // AIConfig: ReadBasics does no splitting and would look up the whole joined text as one key.
    // Before an AIConfig table has been read the list is empty, so code that indexes it must check
    // the size; after a read it has one entry for each name, with 0 where the row was absent.
    Ranking,
    // These entries have an empty key, and the argument alone locates the data as a row index
    // counted from 0: row 1 holds the coin amounts and row 0 the diamond amounts, so swapping the
    // two arguments would swap the rewards. The length of the list comes from the table's text,
    // and it can be empty when the row is absent or none of its parts is an integer. Code that
    // picks a random entry has to allow for that.
    ChestAmounts
};

// X(type, field, default, source, key, rule, argument), in the fields' declaration order.
#define ZANDROVE_GAMECONFIG_TUNING(X)                                                                       \
    X(float, 离屏特技转速, 1.0f, Basics, "离屏特技转速", Float, 0)                                          \
    X(float, 触屏特技转速, 8.0f, Basics, "触屏特技转速", Float, 0)                                          \
    X(float, 左右移动速度, 0.15f, Basics, "左右移动速度", Float, 0)                                         \
    X(float, 左右移动速度上限, 0.0f, Basics, "左右移动速度上限", Float, 0)                                  \
    X(float, 左右移动速度下限, 0.0f, Basics, "左右移动速度下限", Float, 0)                                  \
    X(float, 离屏车速, 10.0f, Basics, "离屏车速", Float, 0)                                                 \
    X(float, 触屏车速, 20.0f, Basics, "触屏车速", Float, 0)                                                 \
    X(float, 空中减速率, 0.005f, Basics, "空中减速率", Float, 0)                                            \
    X(float, 普通落地角度, 60.0f, Basics, "普通落地角度", Float, 0)                                         \
    X(float, 完美落地角度, 30.0f, Basics, "完美落地角度", Float, 0)                                         \
    X(float, 完美冲刺速度百分比, 2.0f, Basics, "完美冲刺速度百分比", Float, 0)                              \
    X(float, 普通冲刺速度百分比, 1.5f, Basics, "普通冲刺速度百分比", Float, 0)                              \
    X(float, 空翻蓄气, 1.0f, Basics, "空翻蓄气", Float, 0)                                                  \
    X(float, 加速buff燃料, 50.0f, Basics, "加速buff燃料", Float, 0)                                         \
    X(float, 加速buff普通加成, 4.3f, Basics, "加速buff普通加成", Float, 0)                                  \
    X(float, 加速buff冲刺加成, 1.1f, Basics, "加速buff冲刺加成", Float, 0)                                  \
    X(float, 撞AI力度, 20.0f, Basics, "撞AI力度", Float, 0)                                                 \
    X(float, 箱子减速系数, 0.7f, Basics, "箱子减速系数", Float, 0)                                          \
    X(float, 转圈金币, 8.0f, None, "", Fixed, 0)                                                            \
    X(float, 转圈金币加成, 1.1f, None, "", Fixed, 0)                                                        \
    X(float, 过关基础金币, 100.0f, None, "", Fixed, 0)                                                      \
    X(float, 击杀金币, 10.0f, None, "", Fixed, 0)                                                           \
    X(float, 左右速度限制, 35.0f, None, "", Fixed, 0)                                                       \
    X(float, 重力加速度, 0.0f, Basics, "重力加速度", Float, 0)                                              \
    X(int, FirstRateLimit, 2, Basics, "firstRateLimit", Floor, 0)                                           \
    X(int, OtherRateLimit, 5, Basics, "otherRateLimit", Floor, 0)                                           \
    X(int, newUserPlayLimit, 2, Basics, "newUserPlayLimit", Floor, 0)                                       \
    X(int, newUserPlayCount, 1, Basics, "newUserPlayCount", Floor, 0)                                       \
    X(int, oldUserPlayLimit, 2, Basics, "oldUserPlayLimit", Floor, 0)                                       \
    X(int, oldUserPlayCount, 2, Basics, "oldUserPlayCount", Floor, 0)                                       \
    X(int, newToOldPlayCount, 10, Basics, "newToOldPlayCount", Floor, 0)                                    \
    X(float, 跳跃系数, 1.1f, Basics, "跳跃系数", Float, 0)                                                  \
    X(float, 磁铁范围, 5.0f, Basics, "磁铁范围", Float, 0)                                                  \
    X(float, 下落限速, 3.0f, Basics, "下落限速", Float, 0)                                                  \
    X(float, 纠正目标角度, 45.0f, Basics, "纠正目标角度", Float, 0)                                         \
    X(float, 纠正转圈速度, 1.0f, Basics, "纠正转圈速度", Float, 0)                                          \
    X(int, levelCount, 5, Basics, "levelCount", Floor, 0)                                                   \
    X(int, coinsInRow, 5, Basics, "coinsInRow", Floor, 0)                                                   \
    X(float, farForCoins, 2.5f, Basics, "farForCoins", Float, 0)                                            \
    X(int, howManyCoins, 30, Basics, "howManyCoins", Floor, 0)                                              \
    X(int, coinValue, 1, Basics, "coinValue", Floor, 0)                                                     \
    X(int, rewardCoinValue, 3, Basics, "rewardCoinValue", Floor, 0)                                         \
    X(int, rateSwitch, 1, Basics, "rateSwitch", Floor, 0)                                                   \
    X(int, 地图宝箱首次钻石奖励, 25, Basics, "地图宝箱首次钻石奖励", Floor, 0)                              \
    X(float, 生成钥匙概率, 0.1f, Basics, "生成钥匙概率", Float, 0)                                          \
    X(float, 生成宝箱概率, 0.1f, Basics, "生成宝箱概率", Float, 0)                                          \
    X(int, 前三保护触发判定次数, 3, Basics, "前三保护触发判定次数", Floor, 0)                               \
    X(int, 前三保护次数, 3, Basics, "前三保护次数", Floor, 0)                                               \
    X(int, 第一保护触发判定次数, 3, Basics, "第一保护触发判定次数", Floor, 0)                               \
    X(int, 任务刷新时间, 10800, Basics, "任务刷新时间", Floor, 0)                                           \
    X(int, 任务刷新数量, 4, Basics, "任务刷新数量", Floor, 0)                                               \
    X(int, 每日任务刷新次数, 4, Basics, "每日任务刷新次数", Floor, 0)                                       \
    X(int, 体力上限, 5, Basics, "体力上限", Floor, 0)                                                       \
    X(int, 单次消耗体力, 1, Basics, "单次消耗体力", Floor, 0)                                               \
    X(int, 钻石换体力消耗钻石, 1, Basics, "钻石换体力消耗钻石", Floor, 0)                                   \
    X(int, 砖石换体力获得体力, 10, Basics, "砖石换体力获得体力", Floor, 0)                                  \
    X(int, 观看广告获得体力, 10, Basics, "观看广告获得体力", Floor, 0)                                      \
    X(int, 体力恢复时间间隔, 300, Basics, "体力恢复时间间隔", Floor, 0)                                     \
    X(int, 钻石换体力每日次数, 4, Basics, "钻石换体力每日次数", Floor, 0)                                   \
    X(float, mapSampleScale, 2.0f, Basics, "地图简单关卡长度比例", PositiveOr1, 0)                          \
    X(float, 彩虹跳台出现几率, 0.1f, Basics, "彩虹跳台出现几率", Float, 0)                                  \
    X(float, slowLerp, 0.0f, Basics, "slowLerp", Float, 0)                                                  \
    X(float, slowLerpDec, 0.0f, Basics, "slowLerpDec", Float, 0)                                            \
    X(float, fastLerp, 0.0f, Basics, "fastLerp", Float, 0)                                                  \
    X(int, 彩虹奖励长度, 500, Basics, "彩虹奖励长度", Floor, 0)                                             \
    X(float, 比例, 1.0f, Basics, "比例", Float, 0)                                                          \
    X(float, 任务开箱后等待时间, 5.0f, Basics, "任务开箱后等待时间", Float, 0)                              \
    X(int, 新手教程试用皮肤ID, 32, Basics, "新手教程试用皮肤ID", Trunc, 0)                                  \
    X(int, 首次试用皮肤ID, 111, Basics, "首次试用皮肤ID", Trunc, 0)                                         \
    X(int, discount_Id1, 33, Basics, "discount_Id1", Trunc, 0)                                              \
    X(int, discount_Id2, 111, Basics, "discount_Id2", Trunc, 0)                                             \
    X(int, discount_E_Date, 33, Basics, "discount_E_Date", Trunc, 0)                                        \
    X(float, discount_Rate, 0.6f, Basics, "discount_Rate", Float, 0)                                        \
    X(bool, FestivaIActivitySW, false, Basics, "FestivaIActivitySW", IsOne, 0)                              \
    X(int, SuiActivity_E_Date, 5, Basics, "SuiActivity_E_Date", Trunc, 0)                                   \
    X(int, 弹出试用完成赛道次数, 3, Basics, "弹出试用完成赛道次数", Trunc, 0)                               \
    X(int, VIP福利钻石收入, 200, Basics, "VIP福利钻石收入", Trunc, 0)                                       \
    X(int, 单局无限看广告复活, 0, Basics, "单局无限看广告复活", Trunc, 0)                                   \
    X(int, 限时套装奖励类型开关, 0, Basics, "限时套装奖励类型开关", Trunc, 0)                               \
    X(int, 地图长度帧数配置, 60, Basics, "地图长度帧数配置", Trunc, 0)                                      \
    X(int, 地图长度秒数配置, 30, Basics, "地图长度秒数配置", Trunc, 0)                                      \
    X(IntList, AIRankingCoins, {}, AIConfig, "第一名AI金币数|第二名AI金币数|第三名AI金币数", Ranking, 0)    \
    X(int, AIMaxCoins, 55, AIConfig, "AIMaxCoins", Trunc, 0)                                                \
    X(int, AIMinCoins, 20, AIConfig, "AIMinCoins", Trunc, 0)                                                \
    X(IntList, AIRankingDiamonds, {}, AIConfig, "第一名AI钻石数|第二名AI钻石数|第三名AI钻石数", Ranking, 0) \
    X(int, AIMaxDiamonds, 5, AIConfig, "AIMaxDiamonds", Trunc, 0)                                           \
    X(int, AIMinDiamonds, 0, AIConfig, "AIMinDiamonds", Trunc, 0)                                           \
    X(int, ad_goldReward, 50, Basics, "ad_goldReward", Trunc, 0)                                            \
    X(int, ad_diamondReward, 50, Basics, "ad_diamondReward", Trunc, 0)                                      \
    X(float, AISpeedSlow, 35.0f, AIConfig, "AISpeedSlow", Float, 0)                                         \
    X(float, AISpeedQuick, 65.0f, AIConfig, "AISpeedQuick", Float, 0)                                       \
    X(bool, CloseAITransfer, true, None, "", Fixed, 0)                                                      \
    X(float, AIChanceToEludeSpeedBarrier, 50.0f, AIConfig, "AIChanceToEludeSpeedBarrier", Float, 0)         \
    X(float, AIChanceToEludeDeathBarrier, 70.0f, AIConfig, "AIChanceToEludeDeathBarrier", Float, 0)         \
    X(float, AIChanceToGetJump, 60.0f, AIConfig, "AIChanceToGetJump", Float, 0)                             \
    X(float, AIChanceToGetSpeedUp, 50.0f, AIConfig, "AIChanceToGetSpeedUp", Float, 0)                       \
    X(float, AIChanceToFallPerfect, 10.0f, AIConfig, "AIChanceToFallPerfect", Float, 0)                     \
    X(float, AIChanceToFallNormal, 70.0f, AIConfig, "AIChanceToFallNormal", Float, 0)                       \
    X(float, AIChanceToFallFailed, 20.0f, AIConfig, "AIChanceToFallFailed", Float, 0)                       \
    X(float, AIChanceToResistPlayer, 50.0f, AIConfig, "AIChanceToResistPlayer", Float, 0)                   \
    X(int, AITimesToResistPlayer, 2, AIConfig, "AITimesToResistPlayer", Trunc, 0)                           \
    X(float, AIIntervalTimeToResistPlayer, 0.5f, AIConfig, "AIIntervalTimeToResistPlayer", Float, 0)        \
    X(float, AISpeedMoveHorizon, 5.0f, AIConfig, "AISpeedMoveHorizon", Float, 0)                            \
    X(float, AIHitDistance, 1.0f, AIConfig, "AIHitDistance", Float, 0)                                      \
    X(float, AIHitSpeed, 15.0f, AIConfig, "AIHitSpeed", Float, 0)                                           \
    X(float, PlayerHitDistance, 3.0f, AIConfig, "PlayerHitDistance", Float, 0)                              \
    X(float, PlayerHitSpeed, 15.0f, AIConfig, "PlayerHitSpeed", Float, 0)                                   \
    X(float, PlayerHitSpeedVertical, 15.0f, AIConfig, "PlayerHitSpeedVertical", Float, 0)                   \
    X(float, PlayerHitDistanceVertical, 30.0f, AIConfig, "PlayerHitDistanceVertical", Float, 0)             \
    X(float, MaxTimeDistanceFromAIToPlayer, 3.0f, AIConfig, "MaxTimeDistanceFromAIToPlayer", Float, 0)      \
    X(float, AIDashToPlayerTime, 1.0f, AIConfig, "AIDashToPlayerTime", Float, 0)                            \
    X(float, MaxDistanceFromAIToPlayer, 0.0f, None, "", Computed, 0)                                        \
    X(float, AIJudegOperationDistance, 50.0f, None, "", Computed, 0)                                        \
    X(float, AIInitDistance, 20.0f, None, "", Computed, 0)                                                  \
    X(float, AIFallDownTime, 0.3f, None, "", Fixed, 0)                                                      \
    X(float, TimeCostToRotation360, 0.0f, None, "", Computed, 0)                                            \
    X(float, GravityAbs, 0.0f, None, "", Computed, 0)                                                       \
    X(int, FramePerSeconds, 60, None, "", Fixed, 0)                                                         \
    X(int, FramePerSecondsLow, 50, None, "", Fixed, 0)                                                      \
    X(int, FramesPerRotation, 0, None, "", Computed, 0)                                                     \
    X(IntList, 地图宝箱随机金币奖励, {}, LuckyboxReward, "", ChestAmounts, 1)                               \
    X(IntList, 地图宝箱随机钻石奖励, {}, LuckyboxReward, "", ChestAmounts, 0)                               \
    X(int, 彩虹次数上限, 2, Basics, "彩虹次数上限", Floor, 0)                                               \
    X(int, 彩虹次数下限, 1, Basics, "彩虹次数下限", Floor, 0)                                               \
    X(int, 低价值用户试用局数限制, 4, Basics, "低价值用户试用局数限制", Trunc, 0)                           \
    X(int, 高价值用户跳出试用皮肤局数, 3, Basics, "高价值用户跳出试用皮肤局数", Trunc, 0)                   \
    X(int, 视频升级摩托CD, 5, Basics, "视频升级摩托CD", Trunc, 0)                                           \
    X(int, 视频升级摩托次数, 2, Basics, "视频升级摩托次数", Trunc, 0)                                       \
    X(float, 记速表最大速度, 1.8f, Basics, "记速表最大速度", Float, 0)                                      \
    X(float, 功能菜单出现概率, 0.5f, Basics, "功能菜单出现概率", Float, 0)                                  \
    X(int, 保底每大关出现次数, 2, Basics, "保底每大关出现次数", Trunc, 0)                                   \
    X(int, 试用功能无限时间, 0, Basics, "试用功能无限时间", Trunc, 0)                                       \
    X(int, discount_SW, 0, Basics, "discount_SW", Trunc, 0)                                                 \
    X(int, 高价值用户限时奖励出现间隔, 0, Basics, "高价值用户限时奖励出现间隔", Trunc, 0)                   \
    X(int, 低价值用户限时奖励出现间隔, 0, Basics, "低价值用户限时奖励出现间隔", Trunc, 0)                   \
    X(int, 高价值用户首次限时奖励ID, 0, Basics, "高价值用户首次限时奖励ID", Trunc, 0)                       \
    X(int, 高价值用户首次限时奖励数量, 0, Basics, "高价值用户首次限时奖励数量", Trunc, 0)                   \
    X(int, 低价值用户首次限时奖励ID, 0, Basics, "低价值用户首次限时奖励ID", Trunc, 0)                       \
    X(int, 低价值用户首次限时奖励数量, 0, Basics, "低价值用户首次限时奖励数量", Trunc, 0)                   \
    X(int, 低价值用户转换通关次数, 0, Basics, "低价值用户转换通关次数", Trunc, 0)                           \
    X(int, 新用户插屏广告播放优惠时长, 0, Basics, "新用户插屏广告播放优惠时长", Trunc, 0)                   \
    X(int, 低价值用户插屏广告播放间隔, 0, Basics, "低价值用户插屏广告播放间隔", Trunc, 0)                   \
    X(int, 高价值用户插屏广告播放间隔, 0, Basics, "高价值用户插屏广告播放间隔", Trunc, 0)                   \
    X(float, 低价值用户判定系数, 0.0f, Basics, "低价值用户判定系数", Float, 0)                              \
    X(int, 试用弹出次数, 0, Basics, "试用弹出次数", Trunc, 0)                                               \
    X(int, 卡点高级摩托试用失败次数, 0, Basics, "卡点高级摩托试用失败次数", Trunc, 0)                       \
    X(int, 卡点高级摩托试用等级差, 0, Basics, "卡点高级摩托试用等级差", Trunc, 0)                           \
    X(float, AI分布最小计算速度差, 0.0f, Basics, "AI分布最小计算速度差", Float, 0)                          \
    X(float, AI分布最大计算速度差, 0.0f, Basics, "AI分布最大计算速度差", Float, 0)                          \
    X(float, UpgradeStartCD, 0.0f, Basics, "UpgradeStartCD", Float, 0)                                      \
    X(int, 每关机关最多, 0, Basics, "每关机关最多", Trunc, 0)                                               \
    X(float, 机关间隔最少米数, 0.0f, Basics, "机关间隔最少米数", Float, 0)                                  \
    X(int, 限时奖励出现间隔, 0, None, "", Fixed, 0)                                                         \
    X(int, 限时奖励钻石奖励数量, 0, Basics, "限时奖励钻石奖励数量", Trunc, 0)                               \
    X(int, 插屏动画开关, 0, Basics, "插屏动画开关", Trunc, 0)                                               \
    X(float, 横向Lerp系数值, 0.1f, Basics, "横向Lerp系数值", Float, 0)                                      \
    X(float, 模糊系数下限, 0.75f, Basics, "模糊系数下限", Float, 0)                                         \
    X(float, 模糊系数上限, 0.85f, Basics, "模糊系数上限", Float, 0)                                         \
    X(IntList, 皮肤试用权重, {}, None, "", Fixed, 0)                                                        \
    X(int, 节日活动页面2开关, 0, Basics, "节日活动页面2开关", Trunc, 0)                                     \
    X(int, 新手引导新旧开关, 1, Basics, "新手引导新旧开关", Trunc, 0)                                       \
    X(int, 首次广告抽取紫铜宝箱奖励, 0, Basics, "首次广告抽取紫铜宝箱奖励", Trunc, 0)                       \
    X(int, 首次广告抽取黄金宝箱奖励, 0, Basics, "首次广告抽取黄金宝箱奖励", Trunc, 0)                       \
    X(int, 首次广告抽取神秘宝箱奖励, 0, Basics, "首次广告抽取神秘宝箱奖励", Trunc, 0)                       \
    X(int, 紫铜宝箱保底次数, 0, Basics, "紫铜宝箱保底次数", Trunc, 0)                                       \
    X(int, 黄金宝箱保底次数, 0, Basics, "黄金宝箱保底次数", Trunc, 0)                                       \
    X(int, 试用皮肤限时购买时间, 0, Basics, "试用皮肤限时购买时间", Trunc, 0)                               \
    X(int, 神秘宝箱所需积分, 0, Basics, "神秘宝箱所需积分", Trunc, 0)                                       \
    X(int, 大宝箱抽奖钻石数, 0, Basics, "大宝箱抽奖钻石数", Trunc, 0)                                       \
    X(float, 小宝箱CD刷新时间, 0.0f, Basics, "小宝箱CD刷新时间", Hours, 0)                                  \
    X(float, 大宝箱CD刷新时间, 0.0f, Basics, "大宝箱CD刷新时间", Hours, 0)                                  \
    X(int, 小宝箱抽奖积分, 0, Basics, "小宝箱抽奖积分", Trunc, 0)                                           \
    X(int, 大宝箱抽奖积分, 0, Basics, "大宝箱抽奖积分", Trunc, 0)                                           \
    X(int, 首次任务宝箱奖励皮肤, 0, Basics, "首次任务宝箱奖励皮肤", Trunc, 0)                               \
    X(int, 首次钥匙宝箱皮肤ID, 0, Basics, "首次钥匙宝箱皮肤ID", Trunc, 0)                                   \
    X(int, 钥匙宝箱广告保底次数, 0, Basics, "钥匙宝箱广告保底次数", Trunc, 0)                               \
    X(float, 起跳速度比1, 0.0f, Basics, "起跳速度比1", Float, 0)                                            \
    X(float, 起跳速度比2, 0.0f, Basics, "起跳速度比2", Float, 0)                                            \
    X(float, 起跳速度比3, 0.0f, Basics, "起跳速度比3", Float, 0)                                            \
    X(float, 起跳速度比4, 0.0f, Basics, "起跳速度比4", Float, 0)                                            \
    X(float, 起跳速度比5, 0.0f, Basics, "起跳速度比5", Float, 0)                                            \
    X(int, 使用道具界面类型, 0, Basics, "使用道具界面类型", Trunc, 0)                                       \
    X(int, Coppa开关, 0, Basics, "Coppa开关", Trunc, 0)                                                     \
    X(float, 当前配置标识值, 0.0f, Basics, "当前配置标识值", Float, 0)                                      \
    X(int, 解锁道具赠送数量, 1, Basics, "解锁道具赠送数量", Trunc, 0)                                       \
    X(int, 最大连续跳跃死亡次数, 0, Basics, "最大连续跳跃死亡次数", TruncOr, 3)                             \
    X(int, 训练关开关, 0, Basics, "训练关开关", TruncOr, 0)                                                 \
    X(int, 统一激励视频广告开关, 1, Basics, "统一激励视频广告开关", TruncOr, 0)                             \
    X(int, 额外插屏触发点开关, 0, Basics, "额外插屏触发点开关", TruncOr, 0)                                 \
    X(int, 高价值插屏广告冷却时间, 0, Basics, "高价值插屏广告冷却时间", TruncOr, 30)                        \
    X(int, 低价值插屏广告冷却时间, 0, Basics, "低价值插屏广告冷却时间", TruncOr, 20)                        \
    X(int, 成功上去彩虹关免费次数, 0, Basics, "成功上去彩虹关免费次数", TruncOr, 1)                         \
    X(int, 相册解锁价格1, 0, Basics, "相册解锁价格1", TruncOr, 199)                                         \
    X(int, 相册解锁价格2, 0, Basics, "相册解锁价格2", TruncOr, 199)                                         \
    X(int, 相册解锁价格3, 0, Basics, "相册解锁价格3", TruncOr, 199)                                         \
    X(int, 相册解锁价格4, 0, Basics, "相册解锁价格4", TruncOr, 199)                                         \
    X(int, 相册解锁价格5, 0, Basics, "相册解锁价格5", TruncOr, 199)                                         \
    X(int, 相册解锁价格6, 0, Basics, "相册解锁价格6", TruncOr, 199)                                         \
    X(int, battlePass开关, 0, Basics, "battlePass开关", LookedUpOnly, 0)                                    \
    X(int, BattlePass满级后钻石奖励数量, 0, Basics, "BattlePass满级后钻石奖励数量", TruncOr, 20)            \
    X(int, 改装开关, 0, Basics, "改装开关", TruncOr, 0)                                                     \
    X(float, Bundle时间戳, 0.0f, Basics, "Bundle上传时间戳", FloatOr, 0)                                    \
    X(int, IDFA开关, 0, Basics, "IDFA开关", TruncOr, 0)                                                     \
    X(int, IDFA奖励金币数量, 0, Basics, "IDFA奖励金币数量", TruncOr, 0)                                     \
    X(int, 相册开关, 0, Basics, "相册开关", TruncOr, 0)                                                     \
    X(int, 订阅开关, 0, Basics, "订阅开关", Trunc, 0)                                                       \
    X(int, 订阅后钻石奖励, 0, Basics, "订阅后钻石奖励", Trunc, 0)                                           \
    X(int, 内购开关, 0, Basics, "内购开关", Trunc, 0)

}  // namespace zandrove
