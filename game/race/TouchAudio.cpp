/*
 * Polls the pointer once per frame; the log line needs only a press, the sound also the switch and
 * a hub.
 */
#include "game/race/TouchAudio.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

void TouchAudio::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Debug::Log("Clicked");
    if (!isClickAudioOn) return;
    if (UIManager* ui = UIManager::m_Instance.get().get()) ui->PlaySound(UITouchAudio);
}

}  // namespace zandrove
