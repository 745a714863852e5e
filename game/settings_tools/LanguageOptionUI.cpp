/*
 * Maps a language value to its code and keeps a settings row's tick in step with isActive, both on
 * start and on later changes.
 */
#include "game/settings_tools/LanguageOptionUI.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace zandrove {

std::string_view LanguageOptionUI::Code(language value) {
    // Indexed by the enum's value, so a new language must take the same position in both lists.
    static constexpr std::array<std::string_view, 15> codes = {"Default", "CN", "EN", "BR", "KR",
                                                                "JP",      "FR", "DE", "IT", "ES",
                                                                "RU",      "IND", "TH", "TUR", "CNT"};
    const auto i = static_cast<size_t>(value);
    // A value outside the table, including a negative one turned huge by the cast, gives
    // "Default".
    return i < codes.size() ? codes[i] : std::string_view("Default");
}

void LanguageOptionUI::Init() {
    engine::Transform* tick = transform()->Find("gou");
    check = engine::Ref<engine::Transform>(tick);
    if (!tick) {
        engine::Debug::LogError("勾没了");
        return;
    }
    Check();
}

void LanguageOptionUI::SetLanguage(bool active) {
    isActive = active;
    Check();
}

void LanguageOptionUI::Check() {
    if (engine::Transform* tick = check.get()) tick->gameObject()->SetActive(isActive);
}

}  // namespace zandrove
