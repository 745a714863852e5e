// The shop in a play session: a returning player past the shop's level (the garage guide done, the
// magnet unlocked) visits it once the menu is at rest.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/PlaySession.h"
#include "platform/prefs/PrefsStore.h"

namespace zandrove {
namespace {

TEST(PlayShop, AReturningPlayerOpensTwoBoxesBuysAPropAndLeavesTheShop) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zandrove-e2e-shop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PlayOptions options;
    options.dataDir = folder.string();
    options.races = 0;
    options.frames = 4000;
    std::ostringstream first;
    ASSERT_EQ(RunPlaySession(options, first), 0) << first.str();
    EXPECT_NE(first.str().find("Shop: the shop button is not shown yet"), std::string::npos) << first.str();
    {
        auto store = platform::PrefsStore::OpenFile(folder);
        store->SetInt("isNoviceGuide", 0);
        store->SetInt("IsFistTryActivate", 1);
        store->SetInt("CurrentLevel", 12);
        store->SetInt("IsCarportGuide", 1);
        store->SetString("haveCarportsIdStr", "801,");
        store->SetString("haveCarportsValueStr", "0,");
        ASSERT_TRUE(store->Save());
    }
    std::ostringstream second;
    ASSERT_EQ(RunPlaySession(options, second), 0) << second.str();
    // The store bot's 60 diamonds buy the magnet (30) for diamonds.
    EXPECT_NE(second.str().find("Shop: normal boxes 2→0 (free, ad); prop Magnet (diamonds); sale: none; VIP: no"),
              std::string::npos)
        << second.str();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zandrove
