/*
 * Hands out ad objects that are light handles: an id plus the serial of the service that created
 * them. Calls on a handle go through one check, Sdk(), which finds the current service and refuses
 * empty or outdated handles. A refused call is logged and otherwise does nothing.
 */
#include "platform/sdk/AdMediation.h"

#include "engine/log/Debug.h"
#include "platform/device/PlatformService.h"
#include "platform/sdk/SimulatedAdMediation.h"

namespace platform::sdk {

AdMediation& AdMediation::Current() { return CurrentService<AdMediation, SimulatedAdMediation>(); }
AdMediation& AdMediation::Of(engine::World& world) {
    return ServiceOf<AdMediation, SimulatedAdMediation>(world);
}
AdMediation& AdMediation::Install(engine::World& world, std::unique_ptr<AdMediation> sdk) {
    return InstallService<AdMediation, SimulatedAdMediation>(world, std::move(sdk));
}

AdObject AdMediation::CreateAd(AdKind kind, const std::string& placementId) {
    // With nextAdId_ at 7 the ad gets 7 and the next one 8.
    AdObject ad(nextAdId_++, kind, placementId, serial_);
    OnAdCreated(ad);
    return ad;
}

const char* AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

AdMediation* AdObject::Sdk(const char* what) const {
    if (id_ == 0) {
        engine::Debug::LogWarning(std::string("Ad SDK: ") + what + " on an empty ad object");
        return nullptr;
    }
    AdMediation& sdk = AdMediation::Current();
    // An id means something only to the service that issued it, so a differing serial stops it
    // from reaching another one.
    if (sdk.serial() != sdkSerial_) {
        engine::Debug::LogWarning(std::string("Ad SDK: ") + what + " on an ad object of another session");
        return nullptr;
    }
    return &sdk;
}

void AdObject::SetListener(std::shared_ptr<AdListener> listener) const {
    if (auto* sdk = Sdk("SetListener")) sdk->SetListener(id_, std::move(listener));
}
void AdObject::Load(const AdExtras& extras) const {
    if (auto* sdk = Sdk("Load")) sdk->Load(id_, extras);
}
bool AdObject::IsReady() const {
    auto* sdk = Sdk("IsReady");
    // A refused handle reads as not ready.
    return sdk && sdk->IsReady(id_);
}
void AdObject::Show() const {
    if (auto* sdk = Sdk("Show")) sdk->Show(id_);
}

}  // namespace platform::sdk
