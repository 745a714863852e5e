#pragma once
// The debug overlay of test builds: a column of text rows, a drop-down that picks which page of
// figures the rows show, and a click that slides the overlay in and out. Other parts write rows
// by index; a writer that finds no overlay, or a row past the last, skips its write. The hub makes
// the overlay on its creation only in GM builds with the debug switches' CloseDebug off.
//
// Rows are never cleared when the page changes: a row keeps its last text until written again.
// The battle page is written every frame of a race, so rows are formatted into one reused buffer
// and a row whose text did not change is left alone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"

namespace zandrove {

class LandInfo;

enum class EnumDebugInfoType {
    activityInfo = 0,
    battleInfo = 1,
    tryRewardInfo = 2,
    AIUseTimePerFrame = 3,
    RCUseTimePerFrame = 4,
    aiConfigInfo = 5
};

class DebugInfo : public engine::Behaviour {
  public:
    static constexpr int kRows = 15;
    static constexpr int kRowsAfterSetInfo = 14;

    // The first overlay created.
    static inline engine::WorldStatic<engine::Ref<DebugInfo>> Instance;

    // The overlay's template: the row template, `infoBox`, the button on the root and the
    // "Dropdown" with its six pages.
    static engine::Template Template();

    engine::Template infoItem;  // one text row
    engine::Ref<engine::Transform> infoBox;
    std::vector<engine::Ref<engine::Text>> InfoList;
    engine::DateTime tmp;  // the player's last landing, for the dash timer
    EnumDebugInfoType ShowType = EnumDebugInfoType::activityInfo;

    // The overlay a writer may write to: the first one, while CloseDebug is off.
    static DebugInfo* Live();

    void Awake() override;
    void OnDestroy() override;

    void ChangeValue(int value);
    void Onclick();
    bool IsShowActivityInfo() const { return ShowType == EnumDebugInfoType::activityInfo; }

    void ShowTryRewardInfo();
    void ShowAIConfig();
    void ShowBattleInfo();
    void ShowSuitInfo();
    void SetInfo();
    void OnPlayerLanded(LandInfo info);
    void OnplayerDashStoped();

    // Row i becomes prefix + value (flags "True"/"False"); past the last row nothing happens.
    void Write(size_t row, std::string_view prefix, std::string_view value);
    void Write(size_t row, std::string_view prefix, float value);
    void Write(size_t row, std::string_view prefix, double value);
    void Write(size_t row, std::string_view prefix, int value);
    void Write(size_t row, std::string_view prefix, long long value);
    void Write(size_t row, std::string_view prefix, bool value);

  private:
    void MakeRows(int count);
    std::string line_;
};

}  // namespace zandrove
