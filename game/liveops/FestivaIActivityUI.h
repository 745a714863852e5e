#pragma once
// The festival activity's page, one per stage, shown over the main menu (a plain page, not a
// queued popup; several may be open at once, each with its own row). An ad stage gives a skin
// after its rewarded ads, a quest stage pays diamonds once two daily quests were completed during
// the festival, a link stage sends the player on and counts as done. Finishing a stage opens the
// next stage's page.
//
// The festival picture is downloaded once per run and kept in GameData.ActivitySprite for every
// later page; until it arrives the panel stays hidden, and a page whose picture has not come 5 s
// after its first frame goes. A picture's name must be one plain file name: anything that could
// change the address fetched is refused as a download error.

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/core/tables/LiveOpsTables.h"

namespace engine {
class GameObject;
class Toggle;
class Transform;
}  // namespace engine

namespace zandrove {

class FestivaIActivityUI : public engine::Behaviour {
    ZANDROVE_METHODS(FestivaIActivityUI, ZMETHOD(FestivaIActivityUI, DelayDestroy),
                     ZMETHOD(FestivaIActivityUI, GetUrlSprite))

  public:
    static constexpr const char* kTemplateName = "FestivaIActivityUI";
    static constexpr float kGiveUpSeconds = 5.0f;
    static constexpr int kQuestsNeeded = 2;
    static engine::Template Template();

    // The address of an activity picture under the content server's root, or none when `url` is
    // not one plain file name (letters, digits, '.', '_' and '-', not "." or "..").
    static std::optional<std::string> PictureUrl(std::string_view url);
    // The content server's folder of activity pictures, ending in "/".
    static std::string PicturePrefix();
    static bool IsPlainPictureName(std::string_view url);

    std::optional<FestivaIActivityEntity> fa;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::GameObject> ShowModel;
    engine::Ref<engine::GameObject> model;

    void Start() override;
    void OnDestroy() override;

    void LoadImageSuccess();
    void SetBgImage();
    engine::Routine GetUrlSprite();
    void DelayDestroy();

    void AdGetBtn();
    void GoToGetBtn();
    void NoAutoShowBtn(bool isOn);
    void OnCloseBtn();

  private:
    engine::Transform* Child(std::string_view path) const;
    void ShowChild(std::string_view path, bool shown) const;
    void SetChildText(std::string_view path, std::string text) const;
    int QuestCount() const;
    int Progress() const;
    void ReceiveAward();
    void WinSkin();
    void Finish();
    bool imageBound_ = false;
    bool closing_ = false;

  public:
    // The picture's own button: for a stage that is not an ad stage it leads on like GoToGetBtn.
    void OnImageClicked() {
        if (imageBound_) GoToGetBtn();
    }
};

}  // namespace zandrove
