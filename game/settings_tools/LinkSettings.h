#pragma once
// The web addresses and the support address the consent, settings and update pages open or
// copy. They are settings, read once from data/settings/links.json; a missing file or key keeps the
// default written here.
//
//   {"privacyPolicyUrl": "...", "userAgreementUrl": "...", "supportEmail": "...", "storePageUrl": "...",
//    "settingsPrivacyUrl": "...", "settingsProtocolUrl": "..."}

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"

namespace zandrove {

struct LinkSettings {
    std::string privacyPolicyUrl = "https://www.morvane.com/zandrove/privacy-policy.html";
    std::string userAgreementUrl = "https://www.morvane.com/zandrove/user-agreement.html";
    std::string supportEmail = "support@morvane.com";
    // The store's details page of the app.
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.morvane.zandrove";
    // The settings page's own two links.
    std::string settingsPrivacyUrl = "https://www.morvane.com/zandrove/privacy";
    std::string settingsProtocolUrl = "https://www.morvane.com/zandrove/protocol";

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(LinkSettings, privacyPolicyUrl), ZFIELD(LinkSettings, userAgreementUrl),
                               ZFIELD(LinkSettings, supportEmail), ZFIELD(LinkSettings, storePageUrl),
                               ZFIELD(LinkSettings, settingsPrivacyUrl), ZFIELD(LinkSettings, settingsProtocolUrl));
    }

    static const LinkSettings& Get();
    static std::filesystem::path DefaultFile();
    // A missing file gives the defaults quietly; an unreadable one or bad JSON with a warning.
    static LinkSettings Load(const std::filesystem::path& file);
};

}  // namespace zandrove
