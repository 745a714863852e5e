#pragma once
// The festival's preheat page: the festival picture (downloaded by its opener at each opening),
// a countdown to the end of the preheat window and a subscribe button. Making the page marks the
// day's automatic preheat as shown.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/core/tables/LiveOpsTables.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace zandrove {

class FestivalsActivityPreheatUI : public engine::Behaviour {
    ZANDROVE_METHODS(FestivalsActivityPreheatUI, ZMETHOD(FestivalsActivityPreheatUI, DestroyPage))

  public:
    static constexpr const char* kTemplateName = "FestivalsActivityPreheatUI";
    static engine::Template Template();

    std::optional<FestivaIActivityEntity> fa;
    engine::SpritePtr BgSprite;
    engine::Ref<engine::GameObject> Panel;
    int64_t TotalTime = 0;
    engine::Ref<engine::Text> TimeText;
    int day = 0, hour = 0, mumite = 0, second = 0;
    std::string sday, shour, sminute, ssecond;
    std::string buildText;

    void Awake() override;
    void Start() override;

    // The countdown's text for `t` seconds left (t > 0), with the unit words given.
    static std::string CountdownText(int64_t t, const std::string& sday, const std::string& shour,
                                     const std::string& sminute, const std::string& ssecond);

    void OnSubscribeBtn(engine::GameObject* button);
    void OnCloseBtn();
    void DestroyPage();

  private:
    engine::Routine startTime();
    engine::Coroutine countdown_;
    bool closing_ = false;
};

}  // namespace zandrove
