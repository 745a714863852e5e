/*
 * Builds a text overlay and fills its rows with figures from the game data, the configuration and
 * the running race. The drop-down sets `ShowType`, which the reward, AI and battle pages check
 * before writing; the landing, dash and suit figures are written whatever page is chosen.
 * Everything ends in one `Write` that checks the row and reuses a shared buffer. Rows are
 * addressed by index, so pages share them and overwrite each other's text.
 */
#include "game/settings_tools/DebugInfo.h"

#include <array>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/types/CompetitionRecord.h"
#include "game/types/LandInfo.h"

namespace zandrove {

using engine::Vector2;

namespace {

// Fifteen rows take 450 of the box's 460 units, so a larger row count or height would run past it.
constexpr float kRowHeight = 30.0f;

// The order is that of the cases in `ChangeValue`, not of `EnumDebugInfoType`: battleInfo is entry
// 5 here but has the enum value 1.
constexpr std::array<const char*, 6> kPages = {"activityInfo",      "tryRewardInfo", "AIUseTimePerFrame",
                                               "RCUseTimePerFrame", "aiConfigInfo",  "battleInfo"};

// Uses the enum value as an index into the names, so the table must follow the enum's order.
// Values outside 0 to 7 give "unknown" instead of reading past the table.
const char* SuitAddName(SuitAddType kind) {
    static constexpr std::array<const char*, 8> names = {
        "none", "N2OTime", "chargeSpeed", "N2OSpeed", "normalSpeed", "rotGold", "landAngel", "perfactLandAngel"};
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : "unknown";
}

}  // namespace

engine::Template DebugInfo::Template() {
    return engine::Template("DebugInfo", [](engine::GameObject* root) {
        auto* overlay = root->AddComponent<DebugInfo>();
        PageBuilder::ImageAt(root, "", Vector2(0, 200), Vector2(375, 520), engine::Color(0, 0, 0, 0.5f));
        root->AddComponent<engine::Button>();
        engine::RectTransform* box = PageBuilder::Element(root, "infoBox", Vector2(0, -20), Vector2(360, 460));
        overlay->infoBox = engine::Ref<engine::Transform>(box);
        overlay->infoItem = engine::Template("InfoItem", [](engine::GameObject* row) {
            PageBuilder::TextAt(row, "", Vector2(0, 0), Vector2(360, kRowHeight), 20);
        });
        // This element must exist before the next line looks it up by name to attach the
        // drop-down. `Awake` searches for the same name.
        PageBuilder::ImageAt(root, "Dropdown", Vector2(0, 240), Vector2(360, 40));
        auto* pages = root->transform()->Find("Dropdown")->gameObject()->AddComponent<engine::Dropdown>();
        pages->SetCaptionText(PageBuilder::TextAt(root, "Dropdown/Label", Vector2(0, 0), Vector2(340, 36), 22));
        pages->AddOptions(std::vector<std::string>(kPages.begin(), kPages.end()));
    });
}

// With no DebugConfig at all the overlay counts as allowed; only a config with CloseDebug on hides
// it. The result can be null, so writers must check it.
DebugInfo* DebugInfo::Live() {
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (debug && debug->CloseDebug) return nullptr;
    return Instance.get().get();
}

// ---------------------------------------------------------------- creation

void DebugInfo::Awake() {
    // A duplicate logs an error but still sets up its own listeners and rows; `Instance` keeps
    // pointing to the first.
    if (!Instance.get())
        Instance = engine::Ref<DebugInfo>(this);
    else
        engine::Debug::LogError("duplicate debuginfo instance!");
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &DebugInfo::Onclick);
    if (engine::GameObject* found = engine::GameObject::Find("Dropdown"))
        if (auto* pages = found->GetComponent<engine::Dropdown>())
            pages->onValueChanged.AddListener(this, &DebugInfo::ChangeValue);
    line_.reserve(128);
    MakeRows(kRows);
}

void DebugInfo::OnDestroy() {
    // The test keeps a duplicate's destruction from unregistering the first overlay.
    if (Instance.get().get() == this) Instance = nullptr;
}

// Appends to `InfoList`, so the new rows' indices start at its current size. Positions count from
// the top on each call: row 0 sits at 215, row 1 at 185 and row 14 at 215 - 30 * 14 = -205.
void DebugInfo::MakeRows(int count) {
    engine::Transform* box = infoBox.get();
    if (!box || !infoItem) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* row = engine::Instantiate(infoItem, box);
        auto* rect = row->GetComponent<engine::RectTransform>();
        if (rect) rect->SetAnchoredPosition(Vector2(0, 215.0f - kRowHeight * static_cast<float>(i)));
        InfoList.emplace_back(row->GetComponent<engine::Text>());
    }
}

// The list is emptied first so that the new rows start again at index 0. Valid indices are then 0
// to 13, and a write to row 14 is skipped.
void DebugInfo::SetInfo() {
    InfoList.clear();
    MakeRows(kRowsAfterSetInfo);
}

// ---------------------------------------------------------------- the handlers

void DebugInfo::Onclick() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const Vector2 at = rect->anchoredPosition();
    // Toggles between two positions without a flag: from x = 0 it moves to -375, and from -375
    // back to -375 + 375 = 0. The 375 matches the panel's width.
    rect->SetAnchoredPosition(Vector2(-375.0f - at.x, at.y));
}

// The reward and AI pages are filled once, on selection, and `ShowType` must be set first because
// their methods return when it does not match. The other pages only change the type and wait for
// their writers.
void DebugInfo::ChangeValue(int value) {
    switch (value) {
        case 0: ShowType = EnumDebugInfoType::activityInfo; break;
        case 1:
            ShowType = EnumDebugInfoType::tryRewardInfo;
            ShowTryRewardInfo();
            break;
        case 2: ShowType = EnumDebugInfoType::AIUseTimePerFrame; break;
        case 3: ShowType = EnumDebugInfoType::RCUseTimePerFrame; break;
        case 4:
            ShowType = EnumDebugInfoType::aiConfigInfo;
            ShowAIConfig();
            break;
        case 5: ShowType = EnumDebugInfoType::battleInfo; break;
        default: break;
    }
}

// Rows 10 and 11 also belong to the AI page, so a landing replaces its last two figures. The
// stored time is the starting point for `OnplayerDashStoped`.
void DebugInfo::OnPlayerLanded(LandInfo info) {
    Write(10, "当前落地角度：", info.LandAngel);
    Write(11, "当前落地燃料：", info.DashFuel);
    tmp = world().clock().Now();
}

void DebugInfo::OnplayerDashStoped() {
    // Measures from the last landing, not from the start of the dash: a landing at 10.0 s and a
    // stop at 12.5 s show 2.5. The figure means something only after a landing has set `tmp`.
    Write(12, "当前喷气时间：", (world().clock().Now() - tmp).TotalSeconds());
}

// ---------------------------------------------------------------- the pages

void DebugInfo::ShowTryRewardInfo() {
    const GameData* data = GameData::Instance();
    if (ShowType != EnumDebugInfoType::tryRewardInfo || !data) return;
    Write(0, "未看广告场数：", data->UnlookADCompetitionTimes);
    Write(1, "是否为高价值：", data->IsHighValuePlayer);
    Write(2, "高价值场数：", data->HighValuePlayerCompetitionTimes);
}

void DebugInfo::ShowAIConfig() {
    const GameConfig* c = GameConfig::instance.get().get();
    const GameManager* session = GameManager::instance.get().get();
    if (ShowType != EnumDebugInfoType::aiConfigInfo || !c) return;
    Write(0, "躲避障碍概率：", c->AIChanceToEludeDeathBarrier);
    Write(1, "低速：", c->AISpeedSlow);
    Write(2, "高速：", c->AISpeedQuick);
    Write(3, "配置关闭传送：", c->CloseAITransfer);
    // The race is optional on this page: without one this row shows 0 and the others still come
    // from the configuration.
    Write(4, "传送限定时间：", session ? session->AISpeedChangeDelay : 0.0f);
    Write(5, "加速带概率：", c->AIChanceToGetSpeedUp);
    Write(6, "完美落地概率：", c->AIChanceToFallPerfect);
    Write(7, "正常落地概率：", c->AIChanceToFallNormal);
    Write(8, "死亡落地概率：", c->AIChanceToFallFailed);
    Write(9, "阻挡玩家概率：", c->AIChanceToResistPlayer);
    Write(10, "阻挡次数：", c->AITimesToResistPlayer);
    Write(11, "阻挡间隔：", c->AIIntervalTimeToResistPlayer);
}

// Needs the configuration, the game data and a race; if one is missing, all rows keep their old
// text.
void DebugInfo::ShowBattleInfo() {
    const GameConfig* c = GameConfig::instance.get().get();
    const GameData* data = GameData::Instance();
    const GameManager* session = GameManager::instance.get().get();
    if (ShowType != EnumDebugInfoType::battleInfo || !c || !data || !session) return;
    // The gap is the player's z minus the first AI's, so 120 against 100 gives 20 and a player at
    // the smaller z gives a negative number. It stays 0 without a player or a first AI.
    float gap = 0.0f;
    if (session->player && !session->AIList.empty() && session->AIList.front())
        gap = session->player->transform()->position().z - session->AIList.front()->transform()->position().z;
    // Negated because the label asks whether the transfer is possible; row 7 shows the separate
    // flag from the game data as it is.
    Write(0, "当前可以传送：", !c->CloseAITransfer);
    Write(1, "新套装弱化数：", data->NewSuitTimes);
    Write(2, "首AI距玩家：", gap);
    Write(3, "触发传送距离：", c->MaxDistanceFromAIToPlayer);
    Write(4, "触发传送时间：", session->AISpeedChangeDelay);
    Write(5, "距离触发传送：", session->keepTopTime);
    Write(6, "玩家基础车速：", c->触屏车速);
    Write(7, "临时关闭传送：", data->CloseAITransfer);
}

void DebugInfo::ShowSuitInfo() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    // The suit's bonuses come first, so the later rows move with their number: three bonuses fill
    // rows 0 to 2, the speed goes to row 3 and the rotation gold to row 4.
    size_t row = 0;
    for (const auto& [kind, value] : data->curSuitAdd) Write(row++, std::string(SuitAddName(kind)) + ":", value);
    const PlayerController* player = PlayerController::instance.get().get();
    Write(row++, "当前速度：", player ? player->motor_speed : 0.0f);
    const GameManager* session = GameManager::instance.get().get();
    Write(row, "当前总转圈金币：", session && session->CompeRecord ? session->CompeRecord->RotGold : 0);
}

// ---------------------------------------------------------------- rows

void DebugInfo::Write(size_t row, std::string_view prefix, std::string_view value) {
    // The other overloads end here, so this check covers every write, including rows whose text
    // component is gone.
    if (row >= InfoList.size() || !InfoList[row]) return;
    // Assigning reuses the buffer's capacity. Neither argument may point into `line_`, since this
    // overwrites it before the value is appended.
    line_.assign(prefix);
    line_.append(value);
    InfoList[row]->AssignText(line_);
}

void DebugInfo::Write(size_t row, std::string_view prefix, float value) {
    Write(row, prefix, engine::ToString(value));
}
void DebugInfo::Write(size_t row, std::string_view prefix, double value) {
    Write(row, prefix, engine::ToString(value));
}
void DebugInfo::Write(size_t row, std::string_view prefix, int value) {
    Write(row, prefix, engine::ToString(value));
}
void DebugInfo::Write(size_t row, std::string_view prefix, long long value) {
    Write(row, prefix, engine::ToString(value));
}
void DebugInfo::Write(size_t row, std::string_view prefix, bool value) {
    // The explicit string_view matters: a plain `const char*` converts to bool in preference to
    // string_view, so this overload would call itself without end.
    Write(row, prefix, std::string_view(value ? "True" : "False"));
}

}  // namespace zandrove
