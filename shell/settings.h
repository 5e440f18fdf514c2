// The game's settings: the web addresses it opens, the advert unit identifiers and sound.
// Read from a "key = value" file; anything missing keeps its built-in default.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace lh {

struct Settings {
    std::string privacyPolicyUrl = "https://lanternhall.example.org/privacy";
    std::array<std::string, 3> walkthroughUrls = {
        "https://lanternhall.example.org/walkthrough/level-1",
        "https://lanternhall.example.org/walkthrough/level-2",
        "https://lanternhall.example.org/walkthrough/level-3",
    };
    std::string bannerUnitId = "lanternhall-banner";
    std::string interstitialUnitId = "lanternhall-interstitial";
    std::string rewardedUnitId = "lanternhall-rewarded";
    // Desktop only: whether the simulated advert network runs, and how long its loads take.
    bool adsEnabled = true;
    int adLoadMs = 800;
    // Whether the game makes any sound at all.
    bool soundOn = true;
};

struct SettingsProblem {
    int line = 0;
    std::string key;
    std::string why;
    std::string describe(const std::string& file) const;
};

// Reads settings text over the defaults. Bad lines keep the default and are listed.
Settings parseSettings(const std::string& text, std::vector<SettingsProblem>& problems);
// Reads a settings file; a missing or unreadable file is one problem at line 0.
Settings loadSettings(const std::string& path, std::vector<SettingsProblem>& problems);

}  // namespace lh
