/*
 * Builds the announcements popup and walks it through the hub's queue, one entry at a time.
 * RefreshUI copies the front entry into the page, fills either the reward slots or the toggle, and
 * takes the entry off the queue. OK leads to OnClickBtn, which pays or records the entry and then
 * calls OnClose; when the shrink ends, OnClose calls RefreshUI again, so the loop goes on until
 * the queue is empty. What GetReward pays comes from rewardDic, which ShowRewardItemUI fills while
 * drawing the slots, so the drawing has to come before the grant.
 */
#include "game/liveops/DynamicAnnouncementUI.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {

constexpr float kAnnouncementScaleTime = 0.3f;

// Shared by the template and Slot(), so the path used to build a slot and the path used to find it
// cannot drift apart.
std::string SlotPath(int slot) { return "Content/RewardUI/" + std::to_string(slot); }

// Each id is followed by its own comma, so ids 7 and 12 leave "7,12," at the end of the list.
void AppendId(GameData& data, int id) { data.gotRewardOrNotPushInTodayAnnouncementList += std::to_string(id) + ","; }

}  // namespace

engine::Template DynamicAnnouncementUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<DynamicAnnouncementUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
        PageBuilder::ImageAt(root, "Content", Vector2(0, 0), Vector2(640, 760));
        PageBuilder::Label(root, "Content/Title", "announcement_title", Vector2(0, 320), Vector2(560, 80), 40);
        PageBuilder::TextAt(root, "Content/MiddleUI/Desc", Vector2(0, 110), Vector2(560, 300));
        page->RewardUI = PageBuilder::Element(root, "Content/RewardUI", Vector2(0, -120), Vector2(560, 140))->gameObject();
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string path = SlotPath(slot);
            // Slots sit 180 apart around the centre: slot 0 at -180, slot 1 at 0, slot 2 at 180.
            const float x = -180.0f + 180.0f * static_cast<float>(slot);
            PageBuilder::Element(root, path, Vector2(x, -120), Vector2(140, 140));
            PageBuilder::ImageAt(root, path + "/Icon", Vector2(x, -110), Vector2(100, 100))->SetRaycastTarget(false);
            PageBuilder::TextAt(root, path + "/Count", Vector2(x, -180), Vector2(140, 40), 28);
        }
        page->ToggleUI = PageBuilder::Element(root, "Content/ToggleUI", Vector2(0, -120), Vector2(400, 60))->gameObject();
        PageBuilder::ImageAt(root, "Content/ToggleUI/Box", Vector2(-160, -120), Vector2(50, 50));
        PageBuilder::Label(root, "Content/ToggleUI/Label", "announcement_not_today", Vector2(40, -120),
                           Vector2(320, 60), 28);
        page->toggle = page->ToggleUI->AddComponent<engine::Toggle>();
        page->toggle->onValueChanged.AddListener(page, &DynamicAnnouncementUI::OnChangeValue);
        PageBuilder::ButtonAt(root, "Content/OkBtn", Vector2(0, -300), Vector2(300, 100), [](engine::GameObject* b) {
            // The page is looked up from the pressed button at click time, so the handler keeps no
            // page pointer of its own.
            if (auto* self = b->GetComponentInParent<DynamicAnnouncementUI>()) self->OnClickBtn(b);
        });
        PageBuilder::Label(root, "Content/OkBtn/Text", "OK", Vector2(0, -300), Vector2(300, 100), 36);
        // Loaded in the order of kPictureIds; InitData pairs ids and sprites by index and relies
        // on that order.
        for (int id : kPictureIds)
            page->sprites.push_back(engine::Resources::Load<engine::Sprite>("Announcement/Reward_" + std::to_string(id)));
    });
}

// Scans a table of language codes and member pointers. The result is a reference into the entry
// passed in, so that entry must outlive it; RefreshUI passes the page's own copy.
const std::string& DynamicAnnouncementUI::SelectTextByLanguage(const AnnouncementEntity& e, std::string_view language) {
    static constexpr std::pair<std::string_view, std::string AnnouncementEntity::*> kTexts[] = {
        {"EN", &AnnouncementEntity::announceTextEN},   {"CN", &AnnouncementEntity::announceTextCN},
        {"CNT", &AnnouncementEntity::announceTextCNT}, {"BR", &AnnouncementEntity::announceTextBR},
        {"JP", &AnnouncementEntity::announceTextJP},   {"KR", &AnnouncementEntity::announceTextKR},
        {"DE", &AnnouncementEntity::announceTextDE},   {"IT", &AnnouncementEntity::announceTextIT},
        {"ES", &AnnouncementEntity::announceTextES},   {"RU", &AnnouncementEntity::announceTextRU},
        {"IND", &AnnouncementEntity::announceTextIND}, {"TH", &AnnouncementEntity::announceTextTH},
        {"TUR", &AnnouncementEntity::announceTextTUR}, {"FR", &AnnouncementEntity::announceTextFR},
    };
    for (const auto& [code, field] : kTexts)
        if (code == language) return e.*field;
    return e.announceTextEN;
}

void DynamicAnnouncementUI::SetSelfPopBoxType() { selfPopBoxType = EnumPopBoxType::dynamicAnnouncement; }

void DynamicAnnouncementUI::Start() {
    InitData();
    RefreshUI();
}

void DynamicAnnouncementUI::OnDestroy() {
    // Raised on destruction, so it is set whichever way the popup goes, including when RefreshUI
    // finds nothing to show.
    if (UIManager* hub = UIManager::Instance()) hub->isShowDynamicAnnouncementPage = true;
}

void DynamicAnnouncementUI::InitData() {
    picDic.clear();
    // Both bounds are checked, so a sprite list shorter than the id list leaves the last ids
    // without a picture instead of reading past the end.
    for (size_t i = 0; i < std::size(kPictureIds) && i < sprites.size(); ++i) picDic[kPictureIds[i]] = sprites[i];
}

engine::GameObject* DynamicAnnouncementUI::Slot(int slot) const {
    engine::Transform* t = transform()->Find(SlotPath(slot));
    return t ? t->gameObject() : nullptr;
}

void DynamicAnnouncementUI::RefreshUI(bool popIn) {
    UIManager* hub = UIManager::Instance();
    // This is also the normal end of the loop: after the last entry OnClose comes back here with
    // an empty queue.
    if (!hub || hub->announcements.empty()) {
        DestroySelfDirect();
        return;
    }
    // The first one comes with the popup's own scale-in.
    if (popIn && transform()->localScale().x == 0.0f) {
        // Needed after OnClose, whose tween left the scale at 0; without it the next announcement
        // would be filled in but invisible. Input stays locked while it grows.
        engine::Tweens::Scale(transform(), 1.0f, kAnnouncementScaleTime)
            .SetEase(engine::Ease::OutBack)
            .HoldLock([] { AccessInput(false); }, [] { AccessInput(true); });
    }
    // Rearms OK for the new entry; left set, OnClickBtn would ignore the button from the second
    // announcement on.
    acted_ = false;
    // Taken as a copy, because the queue's front element is erased at the end of this method while
    // OK and the close event still need the entry.
    announcement = hub->announcements.front();
    const std::string& language = world().Get<engine::LocalizationService>().terms().CurrentLanguage();
    if (engine::Transform* desc = transform()->Find("Content/MiddleUI/Desc"))
        if (auto* text = desc->GetComponent<engine::Text>()) text->SetText(SelectTextByLanguage(announcement, language));
    if (announcement.announceType == "repeat") {
        RewardUI->SetActive(false);
        ToggleUI->SetActive(true);
        // Noted when the announcement is shown, whatever the player then does with the toggle.
        if (GameManager* session = GameManager::instance.get().get())
            session->CurPushAnnouncements.push_back(announcement.announceId);
    } else {
        rewardDic.clear();
        // All slots are hidden first and ShowRewardItemUI turns on those it accepts. Slots are not
        // closed up: if the second reward is skipped, slots 0 and 2 show with a gap between them.
        for (int slot = 0; slot < kSlots; ++slot)
            if (engine::GameObject* s = Slot(slot)) s->SetActive(false);
        ShowRewardItemUI(announcement.rewardId1, announcement.rewardCount1, 0);
        ShowRewardItemUI(announcement.rewardId2, announcement.rewardCount2, 1);
        ShowRewardItemUI(announcement.rewardId3, announcement.rewardCount3, 2);
        RewardUI->SetActive(true);
        ToggleUI->SetActive(false);
    }
    FEventSDK::LogEvent("announcementOpen", "announceType", announcement.announceType);
    if (toggle) toggle->SetIsOn(false);
    hub->announcements.erase(hub->announcements.begin());
}

void DynamicAnnouncementUI::ShowRewardItemUI(int rewardId, int rewardCount, int slot) {
    const ItemManager* items = ItemManager::instance.get().get();
    const ItemEntity* item = items ? items->GetItemById(rewardId) : nullptr;
    if (!item) return;
    // A locked in-game item is left out of rewardDic as well as off the screen, so OK does not
    // grant it either.
    if (item->itemType == "inGame" && !items->isUnlock(rewardId)) return;
    // A count from the file that takes something away is no reward.
    if (rewardCount <= 0) {
        engine::Debug::LogWarning("DynamicAnnouncementUI: announcement " + std::to_string(announcement.announceId) +
                                  " gives " + std::to_string(rewardCount) + " of item " + std::to_string(rewardId) +
                                  "; skipped");
        return;
    }
    // The slot is looked up before the reward is recorded, so a reward with no slot to show it in
    // is not paid.
    engine::GameObject* s = Slot(slot);
    if (!s) return;
    auto picture = picDic.find(rewardId);
    if (engine::Transform* icon = s->transform()->Find("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>())
            image->SetSprite(picture != picDic.end() ? picture->second : nullptr);
    if (engine::Transform* count = s->transform()->Find("Count"))
        if (auto* text = count->GetComponent<engine::Text>()) text->SetText(std::to_string(rewardCount));
    bool added = false;
    // Two slots with the same id share one entry: 2 and then 3 of item 801 show as 2 and 3 but are
    // granted as 5.
    for (auto& [id, total] : rewardDic) {
        if (id != rewardId) continue;
        // The sum is made in 64 bits and capped, since adding two large int counts directly could
        // overflow.
        total = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(total) + rewardCount, INT32_MAX));
        added = true;
    }
    if (!added) rewardDic.emplace_back(rewardId, rewardCount);
    s->SetActive(true);
}

void DynamicAnnouncementUI::OnChangeValue(bool active) { CurAnnouncementSelectNotPushInToday = active; }

void DynamicAnnouncementUI::OnClickBtn(engine::GameObject* obj) {
    // acted_ is set before any reward is handed out, so a second press during the shrink returns
    // here.
    if (!obj || obj->name() != "OkBtn" || acted_) return;
    acted_ = true;
    GameData* data = GameData::Instance();
    if (announcement.announceType == "once") {
        GetReward(obj->transform());
    } else if (announcement.announceType == "repeat" && CurAnnouncementSelectNotPushInToday && data) {
        AppendId(*data, announcement.announceId);
        // The key is the bare announcement id and the value the local clock's ticks at the moment
        // of the press. OnClose stores the id list and saves the preferences.
        platform::PlayerPrefs::SetString(std::to_string(announcement.announceId),
                                         std::to_string(engine::Time::clock().LocalTicks()));
    }
    OnClose();
}

void DynamicAnnouncementUI::GetReward(engine::Transform* from) {
    UIManager* hub = UIManager::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    GameData* data = GameData::Instance();
    // Gold and Diamond are recognised by item name and go through the hub, which also plays their
    // effect from the button; other items go to the inventory.
    for (const auto& [id, count] : rewardDic) {
        const ItemEntity* item = items ? items->GetItemById(id) : nullptr;
        if (!item) continue;
        if (item->itemName == "Gold") {
            if (hub) {
                hub->UpdateCoinsUI(count, true);
                hub->CreateCoinEffect(from, nullptr);
            }
        } else if (item->itemName == "Diamond") {
            if (hub) {
                hub->UpdateDiamondUI(count);
                hub->CreateDiamondEffect(from);
            }
        } else if (items) {
            items->AddItem(id, count);
        }
    }
    if (!data) return;
    // Added once for the whole announcement, after the loop, and also when every reward was
    // skipped and rewardDic is empty.
    AppendId(*data, announcement.announceId);
    // The grant is on disk before anything else can happen.
    data->SaveData();
}

void DynamicAnnouncementUI::OnClose() {
    // The claimed list goes to disk with the grant: a kill right after OK must not show (and pay)
    // the same announcement again.
    if (const GameData* data = GameData::Instance()) {
        platform::PlayerPrefs::SetString("gotRewardOrNotPushInTodayAnnouncementList",
                                         data->gotRewardOrNotPushInTodayAnnouncementList);
        platform::PlayerPrefs::Save();
    }
    FEventSDK::LogEvent("announcementClose", "announceType", announcement.announceType);
    // The tween's callback runs later, so it holds a Ref and checks it instead of using a raw
    // this.
    engine::Ref<DynamicAnnouncementUI> self(this);
    engine::Tweens::Scale(transform(), 0.0f, kAnnouncementScaleTime)
        .SetEase(engine::Ease::InBack)
        .HoldLock([] { AccessInput(false); }, [] { AccessInput(true); })
        .OnComplete([self] {
            // The scale is 0 by now, which is the condition for the pop-in in RefreshUI.
            if (DynamicAnnouncementUI* page = self.get()) page->RefreshUI(true);
        });
}

}  // namespace zandrove
