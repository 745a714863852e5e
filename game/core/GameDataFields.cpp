/*
 * Turns GameData members into stored preferences and back, driven by one compile-time table of
 * key, member pointer and text form. Small constexpr makers build the rows, and a compile-time
 * check rejects a repeated key. Callers walk the rows with All or pick one with Find, then call
 * Read or Write on it, which switch on the codec and reach the member through FieldOf. Read
 * changes only the GameData it is given, unless a missing key asks for a write-back, in which case
 * it goes through Write. The periodicSave and load settings are only data here: neither Read nor
 * Write looks at them, so the caller must honour them.
 */
#include "game/core/GameDataFields.h"

#include <array>

#include "engine/log/Debug.h"
#include "engine/time/VirtualClock.h"
#include "game/core/GameData.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using G = GameData;
using M = WhenMissing;
using L = StoredLoad;
// Names for the periodicSave argument, so that a table row reads without counting arguments.
// kNotSaved only keeps a field out of the periodic save: the row can still be read, and still
// reaches the store whenever something calls Write on it.
constexpr bool kSaved = true;
constexpr bool kNotSaved = false;

// One maker per text form, so a field's type always matches its codec.
constexpr StoredField Int(std::string_view key, int G::*m, bool saved, M missing = M::Keep,
                          L load = L::Plain) {
    // The initializer is positional and follows the member order of StoredField, so reordering
    // that struct means changing every maker here.
    return {key, m, StoredCodec::Int, load, saved, missing};
}
// Takes no missing-key rule, so a float whose key is absent keeps its initial value through the
// default of StoredField::missing.
constexpr StoredField Float(std::string_view key, float G::*m, bool saved) {
    return {key, m, StoredCodec::Float, L::Plain, saved};
}
// The now-as-text rules of WhenMissing belong on rows made here, because Read applies them to a
// std::string member.
constexpr StoredField Text(std::string_view key, std::string G::*m, bool saved, M missing = M::Keep,
                           L load = L::Plain) {
    return {key, m, StoredCodec::Text, load, saved, missing};
}
// The value is stored as a string and not as a store integer, so the same key must not be read
// with GetInt elsewhere.
constexpr StoredField Bool(std::string_view key, bool G::*m, bool saved) {
    return {key, m, StoredCodec::BoolText, L::Plain, saved};
}
// Lists made here are always part of the periodic save. The codec argument changes only how the
// text is read back, since Write encodes both list codecs the same way.
constexpr StoredField List(std::string_view key, std::vector<int> G::*m,
                           StoredCodec codec = StoredCodec::IntList) {
    return {key, m, codec, L::Plain, kSaved};
}
// One row covers two store keys, ids under the first and values under the second. M::Keep is
// spelled out only because valueKey and addCounts come after it in the positional initializer.
constexpr StoredField Map(std::string_view idKey, std::string_view valueKey, OrderedIntMap G::*m, bool saved,
                          bool addCounts = false) {
    return {idKey, m, StoredCodec::IntMap, L::Plain, saved, M::Keep, valueKey, addCounts};
}
// For members that hold raw 64-bit ticks. The value travels as decimal text because the store's
// integer goes through an int.
constexpr StoredField Ticks(std::string_view key, int64_t G::*m) {
    return {key, m, StoredCodec::TicksText, L::Plain, kSaved};
}
// Same text form as Ticks, but with a codec of its own, because Read must rebuild a DateTime from
// the number. It always sets kSaved, so a date that stays out of the periodic save has its row
// written out in full in the table.
constexpr StoredField DateTicks(std::string_view key, engine::DateTime G::*m) {
    return {key, m, StoredCodec::DateTicksText, L::Plain, kSaved};
}

// In the order the load reads them; the fields read by steps of their own come last.
constexpr StoredField kFields[] = {
    Int("keys", &G::keys, kSaved),
    Int("openChest", &G::openChest, kSaved),
    Int("luckyboxTaken", &G::luckyboxTaken, kSaved),
    Int("IsStartUseN2O", &G::IsStartUseN2O, kSaved),
    Int("IsTryRewardUseN2O", &G::IsTryRewardUseN2O, kSaved),
    Int("TryBeforeBikeSkinId", &G::TryBeforeBikeSkinId, kSaved),
    Int("TryBeforeRiderSkinId", &G::TryBeforeRiderSkinId, kSaved),
    Int("TryBeforeMarkSkinId", &G::TryBeforeMarkSkinId, kSaved),
    Int("TryBeforeTurboSkinId", &G::TryBeforeTurboSkinId, kSaved),
    Int("TryBeforeActionSkinId", &G::TryBeforeActionSkinId, kSaved),
    Int("isOpenNotify", &G::isOpenNotify, kNotSaved),
    Text("lastOverTime", &G::lastOverTime, kSaved, M::NowTicksText),

    Int("IsCanCurrentTrySkinId", &G::IsCanCurrentTrySkinId, kSaved),
    Int("CurrentTrySkinId", &G::CurrentTrySkinId, kSaved),
    Int("IsTrySuiSkin", &G::IsTrySuiSkin, kNotSaved),
    Int("coins", &G::coins, kSaved),
    Int("Diamond", &G::Diamond, kSaved),
    Text("PlayerName", &G::PlayerName, kSaved),
    Int("CurrentStageLevel", &G::CurrentStageLevel, kSaved),
    Int("InterstitalPushCount", &G::InterstitalPushCount, kSaved),
    Int("isLowerPlayer", &G::isLowerPlayer, kNotSaved),
    Int("interstitalShowTimes", &G::interstitalShowTimes, kNotSaved),
    Int("isShowNoADPage", &G::isShowNoADPage, kNotSaved),
    Text("gotRewardOrNotPushInTodayAnnouncementList", &G::gotRewardOrNotPushInTodayAnnouncementList,
         kNotSaved),
    Int("tryMenuCount", &G::tryMenuCount, kNotSaved),

    Text("beforeLimitRewardTime", &G::beforeLimitRewardTime, kNotSaved, M::NowTicksTextWriteBack),

    Int("isFirstPushLimitReward", &G::isFirstPushLimitReward, kNotSaved),
    Int("isLowerPlayerForLimitReward", &G::isLowerPlayerForLimitReward, kNotSaved),
    Int("passLevelCount", &G::passLevelCount, kNotSaved),
    Int("PlayedTotalDuration", &G::PlayedTotalDuration, kSaved),
    Text("IDFAPageLastShowTime", &G::IDFAPageLastShowTime, kNotSaved),
    Int("IDFAPageShowTimes", &G::IDFAPageShowTimes, kNotSaved),
    Int("AcceptGetPersonalData", &G::AcceptGetPersonalData, kNotSaved),
    Int("BattlePass_CurrentLevel", &G::BattlePass_CurrentLevel, kNotSaved),
    Int("BattlePass_CurrentLevelExp", &G::BattlePass_CurrentLevelExp, kNotSaved),
    Int("BattlePass_CurrentAwardAdvancedLevel", &G::BattlePass_CurrentAwardAdvancedLevel, kNotSaved),
    Int("isFirstGetLevelProgressBox", &G::isFirstGetLevelProgressBox, kNotSaved),
    Int("CurrentMapWinCount", &G::CurrentMapWinCount, kNotSaved),

    Int("CurrentUseMarkId", &G::CurrentUseMarkId, kSaved),
    Int("CurrentUseTurboId", &G::CurrentUseTurboId, kSaved),
    Int("CurrentUseActionId", &G::CurrentUseActionId, kSaved),

    Int("CurrentSignedDays", &G::CurrentSignedDays, kSaved),
    Ticks("LastSignTimeTicks", &G::LastSignTimeTicks),
    Ticks("LastSignPopTimeTicks", &G::LastSignPopTimeTicks),
    Int("hasRainbowTut", &G::hasRainbowTut, kSaved),

    Int("SoundSwitch", &G::SoundSwitch, kSaved),
    Int("MusicSwitch", &G::MusicSwitch, kSaved),
    Int("VibrateSwitch", &G::VibrateSwitch, kNotSaved),
    Float("Sensitivity", &G::Sensitivity, kSaved),
    Int("FAAutoShow", &G::FAAutoShow, kNotSaved),
    Int("DiscountActivityEDate", &G::DiscountActivityEDate, kNotSaved),
    Int("SuiActivityEDate", &G::SuiActivityEDate, kNotSaved),
    Int("BuySkinEDate", &G::BuySkinEDate, kNotSaved),
    Int("AmethystBoxRefreshEDate", &G::AmethystBoxRefreshEDate, kNotSaved),
    Int("GoldBoxRefreshEDate", &G::GoldBoxRefreshEDate, kNotSaved),
    Int("LastUpgradeByADTime", &G::LastUpgradeByADTime, kNotSaved, M::NowUnixSeconds),
    Int("AdUpgradeCount", &G::AdUpgradeCount, kNotSaved),
    Int("CurrentCoinBonusLevel", &G::CurrentCoinBonusLevel, kSaved),
    Int("CurrentVelocityLevel", &G::CurrentVelocityLevel, kSaved),
    Int("CurrentBikeLevel", &G::CurrentBikeLevel, kSaved),
    Int("CurrentSpeedLevel", &G::CurrentSpeedLevel, kSaved),
    Int("TodayIsGetGift", &G::TodayIsGetGift, kNotSaved),
    Int("IsFirstRevive", &G::IsFirstRevive, kNotSaved),
    Int("IsFirstAdRevive", &G::IsFirstAdRevive, kNotSaved),
    Int("IsFirstResult", &G::IsFirstResult, kNotSaved),
    Int("IsShopAmethystBoxGuide", &G::IsShopAmethystBoxGuide, kNotSaved),
    Int("IsShopVipGuide", &G::IsShopVipGuide, kNotSaved),
    Int("IsRated", &G::IsRated, kSaved),
    Int("GameCompletedTimes", &G::GameCompletedTimes, kSaved),
    Int("UnlockItemCount", &G::UnlockItemCount, kSaved),
    Int("ShowStartTryItemCount", &G::ShowStartTryItemCount, kSaved),

    // Appended after the pieces the record-kind step gave a returning player.
    List("haveBikeStr", &G::HaveSkinList),
    Int("CoinSiteADGetCount", &G::CoinSiteADGetCount, kNotSaved),
    Int("isBuyNoAdDiscount", &G::isBuyNoAdDiscount, kNotSaved),
    // Written by the daily claim only.
    StoredField{"GetVipDiamondRewardTime", &G::GetVipDiamondRewardTime, StoredCodec::DateTicksText, L::Plain,
                kNotSaved},

    Text("DActiveTodayFlag", &G::DActiveTodayFlag, kNotSaved),
    Text("VIPWelfareTodayFlag", &G::VIPWelfareTodayFlag, kNotSaved),
    Text("TodayFlag", &G::TodayFlag, kNotSaved),

    // The version migration may have granted props already: their stored counts add to those.
    Map("haveCarportsIdStr", "haveCarportsValueStr", &G::HaveCarports, kSaved, true),
    Map("skinIdStr", "skinValueStr", &G::SkinProgressDictionary, kSaved),
    Map("refitIdStr", "refitValueStr", &G::RefitProgressDictionary, kNotSaved),
    Map("bpnIdStr", "bpnValueStr", &G::BattlePassNormalAwardState, kNotSaved),
    Map("bpsIdStr", "bpsValueStr", &G::BattlePassSuperAwardState, kNotSaved),
    Map("FAskinIdStr", "FAskinValueStr", &G::FASkinProgressDictionary, kSaved),
    Map("SuitActivityIdStr", "SuitActivityValueStr", &G::SuitActivityPD, kSaved),

    Bool("IsHasFirstJumpDead", &G::IsHasFirstJumpDead, kNotSaved),
    Bool("IsFirstFailed", &G::IsFirstFailed, kNotSaved),
    Int("AccuNotGetTopTimes", &G::AccuNotGetTopTimes, kSaved),
    Int("AccuNotGetTopThreeTimes", &G::AccuNotGetTopThreeTimes, kSaved),
    Int("AccuGetTopThreeTimes", &G::AccuGetTopThreeTimes, kSaved),
    Bool("EludeAllItem", &G::EludeAllItem, kSaved),
    Bool("CloseAITransfer", &G::CloseAITransfer, kSaved),
    Text("UseCarportRecord", &G::UseCarportRecord, kNotSaved),
    DateTicks("LastDailyRefreshTime", &G::LastDailyRefreshTime),
    Int("AccuLookADTimes", &G::AccuLookADTimes, kSaved),
    Int("AccuLookADCompletedTimes", &G::AccuLookADCompletedTimes, kSaved),
    Int("ADClickTimes", &G::ADClickTimes, kNotSaved),

    Int("NewUser", &G::NewUser, kNotSaved, M::WriteBack),

    Int("AlbumUnlockLv", &G::AlbumUnlockLv, kSaved),
    Int("NewSuitTimes", &G::NewSuitTimes, kSaved),
    List("UsedSuitIDStr", &G::UsedSuitID, StoredCodec::IntListAllParts),
    Bool("IsHighValuePlayer", &G::IsHighValuePlayer, kSaved),
    Int("UnlookADCompetitionTimes", &G::UnlookADCompetitionTimes, kSaved),
    Int("AmethystBoxOpenCount", &G::AmethystBoxOpenCount, kNotSaved),
    Int("GoldBoxOpenCount", &G::GoldBoxOpenCount, kNotSaved),
    Int("MysticalBoxOpenCount", &G::MysticalBoxOpenCount, kNotSaved),
    Int("MysticalBoxIntegral", &G::MysticalBoxIntegral, kSaved),
    Int("AmethystBoxCount", &G::AmethystBoxCount, kNotSaved),
    Int("isCanFreeOpenGold", &G::isCanFreeOpenGold, kNotSaved),
    Int("AmethystBoxGuaranteedNumber", &G::AmethystBoxGuaranteedNumber, kNotSaved),
    Int("GoldBoxGuaranteedNumber", &G::GoldBoxGuaranteedNumber, kNotSaved),
    Int("HighValuePlayerCompetitionTimes", &G::HighValuePlayerCompetitionTimes, kSaved),
    Int("LastClearBikeLevel", &G::LastClearBikeLevel, kNotSaved),
    Text("suitPlayerId", &G::suitPlayerId, kNotSaved),
    Int("isFirstOpenLimitPage", &G::isFirstOpenLimitPage, kNotSaved),

    Int("rainbowOccured", &G::rainbowOccured, kNotSaved),
    Int("rainbowOccuredFree", &G::rainbowOccuredFree, kNotSaved),

    // Read by steps of their own.
    Int("CurrentLevel", &G::CurrentLevel, kNotSaved, M::Keep, L::ByStep),
    Int("CurrentUseBikeId", &G::CurrentUseBikeId, kSaved, M::Keep, L::ByStep),
    Int("CurrentUseRiderId", &G::CurrentUseRiderId, kSaved, M::Keep, L::ByStep),
    Int("isNoviceGuide", &G::isNoviceGuide, kSaved, M::Keep, L::ByStep),
    Text("CurrentLanguage", &G::CurrentLanguage, kSaved, M::Keep, L::ByStep),

    // Written by its setter, read by the screens.
    Int("newPlayerDiscountDuration", &G::newPlayerDiscountDuration, kNotSaved, M::Keep, L::NotRead),
};

// Being consteval, this runs in the compiler, so comparing every pair of rows costs nothing at run
// time.
consteval bool KeysAreUnique() {
    for (size_t i = 0; i < std::size(kFields); ++i) {
        // Starting at i + 1 compares each pair once and never a row with itself: three rows give
        // the pairs 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < std::size(kFields); ++j) {
            if (kFields[i].key == kFields[j].key) return false;
            // Rows that are not maps have an empty valueKey. Without the empty test any two of
            // them would count as duplicates and the build would fail.
            if (!kFields[i].valueKey.empty() && kFields[i].valueKey == kFields[j].valueKey) return false;
        }
    }
    return true;
}
// A new row that reuses a key stops the build here, before two members can overwrite each other's
// stored value.
static_assert(KeysAreUnique(), "a stored key is declared twice");

// T has to be the exact member type that the row's variant holds, or std::get throws
// std::bad_variant_access. The makers guarantee the match between codec and type; a row written by
// hand has to keep it itself.
template <class T>
T& FieldOf(GameData& data, const StoredField::Member& member) {
    return data.*std::get<T GameData::*>(member);
}
// The const overload lets Write work on a const GameData, so saving cannot change the state being
// saved.
template <class T>
const T& FieldOf(const GameData& data, const StoredField::Member& member) {
    return data.*std::get<T GameData::*>(member);
}

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it, and pointers to
// its rows, for as long as the program runs.
std::span<const StoredField> GameDataFields::All() { return kFields; }

// A linear search in which either key of a map leads to the same row: "skinIdStr" and
// "skinValueStr" both return the row of SkinProgressDictionary, so writing through it stores both
// halves. The empty test keeps an empty search key from matching the unused valueKey of a plain
// row.
const StoredField* GameDataFields::Find(std::string_view key) {
    for (const StoredField& field : kFields)
        if (field.key == key || (!field.valueKey.empty() && field.valueKey == key)) return &field;
    return nullptr;
}

// For a map this asks about the id key only; the value key is not consulted.
bool StoredField::IsPresent() const { return platform::PlayerPrefs::HasKey(key); }

// A missing key is settled first by the row's rule; otherwise the codec picks the decoder. The
// result tells only whether the key was there, so it is false even when a rule has just filled the
// field, and true whatever the decoder made of the text.
bool StoredField::Read(GameData& data, const engine::VirtualClock& clock) const {
    platform::PrefsStore& store = platform::PlayerPrefs::Store();
    if (!store.HasKey(key)) {
        switch (missing) {
            case M::Keep:
                break;
            case M::WriteBack:
                // Stores the value the field holds right now, so the next load finds the key and
                // takes the normal path. Defaults must therefore be set before Read is called.
                Write(data);
                break;
            case M::NowTicksText:
            case M::NowTicksTextWriteBack:
                FieldOf<std::string>(data, member) = StoredState::EncodeTicks(clock.LocalTicks());
                // Matters for a row outside the periodic save, such as beforeLimitRewardTime:
                // without this write, each load would find the key missing again and restart the
                // time from now.
                if (missing == M::NowTicksTextWriteBack) Write(data);
                break;
            case M::NowUnixSeconds:
                // Nothing is stored here, so as long as the key stays missing, each load takes its
                // own current time.
                FieldOf<int>(data, member) = static_cast<int>(clock.UnixSeconds());
                break;
        }
        return false;
    }
    switch (codec) {
        case StoredCodec::Int: {
            int& field = FieldOf<int>(data, member);
            // The current value is handed over as the fallback, so initial values live in GameData
            // and are not repeated in the table.
            field = store.GetInt(key, field);
            break;
        }
        case StoredCodec::Float: {
            float& field = FieldOf<float>(data, member);
            field = store.GetFloat(key, field);
            break;
        }
        case StoredCodec::Text: {
            std::string& field = FieldOf<std::string>(data, member);
            field = store.GetString(key, field);
            break;
        }
        case StoredCodec::BoolText:
            StoredState::DecodeBool(store.GetString(key), key, FieldOf<bool>(data, member));
            break;
        case StoredCodec::IntList:
            // The list is not cleared first, so entries added earlier in the load survive: a list
            // holding 5 that reads "7,9," ends as 5, 7, 9. Reading the same row twice into one
            // GameData would append the stored entries twice.
            StoredState::DecodeIntList(store.GetString(key), key, FieldOf<std::vector<int>>(data, member));
            break;
        case StoredCodec::IntListAllParts:
            // Differs from the case above when the final comma is missing: "7,9" gives 7 and 9
            // here, but only 7 there.
            StoredState::DecodeIntListAllParts(store.GetString(key), key,
                                               FieldOf<std::vector<int>>(data, member));
            break;
        case StoredCodec::IntMap: {
            OrderedIntMap& map = FieldOf<OrderedIntMap>(data, member);
            // The decoder gets both texts and calls back with each id and its value, so the rule
            // for merging into the map stays here.
            StoredState::DecodeIntMap(store.GetString(key), store.GetString(valueKey), key,
                                      [&](int id, int value) {
                                          // With addCounts, an id already granted 1 with a stored
                                          // 2 ends at 3; without it, Set puts the stored 2 in
                                          // place. Adding makes the read unrepeatable: a second
                                          // Read on the same data would count the stored amounts
                                          // again.
                                          if (addCounts)
                                              map[id] += value;
                                          else
                                              map.Set(id, value);
                                      });
            break;
        }
        case StoredCodec::TicksText:
            StoredState::DecodeTicks(store.GetString(key), key, FieldOf<int64_t>(data, member));
            break;
        case StoredCodec::DateTicksText: {
            engine::DateTime& field = FieldOf<engine::DateTime>(data, member);
            // The decoder fills an int64, so a local stands in for the DateTime. The field is
            // replaced only if decoding succeeds and otherwise keeps its earlier date. The text
            // holds no time kind, so the result is marked Local, in line with the local ticks used
            // for missing times.
            int64_t ticks = field.Ticks();
            if (StoredState::DecodeTicks(store.GetString(key), key, ticks))
                field = engine::DateTime(ticks, engine::DateTimeKind::Local);
            break;
        }
    }
    return true;
}

// Writes whatever the field holds, with no regard to periodicSave, which is how rows marked
// kNotSaved get stored on demand. The static buffers are shared by all rows and calls, so calls
// must not overlap on different threads.
void StoredField::Write(const GameData& data) const {
    platform::PrefsStore& store = platform::PlayerPrefs::Store();
    // The texts are built in buffers kept between writes: the periodic save allocates nothing once
    // they have grown to the stored lists.
    static std::string text, values;
    // Large enough for any int64 in decimal: the longest, -9223372036854775808, takes 20
    // characters.
    char digits[24];
    switch (codec) {
        case StoredCodec::Int:
            store.SetInt(key, FieldOf<int>(data, member));
            break;
        case StoredCodec::Float:
            store.SetFloat(key, FieldOf<float>(data, member));
            break;
        case StoredCodec::Text:
            store.SetString(key, FieldOf<std::string>(data, member));
            break;
        case StoredCodec::BoolText:
            store.SetString(key, StoredState::EncodeBool(FieldOf<bool>(data, member)));
            break;
        // Both list codecs share one encoder; they part ways only in Read.
        case StoredCodec::IntList:
        case StoredCodec::IntListAllParts:
            StoredState::EncodeIntListInto(FieldOf<std::vector<int>>(data, member), text);
            store.SetString(key, text);
            break;
        case StoredCodec::IntMap:
            // Ids and values are encoded together from the same map, because the reader pairs the
            // two texts up again. A map of 3 to 2 and 8 to 1 puts 3 and 8 under key, and 2 and 1
            // under valueKey.
            StoredState::EncodeIntMap(FieldOf<OrderedIntMap>(data, member), text, values);
            store.SetString(key, text);
            // Both keys must be set in the same write. A new id list next to an old value list
            // would pair ids with the wrong values on the next load.
            store.SetString(valueKey, values);
            break;
        case StoredCodec::TicksText:
            // Hands over the local digits buffer, which lives only until Write returns, so the
            // encoded text is passed to the store within the same expression.
            store.SetString(key, StoredState::EncodeTicks(FieldOf<int64_t>(data, member), digits));
            break;
        case StoredCodec::DateTicksText:
            // Only the ticks are stored and the kind of the DateTime is dropped; Read puts Local
            // back, so these fields should hold local times.
            store.SetString(key, StoredState::EncodeTicks(FieldOf<engine::DateTime>(data, member).Ticks(), digits));
            break;
    }
}

}  // namespace zandrove
