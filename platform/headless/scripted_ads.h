// An advertising service for runs without a network, driven by the test or script runner.
//
// Everything happens at once unless scripted otherwise: initialise() sends initialised,
// a load sends loaded (or, in Fail mode, error with the scripted code; in Pending mode
// nothing until completePending()). Showing a loaded interstitial or rewarded video puts it
// on screen, sends shown and uses the advert up (it is no longer loaded); it stays on screen
// until dismiss(), which sends dismissed. Showing an advert that is not loaded shows nothing
// and sends nothing (no failed-to-show either). A destroyed advert does nothing and hears
// nothing more. With the service unavailable, or a kind unsupported, nothing is created.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads.h"

namespace lh {

enum class AdLoadMode { Ok, Fail, Pending };

namespace detail {
struct AdsScript;
}

class ScriptedAds : public ads::AdsService {
public:
    ScriptedAds();
    ~ScriptedAds() override;
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    bool isAvailable() const override;
    bool isSupported(ads::Network n) const override;
    void setup(ads::Network n) override;
    void onInitialised(ads::Notify n) override;
    void initialise() override;
    std::shared_ptr<ads::BannerView> createBannerView() override;
    bool interstitialsSupported() const override;
    std::shared_ptr<ads::Interstitial> createInterstitial() override;
    bool rewardedVideosSupported() const override;
    std::shared_ptr<ads::RewardedVideo> createRewardedVideo() override;

    // --- the script (all on by default, load mode Ok, error code 3) ---
    void setAvailable(bool on);
    void setNetworkSupported(bool on);
    void setInterstitialsSupported(bool on);
    void setRewardedVideosSupported(bool on);
    // createBannerView gives none while set.
    void setBannerCreationFails(bool on);
    void setLoadMode(AdLoadMode mode);
    void setErrorCode(int code);
    // While off, a shown advert goes on screen silently and its shown notification waits
    // for sendHeldShown() (or goes out just before its dismissed).
    void setShownAtOnce(bool on);

    // Finishes every load under way as loaded; gives how many adverts it finished.
    int completePending();
    // Sends the shown notifications held back by setShownAtOnce(false); gives how many.
    int sendHeldShown();
    // Takes every advert off the screen, sending dismissed; false when none was shown.
    bool dismiss();

    // --- what a runner can look at ---
    bool setUpDone() const;
    bool initialised() const;
    // True while a banner that was created and shown is not destroyed.
    bool bannerShown() const;
    int bannersCreated() const;
    // Of the current (last created, not destroyed) interstitial: "loading", "loaded" or
    // "shown"; "none" when there is no such interstitial or it holds no advert (never
    // loaded, failed to load, or used up by a show).
    std::string interstitialState() const;
    // The same for the last created rewarded video.
    std::string rewardedState() const;
    int interstitialsCreated() const;
    int interstitialLoadRequests() const;
    // Adverts actually put on screen.
    int interstitialShows() const;
    int rewardedCreated() const;
    int rewardedLoadRequests() const;
    int rewardedShows() const;

private:
    std::shared_ptr<detail::AdsScript> script_;
};

}  // namespace lh
