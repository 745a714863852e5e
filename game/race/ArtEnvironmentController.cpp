/*
 * Turns a theme number into a complete set of render settings and writes them to the camera, the
 * fog, the main light and the optional effect objects. GameData supplies the theme, LookOf finds
 * its row in a static table, and Apply copies the row out. The three public colour setters pass
 * through CanApply first, so a call before Awake, or without a main light, changes nothing. Apply
 * writes the whole look each time, so nothing of the previous one has to be undone first.
 */
#include "game/race/ArtEnvironmentController.h"

#include <array>
#include <string>

#include "engine/log/Debug.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameData.h"

namespace zandrove {

namespace {

using Effect = EnvironmentLook::Effect;

// Maps channels from 0..255 to 0..1, so 220 becomes about 0.86. Alpha is fixed at 1.
constexpr engine::Color Rgb(int r, int g, int b) {
    return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

struct ThemeRow {
    int theme;
    EnvironmentLook look;
};

// The look of each theme, one row each; themes 3 and 11 share the dusty west row.
const std::array<ThemeRow, 15>& Themes() {
    // Built on the first call and kept until the program ends, so LookOf can hand out references
    // into it. The array size must match the number of rows: a larger size would leave a blank row
    // with theme 0, which LookOf(0) would then return. Rows that name no effect get Effect::none,
    // and none of them turns the assist light on.
    static const std::array<ThemeRow, 15> rows = {{
        {1,
         {Rgb(150, 230, 255),
          false,
          Rgb(144, 220, 255),
          160,
          180,
          1.0f,
          Rgb(255, 255, 220),
          {50, -114.26f, 0}}},
        {2,
         {Rgb(234, 195, 255),
          false,
          Rgb(255, 182, 255),
          30,
          216,
          1.3f,
          Rgb(255, 191, 208),
          {50, 48.64f, 0},
          Effect::sakura}},
        {3,
         {Rgb(212, 135, 135), true, Rgb(212, 103, 103), 7, 200, 1.3f, Rgb(204, 133, 99), {50, -114.26f, 0}}},
        {4,
         {Rgb(170, 229, 253),
          false,
          Rgb(189, 255, 254),
          160,
          180,
          1.3f,
          Rgb(255, 213, 225),
          {50, -280.29f, 0}}},
        {6,
         {Rgb(102, 167, 243),
          false,
          Rgb(60, 151, 222),
          50,
          140,
          0.8f,
          Rgb(80, 170, 255),
          {50, -114.26f, 0},
          Effect::snow}},
        {7,
         {Rgb(249, 230, 255),
          false,
          Rgb(255, 191, 255),
          20,
          195,
          1.0f,
          Rgb(255, 255, 220),
          {103.38f, 200.5f, 0}}},
        {8,
         {Rgb(255, 217, 188),
          false,
          Rgb(255, 211, 179),
          -65,
          200,
          0.85f,
          Rgb(255, 222, 220),
          {50, -114.26f, 0},
          Effect::desert}},
        {9,
         {Rgb(255, 187, 179), false, Rgb(255, 158, 122), 30, 216, 1.0f, Rgb(255, 178, 117), {50, 48.64f, 0}}},
        {10,
         {Rgb(100, 73, 255),
          false,
          Rgb(104, 60, 222),
          50,
          140,
          0.8f,
          Rgb(80, 170, 255),
          {50, -114.26f, 0},
          Effect::sakura}},
        {11,
         {Rgb(212, 135, 135), true, Rgb(212, 103, 103), 7, 200, 1.3f, Rgb(204, 133, 99), {50, -114.26f, 0}}},
        {12,
         {Rgb(163, 134, 255),
          false,
          Rgb(111, 74, 168),
          50,
          140,
          0.8f,
          Rgb(208, 172, 255),
          {50, -114.26f, 0}}},
        {13,
         {Rgb(158, 227, 255),
          false,
          Rgb(194, 225, 255),
          20,
          311.5f,
          1.3f,
          Rgb(255, 242, 220),
          {50, -114.26f, 0}}},
        {14,
         {Rgb(172, 211, 255),
          false,
          Rgb(184, 237, 255),
          50,
          200,
          1.0f,
          Rgb(184, 237, 255),
          {50, -114.26f, 0},
          Effect::snow}},
        {15,
         {Rgb(255, 225, 225),
          false,
          Rgb(255, 255, 255),
          0,
          345,
          1.25f,
          Rgb(200, 200, 155),
          {103.38f, 200.5f, 0}}},
        {16,
         {Rgb(223, 250, 234),
          false,
          Rgb(196, 255, 220),
          0,
          273,
          1.1f,
          Rgb(195, 195, 195),
          {50, -114.26f, 0}}},
    }};
    return rows;
}

// Serves theme numbers without a row, such as 5, and also 0, which setColor uses when there is no
// GameData.
const EnvironmentLook kAnyOther{
    Rgb(255, 208, 208), false, Rgb(255, 176, 150), 25, 200, 1.0f, Rgb(255, 255, 220), {50, -114.26f, 0}};
// The one look that switches the assist light on.
const EnvironmentLook kGarage{
    Rgb(249, 230, 255), false, Rgb(255, 191, 255), 20, 331, 1.35f, Rgb(255, 255, 220), {50, -114.26f, 0},
    Effect::none,       true};

// The effect objects are optional scene links; one that is not set is passed over.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

const EnvironmentLook& ArtEnvironmentController::LookOf(int theme) {
    for (const ThemeRow& row : Themes())
        if (row.theme == theme) return row.look;
    return kAnyOther;
}

const EnvironmentLook& ArtEnvironmentController::GarageLook() { return kGarage; }

void ArtEnvironmentController::Awake() {
    instance = this;
    // The camera has to be on this same object. Without one, CanApply stays false and the setters
    // do nothing.
    Camera_Color = GetComponent<engine::Camera>();
    init = true;
}

// Apply uses the camera and the light without checking them, so each path to Apply has to ask here
// first.
bool ArtEnvironmentController::CanApply() const {
    return init && Camera_Color && Main_light && Main_light->GetComponent<engine::Light>();
}

void ArtEnvironmentController::setColor() {
    if (!CanApply()) return;
    const GameData* data = GameData::Instance();
    const int theme = data ? data->getCurrentLevelByCountLevel() : 0;
    engine::Debug::LogWarning("case: " + std::to_string(theme));
    // Both themes are drawn from row 3, so a change made to row 11 alone would not show through
    // this method.
    if (theme == 3 || theme == 11) {
        WestDustColorSet();
        return;
    }
    Apply(LookOf(theme));
}

void ArtEnvironmentController::WestDustColorSet() {
    if (CanApply()) Apply(LookOf(3));
}

void ArtEnvironmentController::ShopColorSet() {
    if (CanApply()) Apply(kGarage);
}

void ArtEnvironmentController::Apply(const EnvironmentLook& look) {
    Camera_Color->SetClearFlags(look.skybox ? engine::CameraClearFlags::Skybox
                                            : engine::CameraClearFlags::SolidColor);
    Camera_Color->SetBackgroundColor(look.background);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor(look.fogColor);
    // Linear fog thickens evenly from start to end. A negative start puts haze right at the
    // camera: theme 8 runs from -65 to 200, so at distance 0 the fog is already at 65/265, about
    // 25 percent.
    engine::RenderSettings::SetFogStartDistance(look.fogStart);
    engine::RenderSettings::SetFogEndDistance(look.fogEnd);
    engine::Light* sun = Main_light->GetComponent<engine::Light>();
    sun->SetIntensity(look.lightIntensity);
    sun->SetColor(look.lightColor);
    sun->transform()->SetEulerAngles(look.lightAngles);
    // A look holds a single effect, so at most one of these three comes on, and the other two are
    // switched off explicitly to clear what an earlier look left running.
    Show(Sakura_FX, look.effect == Effect::sakura);
    Show(Snow_FX, look.effect == Effect::snow);
    Show(Desert_FX, look.effect == Effect::desert);
    Show(AssistLight, look.assistLight);
}

}  // namespace zandrove
