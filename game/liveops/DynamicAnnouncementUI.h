#pragma once
// The server announcements popup (kind dynamicAnnouncement): the due announcements one after
// another, highest id first, each with its OK button. A "once" announcement shows up to three
// rewards that OK grants for good; a "repeat" one shows a not-today toggle, shows once a run and,
// closed with the toggle on, stays away until the next 01:00. Between two announcements the
// popup shrinks and pops in again; with none left it goes, and the main menu's announcement step
// is over.
//
// OK acts once per announcement: the shrink holds the input lock, and a second OK of the same
// announcement (a tap that slips through) grants and records nothing.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace zandrove {

class DynamicAnnouncementUI : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "DynamicAnnouncementUI";
    // The reward ids with a picture, in the order of `sprites`.
    static constexpr int kPictureIds[8] = {1000, 1001, 801, 802, 803, 804, 805, 806};
    static constexpr int kSlots = 3;

    AnnouncementEntity announcement;
    engine::Ref<engine::GameObject> RewardUI, ToggleUI;
    engine::Ref<engine::Toggle> toggle;
    std::vector<engine::SpritePtr> sprites;
    std::map<int, engine::SpritePtr> picDic;
    // The shown announcement's rewards, id -> count, in slot order; a repeated id adds up.
    std::vector<std::pair<int, int>> rewardDic;
    bool CurAnnouncementSelectNotPushInToday = false;

    // "Content" with "MiddleUI/Desc", "RewardUI" (slots 0..2 with "Icon" and "Count"), "ToggleUI"
    // and "OkBtn"; the eight reward pictures.
    static engine::Template Template();
    // The text of `entity` in `language` (one of the 14 codes); English for any other code.
    static const std::string& SelectTextByLanguage(const AnnouncementEntity& entity, std::string_view language);

    void SetSelfPopBoxType() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickBtn(engine::GameObject* obj);
    void OnChangeValue(bool active);

  private:
    void InitData();
    void RefreshUI(bool popIn = false);
    void ShowRewardItemUI(int rewardId, int rewardCount, int slot);
    void GetReward(engine::Transform* from);
    void OnClose();
    engine::GameObject* Slot(int slot) const;

    // The shown announcement was acted on (OK pressed); cleared when the next one shows.
    bool acted_ = false;
};

}  // namespace zandrove
