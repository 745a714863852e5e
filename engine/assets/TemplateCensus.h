#pragma once
// Counts every copy built from a template, by the template's name. A session that means to reach
// every page of the game reads it at the end and names the pages it never opened:
//
//   for (const auto& [name, times] : world.Get<TemplateCensus>().Counts()) ...
//
// Only templates count (Instantiate of a Template or of a loaded TemplatePtr); copies of live
// objects are not pages being opened and are left out.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

class TemplateCensus : public WorldService {
  public:
    explicit TemplateCensus(World& world);

    void Count(std::string_view templateName);

    // Times a copy of this template was built (0 when never).
    int Times(std::string_view templateName) const;
    // Every template built at least once, by name, with its count.
    const std::map<std::string, int, std::less<>>& Counts() const { return counts_; }
    void Reset() { counts_.clear(); }

  private:
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace engine
