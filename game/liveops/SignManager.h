#pragma once
// The seven-day sign-in page: one sign-in per game day (from 01:00 local time), in weeks of seven
// day cells. A diamond day is taken once for free or three times over for an ad; a skin day only
// for an ad. Every sign-in adds battle-pass experience. The page is the quest-and-sign popup's sign
// tab, and, alone with its close button, the popup of kind sign.
//
// The day rule is shared with the main menu (UIManager.IsCanSign / IsSignPoped): a stored instant
// later than now (the clock set back after a sign-in) counts as now, losing at most one game day.
// A sign-in is saved at once; an ad that returns after the page closed still signs in, with the day
// rule tested again at that moment.

#include <cstdint>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "game/screens/hub/UIPopBoxBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

struct SignDataEntity;

enum class SignObjectState { canSign = 0, signed_ = 1, unsign = 2 };

class SignObject : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "SignObject";

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> day;
    engine::Ref<engine::GameObject> tips;
    engine::Ref<engine::GameObject> flag;
    engine::Ref<engine::Text> amount;
    engine::Ref<engine::Image> diamondIcon;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::GameObject> itemTypeBG;
    SignObjectState state = SignObjectState::unsign;

    // "BG" with "Day", "Tips", "Flag", "Amount", "DiamondIcon", "ItemIcon", "ItemName", "ItemTypeBG".
    static engine::Template Template();

    void SetData(const SignDataEntity& signDataEntity, int days);
    void SetSignState(SignObjectState signObjectState);
    engine::Transform* DiamondTransform() const;
};

class SignManager : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "SignPage";
    static constexpr int kDayHour = 1;

    engine::Template SignObjectPrefab;
    engine::Ref<engine::Transform> normalSignBox;
    engine::Ref<engine::Transform> sevenSign;
    engine::Ref<engine::Button> closeBtn, noThxBtn, normalSignBtn, signRewardBtn;
    engine::Ref<engine::Text> tip1, tip2, adText;
    engine::Ref<engine::GameObject> purpleBg, yellowBg;
    bool isCanSign = false;
    int weekends = 0;
    int weekendsSignedDays = 0;

    // The page, with its close button shown when it stands alone (popup kind sign).
    static engine::Template Template();
    // Whether a sign-in stamped `lastTicks` (local ticks, 0 for never) leaves today's sign-in open.
    // A stamp later than now is brought back to now first (the player's field itself), so the
    // next 01:00 opens the day again.
    static bool DayRule(int64_t& lastTicks);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsCanSign() const;
    void ResetSignObject();
    void ResetSignObjectData();
    void RefreshSignPage();
    // Nothing for a day no row covers.
    const SignDataEntity* GetSignData(int days) const { return RowFor(days); }
    static const SignDataEntity* RowFor(int days);
    const SignDataEntity* GetCurDaySignEntity() const;
    SignObjectState GetSignObjectState(int days) const;
    void SignReward(int scale);
    void SignRewardByAD();
    void OnClickClose();
    void NoThx() { OnClickClose(); }
    void DialyRefresh();

    // The model part of a sign-in, for the page or, after it closed, alone: count, time, reward,
    // experience and the save. `at` is where the diamonds fly from (none without the page).
    static bool SignIn(int scale, engine::Transform* at, engine::Transform* trophyFrom);

  private:
    SignObject* Cell(int day) const;
};

// The popup of kind sign, from the main menu's sign button: the sign-in page alone with its close
// button (its close raises UISignClosePage, which closes this kind).
class SignPopBox : public UIPopBoxBase {
  public:
    static constexpr const char* kTemplateName = "SignPopBox";
    static engine::Template Template();
    void SetSelfPopBoxType() override;
};

}  // namespace zandrove
