#pragma once
// One row of the settings page's language list: its language and its tick "gou".

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace zandrove {

class LanguageOptionUI : public engine::Behaviour {
  public:
    // The language codes, in this order; a row's code is its value's name.
    enum class language { Default, CN, EN, BR, KR, JP, FR, DE, IT, ES, RU, IND, TH, TUR, CNT };
    static std::string_view Code(language value);

    language gameLanguage = language::Default;
    bool isActive = false;
    engine::Ref<engine::Transform> check;

    void Start() override { Init(); }
    // Finds the tick (an error line when it is missing) and shows it as isActive says.
    void Init();
    void SetLanguage(bool active);
    void Check();
};

}  // namespace zandrove
