/*
 * Turns stored battle-pass experience into levels and draws the progress bar for it. Level and
 * experience live in GameData; the bar keeps just what it needs for drawing. There are two ways
 * in: initData climbs all due levels at once through ApplyStoredExperience and draws the result,
 * while RefreshUI animates one level at a time through FillProcess, whose closing callback takes
 * the level and calls RefreshUI again. Both take their needs from NeedAfter, which never returns
 * less than 1.
 */
#include "game/liveops/BattlePassProcess.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

using engine::Vector2;

BattlePassProcess* BattlePassProcess::Build(engine::GameObject* parent, const char* path) {
    return Attach(PageBuilder::ImageAt(parent, path, Vector2(0, 0), Vector2(560, 40))->gameObject());
}

BattlePassProcess* BattlePassProcess::Of(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<BattlePassProcess>() : nullptr;
}

BattlePassProcess* BattlePassProcess::Attach(engine::GameObject* root) {
    auto* bar = root->AddComponent<BattlePassProcess>();
    engine::Image* fill = PageBuilder::ImageAt(root, "Fill", Vector2(0, 0), Vector2(560, 40));
    fill->SetRaycastTarget(false);
    bar->Fill = engine::Ref<engine::Image>(fill);
    engine::Image* icon = PageBuilder::ImageAt(root, "LevelIcon", Vector2(-300, 0), Vector2(60, 60));
    icon->SetRaycastTarget(false);
    bar->LevelIcon = engine::Ref<engine::Transform>(icon->transform());
    bar->levelText = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "LevelIcon/Text", Vector2(0, 0), Vector2(60, 60), 24));
    bar->processText = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "Text", Vector2(0, 0), Vector2(560, 40), 22));
    return bar;
}

int BattlePassProcess::NeedAfter(int level) {
    const GameData* data = GameData::Instance();
    // A player on stored level 0 is working towards row 1, hence the plus one.
    const battlePassEntity* row = data ? data->GetBattlePassEntityByLevel(level + 1) : nullptr;
    const int need = row ? row->levelExp : kNeedPastTheTable;
    if (need >= 1) return need;
    // One warning per run of the game.
    static engine::WorldStatic<bool> warned{false};
    if (!warned.get()) {
        warned = true;
        engine::Debug::LogWarning("BattlePassProcess: level " + std::to_string(level + 1) + " needs " +
                                  std::to_string(need) + " experience; 1 is used");
    }
    return 1;
}

void BattlePassProcess::SetCurrentLevelMaxExp() {
    const GameData* data = GameData::Instance();
    currentLevelMaxExp = NeedAfter(data ? data->BattlePass_CurrentLevel : 0);
}

void BattlePassProcess::Start() { initData(); }

void BattlePassProcess::SaveData() { StoreLevel(); }

void BattlePassProcess::StoreLevel() {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->setBattlePassCurrentLevel();
    data->setBattlePassCurrentLevelExp();
    FEventSDK::LogUserInfo("userBattlePassLevel", data->BattlePass_CurrentLevel);
}

int BattlePassProcess::ApplyStoredExperience() {
    GameData* data = GameData::Instance();
    if (!data) return NeedAfter(0);
    int need = NeedAfter(data->BattlePass_CurrentLevel);
    // Whatever exceeds a need is carried on. With needs of 30, level 2 and 75 experience: 75
    // becomes 45, then 15, and the loop stops at level 4 with 15 left.
    while (data->BattlePass_CurrentLevelExp >= need) {
        data->BattlePass_CurrentLevelExp -= need;
        ++data->BattlePass_CurrentLevel;
        need = NeedAfter(data->BattlePass_CurrentLevel);
        StoreLevel();
    }
    return need;
}

void BattlePassProcess::Draw(int exp) {
    const GameData* data = GameData::Instance();
    // The icon shows the level being worked on, one above the stored level: stored 4 shows 5.
    if (engine::Text* level = levelText.get()) level->SetText(std::to_string((data ? data->BattlePass_CurrentLevel : 0) + 1));
    if (engine::Text* text = processText.get()) text->SetText(std::to_string(exp) + "/" + std::to_string(currentLevelMaxExp));
    // currentLevelMaxExp starts as 0 and must have been set by initData or RefreshUI before this
    // division.
    if (engine::Image* fill = Fill.get()) fill->SetFillAmount(static_cast<float>(exp) / static_cast<float>(currentLevelMaxExp));
}

void BattlePassProcess::initData() {
    GameData* data = GameData::Instance();
    if (!data) return;
    currentLevelMaxExp = ApplyStoredExperience();
    currentLevelExp = data->BattlePass_CurrentLevelExp;
    Draw(currentLevelExp);
}

void BattlePassProcess::RefreshUI() {
    GameData* data = GameData::Instance();
    if (!data) return;
    SetCurrentLevelMaxExp();
    const int exp = data->BattlePass_CurrentLevelExp;
    // The target stops at the need of the current level. With 70 experience and a need of 30 the
    // bar runs to 30, and the callback of FillProcess deals with the other 40 in further rounds.
    const bool fillUp = exp >= currentLevelMaxExp;
    const float target = static_cast<float>(fillUp ? currentLevelMaxExp : exp);
    // The bar goes on from what it shows.
    float start = 0.0f;
    if (engine::Text* text = processText.get()) {
        const std::string& shown = text->text();
        const size_t slash = shown.rfind('/');
        // The text has the form Draw gives it, so "12/30" starts the animation at 12; text without
        // a slash or a readable number starts it at 0.
        if (slash == std::string::npos || !engine::TryParseFloat(shown.substr(0, slash), start)) start = 0.0f;
    }
    FillProcess(target, processText.get() ? processText->transform() : nullptr, start, fillUp);
}

void BattlePassProcess::FillProcess(float targetNum, engine::Transform* /*ts*/, float startNum, bool isFillUp) {
    // Two sequences at once would both reach the callback below and could take the same level
    // twice.
    KillSequence();
    engine::Ref<BattlePassProcess> self(this);
    mScoreSequence = engine::Tweens::Sequence(this);
    mScoreSequence.Append(engine::Tweens::Float(this, startNum, targetNum, 1.0f, [self](float v) {
        if (BattlePassProcess* bar = self.get()) bar->Draw(static_cast<int>(std::floor(v)));
    }));
    mScoreSequence.AppendCallback([self, isFillUp] {
        BattlePassProcess* bar = self.get();
        GameData* data = GameData::Instance();
        if (!bar || !data) return;
        // The handle is dropped first: RefreshUI below leads to KillSequence, which would
        // otherwise kill the sequence that is still running this callback.
        bar->mScoreSequence = engine::Sequence();
        if (!isFillUp) {
            bar->currentLevelExp = data->BattlePass_CurrentLevelExp;
            return;
        }
        data->BattlePass_CurrentLevelExp -= bar->currentLevelMaxExp;
        ++data->BattlePass_CurrentLevel;
        bar->SaveData();
        bar->currentLevelExp = 0;
        bar->SetCurrentLevelMaxExp();
        // Also sets the starting point of the next round, because RefreshUI reads the shown text
        // and now finds 0 in front of the slash.
        bar->Draw(0);
        if (UIManager* hub = UIManager::Instance()) hub->UIScaleMagnifying(bar->LevelIcon.get(), engine::Vector3(1.2f, 1.2f, 1.2f));
        // Each round takes at least 1 off the experience, so the chain ends with a round whose
        // target lies below the need.
        bar->RefreshUI();
    });
}

void BattlePassProcess::KillSequence() {
    if (mScoreSequence.IsActive()) mScoreSequence.Kill();
    mScoreSequence = engine::Sequence();
}

}  // namespace zandrove
