#pragma once

namespace zandrove {

// The kind of a purchase result page.
enum class SubscribeCallBackPageType {
    SubscribeSuccess = 0,
    SubscribeFail = 1,
    RestoreSuccess = 2,
    RestoreFail = 3,
    GetSubscribeReward = 4,
    PurchaseDiamonds = 5,
    PurchaseSuitAndDiamonds = 6,
    PurchaseCoins = 7,
};

}  // namespace zandrove
