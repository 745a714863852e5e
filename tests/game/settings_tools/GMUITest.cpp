// The GM panel's configuration-load buttons, as the loading scene shows them.

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/core/Utility.h"
#include "game/services/CxInterface.h"
#include "game/services/FSystemSetting.h"
#include "game/settings_tools/GMUI.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/settings_tools/PageFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::PageFixture;

// Each test builds its own panel straight under the fixture's canvas, so no loading scene has to
// run. The step gives the new panel its first frame before a button is pressed. gm is a plain
// pointer and must not be used once CloseBtn has destroyed the panel; the closing test holds a Ref
// for that.
struct Panel : PageFixture {
    GMUI* gm = nullptr;
    Panel() {
        engine::GameObject* go = tw->CreateGameObject("GMUI", canvas->transform());
        GMUI::BuildLoadingPanel(go);
        tw.Step(1);
        gm = go->GetComponent<GMUI>();
    }
    // Types the parameter and presses the button; returns the hint.
    std::string Press(const std::string& button, const std::string& parameter = "") {
        // Written on every press, so the empty default also clears what an earlier press typed.
        gm->gameObject()->GetComponentInChildren<engine::InputField>(true)->SetText(parameter);
        // EXPECT rather than ASSERT, because gtest's fatal checks only compile in functions
        // returning void. After a missed click the hint returned is whatever stood there before.
        EXPECT_TRUE(tw.Click(PathOf(gm) + "/" + button)) << button;
        return gm->transform()->Find("HintText")->gameObject()->GetComponent<engine::Text>()->text();
    }
};

TEST(GMPanel, TheAbTestShapeIsLettersADashAndOneLetter) {
    EXPECT_TRUE(GMUI::IsAbTestShape("cn-a"));
    EXPECT_TRUE(GMUI::IsAbTestShape("-b"));
    // Each string breaks the shape in its own way: two letters after the dash, capitals, an
    // underscore for the dash, nothing after it, a digit after it, and no text at all. The
    // accepted "-b" shows that the letters before the dash may be absent.
    for (const char* refused : {"cn-ab", "CN-a", "cn_a", "cn-", "cn-1", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(GMUI::IsAbTestShape(refused));
    }
}

TEST(GMPanel, ChangeAbTestTakesAWellShapedValueAndRewritesTheStoredOneOnly) {
    Panel p;
    EXPECT_EQ(p.Press("ChangeAbTest", "cn_a"), "请输入正确的策略样式, 例: cn-a");
    EXPECT_EQ(LoadingManager::inputAbTest.get(), "");
    EXPECT_EQ(p.Press("ChangeAbTest", "cn-a"), "Bundle加载策略已改为: cn-a");
    EXPECT_EQ(LoadingManager::inputAbTest.get(), "cn-a");
    // The typed value lives in memory only, since no key was stored to rewrite. With "en-b" stored
    // below, the same button does replace it, and the hint of DelAbTest then names "jp-a".
    EXPECT_FALSE(PlayerPrefs::HasKey("abTest"));
    PlayerPrefs::SetString("abTest", "en-b");
    p.Press("ChangeAbTest", "jp-a");
    EXPECT_EQ(PlayerPrefs::GetString("abTest"), "jp-a");
    EXPECT_EQ(p.Press("DelAbTest"), "成功清除本地策略: jp-a");
    EXPECT_FALSE(PlayerPrefs::HasKey("abTest"));
    EXPECT_EQ(p.Press("DelAbTest"), "无本地策略");
}

TEST(GMPanel, NumericButtonsCheckTheirParameterFirst) {
    Panel p;
    // A known start value, so that a refused input can be told from one that was taken.
    LoadingControl::LocalVersionValue = 12.0f;
    EXPECT_EQ(p.Press("ChangeLocalVersion", ""), "请输入参数!");
    EXPECT_EQ(p.Press("ChangeLocalVersion", "1234567890"), "参数长度不可超过9位!");
    // Passes the empty and length checks and fails only as a number, so the hint stays blank and
    // the version stays 12.
    EXPECT_EQ(p.Press("ChangeLocalVersion", "abc"), "");
    EXPECT_FLOAT_EQ(LoadingControl::LocalVersionValue.get(), 12.0f);
    // The fraction is cut off, not rounded: 15.7 gives 15.
    EXPECT_EQ(p.Press("ChangeLocalVersion", "15.7"), "本地版本号已改为: 15");
    EXPECT_FLOAT_EQ(LoadingControl::LocalVersionValue.get(), 15.0f);
}

TEST(GMPanel, HugeNumbersStopAtTheIntRangeAndNonFiniteOnesAreRefused) {
    struct Case {
        const char* typed;
        bool taken;
        float version;
    };
    // The length limit counts characters, not size: "9e9" has three, and "-Infinity" has exactly
    // nine, so both reach the number parse. A float cannot hold 2147483647, so that literal
    // becomes 2147483648, which is also what the clamped int turns into.
    const Case cases[] = {
        {"9e9", true, 2147483647.0f}, {"-1e10", true, -2147483648.0f}, {"NaN", false, 12.0f},
        {"Infinity", false, 12.0f},   {"-Infinity", false, 12.0f},
    };
    for (const Case& c : cases) {
        Panel p;
        LoadingControl::LocalVersionValue = 12.0f;
        p.Press("ChangeLocalVersion", c.typed);
        EXPECT_FLOAT_EQ(LoadingControl::LocalVersionValue.get(), c.version) << c.typed;
        EXPECT_EQ(p.tw.log().Contains(engine::LogLevel::Warning, "is not a finite number"), !c.taken) << c.typed;
    }
}

TEST(GMPanel, ChangeChannelNeedsAParameterAndSetsTheTargetChannel) {
    Panel p;
    // This hint ends in a full-width exclamation mark, unlike the one of the numeric buttons, so
    // the two strings are not interchangeable.
    EXPECT_EQ(p.Press("ChangeChannel", ""), "请输入参数！");
    EXPECT_EQ(p.Press("ChangeChannel", "aos_test"), "配置渠道已修改为: aos_test");
    EXPECT_EQ(CxInterface::TargetChannel(), "aos_test");
}

TEST(GMPanel, DelLocalCacheDeletesTheCachedArchive) {
    Panel p;
    // Must point at the test's own directory before the first press, because the button looks for
    // the archive below this path.
    Utility::persistentDataPath = p.tw.dataDir().string();
    EXPECT_EQ(p.Press("DelLocalCache"), "本地无缓存Bundle");
    auto cache = p.tw.dataDir() / "ABData" / "tablebundle";
    ASSERT_TRUE(platform::FileSystem::MakeDirectory(cache.parent_path()));
    ASSERT_TRUE(platform::FileSystem::WriteAtomic(cache, std::string_view("zip")));
    EXPECT_EQ(p.Press("DelLocalCache"), "成功清除缓存Bundle");
    EXPECT_FALSE(platform::FileSystem::Exists(cache));
}

TEST(GMPanel, TheOtherLoadingButtonsWriteTheirKeysAndTheTier) {
    Panel p;
    p.Press("UseLocalData");
    // Both data buttons write this one key, 1 for local and 0 for server. The default of -1 tells
    // a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("UseLocalData", -1), 1);
    p.Press("UserServerData");
    EXPECT_EQ(PlayerPrefs::GetInt("UseLocalData", -1), 0);
    p.Press("EGraphicLevel");
    EXPECT_EQ(FSystemSetting::GetGraphicLevel(), EGraphicLevel::LOW);
}

TEST(GMPanel, ClosingLetsTheConfigurationLoadGoOnAndThePanelIsGoneSoonAfter) {
    Panel p;
    // The Ref turns false once the object is destroyed, which makes the last check possible.
    engine::Ref<engine::GameObject> go(p.gm->gameObject());
    p.Press("CloseBtn");
    EXPECT_TRUE(LoadingManager::isCloseGMUI.get());
    p.tw.Advance(0.35f);
    EXPECT_FALSE(go);
}

}  // namespace
}  // namespace zandrove
