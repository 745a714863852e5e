#pragma once
// Where the start-up fetches its files: the roots of the content server and of the configuration
// servers, and the ad network's consent-region endpoint. They are settings, read from
// data/settings/content_server.json; a missing file or key keeps the default written here.
//
//   {
//     "zuvCos": "",                 the content server root ("" = the sample tree data/server/)
//     "myCos": "https://...",       a cloud storage root that nothing reads
//     "ServerPath": "https://.../getabtest",      "TestServerPath": "https://.../getabtest",
//     "ServerPathVer": "https://.../getversion",  "TestServerPathVer": "https://.../getversion",
//     "extconfigUrl": ""            the consent-region endpoint ("" = data/server/extconfig)
//   }
//
// The content server root always ends in "/" (one is added, with a warning, when missing), since
// every download appends its path to it.

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"

namespace zandrove {

struct ServerSettings {
    std::string zuvCos;
    std::string myCos = "https://cos.morvane.com/zandrove/";
    std::string ServerPath = "https://abtest.morvane.com/zandrove/getabtest";
    std::string TestServerPath = "https://abtest-test.morvane.com/zandrove/getabtest";
    std::string ServerPathVer = "https://abtest.morvane.com/zandrove/getversion";
    std::string TestServerPathVer = "https://abtest-test.morvane.com/zandrove/getversion";
    std::string extconfigUrl;

    static constexpr auto Fields() {
        return std::make_tuple(
            ZFIELD(ServerSettings, zuvCos), ZFIELD(ServerSettings, myCos), ZFIELD(ServerSettings, ServerPath),
            ZFIELD(ServerSettings, TestServerPath), ZFIELD(ServerSettings, ServerPathVer),
            ZFIELD(ServerSettings, TestServerPathVer), ZFIELD(ServerSettings, extconfigUrl));
    }

    // The defaults: the sample tree for the content server and the consent region.
    static ServerSettings Defaults();
    // data/settings/content_server.json of the source tree, read once.
    static const ServerSettings& Get();
    static std::filesystem::path DefaultFile();
    // A missing file gives the defaults quietly; an unreadable one or bad JSON with a warning.
    static ServerSettings Load(const std::filesystem::path& file);

    // The sample content server: "file://" + the source tree's data/server/.
    static std::string SampleServerRoot();
    // Makes `zuvCos` end in "/" and fills the empty roots with the sample tree's.
    void Normalize(std::string_view context);
    // Points the content server at `root` (the play session's --server).
    void SetContentServer(std::string root);
};

}  // namespace zandrove
