// The game's settings: the web addresses it opens, the advert unit identifiers and sound.
// Read from a "key = value" file; anything missing keeps its built-in default.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "level_registry.h"

namespace lh {

struct Settings {
    std::string privacyPolicyUrl = "https://lanternhall.example.org/privacy";
    // The walkthrough addresses the settings name, by each level's walkthrough setting; a
    // level missing here opens its registered address.
    std::map<std::string, std::string> walkthroughUrls;
    std::string bannerUnitId = "lanternhall-banner";
    std::string interstitialUnitId = "lanternhall-interstitial";
    std::string rewardedUnitId = "lanternhall-rewarded";
    // Desktop only: whether the simulated advert network runs, and how long its loads take.
    bool adsEnabled = true;
    int adLoadMs = 800;
    // Whether the game makes any sound at all.
    bool soundOn = true;

    // The address the hint button opens for the level.
    const std::string& walkthroughUrl(const LevelEntry& level) const;
};

struct SettingsProblem {
    int line = 0;
    std::string key;
    std::string why;
    std::string describe(const std::string& file) const;
};

// A settings file larger than this is not read.
inline constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

// Text from a settings file as it may be shown on a terminal: control characters, bytes
// that are not UTF-8 and a backslash come out as escapes (\n, \x1b, \\), the rest as it is.
std::string escapedText(const std::string& text);

// Reads settings text over the defaults; the levels give the walkthrough settings there are.
// Bad lines keep the default and are listed; the text they quote is escaped.
Settings parseSettings(const std::string& text, std::vector<SettingsProblem>& problems, const LevelRegistry& levels);
// Reads a settings file; a missing or unreadable file, one that is not a regular file (a
// folder, a device) or one larger than kMaxSettingsBytes is one problem at line 0 and the
// built-in settings.
Settings loadSettings(const std::string& path, std::vector<SettingsProblem>& problems, const LevelRegistry& levels);

}  // namespace lh
