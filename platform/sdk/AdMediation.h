#pragma once
// The ad mediation SDK: rewarded videos and interstitials by placement id.
//
//   auto& sdk = platform::sdk::AdMediation::Current();
//   sdk.Initialize(appId);
//   sdk.SetGdprConsent(platform::sdk::GdprConsent::Personalized);
//   AdObject ad = sdk.CreateAd(AdKind::Rewarded, placementId);
//   ad.SetListener(listener);  ad.Load({{"age", "22"}});  ...  if (ad.IsReady()) ad.Show();
//
// Listener callbacks come at frame boundaries (Phase::FrameEnd), never inside the call. A rewarded
// show that is watched to the end gives, in order: OnAdShow (and OnAdClick when the player taps),
// then at the end of the video OnVideoEnd and OnAdReward(rewarded = true), then OnAdClose when the
// player closes it. One that is skipped gives OnAdShow, OnSkippedVideo, OnAdReward(rewarded =
// false), OnAdClose. A video that fails to play gives OnAdShow, then OnVideoError, and no close.
// An interstitial gives OnAdShow, OnVideoEnd (or OnSkippedVideo), OnAdClose. A failed load gives
// OnAdError. A shown or failed ad must be loaded again before its next show.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

enum class AdKind { Rewarded, Interstitial };
// The SDK's consent status for personalised ads.
enum class GdprConsent { Unknown = 0, Personalized = 1, NonPersonalized = 2 };

struct AdError {
    int code = 0;
    std::string message;
};

// The SDK's own error codes.
struct AdErrorCode {
    static constexpr int kNoFill = 1001;
    static constexpr int kNotInitialized = 1002;
    static constexpr int kNetwork = 1003;
    static constexpr int kNotReady = 2001;
    static constexpr int kPlayback = 2002;
};

struct AdReward {
    bool rewarded = false;
    std::string name = "reward";
    int amount = 1;
};

using AdExtras = std::map<std::string, std::string>;

class AdObject;

// Implemented by the game's listeners; every callback has an empty default.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void OnAdError(AdObject& /*ad*/, const AdError& /*error*/) {}
    virtual void OnAdLoad(AdObject& /*ad*/) {}
    virtual void OnAdShow(AdObject& /*ad*/) {}
    virtual void OnAdClick(AdObject& /*ad*/) {}
    virtual void OnAdReward(AdObject& /*ad*/, const AdReward& /*reward*/) {}
    virtual void OnAdClose(AdObject& /*ad*/) {}
    virtual void OnVideoEnd(AdObject& /*ad*/) {}
    virtual void OnSkippedVideo(AdObject& /*ad*/) {}
    virtual void OnVideoError(AdObject& /*ad*/, const AdError& /*error*/) {}
};

// A handle on one of the SDK's ad objects. It stays safe to keep and to copy: its calls go to the
// active world's SDK, and a handle made by another SDK (an earlier world's) does nothing, with a
// warning.
class AdObject {
  public:
    AdObject() = default;

    bool valid() const { return id_ != 0; }
    int id() const { return id_; }
    AdKind kind() const { return kind_; }
    const std::string& placementId() const { return placementId_; }

    void SetListener(std::shared_ptr<AdListener> listener) const;
    void Load(const AdExtras& extras = {}) const;
    bool IsReady() const;
    void Show() const;

  private:
    friend class AdMediation;
    AdObject(int id, AdKind kind, std::string placementId, uint64_t sdkSerial)
        : id_(id), kind_(kind), placementId_(std::move(placementId)), sdkSerial_(sdkSerial) {}
    class AdMediation* Sdk(const char* what) const;

    int id_ = 0;
    AdKind kind_ = AdKind::Rewarded;
    std::string placementId_;
    uint64_t sdkSerial_ = 0;
};

class AdMediation : public engine::WorldService {
  public:
    static AdMediation& Current();
    static AdMediation& Of(engine::World& world);
    static AdMediation& Install(engine::World& world, std::unique_ptr<AdMediation> sdk);

    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetGdprConsent(GdprConsent consent) = 0;
    virtual GdprConsent gdprConsent() const = 0;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;

    // One ad object per call; the game keeps one per placement.
    AdObject CreateAd(AdKind kind, const std::string& placementId);

    // The operations behind AdObject, by the ad's id.
    virtual void SetListener(int adId, std::shared_ptr<AdListener> listener) = 0;
    virtual void Load(int adId, const AdExtras& extras) = 0;
    virtual bool IsReady(int adId) const = 0;
    virtual void Show(int adId) = 0;

    uint64_t serial() const { return serial_; }

  protected:
    // Called once per new ad object.
    virtual void OnAdCreated(const AdObject& ad) = 0;

  private:
    int nextAdId_ = 1;
    uint64_t serial_ = NextServiceSerial();
};

const char* AdKindName(AdKind kind);

}  // namespace platform::sdk
