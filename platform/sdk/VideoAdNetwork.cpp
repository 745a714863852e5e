/*
 * Connects the copyable video handles and the loader to the current ad network. A handle holds
 * only an id and a serial, so its calls go through Network(), which checks both before the id
 * reaches a network.
 */
#include "platform/sdk/VideoAdNetwork.h"

#include "engine/log/Debug.h"
#include "platform/device/PlatformService.h"
#include "platform/sdk/SimulatedVideoAdNetwork.h"

namespace platform::sdk {

VideoAdNetwork& VideoAdNetwork::Current() {
    return CurrentService<VideoAdNetwork, SimulatedVideoAdNetwork>();
}
VideoAdNetwork& VideoAdNetwork::Of(engine::World& world) {
    return ServiceOf<VideoAdNetwork, SimulatedVideoAdNetwork>(world);
}
VideoAdNetwork& VideoAdNetwork::Install(engine::World& world, std::unique_ptr<VideoAdNetwork> network) {
    return InstallService<VideoAdNetwork, SimulatedVideoAdNetwork>(world, std::move(network));
}

// The loader keeps no network of its own: a loader held for long loads through whichever network
// is current at the call.
void AdNative::LoadFullScreenVideoAd(const AdSlot& slot,
                                     std::shared_ptr<FullScreenVideoLoadListener> listener) const {
    VideoAdNetwork::Current().LoadFullScreenVideoAd(slot, std::move(listener));
}

VideoAdNetwork* FullScreenVideoAd::Network(const char* what) const {
    if (id_ == 0) {
        engine::Debug::LogWarning(std::string("Video ad network: ") + what + " on an empty video");
        return nullptr;
    }
    VideoAdNetwork& network = VideoAdNetwork::Current();
    // An id means something only to the network that made it. A handle made under serial 5 is
    // refused when the current serial is 6, even if the ids match.
    if (network.serial() != networkSerial_) {
        engine::Debug::LogWarning(std::string("Video ad network: ") + what +
                                  " on a video of another session");
        return nullptr;
    }
    return &network;
}

void FullScreenVideoAd::SetInteractionListener(
    std::shared_ptr<FullScreenVideoInteractionListener> listener) const {
    if (auto* network = Network("SetInteractionListener"))
        network->SetInteractionListener(id_, std::move(listener));
}

// A refused handle leaves only the warning in the log; no listener callback is made from here.
void FullScreenVideoAd::Show() const {
    if (auto* network = Network("Show")) network->Show(id_);
}

}  // namespace platform::sdk
