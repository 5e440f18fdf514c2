// The advertising service: banner views, interstitials and rewarded videos of one network.
// Every notification arrives on the game's one thread, between its other steps.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lh::ads {

// Passed to isSupported() and setup() to pick the network.
enum class Network { AdMob };

// A request built with no options.
struct Request {};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

using Notify = std::function<void()>;
using NotifyError = std::function<void(int code)>;

// A banner needs both a finished load() and a show() before it can appear. Set the listeners
// before load(), since the outcome comes through them and not as a return value.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual void setAdaptiveSize() = 0;
    virtual void setPlacement(HAlign h, VAlign v) = 0;
    virtual void onLoaded(Notify n) = 0;
    virtual void onError(NotifyError n) = 0;
    virtual void load(const Request& r) = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// One full-screen advert between other steps of the game. load() only starts a load; isLoaded() or
// onLoaded tells when show() has something to present.
class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual void onLoaded(Notify n) = 0;
    virtual void onError(NotifyError n) = 0;
    virtual void onShown(Notify n) = 0;
    // Answers a show() that could not be carried out, whereas onError reports a load that failed.
    virtual void onFailedToShow(NotifyError n) = 0;
    virtual void onDismissed(Notify n) = 0;
    virtual void load(const Request& r) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// Narrower than Interstitial: there is no failed-to-show notification and no destroy(), so check
// isLoaded() before show(). No separate notification tells of an earned reward either.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual void onLoaded(Notify n) = 0;
    virtual void onError(NotifyError n) = 0;
    virtual void onShown(Notify n) = 0;
    virtual void onDismissed(Notify n) = 0;
    virtual void load(const Request& r) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// Ask isAvailable() and isSupported() first, then call setup() and register with onInitialised()
// before initialise(), so that the notification finds its listener.
class AdsService {
public:
    virtual ~AdsService() = default;
    virtual bool isAvailable() const = 0;
    virtual bool isSupported(Network n) const = 0;
    virtual void setup(Network n) = 0;
    virtual void onInitialised(Notify n) = 0;
    virtual void initialise() = 0;

    // May give none.
    virtual std::shared_ptr<BannerView> createBannerView() = 0;
    virtual bool interstitialsSupported() const = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial() = 0;
    virtual bool rewardedVideosSupported() const = 0;
    virtual std::shared_ptr<RewardedVideo> createRewardedVideo() = 0;
};

}  // namespace lh::ads
