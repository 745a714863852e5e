/*
 * Builds the revive page in code and refills it each time it is enabled. BuildPage makes the
 * parts, binds the buttons to the hub and stores references to the parts in the component.
 * OnEnable then fills coins, titles, the training button and the rewards at stake from the hub,
 * the session, the race record and the player state. After a panda death, delayed calls move half
 * of the shown coins to the panda, sharing goldAmount and valScale; OnDisable cancels them. The
 * reviving and declining themselves are left to the hub.
 */
#include "game/screens/race_end/UIRevivePopbox.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using engine::Vector2;

// Looked up on each use and not stored; it can be null, so callers test it first.
UIManager* Hub() { return UIManager::Instance(); }

// A path that is not found gives an empty reference, which SetText and Show pass over. A renamed
// child therefore fails silently: its text simply stops changing.
template <class T>
engine::Ref<T> PartOf(engine::GameObject* page, const char* path) {
    engine::Transform* t = page->transform()->Find(path);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}
engine::Ref<engine::GameObject> ObjectOf(engine::GameObject* page, const char* path) {
    engine::Transform* t = page->transform()->Find(path);
    return engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
}

// A button of the page that calls the hub (or the page's own component) when tapped.
void Bind(engine::GameObject* page, const char* path, Vector2 at, const char* term, void (*act)(engine::GameObject*)) {
    // The action is a plain function pointer, so the lambdas given to Bind cannot capture
    // anything. That is why the tapped button is passed on: an action can find its page from it.
    PageBuilder::ButtonAt(page, path, at, Vector2(320, 110), [act](engine::GameObject* button) { act(button); });
    PageBuilder::Label(page, (std::string(path) + "/Text").c_str(), term, Vector2(0, 0), Vector2(320, 110), 32);
}

// Climbs from the button itself through its parents to the first object with the component, and
// gives null when it reaches the top without one.
UIRevivePopbox* PageOf(engine::GameObject* button) {
    for (engine::Transform* t = button->transform(); t; t = t->parent())
        if (auto* page = t->gameObject()->GetComponent<UIRevivePopbox>()) return page;
    return nullptr;
}

// Collide and cover share one title. Other death types give null, which FillTitles takes as a sign
// to leave the title text alone.
const char* TitleTerm(EnumDeathType death) {
    switch (death) {
        case EnumDeathType::collide:
        case EnumDeathType::cover:
            return "revive_title1";
        case EnumDeathType::jump:
            return "revive_title2";
        case EnumDeathType::Stuck:
            return "revive_title3";
        default:
            return nullptr;
    }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

engine::GameObject* UIRevivePopbox::BuildPage(engine::GameObject* hub) {
    engine::GameObject* page = PageBuilder::Stretch(hub, "ReviveUI")->gameObject();
    // The page is inactive while it is built, so OnEnable cannot run before the references at the
    // end are set.
    page->SetActive(false);
    PageBuilder::Blocker(page, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    PageBuilder::Element(page, "Middle", Vector2(0, 150), Vector2(700, 700));
    PageBuilder::TextAt(page, "Middle/failDesc", Vector2(0, 300), Vector2(600, 80), 44);
    PageBuilder::TextAt(page, "Middle/failDesc2", Vector2(0, 220), Vector2(600, 70), 36);
    const char* gold = "Middle/RewardLayout/GoldReward";
    PageBuilder::Element(page, gold, Vector2(0, 40), Vector2(600, 160));
    PageBuilder::ImageAt(page, "Middle/RewardLayout/GoldReward/GetReward/GetCoinIcon", Vector2(-200, 0), Vector2(80, 80));
    PageBuilder::TextAt(page, "Middle/RewardLayout/GoldReward/GetReward/gold", Vector2(-60, 0), Vector2(200, 70), 36);
    PageBuilder::ImageAt(page, "Middle/RewardLayout/GoldReward/Panda/PandaIcon", Vector2(140, 0), Vector2(80, 80));
    PageBuilder::TextAt(page, "Middle/RewardLayout/GoldReward/Panda/goldForPanda", Vector2(240, 0), Vector2(160, 70), 36);
    PageBuilder::Label(page, "Middle/RewardLayout/GoldReward/hitPandaLabel", "hitPanda", Vector2(0, -70), Vector2(600, 50), 24);
    PageBuilder::Label(page, "Middle/RewardLayout/GoldReward/normalLabel", "reviveKeepCoins", Vector2(0, -70), Vector2(600, 50), 24);
    PageBuilder::Element(page, "Middle/RewardLayout/OtherReward", Vector2(0, -120), Vector2(600, 120));
    const std::pair<const char*, float> rows[] = {{"Diamond", -200}, {"Key", 0}, {"LuckyBox", 200}};
    // The three reward rows stand 200 apart, at -200, 0 and 200, each with its amount in a child
    // called "Text".
    for (auto [row, x] : rows) {
        const std::string path = std::string("Middle/RewardLayout/OtherReward/") + row;
        PageBuilder::ImageAt(page, path, Vector2(x, 0), Vector2(160, 100));
        PageBuilder::TextAt(page, path + "/Text", Vector2(0, -40), Vector2(160, 40), 26);
    }
    // ReviveBtn, FreeReviveBtn and ReturnBtn occupy the same spot, so only one of them can be
    // visible at a time without overlap. This page does not choose between them.
    Bind(page, "ReviveBtn", Vector2(0, -300), "REVIVE", [](engine::GameObject*) {
        if (UIManager* hub = Hub()) hub->OnReviveBtn();
    });
    Bind(page, "FreeReviveBtn", Vector2(0, -300), "REVIVE", [](engine::GameObject*) {
        if (UIManager* hub = Hub()) hub->OnRevival();
    });
    Bind(page, "ReturnBtn", Vector2(0, -300), "continueBtn", [](engine::GameObject*) {
        if (UIManager* hub = Hub()) hub->OnNOTHANKSBtn();
    });
    Bind(page, "NOTHANKSBtn", Vector2(0, -450), "NoThanks", [](engine::GameObject*) {
        if (UIManager* hub = Hub()) hub->OnNOTHANKSBtn();
    });
    // The component does not exist yet at this point and could not be captured anyway, so the tap
    // looks it up through PageOf.
    Bind(page, "TrainingBtn", Vector2(250, 450), "trainingBtn", [](engine::GameObject* button) {
        if (UIRevivePopbox* self = PageOf(button)) self->OnClickTrainingBtn();
    });

    // Added last, because each lookup below needs its child to exist already. The paths must match
    // those used above letter for letter.
    auto* box = page->AddComponent<UIRevivePopbox>();
    box->goldObject = ObjectOf(page, gold);
    box->otherObject = ObjectOf(page, "Middle/RewardLayout/OtherReward");
    box->gold = PartOf<engine::Text>(page, "Middle/RewardLayout/GoldReward/GetReward/gold");
    box->goldForPanda = PartOf<engine::Text>(page, "Middle/RewardLayout/GoldReward/Panda/goldForPanda");
    box->goldIcon = PartOf<engine::Image>(page, "Middle/RewardLayout/GoldReward/GetReward/GetCoinIcon");
    box->goldForPandaIcon = PartOf<engine::Image>(page, "Middle/RewardLayout/GoldReward/Panda/PandaIcon");
    box->hitPandaLabel = ObjectOf(page, "Middle/RewardLayout/GoldReward/hitPandaLabel");
    box->normalLabel = ObjectOf(page, "Middle/RewardLayout/GoldReward/normalLabel");
    box->failDesc = PartOf<engine::Text>(page, "Middle/failDesc");
    box->failDesc2 = PartOf<engine::Text>(page, "Middle/failDesc2");
    box->TrainingBtn = ObjectOf(page, "TrainingBtn");
    box->diamond = PartOf<engine::Text>(page, "Middle/RewardLayout/OtherReward/Diamond/Text");
    box->key = PartOf<engine::Text>(page, "Middle/RewardLayout/OtherReward/Key/Text");
    box->luckybox = PartOf<engine::Text>(page, "Middle/RewardLayout/OtherReward/LuckyBox/Text");
    box->diamondRow = ObjectOf(page, "Middle/RewardLayout/OtherReward/Diamond");
    box->keyRow = ObjectOf(page, "Middle/RewardLayout/OtherReward/Key");
    box->luckyboxRow = ObjectOf(page, "Middle/RewardLayout/OtherReward/LuckyBox");
    return page;
}

// The order matters: FillCoins hides the other-rewards panel and FillOtherRewards may show it
// again, so swapping them would keep it hidden.
void UIRevivePopbox::OnEnable() {
    isKeyEscapeClicked = false;
    FillCoins();
    FillTitles();
    FillTraining();
    FillOtherRewards();
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UIRevivePopbox::OnKeyEscape);
}

// The page can be closed in the middle of the coin roll. Cancelling both calls stops a hidden page
// from rolling on, and stops an old roll from running into the next showing.
void UIRevivePopbox::OnDisable() {
    CancelInvoke("RollCoinText");
    CancelInvoke("PlayAnimation");
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UIRevivePopbox::OnKeyEscape);
}

void UIRevivePopbox::OnKeyEscape() {
    if (isKeyEscapeClicked) return;
    if (UIManager* hub = Hub()) hub->OnNOTHANKSBtn();
}

// Resets the coin part to its state before the roll: all coins on the player's side and "X0" for
// the panda. It also hides the other rewards, which have to qualify again on each showing.
void UIRevivePopbox::FillCoins() {
    Show(goldObject, true);
    Show(otherObject, false);
    const UIManager* hub = Hub();
    const GameData* data = GameData::Instance();
    const LevelUpEntity* bonus = data ? data->GetLevelUpById(data->CurrentCoinBonusLevel) : nullptr;
    // The race's coins times the bonus of the current coin level, with the fraction cut off: 101
    // coins at an effect of 1.5 give 151. A missing level entry counts as 1, and without a hub the
    // amount is 0.
    goldAmount = hub ? static_cast<int>(hub->coinsAdditions * (bonus ? bonus->coinEffect : 1.0f)) : 0;
    SetText(gold, "X" + Util::ConvertLongToShowString(goldAmount));
    SetText(goldForPanda, "X0");
    const CompetitionRecord* record = race_end::Record();
    const bool panda = record && record->hitPandaDeath;
    Show(hitPandaLabel, panda);
    Show(normalLabel, !panda);
    // With no coins there is nothing to move, so the roll is skipped. The call goes by name, so
    // the string has to match the method's entry in the ZANDROVE_METHODS table of the class.
    if (panda && goldAmount > 0) Invoke("PlayAnimation", 0.5f);
}

void UIRevivePopbox::PlayAnimation() {
    if (UIManager* hub = Hub())
        hub->CreateCoinEffect(goldIcon ? goldIcon->transform() : nullptr,
                              goldForPandaIcon ? goldForPandaIcon->transform() : nullptr);
    // The share restarts from zero on each roll. The first step comes one second after the coin
    // effect starts, so the numbers begin to change 1.5 seconds after the page is shown, and then
    // step every 0.1 seconds.
    valScale = 0.0f;
    InvokeRepeating("RollCoinText", 1.0f, 0.1f);
}

// Each call moves another tenth of the coins until the share would pass one half; then it is held
// at exactly one half and the repetition ends.
void UIRevivePopbox::RollCoinText() {
    valScale += 0.1f;
    if (valScale > 0.5f) {
        valScale = 0.5f;
        CancelInvoke("RollCoinText");
    }
    // The panda's part is cut to a whole number and the player keeps the rest, so the two always
    // add up to goldAmount. With 101 coins the first step shows 91 and 10, and the last one 51 and
    // 50.
    const int panda = static_cast<int>(valScale * static_cast<float>(goldAmount));
    SetText(gold, "X" + Util::ConvertLongToShowString(goldAmount - panda));
    SetText(goldForPanda, "X" + Util::ConvertLongToShowString(panda));
}

void UIRevivePopbox::FillTitles() {
    const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
    const GameManager* session = race_end::Session();
    const PlayerController* player =
        session && session->player ? session->player->GetComponent<PlayerController>() : nullptr;
    // Without a player or a matching term the line keeps the text it already had.
    if (const char* term = player ? TitleTerm(player->DeathType) : nullptr) SetText(failDesc, terms.Translate(term));
    const UIManager* hub = Hub();
    // "WASTED" appears once reviveCout is no longer 0; before that, or without a hub, it is
    // "REVIVE".
    SetText(failDesc2, terms.Translate(hub && hub->reviveCout != 0 ? "WASTED" : "REVIVE"));
}

// Decides from the queue of recent deaths whether to offer the training button, then either saves
// the queue or starts it afresh.
void UIRevivePopbox::FillTraining() {
    GameManager* session = race_end::Session();
    const GameConfig* config = GameConfig::instance.get().get();
    const GameData* data = GameData::Instance();
    int jumps = 0;
    std::string stored;
    if (session)
        for (int code : session->deathQueue) {
            // Counts the jump deaths wherever they stand in the queue and, in the same pass,
            // writes the whole queue as comma-separated text, such as "3,1,3" with two jump
            // deaths.
            jumps += code == kJumpDeathCode;
            stored += (stored.empty() ? "" : ",") + std::to_string(code);
        }
    // Without a config the limit is 0, which any count reaches; the button still stays hidden,
    // because the next line requires the config.
    const int limit = config ? config->最大连续跳跃死亡次数 : 0;
    const LevelEntity* level = data ? data->GetCurrentLevelData() : nullptr;
    // All must hold: the config switch is 1, the jump deaths reach the limit, and the current
    // level is known with a mapID of at most 2.
    const bool shown = config && config->训练关开关 == 1 && jumps >= limit && level && level->mapID <= 2;
    Show(TrainingBtn, shown);
    const UIManager* hub = Hub();
    if (shown)
        FEventSDK::LogEvent("trainingShow",
                            EventProperties{{"pageShow", 1}, {"revive", hub && hub->reviveCout == 0 ? 1 : 0}});
    if (UIManager* h = Hub(); h && TrainingBtn) h->UIScalingEffect(TrainingBtn->transform(), 0.3f, false);
    // Below the limit the queue is saved, so counting goes on from it. At the limit both the queue
    // and its saved copy are cleared, even if another condition kept the button hidden. With a
    // limit of 3, "3,1,3" is saved; one more 3 makes three jump deaths and empties it.
    if (jumps < limit) {
        platform::PlayerPrefs::SetString(GameManager::kDeathQueueKey, stored);
    } else {
        if (session) session->deathQueue.clear();
        platform::PlayerPrefs::DeleteKey(GameManager::kDeathQueueKey);
    }
    // Each showing withdraws an earlier training request; only a tap on the button during this
    // showing sets it again.
    if (LevelManager* levels = LevelManager::instance.get().get()) levels->isRepeatGuide = false;
}

void UIRevivePopbox::FillOtherRewards() {
    const UIManager* hub = Hub();
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    const GameManager* session = race_end::Session();
    const PlayerController* player =
        session && session->player ? session->player->GetComponent<PlayerController>() : nullptr;
    // Leaving here or at the test below keeps the panel hidden, as FillCoins left it.
    if (!hub || !data) return;
    const bool lucky = player && player->luckyBox;
    const bool wouldLose = hub->diamondCollect > 0 || hub->keyAdditions > 0 || lucky;
    // The rewards are shown only while an ad revive could still save them. With the unlimited
    // switch at 0, that means no revive so far: reviveCout 0 passes and 1 does not. With the
    // switch on, the count is ignored.
    const bool canRevive = data->IsShowADBtn && ((config && config->单局无限看广告复活 != 0) || hub->reviveCout <= 0);
    if (!wouldLose || !canRevive) return;
    Show(otherObject, true);
    // Each row depends on its own amount, so with 2 keys and no diamonds only the key row appears,
    // reading "X2".
    Show(diamondRow, hub->diamondCollect > 0);
    SetText(diamond, "X" + std::to_string(hub->diamondCollect));
    Show(keyRow, hub->keyAdditions > 0);
    SetText(key, "X" + std::to_string(hub->keyAdditions));
    Show(luckyboxRow, lucky);
    // The box is a yes-or-no flag on the player, so its amount is always one.
    SetText(luckybox, "X1");
}

// Leaves the race through the ordinary decline. The training flag is set first, so it is already
// in place for whatever the decline starts.
void UIRevivePopbox::OnClickTrainingBtn() {
    if (LevelManager* levels = LevelManager::instance.get().get()) levels->isRepeatGuide = true;
    const UIManager* hub = Hub();
    FEventSDK::LogEvent("trainingClick", EventProperties{{"click", 1}, {"revive", hub && hub->reviveCout == 0 ? 1 : 0}});
    if (UIManager* h = Hub()) h->OnNOTHANKSBtn();
}

}  // namespace zandrove
