#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/log/Debug.h"
#include "engine/ui/LocalizationService.h"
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
