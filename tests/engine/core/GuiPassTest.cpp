// The immediate-mode GUI pass: after LateUpdate, live started behaviours only, and each pass's
// labels replace the last pass's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct GuiProbe : Behaviour {
    // Has to be set before the first Step, as both callbacks write through it unchecked.
    std::vector<std::string>* trace = nullptr;
    std::string label = "hi";
    void LateUpdate() override { trace->push_back(std::string(gameObject()->name()) + ":LateUpdate"); }
    void OnGUI() override {
        trace->push_back(std::string(gameObject()->name()) + ":OnGUI");
        GUI::Label(Rect(0, 0, 200, 200), label, 40);
    }
};

TEST(GuiPass, RunsAfterEveryLateUpdateAndRecordsTheLabelsOfTheLastFrameOnly) {
    World world;
    std::vector<std::string> trace;
    for (const char* name : {"a", "b"})
        world.CreateGameObject(name)->AddComponent<GuiProbe>()->trace = &trace;
    world.Step(0.02f);
    // Both LateUpdate calls come before the first OnGUI, so the GUI pass is separate and not run
    // object by object.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:LateUpdate", "b:LateUpdate", "a:OnGUI", "b:OnGUI"}));
    world.Step(0.02f);
    const auto& labels = world.Get<GuiRecord>().labels();
    // Two probes over two frames issue four labels; two remain because the second pass replaced
    // those of the first.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "hi");
    EXPECT_EQ(labels[0].fontSize, 40);
    EXPECT_EQ(labels[0].rect, Rect(0, 0, 200, 200));
}

TEST(GuiPass, SkipsDisabledAndInactiveBehavioursAndIgnoresLabelsOutsideThePass) {
    World world;
    std::vector<std::string> trace;
    GameObject* off = world.CreateGameObject("off");
    off->AddComponent<GuiProbe>()->trace = &trace;
    off->SetActive(false);
    GuiProbe* disabled = world.CreateGameObject("disabled")->AddComponent<GuiProbe>();
    disabled->trace = &trace;
    // The probe was already added and enabled at this point, so what keeps it out of the pass is
    // its state when the frame runs.
    disabled->SetEnabled(false);
    // Called between frames rather than from an OnGUI, so it must leave nothing in the record.
    GUI::Label(Rect(0, 0, 1, 1), "outside", 10);
    world.Step(0.02f);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(world.Get<GuiRecord>().labels().empty());
}

}  // namespace
