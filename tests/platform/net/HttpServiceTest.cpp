#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/net/HttpService.h"

namespace {

class Loader : public engine::Behaviour {
  public:
    std::string result;
    int frameDone = -1;
};

engine::Routine Fetch(Loader& self, std::string url) {
    auto request = platform::HttpService::Get(url);
    co_await engine::WaitFor(request);
    self.result = request->text();
    self.frameDone = engine::Time::frameCount();
}

TEST(HttpService, ARoutineWaitingOnARequestResumesAfterTheFramePollsIt) {
    auto path = std::filesystem::temp_directory_path() / "zandrove-http-service.txt";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // request starts.
    std::ofstream(path) << "announcement";
    engine::World world;
    auto* loader = world.CreateGameObject("LoadingManager")->AddComponent<Loader>();
    loader->StartCoroutine(Fetch(*loader, "file://" + path.string()));
    // The cap of 100 steps turns a request that never completes into failed expectations instead
    // of a hang.
    for (int i = 0; i < 100 && loader->frameDone < 0; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(loader->result, "announcement");
    EXPECT_GE(loader->frameDone, 2);  // never within the frame that asked
    std::filesystem::remove(path);
}

}  // namespace
