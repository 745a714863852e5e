/*
 * Builds the current guide overlay with a two-line task list and swings its hand each frame. Start
 * publishes the instance and hides the list; the race's progress is then shown through SetTask1
 * and SetTask2, which recolour a line and show its arrow once it is done. Both lines start in the
 * open colour.
 */
#include "game/liveops/UserGuideNew.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Localize.h"
#include "engine/ui/LocalizationService.h"
#include "game/liveops/GuideTemplate.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

namespace {

const engine::Color kTaskOpen(1.0f, 0.6117647f, 0.0f, 1.0f);
const engine::Color kTaskDone(0.6392157f, 0.9882353f, 0.30588236f, 1.0f);

// Gives one task line its look. Null parts are skipped, which lets the template pass no arrow:
// TaskLine has already hidden it.
void Paint(engine::Text* text, engine::Image* image, engine::GameObject* arrow, const engine::Color& color,
           bool arrowShown) {
    if (text) text->SetColor(color);
    if (image) image->SetColor(color);
    if (arrow) arrow->SetActive(arrowShown);
}

// One task line: its text, icon and the arrow that marks it done (hidden until then).
void TaskLine(engine::GameObject* root, int n, float y, engine::Ref<engine::Text>& text,
              engine::Ref<engine::Image>& image, engine::Ref<engine::GameObject>& arrow) {
    const std::string line = "task/line" + std::to_string(n);
    image = PageBuilder::ImageAt(root, line + "/image" + std::to_string(n), engine::Vector2(-220, y),
                                 engine::Vector2(60, 60));
    image->SetRaycastTarget(false);
    text = PageBuilder::TextAt(root, line + "/text" + std::to_string(n), engine::Vector2(20, y),
                               engine::Vector2(400, 60));
    arrow = PageBuilder::ImageAt(root, line + "/arrow" + std::to_string(n), engine::Vector2(240, y),
                                 engine::Vector2(50, 50))->gameObject();
    arrow->SetActive(false);
}

}  // namespace

engine::Template UserGuideNew::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        const GuideParts parts = BuildGuideParts(root);
        auto* guide = root->AddComponent<UserGuideNew>();
        TakeGuideParts(*guide, parts);
        guide->hand2 = parts.hand2;
        guide->hand3 = parts.hand3;
        guide->progress = parts.progress;
        guide->task = PageBuilder::Element(root, "task", engine::Vector2(-300, 700), engine::Vector2(500, 160))
                          ->gameObject();
        TaskLine(root, 1, 40, guide->text1, guide->image1, guide->arrow1);
        TaskLine(root, 2, -40, guide->text2, guide->image2, guide->arrow2);
        // The second line is a fixed term and can be left to Localize. The first ends in a
        // counter, so WriteTask1 composes it in code.
        guide->text2->gameObject()->AddComponent<engine::Localize>()->SetTerm("tut_task2");
        Paint(guide->text1.get(), guide->image1.get(), nullptr, kTaskOpen, false);
        Paint(guide->text2.get(), guide->image2.get(), nullptr, kTaskOpen, false);
    });
}

void UserGuideNew::Start() {
    instance = engine::Ref<UserGuideNew>(this);
    swing.Rest(hand.get(), indicator.get());
    WriteTask1("(0/2)");
    // Only the task list is hidden; the guide's own object stays active, so Update goes on
    // swinging the hand.
    if (task) task->SetActive(false);
}

void UserGuideNew::Update() { swing.Step(hand.get(), indicator.get()); }

void UserGuideNew::WriteTask1(const char* counter) {
    if (!text1) return;
    text1->SetText(world().Get<engine::LocalizationService>().terms().Translate("tut_task1") + counter);
}

// The state runs one behind the counter: -1 writes (0/2), 0 writes (1/2) and 1 writes (2/2); other
// values change nothing. State 0 leaves colour and arrow as they were, so only -1 brings back the
// open look.
void UserGuideNew::SetTask1(int state) {
    switch (state) {
        case -1:
            WriteTask1("(0/2)");
            Paint(text1.get(), image1.get(), arrow1.get(), kTaskOpen, false);
            break;
        case 0:
            WriteTask1("(1/2)");
            break;
        case 1:
            WriteTask1("(2/2)");
            Paint(text1.get(), image1.get(), arrow1.get(), kTaskDone, true);
            break;
        default:
            break;
    }
}

// Works in one direction: repeating it changes nothing, and no method here sets the second line
// back to open.
void UserGuideNew::SetTask2() { Paint(text2.get(), image2.get(), arrow2.get(), kTaskDone, true); }

}  // namespace zandrove
