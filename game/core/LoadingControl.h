#pragma once
// The loading scene's first component: it settles the app's version number and holds the roots of
// the content server and of the configuration servers. All its values are static: they outlive the
// loading scene (the configuration pipeline and the activities compare against the version number
// and download under the roots).

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

struct ServerSettings;

class LoadingControl : public engine::Behaviour {
  public:
    // The screen resolution at creation; nothing reads them.
    static inline engine::WorldStatic<int> height{0};
    static inline engine::WorldStatic<int> width{0};
    // A cloud storage root; nothing reads it.
    static inline engine::WorldStatic<std::string> myCos;
    // The content server root, ending in "/": every download of the start-up is made under it.
    static inline engine::WorldStatic<std::string> zuvCos;
    // The root for activity pictures; set to zuvCos at load and by every GetCosUrl.
    static inline engine::WorldStatic<std::string> ActivityCosPath;
    // The A/B group server and the version server, release and test builds.
    static inline engine::WorldStatic<std::string> ServerPath;
    static inline engine::WorldStatic<std::string> TestServerPath;
    static inline engine::WorldStatic<std::string> ServerPathVer;
    static inline engine::WorldStatic<std::string> TestServerPathVer;
    // The ad network's consent-region endpoint.
    static inline engine::WorldStatic<std::string> extconfigUrl;

    // The app's version number: the float after the last "." of the version name.
    static engine::WorldStatic<float> LocalVersionValue;
    // The version number was read from the build (or set by a test panel). A build whose version
    // name cannot be read runs as version 0 but is never told to update for it.
    static engine::WorldStatic<bool> LocalVersionKnown;

    // Takes the roots from the settings (the scene does it before the component wakes; a loading
    // scene built without doing so takes data/settings/content_server.json).
    static void Configure(const ServerSettings& settings);

    // Logs the channel and the version name, keeps the resolution and settles the version number.
    void Awake() override;

    // "1.0.35" gives 35, a name without "." is read whole ("35" gives 35). A last part that is not
    // a number gives 0 with a log line, so a test build named "1.0.beta" still starts.
    static float ParseVersionValue(std::string_view versionName);
    // The same without the log line; none when the last part is not a number.
    static std::optional<float> TryParseVersionValue(std::string_view versionName);

    // ActivityCosPath (reset to zuvCos first) + target channel + "/" + language + "/" + abTest.
    static std::string GetCosUrl(std::string_view language, std::string_view abTest);
    // The A/B group server: the release one on the maker's own store channels ("aos_mv_",
    // "ios_mv_"), the test one elsewhere.
    static std::string GetServerPath();
    static std::string GetVerServerPath();
    static std::string GetRootDirectory() { return zuvCos.get(); }
};

}  // namespace zandrove
