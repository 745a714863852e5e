#pragma once
// The kind of a queued popup. The names reach analytics (kind name + "popBox"), so they are
// also available as text.

#include <string_view>

namespace zandrove {

enum class EnumPopBoxType {
    none = 0,
    quest = 1,
    vip = 2,
    sign = 3,
    activity = 4,
    tlactivity = 5,
    getStamina = 6,
    notify = 7,
    setting = 8,
    exchangeGold = 9,
    noAD = 10,
    purchasSuccess = 11,
    limitReward = 12,
    lottery = 13,
    levelProgressReward = 14,
    diamondShop = 15,
    useItem = 16,
    dynamicAnnouncement = 17,
    IDFA = 18,
};

constexpr std::string_view ToString(EnumPopBoxType t) {
    switch (t) {
        case EnumPopBoxType::none:
            return "none";
        case EnumPopBoxType::quest:
            return "quest";
        case EnumPopBoxType::vip:
            return "vip";
        case EnumPopBoxType::sign:
            return "sign";
        case EnumPopBoxType::activity:
            return "activity";
        case EnumPopBoxType::tlactivity:
            return "tlactivity";
        case EnumPopBoxType::getStamina:
            return "getStamina";
        case EnumPopBoxType::notify:
            return "notify";
        case EnumPopBoxType::setting:
            return "setting";
        case EnumPopBoxType::exchangeGold:
            return "exchangeGold";
        case EnumPopBoxType::noAD:
            return "noAD";
        case EnumPopBoxType::purchasSuccess:
            return "purchasSuccess";
        case EnumPopBoxType::limitReward:
            return "limitReward";
        case EnumPopBoxType::lottery:
            return "lottery";
        case EnumPopBoxType::levelProgressReward:
            return "levelProgressReward";
        case EnumPopBoxType::diamondShop:
            return "diamondShop";
        case EnumPopBoxType::useItem:
            return "useItem";
        case EnumPopBoxType::dynamicAnnouncement:
            return "dynamicAnnouncement";
        case EnumPopBoxType::IDFA:
            return "IDFA";
    }
    // A value outside the list prints as its number, as an enum does in the original runtime.
    return "";
}

}  // namespace zandrove
