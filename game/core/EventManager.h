#pragma once
// The single event hub of the main scene. Every subsystem adds listeners to its events or
// raises them; it holds no logic of its own, only one event object per event, which exists as
// long as the hub does and is never replaced.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/types/ActivityShowInfo.h"
#include "game/types/CompetitionRecord.h"
#include "game/types/EnumPopBoxType.h"
#include "game/types/EnumRedPointTipsType.h"
#include "game/types/EnumTipsBoxType.h"
#include "game/types/EnumViewType.h"
#include "game/types/LandInfo.h"
#include "game/types/UIClickType.h"
#include "game/types/UIEffectType.h"

namespace zandrove {

struct QuestRewardBoxEntity;

class EventManager : public engine::Behaviour {
  public:
    using ADEventState = engine::Event<bool>;

    // The last hub created wins (there is only one in the scene).
    static engine::WorldStatic<engine::Ref<EventManager>> Instance;

    void Awake() override;

    engine::Event<EnumPopBoxType> UIOpenPopBox;
    engine::Event<EnumPopBoxType> UIClosePopBox;
    engine::Event<EnumPopBoxType> UIPopBoxOpened;
    engine::Event<EnumPopBoxType> UIPopBoxClosed;
    engine::Event<EnumTipsBoxType> UIOpenTipsBox;
    engine::Event<EnumTipsBoxType> UICloseTipsBox;
    engine::Event<EnumTipsBoxType> UITipsBoxOpened;
    engine::Event<EnumTipsBoxType> UITipsBoxClosed;
    engine::Event<EnumViewType> UIStartAnimationPlayCompleted;
    engine::Event<> UIShowStartItemAnimationCompleted;
    engine::Event<> BattlePassValueChange;
    // false asks for one more input lock, true releases one.
    engine::Event<bool> UIAccessInput;
    engine::Event<EnumRedPointTipsType> UIShowRedPointTips;
    engine::Event<EnumRedPointTipsType> UIHideRedPointTips;
    engine::Event<std::function<void()>> CheckQuest;
    engine::Event<> DailyRefresh;
    engine::Event<> AssetChanged;
    engine::Event<> UISignOpenPage;
    engine::Event<> UISignClosePage;
    engine::Event<> UISignReward;
    engine::Event<> UISignDoubleReward;
    engine::Event<> UIDailyQuestPageClosed;
    engine::Event<> UIOpenQuestPageBtn;
    engine::Event<> UICloseQuesPageBtn;
    engine::Event<> UIRefreshQuestPage;
    // The item id the garage opens on.
    engine::Event<int> UIOpenShopPage;
    engine::Event<> UIOpenTLActivityPage;
    engine::Event<> UICloseTLActivityPage;
    engine::Event<> UIRefreshTLActivityPage;
    engine::Event<> UIAfterGetRewardTLActivity;
    engine::Event<> CompleteOneSTwoLevel;
    engine::Event<> UIReturnMainCheckTLAPop;
    engine::Event<> TLActivityConfirmItem;
    engine::Event<int> TLActivityGotoShop;
    engine::Event<> TimerSecond;
    engine::Event<> TimerDaily;
    engine::Event<CompetitionRecord&> CompleteGame;
    // The item id of a bought skin.
    engine::Event<int> BuyItem;
    engine::Event<> UseTools;
    engine::Event<> BuyToolsInCarport;
    engine::Event<> UpgradeGoldScale;
    engine::Event<> UpgradeSpeed;
    engine::Event<> UpgradeAccelerate;
    engine::Event<> NormalBox;
    engine::Event<> SuperBox;
    engine::Event<> UseLottery;
    engine::Event<> LevelProgressBox;
    engine::Event<> BuyLimitedReward;
    engine::Event<> GetKey;
    engine::Event<> GetLuckyBox;
    engine::Event<> LookAD;
    engine::Event<> ShowQuestTipsEffect;
    engine::Event<> HideQuestTipsEffect;
    engine::Event<> UIQuestPageClosed;
    engine::Event<> BikeLevelChanged;
    engine::Event<> UpgradeBikeSuccessed;
    engine::Event<LandInfo> PlayerLanded;
    engine::Event<> PlayerDashStoped;
    engine::Event<UIClickType> UIClicked;
    engine::Event<UIEffectType> UIEffectEnded;
    engine::Event<> StaminaChanged;
    engine::Event<> GoldChanged;
    engine::Event<> DiamondChanged;
    engine::Event<> ExpChanged;
    engine::Event<const QuestRewardBoxEntity&> UIGetQuestBox;
    engine::Event<> ActivityStateChanged;
    engine::Event<ActivityShowInfo&> GotoActivity;
    // The activity button's own list, which the list popup reads on its first frame.
    engine::Event<std::shared_ptr<std::vector<ActivityShowInfo>>> UIOpenActivityList;
    engine::Event<> OpenNoADPage;
    engine::Event<> OpenPurchasSuccessPage;
    engine::Event<> OpenLimitRewardPage;
    engine::Event<> OpenDiamondShopUIPage;
    engine::Event<> OpenDynamicAnnouncementPage;
    engine::Event<> ADStateChange;
    // Whether a rewarded ad is ready; raised once per frame by the ad service.
    ADEventState ADEvent;
    engine::Event<> ShowShopTipsEffect;
    engine::Event<> KeyEscapeClicked;
    // The album frame's index.
    engine::Event<int> selectPhotoFrame;
    engine::Event<int> unlockPhotoFrame;
};

}  // namespace zandrove
