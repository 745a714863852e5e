#include "app/PlayAnnouncements.h"

#include "app/PlayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameData.h"
#include "game/liveops/DynamicAnnouncementUI.h"

namespace zandrove {

bool PlayAnnouncements::TapOk(engine::World& world, PageWatch<DynamicAnnouncementUI>& watch, std::string* taken) {
    DynamicAnnouncementUI* popup = watch.Find(world);
    engine::Transform* ok = popup ? popup->transform()->Find("Content/OkBtn") : nullptr;
    if (!ok) return false;
    const AnnouncementEntity shown = popup->announcement;
    // The menu may push a page over the popup (the festival's): a tap on the OK then lands on what
    // lies over it, so the bot waits until the popup is on top.
    if (!CoveredBy(world, engine::EventSystem::PathOf(ok->gameObject())).empty()) return false;
    if (!world.Get<engine::EventSystem>().Click(ok->gameObject()).delivered) return false;
    if (taken) *taken = std::to_string(shown.announceId) + (shown.announceType == "repeat" ? " (repeat)" : "");
    return true;
}

void PlayAnnouncements::Step(engine::World& world) {
    const GameData* data = GameData::Instance();
    DynamicAnnouncementUI* popup = popup_.Find(world);
    // What the last OK paid shows once the next one is up or the popup is gone.
    if (pending_ && data && (!popup || popup->announcement.announceId != lastId_)) {
        const int paid = data->coins - coinsBefore_;
        if (paid > 0) shown_.back() += " (+" + std::to_string(paid) + " coins)";
        pending_ = false;
    }
    if (!popup || !data || pending_) return;
    const AnnouncementEntity& shown = popup->announcement;
    if (shown.announceId == lastId_) return;
    coinsBefore_ = data->coins;
    if (!TapOk(world, popup_)) return;
    lastId_ = shown.announceId;
    shown_.push_back(std::to_string(shown.announceId) + (shown.announceType == "repeat" ? " (repeat)" : ""));
    pending_ = true;
}

void PlayAnnouncements::Report(std::ostream& out, bool final) {
    if (reported_ || pending_ || (shown_.empty() && !final)) return;
    // Wait for the popup to finish before the line (a second one may follow).
    if (!final) return;
    reported_ = true;
    if (shown_.empty()) {
        out << "Announcements shown: none\n";
        return;
    }
    out << "Announcements shown:";
    for (size_t i = 0; i < shown_.size(); ++i) out << (i ? ", " : " ") << shown_[i];
    out << "\n";
}

}  // namespace zandrove
