/*
 * Builds the loading scene's GM panel and turns a click on either panel into an action chosen by
 * the button object's name. A click reads the shared input field, is checked and parsed when the
 * button needs a number, and is then offered to the action groups in turn until one claims the
 * name. The groups defined here change configuration-load settings; the groups for the main scene
 * are defined in GMUIMainScene.cpp. Closing is shared too: it raises the loading manager's flag
 * first and removes the panel after the shrink.
 */
#include "game/settings_tools/GMUI.h"

#include <array>
#include <cmath>
#include <regex>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/services/CxInterface.h"
#include "game/services/FSystemSetting.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;
using platform::PlayerPrefs;

namespace {

// ItemSwitchBtn and SkinSwitchBtn also read a number but stay out of this list, because an empty
// field has a meaning of its own for them. They call ParseLoose themselves.
constexpr std::array<std::string_view, 18> kNumericButtons = {
    "AddCoinBtn",           "AddDiamondBtn",   "AddStamina",    "SetLevelBtn",   "LevelProgressBtn",
    "TouchSpeedBtn",        "KeysBtn",         "CompleteQuest", "BikeLevelBtn",  "AIFrontUnvisibleBtn",
    "AIBeforeUnvisibleBtn", "AISkin",          "AroundSpeed",   "UseItemUIType", "ChangeLocalVersion",
    "battlePassExp",        "battlePassLevel", "addSkin"};

// The configuration-load buttons of the loading scene's panel, in grid order.
constexpr std::array<std::string_view, 8> kLoadingButtons = {
    "ChangeAbTest",  "DelAbTest",    "ChangeChannel",  "ChangeLocalVersion",
    "DelLocalCache", "UseLocalData", "UserServerData", "EGraphicLevel"};

}  // namespace

bool GMUI::IsNumericButton(std::string_view name) {
    for (std::string_view b : kNumericButtons)
        if (b == name) return true;
    return false;
}

// The whole value must match: "cn-a" passes, "cn-ab" and "CN-a" fail. The letters before the dash
// may be missing, so "-a" passes as well. The expression is static, so it is compiled once, on the
// first call.
bool GMUI::IsAbTestShape(std::string_view value) {
    static const std::regex shape("^[a-z]*[-][a-z]$");
    return std::regex_match(value.begin(), value.end(), shape);
}

// The object name given to a button is also the key OnClickBtn compares, so renaming one here
// means changing its branch in ActOnLoading too.
void GMUI::BuildLoadingPanel(engine::GameObject* root) {
    GMUI* panel = root->AddComponent<GMUI>();
    PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
    engine::Image* field = PageBuilder::ImageAt(root, "Input", Vector2(0, 500), Vector2(600, 80));
    auto* input = field->gameObject()->AddComponent<engine::InputField>();
    input->SetTextComponent(PageBuilder::TextAt(root, "Input/Text", Vector2(0, 0), Vector2(580, 70), 32));
    PageBuilder::TextAt(root, "HintText", Vector2(0, 410), Vector2(600, 70), 28);
    for (size_t i = 0; i < kLoadingButtons.size(); ++i) {
        float x = i % 2 == 0 ? -160.0f : 160.0f;
        // Integer division puts two buttons on a row: i = 7 gives row 3, so x = 160 and y = 300 -
        // 330 = -30, still above CloseBtn at -300.
        float y = 300.0f - 110.0f * static_cast<float>(i / 2);
        std::string name(kLoadingButtons[i]);
        PageBuilder::ButtonAt(root, name, Vector2(x, y), Vector2(300, 90),
                              [panel](engine::GameObject* obj) { panel->OnClickBtn(obj); });
        PageBuilder::TextAt(root, name + "/Text", Vector2(0, 0), Vector2(300, 90), 26)->SetText(name);
    }
    PageBuilder::ButtonAt(root, "CloseBtn", Vector2(0, -300), Vector2(300, 90),
                          [panel](engine::GameObject* obj) { panel->OnClickBtn(obj); });
    PageBuilder::TextAt(root, "CloseBtn/Text", Vector2(0, 0), Vector2(300, 90), 26)->SetText("CloseBtn");
}

void GMUI::Start() {
    transform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.0f));
    engine::Tweens::Scale(transform(), engine::Vector3::one(), kTweenSeconds);
    if (GameConfig* config = GameConfig::instance.get().get())
        ShowHint(engine::ToString(config->当前配置标识值));
}

// Without an input field the result is empty, so the numeric buttons answer with the "enter a
// parameter" hint.
std::string GMUI::Parameter() const {
    auto* input = gameObject()->GetComponentInChildren<engine::InputField>(true);
    return input ? input->text() : std::string();
}

void GMUI::ShowHint(const std::string& text) {
    if (engine::Transform* hint = transform()->Find("HintText"))
        if (auto* label = hint->gameObject()->GetComponent<engine::Text>()) label->SetText(text);
}

// A handler group returns true when the name is one of its own, even if the action itself was
// refused, and that ends the search.
void GMUI::OnClickBtn(engine::GameObject* obj) {
    if (!obj) return;
    const std::string name(obj->name());
    const std::string parameter = Parameter();
    // Cleared before acting, so that a button that shows no hint, such as UseLocalData, does not
    // leave the previous button's message standing.
    ShowHint("");
    // Stays 0 for buttons outside the numeric list.
    int n = 0;
    if (IsNumericButton(name)) {
        if (parameter.empty()) {
            ShowHint("请输入参数!");
            return;
        }
        // The limit counts bytes, not characters.
        if (parameter.size() > kMaxParameterLength) {
            ShowHint("参数长度不可超过9位!");
            return;
        }
        // Text that is not a number ends the click with an empty hint and no action.
        if (!ParseLoose(parameter, n)) return;
    }
    // The order matters only for names two groups would share. The configuration-load buttons of
    // the main scene's panel are served by ActOnLoading as well.
    if (ActOnLoading(name, parameter, n) || ActOnWallet(name, parameter, n, obj) ||
        ActOnQuestsAndPages(name, n) || ActOnRace(name, n))
        return;
    ActOnServices(name, parameter);
}

// "12.9" gives 12 and "-3.7" gives -3. On failure n keeps the caller's value. The range limit also
// covers callers that skip the length check in OnClickBtn.
bool GMUI::ParseLoose(const std::string& parameter, int& n) {
    double number = 0.0;
    if (!engine::TryParseDouble(parameter, number)) return false;
    if (!std::isfinite(number)) {
        engine::Debug::LogWarning("GMUI: \"" + parameter + "\" is not a finite number; ignored");
        return false;
    }
    // Nine characters still reach "9e9": beyond the int range the value stops at its end.
    n = engine::Mathf::SaturateToInt(std::trunc(number));
    return true;
}

bool GMUI::ActOnLoading(const std::string& name, const std::string& parameter, int n) {
    if (name == "ChangeAbTest") {
        if (!IsAbTestShape(parameter)) {
            ShowHint("请输入正确的策略样式, 例: cn-a");
            return true;
        }
        LoadingManager::inputAbTest = parameter;
        // An existing stored strategy is replaced, but none is created; without one the new value
        // lives only in inputAbTest.
        if (PlayerPrefs::HasKey("abTest")) PlayerPrefs::SetString("abTest", parameter);
        ShowHint("Bundle加载策略已改为: " + parameter);
    } else if (name == "DelAbTest") {
        if (PlayerPrefs::HasKey("abTest")) {
            // The hint reads the stored value, so it has to come before the key is deleted.
            ShowHint("成功清除本地策略: " + PlayerPrefs::GetString("abTest"));
            PlayerPrefs::DeleteKey("abTest");
        } else {
            ShowHint("无本地策略");
        }
    } else if (name == "ChangeChannel") {
        if (parameter.empty()) {
            ShowHint("请输入参数！");
            return true;
        }
        CxInterface::SetTargetChannel(parameter);
        ShowHint("配置渠道已修改为: " + parameter);
    } else if (name == "ChangeLocalVersion") {
        LoadingControl::LocalVersionValue = static_cast<float>(n);
        LoadingControl::LocalVersionKnown = true;
        ShowHint("本地版本号已改为: " + engine::ToString(n));
    } else if (name == "DelLocalCache") {
        const std::string path = LoadingManager::CachedArchivePath();
        // An empty path, a missing archive and a failed delete all end in the "no cache" hint.
        if (!path.empty() && platform::FileSystem::Exists(path) && platform::FileSystem::Delete(path))
            ShowHint("成功清除缓存Bundle");
        else
            ShowHint("本地无缓存Bundle");
    } else if (name == "UseLocalData") {
        PlayerPrefs::SetInt("UseLocalData", 1);
    } else if (name == "UserServerData") {
        PlayerPrefs::SetInt("UseLocalData", 0);
    } else if (name == "EGraphicLevel") {
        FSystemSetting::SetEGraphicLevel(EGraphicLevel::LOW);
    } else if (name == "CloseBtn") {
        Close();
    } else {
        return false;
    }
    return true;
}

// Buttons can still be clicked while the panel shrinks, so closing_ keeps a second call from
// starting another tween and another destroy. The destroy is delayed by the tween's own length; a
// shorter delay would cut the animation off.
void GMUI::Close() {
    LoadingManager::isCloseGMUI = true;
    if (closing_) return;
    closing_ = true;
    engine::Tweens::Scale(transform(), 0.0f, kTweenSeconds).SetEase(engine::Ease::InBack);
    world().Destroy(gameObject(), kTweenSeconds);
}

}  // namespace zandrove
