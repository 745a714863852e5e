// The main menu's announcement step: which server announcements are due now, and the popup that
// shows them. The stored id list holds the "once" announcements claimed for good and the "repeat"
// ones closed with the not-today toggle, each until 01:00 after the day it was closed.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

const AnnouncementEntity* FindAnnouncement(const std::vector<AnnouncementEntity>& list, int id) {
    for (const AnnouncementEntity& e : list)
        if (e.announceId == id) return &e;
    return nullptr;
}

std::vector<int> SplitIds(const std::string& stored) {
    std::vector<int> ids;
    if (stored.size() <= 1) return ids;
    const std::string body = stored.substr(0, stored.size() - 1);
    size_t from = 0;
    while (from <= body.size()) {
        const size_t comma = body.find(',', from);
        const std::string part = body.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        int id = 0;
        if (engine::TryParseInt(part, id))
            ids.push_back(id);
        else
            engine::Debug::LogWarning("UIManager: the stored announcement list holds \"" + part + "\"; dropped");
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return ids;
}

// A "repeat" announcement closed with the toggle on comes back at 01:00 after the day it was
// closed (the same day's 01:00 when closed before 01:00).
bool NotTodayPassed(int id) {
    long long ticks = 0;
    if (!engine::TryParseLong(platform::PlayerPrefs::GetString(std::to_string(id), ""), ticks)) return true;
    engine::DateTime closed(ticks, engine::DateTimeKind::Local);
    if (closed.Hour() != 0) closed = closed.AddDays(1);
    const engine::DateTime expiry = closed.Date().AddHours(1);
    return engine::Time::clock().Now().Ticks() > expiry.Ticks();
}

// A window bound that is not a 64-bit integer makes the announcement not due.
bool InWindow(const AnnouncementEntity& e, int64_t now) {
    long long start = 0, end = 0;
    if (!engine::TryParseLong(e.startTime, start) || !engine::TryParseLong(e.endTime, end)) {
        engine::Debug::LogWarning("UIManager: announcement " + std::to_string(e.announceId) +
                                  " has no readable window; not shown");
        return false;
    }
    return start <= now && now <= end;
}

}  // namespace

bool UIManager::isOpenAnnouncementPage() {
    announcements.clear();
    const auto& downloaded = LoadingManager::announcements.get();
    GameData* data = GameData::Instance();
    if (!downloaded || !data) return false;
    const int64_t now = Utility::GetNowTime();
    engine::Debug::Log(std::to_string(now) + " " + data->gotRewardOrNotPushInTodayAnnouncementList);

    std::vector<int> kept;
    const bool pruned = data->gotRewardOrNotPushInTodayAnnouncementList.size() > 1;
    if (pruned) {
        for (int id : SplitIds(data->gotRewardOrNotPushInTodayAnnouncementList)) {
            const AnnouncementEntity* e = FindAnnouncement(*downloaded, id);
            if (e && e->announceType == "repeat" && NotTodayPassed(id)) continue;
            kept.push_back(id);
        }
        // The kept ids joined by "," and then a ",": with every id gone the list reads ",", which
        // the next start takes as nothing to prune.
        std::string joined;
        for (int id : kept) joined += (joined.empty() ? "" : ",") + std::to_string(id);
        data->gotRewardOrNotPushInTodayAnnouncementList = joined + ",";
    }

    const float version = LoadingControl::LocalVersionValue.get();
    const GameManager* session = GameManager::instance.get().get();
    for (const AnnouncementEntity& e : *downloaded) {
        if (!InWindow(e, now)) continue;
        if (version < static_cast<float>(e.lowestVersion) || version > static_cast<float>(e.highestVersion)) continue;
        if (session && std::find(session->CurPushAnnouncements.begin(), session->CurPushAnnouncements.end(),
                                 e.announceId) != session->CurPushAnnouncements.end())
            continue;
        if (pruned && std::find(kept.begin(), kept.end(), e.announceId) != kept.end()) continue;
        announcements.push_back(e);
    }
    std::stable_sort(announcements.begin(), announcements.end(),
                     [](const AnnouncementEntity& a, const AnnouncementEntity& b) { return a.announceId > b.announceId; });
    return !announcements.empty();
}

void UIManager::OpenDynamicAnnouncementUI() {
    const GameManager* session = GameManager::instance.get().get();
    EventManager* events = EventManager::Instance.get().get();
    if (LoadingManager::announcements.get() && isOpenAnnouncementPage() && !(session && session->isReapeatTutorial) &&
        events) {
        events->UIOpenPopBox.Invoke(EnumPopBoxType::dynamicAnnouncement);
        return;
    }
    isShowDynamicAnnouncementPage = true;
}

}  // namespace zandrove
