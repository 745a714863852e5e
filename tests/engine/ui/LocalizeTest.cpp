/*
 * Checks that a label bound to a term shows its translation, follows language changes while it is
 * active, and leaves the text alone when nothing changed. Each test builds a fresh world with a
 * small English and Chinese table, puts the localizing component beside a text or a mesh, then
 * drives it through terms, format arguments, activation and the language. Results are read back
 * from the text or mesh, so the checks cover the path from table to label.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/log/Debug.h"
#include "engine/ui/LocalizationService.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localize.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// Loads two terms, one plain and one with a {0} slot. The base is built before the members, so
// world already exists when loc is bound to the table inside its service, and a language set
// through loc reaches the components of that world.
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
    // The argument fills the {0} slot: "第{0}关" with 7 becomes "第7关" after the switch to CN.
    stage->SetFormatArgs({"7"});
    ui.loc.SetLanguage("CN");
    EXPECT_EQ(stage->GetComponent<Text>()->text(), "第7关");

    // A destroyed label stops listening: changing the language afterwards is safe.
    ui.world.DestroyImmediate(text->gameObject());
    // Only the component goes, so the Text stays behind to show that the next language change did
    // not reach it.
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
    // Giving the term and changing the language are two occasions to report the missing Text, yet
    // one message is expected.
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

// A pooled popup is built hidden and shown mid-race: the term it is given while hidden leaves its
// text as it is, and the translation is shown later in room made then, taking no new storage.
TEST(Localize, ATermGivenWhileHiddenIsShownLaterInRoomMadeAtOnce) {
    struct Case {
        const char* title;
        const char* language;
        const char* term;
        bool mesh;
        std::string shown;
    };
    const Case cases[] = {
        {"a text, English", "EN", "jump_guide", false, "Hold to lean back and land on both wheels"},
        {"a text, Chinese", "CN", "jump_guide", false, "按住向后倾斜，双轮着地"},
        {"a text mesh", "EN", "jump_guide", true, "Hold to lean back and land on both wheels"},
        {"an unknown term", "EN", "a_term_nobody_has_translated_yet", false, "a_term_nobody_has_translated_yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Terms ui;
        ui.loc.LoadFromString("term,EN,CN\njump_guide,Hold to lean back and land on both wheels,按住向后倾斜，双轮着地\n");
        ui.loc.SetLanguage(c.language);
        GameObject* popup = ui.Element("Popup", ui.root())->gameObject();
        // Hidden before the label exists, so the component is added under an inactive parent and
        // does not show its term until the popup is activated.
        popup->SetActive(false);
        GameObject* label = ui.Element("Label", popup->transform())->gameObject();
        Text* text = c.mesh ? nullptr : label->AddComponent<Text>();
        TextMesh* mesh = c.mesh ? label->AddComponent<TextMesh>() : nullptr;
        // The reference return type matters: a copy would have storage of its own, and the
        // capacity and data checks below would say nothing about the label.
        auto shown = [&]() -> const std::string& { return text ? text->text() : mesh->text(); };
        // One character needs hardly any room, so space for the 41 characters of the English guide
        // has to be made by SetTerm.
        if (text) text->SetText("x");
        if (mesh) mesh->SetText("x");
        label->AddComponent<Localize>()->SetTerm(c.term);
        EXPECT_EQ(shown(), "x") << "nothing shows while hidden";
        EXPECT_GE(shown().capacity(), c.shown.size());
        // A reallocation while the text is shown would change this address.
        const char* room = shown().data();

        popup->SetActive(true);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(shown().data(), room) << "shown in the room made when the term was given";
    }
}
