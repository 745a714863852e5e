#pragma once
// The second ad network: full-screen videos by code id.
//
//   AdNative loader = VideoAdNetwork::Current().CreateAdNative();
//   loader.LoadFullScreenVideoAd(AdSlot{.codeId = "9xxxxxxxx", ...}, loadListener);
//   // loadListener->OnFullScreenVideoAdLoad(ad): ad.SetInteractionListener(...); later ad.Show();
//
// Callbacks come at frame boundaries (Phase::FrameEnd). A load gives OnError(code, message), or
// OnFullScreenVideoAdLoad(ad) and, once the video is downloaded, OnFullScreenVideoCached(). A show
// gives OnAdShow (OnAdVideoBarClick when the player taps the bar), then OnVideoComplete or
// OnSkippedVideo, then OnAdClose; a video that cannot play gives OnVideoError instead of the rest.
// Each loaded video shows once.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

enum class AdOrientation { Vertical, Horizontal };

struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    int imageAcceptedWidth = 0;
    int imageAcceptedHeight = 0;
    AdOrientation orientation = AdOrientation::Vertical;
};

struct VideoAdErrorCode {
    static constexpr int kNoFill = 20001;
    static constexpr int kNetwork = 20002;
    static constexpr int kInvalidCodeId = 20003;
    static constexpr int kAlreadyShown = 20004;
    static constexpr int kPlayback = 20005;
};

// What happens on screen; every callback has an empty default.
class FullScreenVideoInteractionListener {
  public:
    virtual ~FullScreenVideoInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnSkippedVideo() {}
    virtual void OnVideoError() {}
};

// A handle on one loaded video; safe to keep and copy (see AdObject).
class FullScreenVideoAd {
  public:
    FullScreenVideoAd() = default;
    bool valid() const { return id_ != 0; }
    int id() const { return id_; }
    void SetInteractionListener(std::shared_ptr<FullScreenVideoInteractionListener> listener) const;
    void Show() const;

  private:
    friend class VideoAdNetwork;
    FullScreenVideoAd(int id, uint64_t networkSerial) : id_(id), networkSerial_(networkSerial) {}
    class VideoAdNetwork* Network(const char* what) const;
    int id_ = 0;
    uint64_t networkSerial_ = 0;
};

// What a load answers; every callback has an empty default.
class FullScreenVideoLoadListener {
  public:
    virtual ~FullScreenVideoLoadListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnFullScreenVideoAdLoad(FullScreenVideoAd /*ad*/) {}
    virtual void OnFullScreenVideoCached() {}
    // Only express slots answer here; this network's plain slots never do.
    virtual void OnExpressFullScreenVideoAdLoad(FullScreenVideoAd /*ad*/) {}
};

// The network's ad loader.
class AdNative {
  public:
    void LoadFullScreenVideoAd(const AdSlot& slot,
                               std::shared_ptr<FullScreenVideoLoadListener> listener) const;
};

class VideoAdNetwork : public engine::WorldService {
  public:
    static VideoAdNetwork& Current();
    static VideoAdNetwork& Of(engine::World& world);
    static VideoAdNetwork& Install(engine::World& world, std::unique_ptr<VideoAdNetwork> network);

    virtual AdNative CreateAdNative() = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot,
                                       std::shared_ptr<FullScreenVideoLoadListener> listener) = 0;
    virtual void SetInteractionListener(int adId,
                                        std::shared_ptr<FullScreenVideoInteractionListener> listener) = 0;
    virtual void Show(int adId) = 0;

    uint64_t serial() const { return serial_; }

  protected:
    // The handle an implementation hands out for its video `adId`.
    FullScreenVideoAd MakeVideoHandle(int adId) const { return FullScreenVideoAd(adId, serial_); }

  private:
    uint64_t serial_ = NextServiceSerial();
};

}  // namespace platform::sdk
