#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/log/Debug.h"
#include "engine/ui/LocalizationService.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localize.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

struct Terms : UiFixture {
    Localization& loc;
    Terms() : loc(world.Get<LocalizationService>().terms()) {
        loc.LoadFromString("term,EN,CN\nstart,Start,开始\nStageX,Stage {0},第{0}关\n");
    }
    Text* Label(const std::string& name) { return Element(name, root())->gameObject()->AddComponent<Text>(); }
};

}  // namespace

TEST(Localize, ShowsTheTermOnEnableAndAgainWhenTheLanguageChanges) {
    Terms ui;
    Text* text = ui.Label("Title");
    Localize* loc = text->gameObject()->AddComponent<Localize>();
    loc->SetTerm("start");
    EXPECT_EQ(text->text(), "Start");
    ui.loc.SetLanguage("CN");
    EXPECT_EQ(text->text(), "开始");

    text->gameObject()->SetActive(false);
    ui.loc.SetLanguage("EN");
    EXPECT_EQ(text->text(), "开始");  // not listening while hidden
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Start");  // applied again when shown

    Localize* stage = ui.Label("Stage")->gameObject()->AddComponent<Localize>();
    stage->SetTerm("StageX");
    stage->SetFormatArgs({"7"});
    ui.loc.SetLanguage("CN");
    EXPECT_EQ(stage->GetComponent<Text>()->text(), "第7关");

    // A destroyed label stops listening: changing the language afterwards is safe.
    ui.world.DestroyImmediate(text->gameObject());
    ui.world.DestroyImmediate(stage);
    ui.loc.SetLanguage("EN");
    EXPECT_EQ(ui.world.Find("Canvas/Stage")->GetComponent<Text>()->text(), "第7关");
}

TEST(Localize, AnUnknownTermShowsItselfAndAMissingTextIsReportedOnce) {
    Terms ui;
    Text* text = ui.Label("Title");
    text->gameObject()->AddComponent<Localize>()->SetTerm("no_such_term");
    EXPECT_EQ(text->text(), "no_such_term");

    LogCapture log;
    Localize* bare = ui.Element("Bare", ui.root())->gameObject()->AddComponent<Localize>();
    bare->SetTerm("start");
    ui.loc.SetLanguage("CN");
    EXPECT_EQ(log.Count("has no Text"), 1u);
}

TEST(Localize, DrivesATextMeshAndDoesNothingForTheTermItAlreadyShows) {
    Terms ui;
    GameObject* rank = ui.world.CreateGameObject("Rank");
    auto* mesh = rank->AddComponent<TextMesh>();
    Localize* loc = rank->AddComponent<Localize>();
    loc->SetTerm("start");
    EXPECT_EQ(mesh->text(), "Start");
    // Set every frame: unchanged, the text is not touched again.
    mesh->SetText("drawn over");
    loc->SetTerm("start");
    EXPECT_EQ(mesh->text(), "drawn over");
    loc->SetTerm("StageX");
    loc->SetFormatArgs({"2"});
    EXPECT_EQ(mesh->text(), "Stage 2");
    mesh->SetText("drawn over");
    loc->SetFormatArgs({"2"});
    EXPECT_EQ(mesh->text(), "drawn over");
    // A language change still shows it afresh.
    ui.loc.SetLanguage("CN");
    EXPECT_EQ(mesh->text(), "第2关");
}
