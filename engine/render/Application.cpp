/*
 * Answers the game's questions about the running app from recorded state. Most calls read or write
 * the application info of the current RenderState, the frame rate is passed on to Time, and Quit
 * and ConnectPhone work on one particular world. Nothing is cached here, so each query reflects
 * the state at that moment.
 */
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
    // Counted on the same world that is told to quit, so repeated requests stay visible in the
    // count.
    ++w->Get<RenderState>().application.quitCalls;
    w->Quit();
}

void Application::OpenURL(const std::string& url) { A().openedUrls.push_back(url); }
const std::vector<std::string>& Application::openedUrls() { return A().openedUrls; }

NetworkReachability Application::internetReachability() {
    const auto& a = A();
    // An empty std::function tests false, and the recorded value then answers. Each callback is
    // tested on its own, so a phone may supply just one.
    return a.phone.internetReachability ? a.phone.internetReachability() : a.internetReachability;
}
RuntimePlatform Application::platform() {
    const auto& a = A();
    return a.phone.platform ? a.phone.platform() : a.platform;
}
bool Application::isMobilePlatform() {
    // Goes through platform() so that a connected phone's answer wins over the recorded field.
    RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() { return IsEditorPlatform(platform()); }
void Application::ConnectPhone(World& world, PhoneSource phone) {
    world.Get<RenderState>().application.phone = std::move(phone);
}
std::string Application::version() { return A().version; }
void Application::SetVersion(std::string version) { A().version = std::move(version); }
std::string Application::persistentDataPath() { return A().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { A().persistentDataPath = std::move(path); }
std::string Application::identifier() { return A().identifier; }
void Application::SetIdentifier(std::string id) { A().identifier = std::move(id); }

}  // namespace engine
