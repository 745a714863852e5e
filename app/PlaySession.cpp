#include "app/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/MenuVisits.h"
#include "app/PlayAds.h"
#include "app/PlayApp.h"
#include "app/PlayAnnouncements.h"
#include "app/PlayExchange.h"
#include "app/PlayRewards.h"
#include "app/PlayGarage.h"
#include "app/PlayActivities.h"
#include "app/PlayActivityList.h"
#include "app/PlayGuides.h"
#include "app/PlayLiveOps.h"
#include "app/PageWatch.h"
#include "app/PlayMenu.h"
#include "app/PlayMind.h"
#include "app/PlayRefit.h"
#include "app/RaceDriver.h"
#include "app/PlaySettings.h"
#include "app/PlayShop.h"
#include "app/PlayUpgrades.h"
#include "app/PlayStore.h"
#include "app/PlaySuit.h"
#include "app/PlayStamina.h"
#include "app/PlayVip.h"
#include "app/PlayNoAd.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/TemplateCensus.h"
#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/core/ServerSettings.h"
#include "game/core/Utility.h"
#include "game/core/tables/ConfigTables.h"
#include "game/liveops/StaminaSystem.h"
#include "game/race/LevelManager.h"
#include "game/race/TrackDump.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/CxInterface.h"
#include "game/settings_tools/ForceUpdateUI.h"
#include "game/settings_tools/GDPRUI.h"
#include "platform/archive/TableArchive.h"
#include "platform/device/Device.h"
#include "platform/files/DataFolder.h"
#include "platform/files/DataRoot.h"
#include "platform/java/SimulatedJava.h"
#include "platform/net/HttpService.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// How long the bot looks at the consent page before it taps (a player reads first).
constexpr float kBotReadSeconds = 0.5f;
// Frames the main scene runs before the session may count the player state as ready.
constexpr int kMainSceneFrames = 3;
// At most this long the session waits for the hub to settle (the menu's entrance ends in 1 s).
constexpr int kHubSettleFrames = 180;
// The longest menu visit: a page, its close and the question after it, each looked at first.
constexpr int kMenuVisitFrames = 300;
// A menu visit under way when the frame cap comes may take this much longer to end (a video in it
// takes about 16 s); no visit starts after the cap.
constexpr int kVisitEndFrames = 1800;

using engine::ToString;

// The loading manager's record, copied every frame while the loading scene lives.
struct LoadingRecord {
    bool seen = false;
    int reviewOpen = 0, userProperty = 0, downConfig = 0, config_AorB = 0, changeConfigA = 0;
    int hasCacheConfig = 0, versionNumber = 0, readCacheConfig = 0, readLocalConfig = 0, readDownConfig = 0;

    void CopyFrom(const LoadingManager& m) {
        seen = true;
        reviewOpen = m.reviewOpen;
        userProperty = m.userProperty;
        downConfig = m.downConfig;
        config_AorB = m.config_AorB;
        changeConfigA = m.changeConfigA;
        hasCacheConfig = m.hasCacheConfig;
        versionNumber = m.versionNumber;
        readCacheConfig = m.readCacheConfig;
        readLocalConfig = m.readLocalConfig;
        readDownConfig = m.readDownConfig;
    }
};

// Which tables the start-up chose, and why, in the words of the loading-process record.
std::string DescribeTables(const LoadingRecord& r, float version) {
    const std::string v = ToString(version);
    std::string why;
    if (r.changeConfigA == 1)
        why += "group " + LoadingManager::abTest.get() + " after its own group failed; ";
    if (r.readDownConfig == 1)
        return "downloaded archive of group " + LoadingManager::abTest.get() + " (" + why +
               "its minimum version allows " + v + ")";

    if (r.reviewOpen == 1)
        return "packaged (the channel is \"none\" or this build is not older than the review version)";
    if (r.reviewOpen == 2 && r.userProperty == 1) why += "no A/B group stored, so nothing was downloaded; ";
    if (r.versionNumber == 2) why += "the downloaded archive was refused; ";
    if (r.changeConfigA == 2) why += "the download of group a failed; ";
    if (r.reviewOpen == 0) why += "the version file did not answer; ";
    if (r.readCacheConfig == 1) return "cached archive (" + why + "it was cached for version " + v + ")";
    if (r.hasCacheConfig == 2) why += "no cache for version " + v;
    if (r.hasCacheConfig == 1) why += "the cache for version " + v + " could not be opened";
    if (why.ends_with("; ")) why.resize(why.size() - 2);
    return "packaged (" + why + ")";
}

// The one thing a player must do to get through the start-up: accept the GDPR page by turning on
// its three switches and pressing play, tapping each through the event system.
class ConsentBot {
  public:
    // True when it tapped something this frame.
    bool Act(engine::World& world) {
        GDPRUI* page = page_.Find(world);
        if (!page) {
            seenAt_ = -1.0;
            return false;
        }
        shown_ = true;
        double now = world.time().unscaledTime;
        if (seenAt_ < 0.0) seenAt_ = now;
        if (now - seenAt_ < kBotReadSeconds || done_) return false;
        engine::EventSystem& events = world.Get<engine::EventSystem>();
        // Each switch once, then the play button, one tap a frame.
        static constexpr const char* kTaps[] = {"Panel/Toggle1", "Panel/Toggle2", "Panel/Toggle3",
                                                "Panel/PlayBtn"};
        const char* next = kTaps[taps_];
        engine::Transform* target = page->transform()->Find(next);
        engine::ClickResult click = target ? events.Click(target->gameObject()) : engine::ClickResult{};
        if (!click) {
            failure_ =
                "tapping " + std::string(next) + " failed: " + (target ? click.reason : "not on the page");
            done_ = true;
            return false;
        }
        done_ = ++taps_ == static_cast<int>(std::size(kTaps));
        return true;
    }

    bool shown() const { return shown_; }
    int taps() const { return taps_; }
    const std::string& failure() const { return failure_; }

  private:
    PageWatch<GDPRUI> page_;
    double seenAt_ = -1.0;
    bool shown_ = false;
    bool done_ = false;
    int taps_ = 0;
    std::string failure_;
};

// The phone as the game's engine sees it: the installed device is the one truth.
std::string DeviceLine(const platform::Device& phone) {
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Resolution display = engine::Screen::currentResolution();
    std::ostringstream line;
    line << "Device: " << phone.profile().deviceModel << ", "
         << platform::RuntimePlatformName(engine::Application::platform()) << ", "
         << platform::NetworkReachabilityName(engine::Application::internetReachability()) << ", display "
         << display.width << " x " << display.height << ", safe area " << safe.width << " x " << safe.height
         << " from (" << safe.x << ", " << safe.y << ")";
    return line.str();
}

// The hub at rest: no popup showing and input free.
bool HubSettled() {
    return UITouchMask::maskCount.get() == 0 && PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none;
}

// What the menu shows a player: the tutorial still due, or the current map and level with the
// red points on.
std::string MainMenuLine(const UIManager& hub, const std::string& pushes) {
    const GameData* data = GameData::Instance();
    if (!data) return "Main menu: no player state";
    if (data->isNoviceGuide == 1) return "Main menu: tutorial due";
    const LevelEntity* level = data->GetLevelById(data->CurrentLevel);
    std::string line = "Main menu: " + (level ? level->mapName : std::string("?")) + ", level " +
                       ToString(data->CurrentLevel) + "; pushes: " + pushes + "; red points:";
    auto on = [](const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); };
    std::string points;
    if (on(hub.Carport_tips)) points += " garage,";
    if (on(hub.sign_icon_tips)) points += " sign,";
    if (on(hub.Shop_tips)) points += " shop,";
    if (!points.empty()) points.pop_back();
    return line + (points.empty() ? " none" : points);
}

// The hub's state read from its displays; false when the hub is not ready for a player.
bool DescribeHub(engine::World& world, std::ostream& out, const std::string& pushes) {
    const UIManager* hub = UIManager::Instance();
    if (!hub) {
        out << "Hub: none in the main scene\n";
        return false;
    }
    const EnumPopBoxType kind = PopBoxManager::curPopBoxType.get();
    const int locks = UITouchMask::maskCount.get();
    const int missing = world.Get<engine::MissingAssets>().Count();
    out << "Hub: popup host " << (kind == EnumPopBoxType::none ? "idle" : "showing " + PopBoxKindName(kind))
        << ", input " << (locks == 0 ? std::string("free") : "locked (" + ToString(locks) + ")") << "; coins "
        << (hub->coinText ? hub->coinText->text() : "?") << ", diamonds "
        << (hub->diamondText ? hub->diamondText->text() : "?") << "\n";
    if (missing > 0) out << "Missing assets: " << missing << "\n";
    out << MainMenuLine(*hub, pushes) << "\n";
    return locks == 0 && missing == 0;
}

PlayerStanding ReadStanding() {
    PlayerStanding standing;
    if (const GameData* data = GameData::Instance()) {
        standing.level = data->CurrentLevel;
        standing.coins = data->coins;
        standing.diamonds = data->Diamond;
        standing.keys = data->keys;
        standing.battlePassLevel = data->BattlePass_CurrentLevel;
        for (int id : data->HaveSkinList)
            if (const ItemEntity* item = const_cast<GameData*>(data)->GetItemById(id)) standing.items.push_back(item->itemName);
        std::sort(standing.items.begin(), standing.items.end());
        standing.items.erase(std::unique(standing.items.begin(), standing.items.end()), standing.items.end());
    }
    if (const StaminaSystem* pool = StaminaSystem::Instance.get().get()) standing.stamina = pool->CurStaminaAmount;
    return standing;
}

bool NetworkBusy(engine::World& world) {
    auto* http = world.Find<platform::HttpService>();
    return http && http->client().pendingCount() > 0;
}

std::string KilledLine(const std::string& where) {
    return "Killed: the app is killed without warning (" + where + "); nothing more is saved\n";
}

// A kill in a race: the world is dropped as it stands, so only what the game had saved stays in the folder.
int EndKilled(engine::World& world, const AppKilled& at, PlayLedger& ledger, const PlayOptions& options,
              const std::map<std::string, int>& census, std::ostream& out) {
    out << KilledLine(at.where);
    if (options.summary) {
        ledger.Read();
        options.summary->killed = true;
        options.summary->atEnd = ReadStanding();
        options.summary->census.insert(census.begin(), census.end());
        options.summary->book = ledger.book();
        options.summary->clockAtEnd = world.clock().Now().ToString("yyyy-MM-dd HH:mm");
    }
    return 0;
}

}  // namespace

bool ParsePlayClock(const std::string& text, int& year, int& month, int& day, int& hour, int& minute,
                    int& second) {
    // Positions of the digits of each field and the separators between them.
    if (text.size() != 16 && text.size() != 19) return false;
    auto digits = [&text](size_t at, size_t n, int& out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return false;
    second = 0;
    if (text.size() == 19 && (text[16] != ':' || !digits(17, 2, second))) return false;
    if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) || !digits(11, 2, hour) ||
        !digits(14, 2, minute))
        return false;
    return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= engine::DateTime::DaysInMonth(year, month) &&
           hour <= 23 && minute <= 59 && second <= 59;
}

bool WriteCensus(const std::map<std::string, int>& census, const std::string& path) {
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    for (const auto& [name, times] : census) file << name << "\t" << times << "\n";
    return static_cast<bool>(file.flush());
}

namespace {

// The real start-up in a new world of `app`: the phone, the player's store, the trace, the scenes,
// then the loading scene. 0 when it runs; 2 when the data folder or the trace file cannot be used.
int StartUp(PlayApp& app, const PlayOptions& options, const std::optional<engine::DateTime>& clock,
            bool& storedConsent, std::ostream& out) {
    auto folder = platform::DataFolder::Resolve(options.dataDir);
    if (!folder.ok) {
        out << "zandrove: cannot use the data folder: " << folder.error << "\n";
        return 2;
    }
    if (options.verbose) engine::Debug::SetStderrVerbose(true);
    engine::World& world = app.Start(options.seed);
    if (options.realtime) world.clock().SetFollowSystemClock(true);
    if (clock) world.clock().SetLocal(*clock);
    const platform::Device& phone = platform::Device::Install(
        world, platform::DeviceProfile::Load(options.device ? std::filesystem::path(*options.device)
                                                            : platform::DeviceProfile::DefaultFile()));
    const platform::PrefsStore& prefs =
        platform::PlayerPrefs::Attach(world, platform::PrefsStore::OpenFile(folder.value));
    if (options.trace) {
        app.traceFile().open(*options.trace, std::ios::out | (options.traceAppend ? std::ios::app : std::ios::trunc));
        if (!app.traceFile()) {
            out << "zandrove: cannot write the trace file " << *options.trace << "\n";
            app.Kill();
            return 2;
        }
        world.Get<AnalyticsLog>().StreamTo(&app.traceFile());
    }
    Utility::persistentDataPath = folder.value.string();
    engine::Application::SetPersistentDataPath(folder.value.string());

    SceneOptions scenes;
    scenes.server = ServerSettings::Get();
    if (options.server) scenes.server.SetContentServer(*options.server);
    scenes.packagedTables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    GameScenes::Register(world, scenes);

    const bool returning = platform::PlayerPrefs::HasKey("userId");
    storedConsent = platform::PlayerPrefs::HasKey("GDPR_Accepted");
    out << "Zandrove play session: seed " << options.seed << ", data folder " << folder.value.string()
        << "\n";
    if (!prefs.writable()) {
        out << (prefs.persistent()
                    ? "Preferences: the store can only be read; this session cannot save\n"
                    : "Preferences: the store cannot be opened; this session keeps its changes in memory\n");
    }
    const platform::DataRoot::Found& root = platform::DataRoot::Current();
    out << "Data root: " << root.folder.string() << " (" << root.how << ")\n";
    out << "Content server: " << scenes.server.zuvCos << "\n";
    out << DeviceLine(phone) << "\n";

    world.scenes().LoadScene(GameScenes::kLoading);
    out << "Version: " << CxInterface::AppVersionName() << " (version number "
        << ToString(LoadingControl::LocalVersionValue.get()) << "), target channel "
        << CxInterface::TargetChannel() << "\n";
    out << "Player: " << (returning ? "returning" : "new") << ", user id " << LoadingManager::userId.get()
        << ", language " << platform::PlayerPrefs::GetString("CurrentLanguage") << "\n";
    return 0;
}

// The copies of each template built since `before` was taken.
std::map<std::string, int> CensusSince(engine::World& world,
                                       const std::map<std::string, int, std::less<>>& before) {
    std::map<std::string, int> since;
    for (const auto& [name, times] : world.Get<engine::TemplateCensus>().Counts()) {
        const auto it = before.find(name);
        const int earlier = it == before.end() ? 0 : it->second;
        if (times > earlier) since[name] = times - earlier;
    }
    return since;
}

// The session in `app`: started anew, or woken from the background. `killed` tells the caller to
// drop the app as it stands (`dropApp`) once everything of the session that holds on to its world is gone.
int PlayIn(PlayApp& app, const PlayOptions& options, const std::optional<engine::DateTime>& clock,
           std::ostream& out, bool& dropApp) {
    const bool resumed = app.asleep();
    bool storedConsent = true;
    if (resumed) {
        out << "Zandrove play session: seed " << options.seed << "; the app wakes from the background\n";
    } else if (const int code = StartUp(app, options, clock, storedConsent, out); code != 0) {
        return code;
    }
    engine::World& world = app.world();
    // The census of this session alone: a resumed app has counted the day's earlier ones.
    const auto censusBefore = world.Get<engine::TemplateCensus>().Counts();

    ConsentBot bot;
    LoadingRecord record;
    PlayLedger ledger(world);
    std::optional<PlayMind> ownMind;
    PlayMind& mind = options.mind ? *options.mind : ownMind.emplace(options.seed, options.bot, false);
    const PlayMind::Attached attachedMind(world, mind);
    PlayAds ads(resumed);
    PlayStore purchases;
    PlayAnnouncements announcementsBot;
    PlayMenu menu;
    PlayShop shopping;
    PlayLiveOps liveOps;
    PlayActivities activities;
    PlayGarage garage;
    PlayGuides guides;
    PlaySettings settings;
    PlaySuit suit;
    PlayStamina stamina;
    PlayVip vip;
    PlayNoAd noAd;
    PlayActivityList activityList(activities);
    // A resumed app shows no start-up: its country and consent were answered at its start.
    bool countryShown = resumed, consentShown = resumed, forcedUpdate = false, ready = false;
    PageWatch<ForceUpdateUI> forceUpdatePage;
    int mainSceneFrames = -1;
    if (resumed) {
        // The quests and stamina as the app left them, so the refresh its resume brings is seen.
        liveOps.Look(world);
        const double hours = clock ? app.Resume(*clock) : app.Resume(world.clock().Now());
        out << "Resumed: the app was in the background for " << ToString(hours, "0.0") << " h; the clock shows "
            << world.clock().Now().ToString("yyyy-MM-dd HH:mm") << "\n";
    }
    auto start = std::chrono::steady_clock::now();
    auto paced = start;
    int frame = 0;
    MenuVisits visits;
    // The short visits without a video (the settings, the stamina and VIP pages, the no-ads offer)
    // come before the garage and the suit, whose videos and tour take most of the menu's time.
    visits.Add(shopping, MenuVisits::Start::BeforeCap);
    visits.AddAlongside(liveOps);
    visits.AddAlongside(activities);
    visits.Add(settings, MenuVisits::Start::BeforeCap);
    visits.Add(stamina, MenuVisits::Start::WithRoomToEnd);
    visits.Add(vip, MenuVisits::Start::WithRoomToEnd);
    visits.Add(noAd, MenuVisits::Start::WithRoomToEnd);
    visits.Add(garage, MenuVisits::Start::BeforeCap);
    visits.Add(suit, MenuVisits::Start::BeforeCap);
    // Last, when the menu's time leaves room: a look into the activities the menu did not push.
    visits.Add(activityList, MenuVisits::Start::WithRoomToEnd);
    // Once the main scene is up it runs to the frame cap, and past it only while a visit ends.
    const auto visitUnderWay = [&] { return frame < options.frames + kVisitEndFrames && visits.UnderWay(); };
    for (; (frame < options.frames || visitUnderWay()) && !world.quitRequested(); ++frame) {
        const bool inTime = frame < options.frames;
        bot.Act(world);
        world.Step(kFrameTime);

        if (LoadingManager* loading = LoadingManager::instance.get().get()) record.CopyFrom(*loading);
        auto& java = platform::java::SimulatedJava::Of(world);
        if (!countryShown)
            if (const platform::CallRecord* answer = java.messages().Last("LoadingManager.countryCode")) {
                out << "Country: " << (answer->args.empty() ? std::string() : answer->args[0])
                    << " (answered by the Java side)\n";
                countryShown = true;
            }
        if (!consentShown && record.reviewOpen + record.hasCacheConfig + record.userProperty > 0) {
            consentShown = true;
            if (storedConsent)
                out << "Consent: given at an earlier start (\"GDPR_Accepted\"); no region check\n";
            else if (bot.shown())
                out << "Consent: the region check asked for it; the bot turned on the three switches of the "
                       "GDPR page and pressed play ("
                    << bot.taps() << " taps)\n";
            else
                out << "Consent: the region check placed the player outside the EEA\n";
        }
        if (!bot.failure().empty()) {
            out << "Consent: " << bot.failure() << "\n";
            break;
        }
        if (!forcedUpdate && forceUpdatePage.Find(world)) {
            forcedUpdate = true;
            out << "Forced update: this build is older than the content server allows; the start-up waits "
                   "on the update page\n";
            break;
        }
        if (world.scenes().activeSceneName() == GameScenes::kMainScene) {
            if (mainSceneFrames < 0 && resumed) {
                mainSceneFrames = 0;
                if (options.summary) options.summary->atLoad = ReadStanding();
            }
            if (mainSceneFrames < 0) {
                mainSceneFrames = 0;
                out << "Tables: " << DescribeTables(record, LoadingControl::LocalVersionValue.get()) << "\n";
                if (auto archive = GameData::AssetBundleData.get())
                    out << "Archive: " << archive->LoadedNames().size() << " tables read from it\n";
                const auto& list = LoadingManager::announcements.get();
                out << "Announcements: " << (list ? ToString(static_cast<int>(list->size())) : "none")
                    << "\n";
                out << "Scene: MainScene active after " << ToString(world.time().unscaledTime, "0.00")
                    << " s of game time\n";
                if (options.summary) options.summary->atLoad = ReadStanding();
            }
            ++mainSceneFrames;
            if (!ready && mainSceneFrames >= kMainSceneFrames && GameData::Instance() &&
                (HubSettled() || mainSceneFrames >= kHubSettleFrames)) {
                ready = true;
                if (options.summary) {
                    options.summary->ready = true;
                    options.summary->atReady = ReadStanding();
                }
            }
            ads.Step(world);
            ads.Report(out);
            menu.Step(world);
            announcementsBot.Step(world);
            purchases.Step(world);
            purchases.Report(out);
            // The menu's guide holds the menu until it is followed.
            if (std::string did; ready && guides.FollowGuideOnly(world, did)) out << "Guide: " << did << "\n";
            // A short visit starts only while it can end before the frame cap, so no page stays open.
            mind.MenuSecondsLeft((options.frames - frame) * static_cast<double>(kFrameTime));
            // The festival's ad waits for the list's look once the planned visits are made; no
            // visit sets out while an activity page the menu pushed lies over it.
            activities.SetVisitsAhead(!visits.DoneBefore(&activityList));
            visits.Step(world, out, ready && !activities.Busy(world), inTime, options.frames - frame > kMenuVisitFrames);
        }

        if (options.realtime) {
            auto due = start + std::chrono::duration<double>((frame + 1) * static_cast<double>(kFrameTime));
            std::this_thread::sleep_until(due);
        } else if (NetworkBusy(world)) {
            // A download takes real time: while one is under way, game time keeps the wall clock's
            // pace, as on a phone, so the watchdog does not outrun a real server.
            paced += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameTime));
            std::this_thread::sleep_until(paced);
        } else {
            paced = std::chrono::steady_clock::now();
        }
    }

    if (mainSceneFrames >= 0) {
        ads.Report(out, true);
        purchases.Report(out, true);
        announcementsBot.Report(out, true);
        visits.Finish(world, out);
        mind.MenuSecondsLeft(std::nullopt);
    }
    int code = 1;
    bool raced = true;
    std::optional<AppKilled> killed;
    if (ready && options.races > 0) {
        RaceDriverOptions driver;
        driver.races = options.races;
        driver.frameCap = options.raceFrames;
        driver.seed = options.seed;
        driver.level = options.level;
        if (options.kill && options.kill->race > 0) driver.kill = options.kill;
        if (options.summary) driver.rideStarted = [summary = options.summary] { summary->atRaceStart = ReadStanding(); };
        PlayUpgrades upgrades;
        PlayRefit refit;
        PlayExchange exchange;
        driver.afterRace = [&world, &liveOps, &activities, &upgrades, &refit, &exchange](std::ostream& o) {
            liveOps.AfterRace(world);
            liveOps.Report(o);
            activities.AfterRace(world);
            activities.Report(o);
            upgrades.AfterRace(world, o);
            refit.AfterRace(world, o);
            exchange.AfterRace(world, o);
        };
        if (!ParseRaceBotStyle(options.bot, driver.style))
            out << "Bot: unknown style " << options.bot << "; the skilled bot rides\n";
        out << "Races: " << options.races << " by the " << options.bot << " bot, each within "
            << options.raceFrames << " frames; each finish is settled on the results pages\n";
        // The pages the menu opened by itself are taken before the first start.
        activities.SetVisitsAhead(false);
        activities.AfterRace(world);
        activities.Report(out);
        try {
            raced = PlayRaces(world, driver, out);
        } catch (const AppKilled& at) {
            killed = at;
        }
    }
    // The day's end: the phone left on the menu a while, then the app killed where it would save.
    const bool killAtRest = ready && !killed && options.kill && options.kill->race == 0;
    if (killAtRest)
        for (int i = 0; i < options.kill->menuFrames; ++i) world.Step(kFrameTime);
    dropApp = killed || killAtRest;
    if (killed) return EndKilled(world, *killed, ledger, options, CensusSince(world, censusBefore), out);
    // A GM build draws the frame counter in the corner of every frame.
    if (ready)
        for (const engine::GuiLabel& label : world.Get<engine::GuiRecord>().labels())
            if (label.text.rfind("FPS:", 0) == 0) out << "Frame counter (GM build): " << label.text << "\n";
    if (ready) {
        GameData* data = GameData::Instance();
        out << "Player state: level " << data->CurrentLevel << ", coins " << data->coins << ", diamonds "
            << data->Diamond << ", keys " << data->keys << "\n";
        out << PlayRewards::AlbumFolderLine() << "\n";
        out << mind.DayLine() << "\n";
        const bool hubReady = DescribeHub(world, out, menu.Pushes());
        // The track the main scene's bootstrap laid out: the guide track for a new player.
        if (const LevelManager* track = LevelManager::instance.get().get())
            out << TrackDump::Summary(*track) << "\n";
        if (options.summary) options.summary->atEnd = ReadStanding();
        ledger.Read();
        out << ledger.PagesLine() << "\n";
        if (killAtRest) {
            out << KilledLine("on the menu after " + ToString(options.kill->menuFrames) + " frames of rest");
            if (options.summary) options.summary->killed = true;
            code = hubReady && raced ? 0 : 1;
        } else {
            // A phone's session ends with the app leaving the screen: the game saves on its own.
            const std::string did = app.ToBackground();
            out << "Background: the app went to the background; " << did << "\n";
            code = did == PlayApp::kSaved && hubReady && raced ? 0 : 1;
        }
    } else if (forcedUpdate) {
        code = 0;
    } else {
        out << "The frame cap came before the main scene was ready\n";
    }
    const std::map<std::string, int> counts = CensusSince(world, censusBefore);
    if (options.summary) {
        options.summary->census.insert(counts.begin(), counts.end());
        options.summary->book = ledger.book();
        options.summary->clockAtEnd = world.clock().Now().ToString("yyyy-MM-dd HH:mm");
    }
    if (options.census && !WriteCensus(counts, *options.census)) {
        out << "Could not write the census to " << *options.census << "\n";
        code = 1;
    }
    // A session alone ends with its app: a quit flushes the store; a killed app never gets to. An
    // app the caller keeps sleeps in the background until its next session.
    if (!killAtRest && !options.app) world.Quit();
    out << "Stepped " << frame << " frames (" << ToString(frame * kFrameTime, "0.00") << " s of game time)\n";
    return code;
}

}  // namespace

int RunPlaySession(const PlayOptions& options, std::ostream& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (options.clock && !ParsePlayClock(*options.clock, y, mo, d, h, mi, sec)) {
        out << "zandrove: --clock wants a local time such as 2026-01-01T00:58, not \"" << *options.clock << "\"\n";
        return 2;
    }
    std::optional<engine::DateTime> clock;
    if (options.clock) clock = engine::DateTime(y, mo, d, h, mi, sec, engine::DateTimeKind::Local);
    // A session alone is an app of its own, started and gone with the session.
    PlayApp lone;
    PlayApp& app = options.app ? *options.app : lone;
    bool dropApp = false;
    const int code = PlayIn(app, options, clock, out, dropApp);
    if (dropApp) app.Kill();
    return code;
}

}  // namespace zandrove
