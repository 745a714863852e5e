// The settings popup and the test build's tools in a play session: the tutorial's menu has no
// settings button; a returning player's menu opens them, flips vibration twice and switches the
// language there and back; only the test build's phone shows the debug overlay and the GM panel,
// whose coin button adds exactly what was typed and whose item switch puts the start's items in
// their popup.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

bool Has(const std::string& transcript, const std::string& line) { return transcript.find(line) != std::string::npos; }

TEST(PlaySettings, TheDefaultPhoneShowsNeitherToolAndAReturningPlayerChangesAndRestoresTheSettings) {
    testing::PlayFolder play("settings");
    int code = 1;
    const std::string first = play.Play(2000, code);
    ASSERT_EQ(code, 0) << first;
    EXPECT_TRUE(Has(first, "Settings: the tutorial's menu shows no settings button")) << first;
    EXPECT_TRUE(Has(first, "Debug overlay: none (not a test build)")) << first;
    EXPECT_TRUE(Has(first, "GM: no GM button (not a test build)")) << first;
    ASSERT_TRUE(play.MakeReturning());
    const std::string second = play.Play(7000, code);
    ASSERT_EQ(code, 0) << second;
    // The default phone is no HIGH tier: vibration starts off.
    EXPECT_TRUE(Has(second, "Settings: vibration off\u2192on\u2192off; language EN\u2192CN\u2192EN; sensitivity 0.5"))
        << second;
    EXPECT_TRUE(Has(second, "GM: no GM button (not a test build)")) << second;
    EXPECT_FALSE(Has(second, "Debug overlay: shown")) << second;
}

TEST(PlaySettings, TheTestBuildShowsTheOverlayAndItsGMPanelAddsTheTypedCoinsAndSwitchesTheItemPage) {
    testing::PlayFolder play("settings-gm");
    play.options.device = (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / "test-build.json").string();
    int code = 1;
    const std::string transcript = play.Play(3000, code);
    ASSERT_EQ(code, 0) << transcript;
    EXPECT_TRUE(Has(transcript, "Debug overlay: shown (activityInfo)")) << transcript;
    const size_t at = transcript.find("GM: AddCoinBtn 250 \u2192 coins ");
    ASSERT_NE(at, std::string::npos) << transcript;
    const std::string line = transcript.substr(at, transcript.find('\n', at) - at);
    int before = 0, after = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "GM: AddCoinBtn 250 \u2192 coins %d \u2192 %d", &before, &after), 2) << line;
    EXPECT_EQ(after, before + 250);
    EXPECT_TRUE(Has(transcript, "GM: UseItemUIType 1 \u2192 the items before a race in their popup")) << transcript;
}

}  // namespace
}  // namespace zandrove
