/*
 * Builds a pop-up page that counts down to the end time of activity 3 and remembers a subscription
 * under a stored key. The template names the parts under Panel and Start finds them again by those
 * names, so a rename has to be made in both places. BgSprite is read once, in Start, so it has to
 * be set before then. Start also works out the seconds left and launches the routine that rewrites
 * the text each second. Closing stops that routine, shrinks the page and destroys it through a
 * delayed call.
 */
#include "game/liveops/FestivalsActivityPreheatUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/FEventSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;
using platform::PlayerPrefs;

namespace {

constexpr float kPreheatPopSeconds = 0.3f;
// A reservation, not a limit: the string still grows when translated unit words are longer.
constexpr size_t kTextCapacity = 30;
constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kHourSeconds = 3600;

// Button handlers are handed only the button's object, so the page is looked up among its parents;
// a null result means the tap is ignored.
FestivalsActivityPreheatUI* PreheatPageFrom(engine::GameObject* child) {
    return child ? child->GetComponentInParent<FestivalsActivityPreheatUI>() : nullptr;
}

// The larger unit with a leading zero below 10, then the smaller one padded to two digits.
std::string TwoUnits(int64_t big, const std::string& bigWord, int64_t small, const std::string& smallWord) {
    // For 3 and 4 with the words "d" and "h" the result is "03d:04h"; a big value of 12 gets no
    // zero.
    std::string text = (big < 10 ? "0" : "") + std::to_string(big) + bigWord;
    text += (small < 10 ? ":0" : ":") + std::to_string(small) + smallWord;
    return text;
}

}  // namespace

engine::Template FestivalsActivityPreheatUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<FestivalsActivityPreheatUI>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.6f));
        engine::GameObject* panel = PageBuilder::Element(root, "Panel", Vector2(0, 0), Vector2(700, 900))->gameObject();
        page->Panel = engine::Ref<engine::GameObject>(panel);
        PageBuilder::ImageAt(panel, "Image", Vector2(0, 150), Vector2(680, 383));
        PageBuilder::TextAt(panel, "DesenoText", Vector2(0, -120), Vector2(400, 50), 32);
        engine::GameObject* subscribe =
            PageBuilder::ButtonAt(panel, "SubscribeBtn", Vector2(0, -260), Vector2(280, 90), [](engine::GameObject* b) {
                if (auto* self = PreheatPageFrom(b)) self->OnSubscribeBtn(b);
            })->gameObject();
        PageBuilder::Label(subscribe, "Text", "subscribe", Vector2(0, 0), Vector2(260, 80), 28);
        PageBuilder::Label(panel, "SuccessLable", "subscribed", Vector2(0, -260), Vector2(280, 90), 28);
        PageBuilder::ButtonAt(panel, "CloseBtn", Vector2(310, 420), Vector2(70, 70), [](engine::GameObject* b) {
            if (auto* self = PreheatPageFrom(b)) self->OnCloseBtn();
        });
    });
}

void FestivalsActivityPreheatUI::Awake() { PlayerPrefs::SetInt("FestivalsActivityPreheatDaily", 1); }

void FestivalsActivityPreheatUI::Start() {
    engine::GameObject* panel = Panel.get();
    if (panel) {
        // Set to nothing before the tween starts, so that the panel grows from zero instead of
        // from the size the template gave it.
        panel->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
        engine::Tweens::Scale(panel->transform(), engine::Vector3(1, 1, 1), kPreheatPopSeconds).SetEase(engine::Ease::OutBack);
    }
    FEventSDK::LogEvent("fixedpageImpression" + std::to_string(fa ? fa->activityId : 0));
    engine::Transform* image = panel ? panel->transform()->Find("Image") : nullptr;
    if (auto* picture = image ? image->gameObject()->GetComponent<engine::Image>() : nullptr) picture->SetSprite(BgSprite);
    engine::Transform* text = panel ? panel->transform()->Find("DesenoText") : nullptr;
    TimeText = engine::Ref<engine::Text>(text ? text->gameObject()->GetComponent<engine::Text>() : nullptr);
    // Only the presence of the key counts, not its value. It leaves exactly one of the button and
    // the label showing, as both sit in the same place.
    const bool subscribed = PlayerPrefs::HasKey("FestivalsActivityPreheatSubscribe");
    if (panel) {
        if (engine::Transform* t = panel->transform()->Find("SubscribeBtn")) t->gameObject()->SetActive(!subscribed);
        if (engine::Transform* t = panel->transform()->Find("SuccessLable")) t->gameObject()->SetActive(subscribed);
    }
    sday = liveops::Term("day");
    shour = liveops::Term("hour");
    sminute = liveops::Term("minute");
    ssecond = liveops::Term("second");
    // The text stays blank for the first second, because the routine waits before it writes
    // anything.
    buildText.clear();
    buildText.reserve(kTextCapacity);
    if (engine::Text* t = TimeText.get()) t->SetText(buildText);
    GameData* data = GameData::Instance();
    const ActivityEntity* window = data ? data->GetActivityById(3) : nullptr;
    // With no game data or no activity 3 the end counts as 0, so TotalTime comes out as minus the
    // current time and the routine stops at once.
    TotalTime = (window ? window->endTime : 0) - Utility::GetNowTime();
    countdown_ = StartCoroutine(startTime());
}

std::string FestivalsActivityPreheatUI::CountdownText(int64_t t, const std::string& sday, const std::string& shour,
                                                      const std::string& sminute, const std::string& ssecond) {
    // The comparisons are strict, so an exact day or hour still uses the smaller units: 90061
    // gives 1 day and 1 hour, 86400 gives 24 hours and 00 minutes, 3600 gives 60 minutes and 00
    // seconds.
    if (t > kDaySeconds) return TwoUnits(t / kDaySeconds, sday, (t % kDaySeconds) / kHourSeconds, shour);
    if (t > kHourSeconds) return TwoUnits(t / kHourSeconds, shour, (t % kHourSeconds) / 60, sminute);
    return TwoUnits(t / 60, sminute, t % 60, ssecond);
}

engine::Routine FestivalsActivityPreheatUI::startTime() {
    if (TotalTime < 0) co_return;
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        // The clock is read only in Start; from there the time left is counted by these waits.
        TotalTime -= 1;
        buildText.clear();
        if (TotalTime <= 0) {
            buildText = "00:00";
        } else {
            day = static_cast<int>(TotalTime / kDaySeconds);
            hour = static_cast<int>(TotalTime % kDaySeconds / kHourSeconds);
            mumite = static_cast<int>(TotalTime % kHourSeconds / 60);
            second = static_cast<int>(TotalTime % 60);
            buildText = CountdownText(TotalTime, sday, shour, sminute, ssecond);
        }
        if (engine::Text* t = TimeText.get()) t->SetText(buildText);
        // Zero is not yet the end: the routine shows "00:00", waits once more, writes it again at
        // -1 and then stops.
        if (TotalTime < 0) co_return;
        co_await engine::WaitForSeconds(1.0f);
    }
}

void FestivalsActivityPreheatUI::OnSubscribeBtn(engine::GameObject* button) {
    if (button) button->SetActive(false);
    if (engine::GameObject* panel = Panel.get())
        if (engine::Transform* t = panel->transform()->Find("SuccessLable")) t->gameObject()->SetActive(true);
    PlayerPrefs::SetInt("FestivalsActivityPreheatSubscribe", 1);
    // Written out at once, since Start of the next page decides by this key whether to offer the
    // button.
    PlayerPrefs::Save();
}

void FestivalsActivityPreheatUI::OnCloseBtn() {
    // A second tap while the page is still shrinking would log the close again and queue another
    // destroy.
    if (closing_) return;
    closing_ = true;
    FEventSDK::LogEvent("fixedpageclose" + std::to_string(fa ? fa->activityId : 0));
    engine::Tweens::Scale(transform(), engine::Vector3(0, 0, 0), kPreheatPopSeconds).SetEase(engine::Ease::InBack);
    StopCoroutine(countdown_);
    // The delay equals the tween's length, so the page goes when it has finished shrinking. The
    // name must match the method listed in ZANDROVE_METHODS.
    Invoke("DestroyPage", kPreheatPopSeconds);
}

void FestivalsActivityPreheatUI::DestroyPage() { world().Destroy(gameObject()); }

}  // namespace zandrove
