#pragma once
// The game's terms for one World: what Localize components show, and the language they follow.
// The loading code fills terms() (LoadFromFile, SetLanguage); texts bound to terms listen here.

#include "engine/core/World.h"
#include "engine/text/Localization.h"

namespace engine {

class LocalizationService : public WorldService {
  public:
    explicit LocalizationService(World& /*world*/) {}
    Localization& terms() { return terms_; }
    const Localization& terms() const { return terms_; }

  private:
    Localization terms_;
};

}  // namespace engine
