/*
 * Numbers the clicks that UIClicked reports, from 0 to 20 without a gap; since quest holds 0, a
 * value-initialized UIClickType reads as quest and not as "no click".
 */
#pragma once

namespace zandrove {

// The click notices pages raise on UIClicked.
enum class UIClickType {
    quest = 0,
    closeQuest = 1,
    tlActivity = 2,
    closeTLActivity = 3,
    activityList = 4,
    closeActivityList = 5,
    sign = 6,
    closeSign = 7,
    shop = 8,
    closeShop = 9,
    option = 10,
    closeOption = 11,
    closeGetStamina = 12,
    closeNotifyPage = 13,
    closeVipPage = 14,
    exchangeGold = 15,
    closeNoADPage = 16,
    closePurchasSuccessPage = 17,
    closeLimitRewardPage = 18,
    closeDiamondShopPage = 19,
    closeDynamicAnnouncement = 20,
};

}  // namespace zandrove
