#pragma once
// The two ad managers reach the mediation SDK through an adapter behind one of these interfaces;
// the adapters are the only code that touches the SDK's ad objects. Both interfaces declare the
// same operations.

#include <memory>

#include "platform/sdk/AdMediation.h"

namespace zandrove {

class IAdsAdapter {
  public:
    virtual ~IAdsAdapter() = default;
    virtual void PrepareData() = 0;
    virtual void Init() = 0;
    virtual void setListener(std::shared_ptr<platform::sdk::AdListener> listener) = 0;
    virtual void addsetting() = 0;
    virtual void loadVideoAd(const platform::sdk::AdExtras& map) = 0;
    virtual void showAd() = 0;
    virtual bool hasAdReady() = 0;
    virtual void cleanAd() = 0;
    virtual void setGDPRLevel(int level) = 0;
};

// The rewarded video's adapter.
class IAdsRewardManager : public IAdsAdapter {};
// The interstitial's adapter.
class IAdsInterstitialManager : public IAdsAdapter {};

}  // namespace zandrove
