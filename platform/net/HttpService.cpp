/*
 * Ties one HttpClient to a world by polling it in the FrameEnd phase, and routes static Get calls
 * to the active world's client.
 */
#include "platform/net/HttpService.h"

#include "engine/log/Debug.h"

namespace platform {

HttpService::HttpService(engine::World& world) : world_(world) {
    world_.AddPhaseHook(engine::Phase::FrameEnd, this, [this] { client_.Poll(); });
}

// The hook captures this, so it is removed before client_ is destroyed.
HttpService::~HttpService() { world_.RemovePhaseHooks(this); }

std::shared_ptr<HttpRequest> HttpService::Get(std::string_view url, HttpOptions options) {
    engine::World* w = engine::World::Active();
    if (!w) {
        engine::Debug::LogError("HTTP request without a running world: " + std::string(url));
        return nullptr;
    }
    return w->Get<HttpService>().client().Get(url, std::move(options));
}

}  // namespace platform
