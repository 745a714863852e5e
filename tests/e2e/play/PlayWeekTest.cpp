// A player's week in `zandrove play --days 7` on each of the three phones the game ships for (the
// default Android phone, another channel's, the test build's): every day shows the refresh at
// 01:00, the player levels up, the wallet moves only by what the pages paid and took (the book's
// sources add up to the wallet's move, with nothing lost or found between a session's save and
// the next start), no error line is logged, and the three weeks open every page of the game but
// those whose reason is named below.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/PlayWeek.h"
#include "engine/log/Debug.h"
#include "tests/e2e/play/TranscriptCount.h"

namespace zandrove {
namespace {

struct Week {
    int code = -1;
    std::string transcript;
    std::map<std::string, int> census;
    std::vector<std::string> errors;
    // Warnings of a fault: an animator parameter or state asked of an animator that lacks it.
    std::vector<std::string> animatorWarnings;
};

// One race a session keeps the week lean; the sessions around the races still visit the pages.
Week Live(const std::string& profile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zandrove-week-" + profile + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PlayOptions options;
    options.dataDir = folder.string();
    options.device = (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / (profile + ".json")).string();
    options.races = 1;
    options.census = (folder / "census.tsv").string();
    Week week;
    std::ostringstream out;
    {
        engine::LogCapture log;
        week.code = RunPlayDays(options, 7, out);
        week.errors = log.Errors();
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Warning && (line.text.find("does not exist") != std::string::npos ||
                                                            line.text.find("is not playing an AnimatorController") != std::string::npos))
                week.animatorWarnings.push_back(line.text);
    }
    week.transcript = out.str();
    std::ifstream census(*options.census);
    for (std::string name; census >> name;) census >> week.census[name];
    std::filesystem::remove_all(folder);
    return week;
}

using testing::Count;

// The bot's own choices over the week: each day's rewarded ads (the game's own count of videos
// asked) stay within that day's budget; one diamond pack in the seven days; skins won, quests
// claimed and sign-ins named in the summary. Returns the days whose budget held the bot back
// (spent to the last ad, and offers declined).
int ExpectThePurposefulBot(const std::string& t) {
    std::map<std::string, std::pair<int, int>> days;  // date: the last session's spent and budget
    std::map<std::string, bool> declined;
    const std::regex line("Ad budget (\\d{4}-\\d\\d-\\d\\d): (\\d+) of (\\d+) spent; declined: ([^\n]*)");
    for (auto it = std::sregex_iterator(t.begin(), t.end(), line); it != std::sregex_iterator(); ++it) {
        days[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
        declined[(*it)[1]] = (*it)[4] != "none";
    }
    EXPECT_EQ(days.size(), 7u) << t;
    int bound = 0;
    for (const auto& [date, spent] : days) {
        EXPECT_LE(spent.first, spent.second) << date;
        bound += spent.first == spent.second && declined[date];
    }
    EXPECT_EQ(Count(t, "Store: [^\n]* \u2192 \\+\\d+ diamonds"), 1) << "the smallest pack once in the week";
    EXPECT_EQ(Count(t, "; purchases: 1;"), 1);
    EXPECT_EQ(Count(t, "1 diamond pack bought"), 1);
    std::smatch m;
    EXPECT_TRUE(std::regex_search(t, m, std::regex("Items won: ([1-9]\\d*)"))) << "no skin won";
    EXPECT_TRUE(std::regex_search(t, m, std::regex("sign-ins: [1-9]\\d*; quest claims: [1-9]"))) << "none signed or claimed";
    EXPECT_EQ(Count(t, "Pages: "), 21);
    EXPECT_TRUE(std::regex_search(t, m, std::regex("Ads shown: [1-9]"))) << "no ad shown in the week";
    return bound;
}

void ExpectAWholeWeek(const Week& w) {
    const std::string& t = w.transcript;
    EXPECT_EQ(w.code, 0) << t;
    EXPECT_EQ(Count(t, "=== Day \\d, 2027-01-\\d\\d ==="), 7);
    EXPECT_EQ(Count(t, "Sessions: 21 \\(0 failed\\)"), 1) << t;
    // The session after 01:00 meets the day's refresh, each of the seven days.
    EXPECT_GE(Count(t, "Daily refresh 01:00: "), 7);
    std::smatch level;
    ASSERT_TRUE(std::regex_search(t, level, std::regex("Level: (\\d+) -> (\\d+)")));
    EXPECT_GT(std::stoi(level[2]), std::stoi(level[1]));
    EXPECT_EQ(Count(t, "Balance: [^\n]*: adds up"), 1) << t;
    EXPECT_EQ(Count(t, "Carried over: "), 0) << t;
    // Coins go to what moved them: upgrades and a race's payout, not the page that happened to show.
    EXPECT_EQ(Count(t, "\n  upgrades: coins -\\d+\n"), 1) << t;
    EXPECT_EQ(Count(t, "\n  (menu|race|revive): [^\n]*coins"), 0) << t;
    // The keys a declined race takes back go to the race they were picked up in.
    EXPECT_EQ(Count(t, "race's coins \\([^)]*keys"), 0) << t;
    EXPECT_EQ(Count(t, "Missing assets: "), 0);
    EXPECT_EQ(Count(t, "input locked"), 0);
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
    EXPECT_TRUE(w.animatorWarnings.empty()) << w.animatorWarnings.front();
    // Every visit a session sets out on ends, or says at once why it cannot be made.
    EXPECT_EQ(Count(t, "took no tap"), 0) << t;
    EXPECT_EQ(Count(t, "Upgrades: [^\n]* is covered by "), 0) << t;
    EXPECT_EQ(Count(t, "never rested"), 0) << t;
    EXPECT_EQ(Count(t, "did not finish"), 0) << t;
    EXPECT_EQ(Count(t, "could not reach"), 0) << t;
    // A box's line says what it gave (a coin, diamond or prop box gives at least one).
    EXPECT_EQ(Count(t, "Supply box \\([^)]*\\): (\\+0 |\\w+ x0 )"), 0) << t;
    // Each session makes its planned visits: none is left without the time for it.
    EXPECT_EQ(Count(t, "no time was left"), 0) << t;
    // The shop and the garage sell the same props: one video buys a prop in a session.
    const std::regex session("\n--- Day \\d, [a-z ]+ session at [^\n]*");
    for (auto part = std::sregex_token_iterator(t.begin(), t.end(), session, -1); part != std::sregex_token_iterator(); ++part)
        EXPECT_LE(Count(*part, "(Shop: [^\n]*prop|Garage: [^\n]*bought) \\w+ \\(ad\\)"), 1) << *part;
}

// Every page and popup template of the game. A page with a reason is one a week of this bot does
// not open, and the reason says why; every other page must be opened at least once, in the week of
// the phone it names (a page that only one build can reach is counted on that build's week).
struct Page {
    const char* name;
    const char* reason = nullptr;
    const char* phone = "default";
};

constexpr const char* kNotByItself = "the game never opens it by itself; its own tests open it";

constexpr const char* kBattlePassOff =
    "the battle pass's pages and rows come only from its entries, which stay hidden: the configuration load "
    "keeps its switch at 0 whatever basics holds";

const Page kPages[] = {
    {"ActivityInfoUI"},
    {"ActivityList"},
    {"AnnouncementUI",
     "the compensation notice is for a player whose saved data came from an older build; a new player is "
     "marked as paid at the first start"},
    {"BattlePassTips", kBattlePassOff},
    {"BattlePassUIItem", kBattlePassOff},
    {"BattlePassUIPref", kBattlePassOff},
    {"BikeListUIPrefab", "the hub keeps the bike list's template, but no button or step of the game makes the page"},
    {"BoxTipsPanel"},
    {"CarportUIPrefab"},
    {"CoinSiteUI", "the coin top-up opens only for an upgrade the player cannot afford; the bot buys what it can"},
    {"CoppaUI", "the age question is asked only in a region the phones here are not in"},
    {"DiamondShopUI"},
    {"DynamicAnnouncementUI"},
    {"FestivaIActivityUI"},
    {"FestivalsActivityPreheatUI"},
    {"ForceUpdateUI", "only when the content server refuses this build's version"},
    {"GDPRPrefab"},
    {"GDPRUISetting",
     "the settings popup shows its GDPR entry only while the race manager's GDPR flag is set, which its "
     "first frame clears and nothing sets"},
    {"IDFAUI", "the tracking question is an iPhone's; none of the three phones is one"},
    {"LimitReward"},
    {"LevelSlot"},
    {"MainLimitRewardBtn"},
    {"LuckyBox"},
    {"MessagePanel",
     "only a tap on a battle-pass reward shows the message panel, and the battle pass's entries stay hidden: "
     "the configuration load keeps its switch at 0 whatever basics holds"},
    {"NoADUI", nullptr, "test-build"},
    {"OpenBox"},
    {"OptionsUI"},
    {"PhotoFrame"},
    {"PopBox"},
    {"PurchasSuccess",
     "the thanks page follows only a remove-ads purchase; the week's bot buys one diamond pack a week "
     "and declines the rest, the no-ads offer included"},
    {"QuestAndSignUI"},
    {"QuestPage"},
    {"QuestUI"},
    {"QuitGameBox", "the exit dialog is the Back key on the menu, which a week of play never presses"},
    {"RainbowTutMask", "the rainbow hint is made only by the hub's ShowRainbowTut, which nothing in the game calls"},
    {"RateUI"},
    {"ReceiveAwardPanel"},
    {"RefitBikeUIPrefab"},
    {"ShopUI"},
    {"SignObject"},
    {"SignPage"},
    {"SignPopBox", kNotByItself},
    {"SkinDiscountUI", "a discount runs only until a stored \"DiscountActivityEDate\", which nothing in the game writes, so a new player never meets one"},
    {"StaminaPushUI"},
    {"StartTryRewardUIPrefab", "the hub keeps the race-start try page's template, but nothing makes it (the race start offers its try bar instead)"},
    {"SuitActivityUIPrefab"},
    {"SubscribeCallBackUI"},
    {"SubscribeVIP"},
    {"TLActivityUI", "the three-day activity waits for stage 2, and nothing moves a new player's stage (the older "
                     "progression's field) past 1"},
    {"TipsBox"},
    {"TryBikeUIPrefab", "the hub keeps the try-bike page's template, but nothing in the game makes the page"},
    {"TryRewardUIPrefab"},
    {"TrySkinUIPrefab", "the hub keeps the tutorial try-skin page's template, but nothing in the game makes the page"},
    {"UI/UIStaminaEffect",
     "the stamina-cost effect plays when stamina is spent, and nothing in the game spends it (a race start "
     "costs none)"},
    {"UIExchangeGoldPopbox"},
    {"UIGetStaminaPage"},
    {"UIItemLabel"},
    {"UIKeyOpenChestSkin"},
    {"UILevelProgressRewardPopbox"},
    {"UILotteryPopbox"},
    {"UIQuestObject"},
    {"UISpinArc"},
    {"UISpinReward"},
    {"UIUnlockItemTipsBox"},
    {"UIUseItemPopbox", nullptr, "test-build"},
    {"VIPWelfareUIPrefab", "the VIP welfare page opens from the VIP page's button for a subscriber; the bot does not subscribe"},
    {"UnlockSceneUIPrefab"},
    {"UpgradeBikeUIPrefab"},
    {"UserGuide", "the old tutorial overlay comes only when basics' 新手引导新旧开关 is 0; every shipped table set has 1"},
    {"UserGuide01"},
    {"UserGuideNew"},
};

void ExpectItsPagesOpened(const Week& w, const std::string& phone) {
    for (const Page& page : kPages) {
        if (page.reason || phone != page.phone) continue;
        const auto it = w.census.find(page.name);
        EXPECT_GT(it == w.census.end() ? 0 : it->second, 0) << page.name << " was never opened in the week";
    }
}

TEST(PlayWeek, AWeekOnTheDefaultPhoneBalancesItsBooksAndOpensEveryPageWithoutANamedReason) {
    const Week w = Live("default");
    ExpectAWholeWeek(w);
    // The default phone's pages offer more ads than a day's budget allows.
    EXPECT_GT(ExpectThePurposefulBot(w.transcript), 0) << "the ad budget never held the bot back";
    ExpectItsPagesOpened(w, "default");
}

TEST(PlayWeek, AWeekOnTheOtherChannelsPhoneBalancesItsBooks) {
    const Week w = Live("other-channel");
    ExpectAWholeWeek(w);
    ExpectThePurposefulBot(w.transcript);
    ExpectItsPagesOpened(w, "other-channel");
}

TEST(PlayWeek, AWeekOnTheTestBuildsPhoneBalancesItsBooks) {
    const Week w = Live("test-build");
    ExpectAWholeWeek(w);
    ExpectThePurposefulBot(w.transcript);
    ExpectItsPagesOpened(w, "test-build");
}

}  // namespace
}  // namespace zandrove
