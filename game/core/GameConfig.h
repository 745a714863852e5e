#pragma once
// The game's tuning record. It sits on the GameManager object; when it wakes it replaces its
// defaults with the values of the `basics`, `AIConfig` and `LuckyboxReward` tables (after the A/B
// override of `basics`), and on its first frame it derives the rotation and gravity values the AI
// riders plan with. Nearly every subsystem reads its fields through `instance`.
//
// Most fields are named after their `basics` key; GameConfigTuning.h lists every field once with
// its default, key and rule.

#include <span>
#include <string_view>
#include <variant>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/core/GameConfigTuning.h"
#include "game/core/tables/ItemTables.h"
#include "game/core/tables/TuningTables.h"

namespace zandrove {

struct TuningValue;

class GameConfig : public engine::Behaviour {
  public:
    // What the record reads when it wakes; the tables are those GameData has bound, and the
    // sensitivity is the player's stored steering sensitivity.
    struct Sources {
        const basics* basicsTable = nullptr;
        const AIConfig* aiConfig = nullptr;
        const LuckyboxReward* luckyboxReward = nullptr;
        float sensitivity = 0.5f;
    };

    // The first GameConfig created; a later one never replaces it while it lives.
    static engine::WorldStatic<engine::Ref<GameConfig>> instance;
    static constexpr std::string_view rewardLevelMapName = "coinsroad";

#define ZANDROVE_GAMECONFIG_FIELD(type, field, defaultValue, source, key, rule, argument) \
    type field = defaultValue;
    ZANDROVE_GAMECONFIG_TUNING(ZANDROVE_GAMECONFIG_FIELD)
#undef ZANDROVE_GAMECONFIG_FIELD

    GameConfig() = default;
    explicit GameConfig(const Sources& sources) : sources_(sources) {}

    // Sets what the record reads when it wakes (for an object built inactive).
    void SetSources(const Sources& sources) { sources_ = sources; }

    // On creation: the chest amounts, `instance`, then the AIConfig and basics values.
    void Awake() override;
    // The first frame: the derived rotation and gravity values.
    void Start() override;

    // Reads the three tables in the creation order (without touching `instance`). A null table
    // leaves its values at what they are.
    void ReadTables(const Sources& sources);
    void ComputeFirstFrameValues();

    // Spreads the AI riders for the coming race over the stage's total track length.
    void ResetAIInitDistance(int stageTotalLength);
    void ConfigCheck() {}

    // The declaration of every tuning value, in field order.
    static std::span<const TuningValue> TuningValues();

  private:
    void ReadLuckyboxReward(const LuckyboxReward& table);
    void ReadAIConfig(const AIConfig& table);
    void ReadBasics(const basics& table, float sensitivity);

    Sources sources_;
};

struct TuningValue {
    using Member =
        std::variant<float GameConfig::*, int GameConfig::*, bool GameConfig::*, IntList GameConfig::*>;

    std::string_view field;
    Member member;
    double defaultValue;  // the constructor's value of a number or switch (0 for a list)
    TuningSource source;
    std::string_view key;  // empty when not read by key
    TuningRule rule;
    double argument;  // the fallback of an optional key, or the map chest's row of a list
};

}  // namespace zandrove
