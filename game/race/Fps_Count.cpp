/*
 * Counts frames in Update and turns the count into a rate once more than UpdateInterval real
 * seconds have passed; OnGUI draws the latest rate.
 */
#include "game/race/Fps_Count.h"

#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/render/Application.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/services/CxInterface.h"

namespace zandrove {

void Fps_Count::Awake() {
    gameObject()->SetActive(CxInterface::IsOpenGM());
    engine::Application::SetTargetFrameRate(60);
}

void Fps_Count::Start() { _frames = 0; }

void Fps_Count::Update() {
    ++_frames;
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (now > _lastInterval + UpdateInterval) {
        // Divides by the time really elapsed, not by UpdateInterval: 31 frames in 0.52 s give
        // about 59.6.
        _fps = static_cast<float>(_frames) / (now - _lastInterval);
        _frames = 0;
        _lastInterval = now;
    }
}

void Fps_Count::OnGUI() {
    engine::GUI::Label(engine::Rect(0.0f, 0.0f, 200.0f, 200.0f), "FPS:" + engine::ToString(_fps, "f2"), 40);
}

}  // namespace zandrove
