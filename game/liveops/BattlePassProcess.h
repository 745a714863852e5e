#pragma once
// The battle-pass bar, on the main menu and on the quest-and-sign popup: it turns the stored
// experience into levels and animates the fill towards it, one level a second on a large gain.
// Beyond the table's last level every level needs 30; a need below 1 (a broken download) counts
// as 1, with one warning, so the level loop always ends.

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class BattlePassProcess : public engine::Behaviour {
    ZANDROVE_METHODS(BattlePassProcess, ZMETHOD(BattlePassProcess, RefreshUI), ZMETHOD(BattlePassProcess, initData))

  public:
    static constexpr int kNeedPastTheTable = 30;

    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::Transform> LevelIcon;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> processText;
    int currentLevelExp = 0;
    int currentLevelMaxExp = 0;
    engine::Sequence mScoreSequence;

    // A bar under `parent` at `path`: "Fill", "LevelIcon/Text" (the level) and "Text" (the progress).
    static BattlePassProcess* Build(engine::GameObject* parent, const char* path);
    // The same parts on an existing object (the main menu's bar).
    static BattlePassProcess* Attach(engine::GameObject* root);
    // The bar on `t`'s object, if any.
    static BattlePassProcess* Of(engine::Transform* t);
    // The need of the level after `level`.
    static int NeedAfter(int level);
    // Turns the stored experience into levels, storing and reporting each level gained (the bars
    // and the page run the same climb); returns the need of the level now being climbed.
    static int ApplyStoredExperience();
    // Writes the level and its experience and reports the level.
    static void StoreLevel();

    void Start() override;
    void OnDestroy() override { KillSequence(); }

    void initData();
    void RefreshUI();
    void FillProcess(float targetNum, engine::Transform* ts, float startNum, bool isFillUp);
    void KillSequence();
    void SaveData();

  private:
    void SetCurrentLevelMaxExp();
    void Draw(int exp);
};

}  // namespace zandrove
