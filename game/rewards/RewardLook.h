#pragma once
// The look the reward cards share: the shared quality colour of a basic, rare or epic item (a
// prop's quality has none, and the label keeps its own), the term of a quality's label, and a
// label's term set.

#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/tables/TableEnums.h"
#include "game/screens/race/UIConfig.h"

namespace zandrove::RewardLook {

inline std::optional<engine::Color> QualityColour(itemQuality quality) {
    const UIConfig* config = UIConfig::Instance.get().get();
    if (!config) return std::nullopt;
    switch (quality) {
        case itemQuality::basic:
            return engine::Color(config->colorItemQualityBasic);
        case itemQuality::rare:
            return engine::Color(config->colorItemQualityRare);
        case itemQuality::epic:
            return engine::Color(config->colorItemQualityEpic);
        default:
            return std::nullopt;
    }
}

inline const char* QualityTerm(itemQuality quality) {
    switch (quality) {
        case itemQuality::basic:
            return "basic";
        case itemQuality::rare:
            return "rare";
        case itemQuality::epic:
            return "epic";
        default:
            return "item";
    }
}

inline void SetTerm(engine::Text* text, std::string_view term) {
    if (!text) return;
    if (auto* localize = text->gameObject()->GetComponent<engine::Localize>()) localize->SetTerm(term);
}

// The quality's colour on the label's background and on the outline of the name.
inline void PaintQuality(itemQuality quality, engine::Image* background, engine::Text* outlinedName) {
    const auto colour = QualityColour(quality);
    if (!colour) return;
    if (background) background->SetColor(*colour);
    if (outlinedName)
        if (auto* outline = outlinedName->gameObject()->GetComponent<engine::Outline>()) outline->SetEffectColor(*colour);
}

}  // namespace zandrove::RewardLook
