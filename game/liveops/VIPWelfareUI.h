#pragma once
// The VIP welfare page: a fixed number of diamonds, once per UTC day. The claim stamps
// "VIPWelfareTodayFlag" with the UTC date-time; while that stamp is today's date (or later, a
// clock set back), the button shows disabled and pays nothing. It does not take the Back key.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class DateTime;
class Transform;
}  // namespace engine

namespace zandrove {

class VIPWelfareUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "VIPWelfareUIPrefab";
    static constexpr const char* kFlagKey = "VIPWelfareTodayFlag";
    static constexpr float kAnimeSeconds = 0.3f;

    engine::Ref<engine::Transform> Panel;

    // "Panel" with "AwardText", "image_diamonds", "GetWelfareBtn" and "CloseBtn".
    static engine::Template Template();
    // Whether a claim stamped `flag` (the stored text) leaves today's welfare to take.
    static bool IsDue(const std::string& flag, const engine::DateTime& utcNow);

    void Start() override;
    void GetWelfareBtn();
    void OnCloseBtn();

  private:
    void Close();
    bool done_ = false;
};

}  // namespace zandrove
