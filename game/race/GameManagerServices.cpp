// What the race session runs beside the race: the two-minute online-time event, the app going to
// the background and coming back, the frame-rate report of a race, and three small UI animations
// (a pulsing button, a breathing scale and a rolling number).

#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/race/GameManager.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

// ---------------------------------------------------------------- online time

void GameManager::RefreshOnlineEvent() {
    if (!eventData) return;
    const engine::DateTime now = world().clock().Now();
    eventData->OnlineSeconds += static_cast<float>((now - eventData->StartCalcTime).TotalSeconds());
    eventData->StartCalcTime = now;
    if (eventData->OnlineSeconds >= 120.0f) {
        FEventSDK::LogEvent("onlineTimeArrivalTwoMminutes");
        eventData->OnlineSeconds -= 120.0f;
    }
    eventData->WriteData();
    Invoke("RefreshOnlineEvent", std::max(0.0f, 120.0f - eventData->OnlineSeconds));
}

void GameManager::OnApplicationPause(bool paused) {
    if (!eventData || instance.get().get() != this) return;
    if (!paused) {
        // The time in the background is not counted.
        eventData->StartCalcTime = world().clock().Now();
        RefreshOnlineEvent();
        return;
    }
    if (const GameData* data = GameData::Instance()) {
        FEventSDK::LogUserInfo(EventProperties{{"coin1000", data->coins},
                                               {"diamond1001", data->Diamond},
                                               {"accuLookADTimes", data->AccuLookADTimes},
                                               {"AccuLookADCompletedTimes", data->AccuLookADCompletedTimes},
                                               {"setID1", data->GetCurSetIDOfBikeRider()},
                                               {"setID2", data->GetCurSetIDOfTurboMark()}});
    }
    CancelInvoke("RefreshOnlineEvent");
    RefreshOnlineEvent();
    CancelInvoke("RefreshOnlineEvent");
}

// ---------------------------------------------------------------- frame rate

engine::Routine GameManager::ReportFPS() {
    const std::string id = engine::ToString(engine::Time::realtimeSinceStartup());
    co_await engine::WaitForSeconds(1.0f);
    for (int num = 1; num <= 4; ++num) {
        FEventSDK::LogEvent("fps", FpsRecord(id, num));
        if (num < 4) co_await engine::WaitForSeconds(10.0f);
    }
}

// Every report has the same five keys: the record is refilled in place rather than built anew
// each time, so a report in the middle of a race makes no new dictionary.
const EventProperties& GameManager::FpsRecord(const std::string& id, int num) {
    const GameData* data = GameData::Instance();
    AnalyticsValue& idValue = fpsRecord_["id"];
    if (auto* text = std::get_if<std::string>(&idValue))
        text->assign(id);
    else
        idValue = id;
    fpsRecord_["num"] = num;
    fpsRecord_["level"] = data ? data->CurrentLevel : 0;
    fpsRecord_["avgFps"] = static_cast<int>(AvgFPS);
    fpsRecord_["minFps"] = static_cast<int>(MinFPS);
    return fpsRecord_;
}

void GameManager::StopReportFPS() {
    if (fpsReport_) StopCoroutine(fpsReport_);
    fpsReport_ = {};
}

// ---------------------------------------------------------------- UI animations

void GameManager::UIScaleCycle(engine::Transform* ui, float delayTime) {
    if (!ui) return;
    scaleCycleUI = engine::Ref<engine::Transform>(ui);
    ui->SetLocalScale(engine::Vector3::zero());
    Invoke("UIScaleCycle1", delayTime);
}

void GameManager::UIScaleCycle1() {
    engine::Transform* ui = scaleCycleUI.get();
    if (!ui) return;
    engine::Ref<GameManager> self(this);
    currTweener1 = engine::Tweens::Scale(ui, engine::Vector3(1.1f, 1.1f, 0.0f), 0.3f).OnComplete([self] {
        if (GameManager* session = self.get()) session->UIScaleCycle2();
    });
}

void GameManager::UIScaleCycle2() {
    engine::Transform* ui = scaleCycleUI.get();
    if (!ui) return;
    engine::Ref<GameManager> self(this);
    currTweener2 = engine::Tweens::Scale(ui, engine::Vector3(1.0f, 1.0f, 0.0f), 1.0f).OnComplete([self] {
        if (GameManager* session = self.get()) session->UIScaleCycle1();
    });
}

void GameManager::ScaleUIEffect(engine::Transform* ts, float delayTime) {
    if (!ts) return;
    engine::Ref<engine::Transform> target(ts);
    // The breath goes on only while the object is there and shown; the tweens die with it.
    engine::Tweens::Scale(ts, 1.1f, 0.3f).SetDelay(delayTime).OnComplete([target] {
        engine::Transform* t = target.get();
        if (!t || !t->gameObject()->activeInHierarchy()) return;
        engine::Tweens::Scale(t, 1.0f, 1.0f).OnComplete([target] {
            engine::Transform* again = target.get();
            if (!again || !again->gameObject()->activeInHierarchy()) return;
            if (GameManager* session = GameManager::instance.get().get()) session->ScaleUIEffect(again, 0.0f);
        });
    });
}

void GameManager::NumScroll(int64_t targetNum, engine::Transform* ts, int64_t startNum) {
    if (!ts) return;
    engine::Ref<engine::Text> text(ts->GetComponent<engine::Text>());
    engine::Sequence sequence = engine::Tweens::Sequence(ts);
    sequence.Append(engine::Tweens::Float(
        ts, static_cast<float>(startNum), static_cast<float>(targetNum), 0.5f, [text](float value) {
            if (engine::Text* label = text.get())
                label->SetText(Util::ConvertLongToShowString(static_cast<int64_t>(std::floor(value))));
        }));
    sequence.SetAutoKill(false);
}

}  // namespace zandrove
