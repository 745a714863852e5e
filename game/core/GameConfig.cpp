/*
 * Fills the tuning record from the bound tables and derives further values from it. The tuning
 * list is expanded here into compile-time checks and into kTuning, whose entries pair a member
 * pointer with a key and a rule. The readers walk kTuning; numbers looked up by key go through
 * Apply, which converts them by rule, and Store, which writes the field. Awake reads the chest
 * amounts, then AIConfig, then basics, and that order decides which player speed the AI distance
 * uses. ComputeFirstFrameValues needs those reads done first.
 */
#include "game/core/GameConfig.h"

#include <optional>
#include <string>

#include "engine/core/Singleton.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"
#include "game/services/AndroidSDK.h"

namespace zandrove {

engine::WorldStatic<engine::Ref<GameConfig>> GameConfig::instance;

namespace {

// Which field types a rule can fill; checked for every declared value at compile time.
template <TuningRule R, class T>
constexpr bool RuleFits() {
    // A rule without a case here ends at the final false, so the first entry that uses it stops
    // the build. The type must match exactly because Store does not convert.
    switch (R) {
        case TuningRule::Fixed:
        case TuningRule::Computed:
            return true;
        case TuningRule::Float:
        case TuningRule::FloatOr:
        case TuningRule::PositiveOr1:
        case TuningRule::Hours:
            return std::is_same_v<T, float>;
        case TuningRule::Floor:
        case TuningRule::Trunc:
        case TuningRule::TruncOr:
        case TuningRule::LookedUpOnly:
            return std::is_same_v<T, int>;
        case TuningRule::IsOne:
            return std::is_same_v<T, bool>;
        case TuningRule::Ranking:
        case TuningRule::ChestAmounts:
            return std::is_same_v<T, IntList>;
    }
    return false;
}

// Ties source and rule in both directions, so a rule that needs a table cannot sit on an entry
// with source None, which the readers would pass over, leaving the default in place.
#define ZANDROVE_GAMECONFIG_CHECK(type, field, defaultValue, source, key, rule, argument)                  \
    static_assert(RuleFits<TuningRule::rule, type>(), "the rule of " #field " does not fit its type");     \
    static_assert((TuningSource::source == TuningSource::None) ==                                          \
                      (TuningRule::rule == TuningRule::Fixed || TuningRule::rule == TuningRule::Computed), \
                  #field " is read from a table exactly when its rule reads one");
ZANDROVE_GAMECONFIG_TUNING(ZANDROVE_GAMECONFIG_CHECK)
#undef ZANDROVE_GAMECONFIG_CHECK

double DefaultNumber(float value) { return value; }
double DefaultNumber(int value) { return value; }
double DefaultNumber(bool value) { return value ? 1 : 0; }
double DefaultNumber(const IntList&) { return 0; }

// The lambda gives the default its declared type before DefaultNumber picks an overload; a bare {}
// would not say which one is meant. Entries keep the list's order, which is also the order in
// which fields are written and missing keys logged.
const TuningValue kTuning[] = {
#define ZANDROVE_GAMECONFIG_ENTRY(type, field, defaultValue, source, key, rule, argument) \
    TuningValue{#field,                                                                   \
                &GameConfig::field,                                                       \
                DefaultNumber([] {                                                        \
                    type value = defaultValue;                                            \
                    return value;                                                         \
                }()),                                                                     \
                TuningSource::source,                                                     \
                key,                                                                      \
                TuningRule::rule,                                                         \
                argument},
    ZANDROVE_GAMECONFIG_TUNING(ZANDROVE_GAMECONFIG_ENTRY)
#undef ZANDROVE_GAMECONFIG_ENTRY
};

std::string ValueText(const GameConfig& config, const TuningValue& value) {
    return std::visit(
        [&](auto member) -> std::string {
            const auto& field = config.*member;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, IntList>)
                return "(" + std::to_string(field.size()) + " entries)";
            else
                return engine::ToString(field);
        },
        value.member);
}

// The key is passed separately because a Ranking entry's value.key holds several joined names, and
// the log has to name the one that was not found.
void ReportMissingKey(const GameConfig& config, std::string_view table, std::string_view key,
                      const TuningValue& value) {
    engine::Debug::LogError("GameConfig: the " + std::string(table) + " key \"" + std::string(key) +
                            "\" is missing; " + std::string(value.field) + " keeps " +
                            ValueText(config, value));
}

// T must be the field's exact type: for another alternative get_if returns null and nothing is
// written. Callers therefore cast first, as with the double argument of a TruncOr field.
template <class T>
void Store(GameConfig& config, const TuningValue& value, T result) {
    if (auto member = std::get_if<T GameConfig::*>(&value.member)) config.** member = std::move(result);
}

// Applies one looked-up key; `found` is the row's value, or nothing when the key is absent.
void Apply(GameConfig& config, const TuningValue& value, std::optional<float> found, std::string_view table) {
    // Absence is settled before any conversion. A row that holds 0 counts as present and goes on
    // to the second switch, so it replaces the default.
    if (!found) {
        switch (value.rule) {
            case TuningRule::TruncOr:
                Store(config, value, static_cast<int>(value.argument));
                return;
            case TuningRule::FloatOr:
                Store(config, value, static_cast<float>(value.argument));
                return;
            case TuningRule::LookedUpOnly:
                Store(config, value, 0);
                return;
            default:
                ReportMissingKey(config, table, value.key, value);
                return;
        }
    }
    const float v = *found;
    switch (value.rule) {
        case TuningRule::Float:
        case TuningRule::FloatOr:
            Store(config, value, v);
            break;
        case TuningRule::Floor:
            Store(config, value, engine::Mathf::FloorToInt(v));
            break;
        case TuningRule::Trunc:
        case TuningRule::TruncOr:
            Store(config, value, engine::Mathf::TruncToInt(v));
            break;
        case TuningRule::PositiveOr1:
            Store(config, value, v <= 0 ? 1.0f : v);
            break;
        case TuningRule::IsOne:
            Store(config, value, v == 1.0f);
            break;
        case TuningRule::Hours:
            Store(config, value, v * 3600.0f);
            break;
        case TuningRule::LookedUpOnly:
            // As the live game behaves: the battle pass stays off whatever the table says.
            Store(config, value, 0);
            break;
        // Fixed and Computed have no table, and Ranking and ChestAmounts are handled in their own
        // readers, so no entry of the list arrives here.
        default:
            break;
    }
}

// " 5, 10 ,20" reads as 5, 10, 20. A part that is not an integer is skipped with an error line
// instead of stopping the whole read.
IntList ParseAmounts(std::string_view text, const std::string& context) {
    IntList amounts;
    for (const std::string& part : engine::Strings::Split(text, ',')) {
        int amount = 0;
        if (engine::TryParseInt(part, amount)) {
            amounts.push_back(amount);
        } else {
            // Skipping leaves no gap: "5,x,20" yields 5, 20, so 20 moves from third place to
            // second.
            engine::Debug::LogError(context + ": \"" + part +
                                    "\" in the rewards list is not an integer; skipped");
        }
    }
    return amounts;
}

// Compares member pointers, not names. An entry of another field type gives null from get_if and
// so never matches.
bool IsField(const TuningValue& value, float GameConfig::*member) {
    auto own = std::get_if<float GameConfig::*>(&value.member);
    return own && *own == member;
}
bool IsField(const TuningValue& value, int GameConfig::*member) {
    auto own = std::get_if<int GameConfig::*>(&value.member);
    return own && *own == member;
}

}  // namespace

std::span<const TuningValue> GameConfig::TuningValues() { return kTuning; }

void GameConfig::Awake() {
    if (!sources_.basicsTable && !sources_.aiConfig && !sources_.luckyboxReward)
        engine::Debug::LogWarning("GameConfig: created without tables; the defaults stay in use");
    if (sources_.luckyboxReward) ReadLuckyboxReward(*sources_.luckyboxReward);
    // From here on the record can be reached through instance, with its chest lists filled but its
    // AIConfig and basics fields still at their defaults.
    engine::KeepFirstInstanceQuietly(instance, this);
    if (sources_.aiConfig) ReadAIConfig(*sources_.aiConfig);
    if (sources_.basicsTable) ReadBasics(*sources_.basicsTable, sources_.sensitivity);
    // The tables belong to GameData; nothing here keeps pointing at them.
    sources_ = {};
}

void GameConfig::Start() { ComputeFirstFrameValues(); }

// Does not repeat ComputeFirstFrameValues, so the rotation and gravity values stay as they were
// until that is called too.
void GameConfig::ReadTables(const Sources& sources) {
    if (sources.luckyboxReward) ReadLuckyboxReward(*sources.luckyboxReward);
    if (sources.aiConfig) ReadAIConfig(*sources.aiConfig);
    if (sources.basicsTable) ReadBasics(*sources.basicsTable, sources.sensitivity);
}

void GameConfig::ReadLuckyboxReward(const LuckyboxReward& table) {
    for (const TuningValue& value : kTuning) {
        if (value.rule != TuningRule::ChestAmounts) continue;
        const size_t row = static_cast<size_t>(value.argument);
        IntList amounts;
        if (row < table.Entities.size()) {
            amounts =
                ParseAmounts(table.Entities[row].rewards, "table " + std::string(LuckyboxReward::AssetName) +
                                                              " row " + std::to_string(row));
        } else {
            engine::Debug::LogError("GameConfig: the LuckyboxReward table has no row " + std::to_string(row) +
                                    "; " + std::string(value.field) + " stays empty");
        }
        // Stored even when the row is absent, so a repeated read replaces an earlier list with an
        // empty one.
        Store(*this, value, std::move(amounts));
    }
}

// With the declared defaults MaxDistanceFromAIToPlayer becomes 3 * (65 - 20) = 135. On a later
// ReadTables the player's speed is the one the previous basics read left, so the same table can
// give another distance.
void GameConfig::ReadAIConfig(const AIConfig& table) {
    for (const TuningValue& value : kTuning) {
        if (value.source != TuningSource::AIConfig) continue;
        if (value.rule == TuningRule::Ranking) {
            IntList ranking;
            for (const std::string& key : engine::Strings::Split(value.key, '|')) {
                const AIEntity* row = table.FindByKey(key);
                if (!row) ReportMissingKey(*this, AIConfig::AssetName, key, value);
                // A missing key still takes a place, so later ranks keep their index: 12.7,
                // absent, 5 gives 12, 0, 5.
                ranking.push_back(row ? engine::Mathf::TruncToInt(row->value) : 0);
            }
            Store(*this, value, std::move(ranking));
            continue;
        }
        const AIEntity* row = table.FindByKey(value.key);
        Apply(*this, value, row ? std::optional<float>(row->value) : std::nullopt, AIConfig::AssetName);
    }
    // As the live game behaves: the basics table is read only after this, so the player's speed
    // here is still the constructor's.
    MaxDistanceFromAIToPlayer = MaxTimeDistanceFromAIToPlayer * (AISpeedQuick - 触屏车速);
    AIJudegOperationDistance = 20;
}

// The steering speed is computed after the loop because the loop writes 左右移动速度 from its own row
// and would overwrite it. Bounds of 0.1 and 0.3 with a sensitivity of 0.5 give 0.1 + 0.5 * 0.2 =
// 0.2. The sensitivity is not clamped here, so a value outside 0 to 1 leaves the bounds.
void GameConfig::ReadBasics(const basics& table, float sensitivity) {
    bool boundsPresent = true;
    for (const TuningValue& value : kTuning) {
        if (value.source != TuningSource::Basics) continue;
        const BasicsEntity* row = table.FindByKey(value.key);
        Apply(*this, value, row ? std::optional<float>(row->value) : std::nullopt, basics::AssetName);
        if (!row &&
            (IsField(value, &GameConfig::左右移动速度上限) || IsField(value, &GameConfig::左右移动速度下限)))
            boundsPresent = false;
        if (IsField(value, &GameConfig::插屏动画开关))
            engine::Debug::Log("插屏动画开关 : " + engine::ToString(插屏动画开关));
        if (IsField(value, &GameConfig::Bundle时间戳))
            engine::Debug::Log("bundle:2020" + engine::Format("{0:00000000}", Bundle时间戳));
    }
    // Without both bounds the steering would drop to nothing; it keeps its own row's value then.
    if (boundsPresent) 左右移动速度 = 左右移动速度下限 + sensitivity * (左右移动速度上限 - 左右移动速度下限);
}

void GameConfig::ComputeFirstFrameValues() {
    float spinSpeed = 触屏特技转速;
    // The negated test also catches NaN, which a plain <= 0 would let through to the division.
    // Only the local copy is replaced; the field keeps its value.
    if (!(spinSpeed > 0)) {
        engine::Debug::LogError("GameConfig: 触屏特技转速 is " + engine::ToString(spinSpeed) +
                                "; the AI riders plan their flips with 8 instead");
        spinSpeed = 8.0f;
    }
    // Rounded up so that a whole turn fits: 8 gives 45 frames, or 45 / 60 = 0.75 seconds, while 7
    // gives 51.4 and so 52 frames.
    FramesPerRotation = engine::Mathf::CeilToInt(360.0f / spinSpeed);
    TimeCostToRotation360 = static_cast<float>(FramesPerRotation) / static_cast<float>(FramePerSeconds);
    // Multiplying by the frame rate twice turns a per-frame change of a per-frame speed into
    // per-second units: at 60 the factor is 3600, so -0.01 becomes 36.
    GravityAbs = engine::Mathf::Abs(重力加速度 * static_cast<float>(FramePerSeconds) *
                                    static_cast<float>(FramePerSeconds));
    // The share of rewarded videos sent to the plugin's first ad path is a tuning value.
    AndroidSDK::showNowChannel = 比例;
}

void GameConfig::ResetAIInitDistance(int stageTotalLength) {
    if (!(触屏车速 > 0)) {
        engine::Debug::LogError("GameConfig: 触屏车速 is " + engine::ToString(触屏车速) +
                                "; the AI riders keep their last spread");
        return;
    }
    float d = 触屏车速 - AISpeedSlow;
    // The upper bound is applied last, so it wins if the two cross. With a player speed of 50, a
    // slow speed of 35 and bounds of 5 and 10, d goes from 15 to 10, and a stage length of 1000
    // gives 10 / 50 * 1000 = 200.
    if (AI分布最小计算速度差 > d) d = AI分布最小计算速度差;
    if (AI分布最大计算速度差 < d) d = AI分布最大计算速度差;
    AIInitDistance = d / 触屏车速 * static_cast<float>(stageTotalLength);
}

}  // namespace zandrove
