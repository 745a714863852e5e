#include "engine/render/Application.h"

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
RenderState::ApplicationInfo& A() { return RenderState::Current().application; }
}  // namespace

int Application::targetFrameRate() { return Time::targetFrameRate(); }
void Application::SetTargetFrameRate(int rate) { Time::setTargetFrameRate(rate); }

void Application::Quit() {
    World* w = World::Active();
    if (!w) {
        Debug::LogWarning("Application.Quit without an active world");
        return;
    }
    ++w->Get<RenderState>().application.quitCalls;
    w->Quit();
}

void Application::OpenURL(const std::string& url) { A().openedUrls.push_back(url); }
const std::vector<std::string>& Application::openedUrls() { return A().openedUrls; }

NetworkReachability Application::internetReachability() { return A().internetReachability; }
void Application::SetInternetReachability(NetworkReachability r) { A().internetReachability = r; }
RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform p) { A().platform = p; }
bool Application::isMobilePlatform() {
    RuntimePlatform p = A().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() { return A().isEditor; }
void Application::SetIsEditor(bool editor) { A().isEditor = editor; }
std::string Application::version() { return A().version; }
void Application::SetVersion(std::string version) { A().version = std::move(version); }
std::string Application::persistentDataPath() { return A().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { A().persistentDataPath = std::move(path); }
std::string Application::identifier() { return A().identifier; }
void Application::SetIdentifier(std::string id) { A().identifier = std::move(id); }

}  // namespace engine
