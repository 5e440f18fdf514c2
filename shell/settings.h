// The game's settings: the web addresses it opens, the advert unit identifiers and sound.
// Read from a "key = value" file; anything missing keeps its built-in default.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "level_registry.h"

namespace lh {

struct Settings {
    // The address of the folder of the game's own pages (its walkthroughs and its privacy
    // page), ending in '/': the file:// address of the installed copy or of the source tree on
    // the desktop, the page's own folder in the browser. Not read from a settings file: the
    // program sets it (empty: the game has no pages of its own, and opens none by default).
    std::string ownPages;
    // The privacy-policy address the settings name; empty: the game's own privacy page.
    std::string privacyPolicyUrl;
    // The walkthrough addresses the settings name, by each level's walkthrough setting; a
    // level missing here opens its own walkthrough page.
    std::map<std::string, std::string> walkthroughUrls;
    std::string bannerUnitId = "lanternhall-banner";
    std::string interstitialUnitId = "lanternhall-interstitial";
    std::string rewardedUnitId = "lanternhall-rewarded";
    // Desktop and browser: no advert network is there, so by default the game goes without
    // adverts; `ads = simulated` runs the simulated network (the tests and pictures use it),
    // whose loads take adLoadMs.
    bool simulatedAds = false;
    int adLoadMs = 800;
    // Whether the game makes any sound at all.
    bool soundOn = true;

    // An own page by its place in the own pages' folder ("privacy/index.html"); empty when
    // the game has no own pages.
    std::string ownPage(const std::string& page) const;
    // The address the privacy button opens.
    std::string privacyAddress() const;
    // The address the hint button opens for the level: the one the settings name, as it is,
    // else the level's own walkthrough page at the step (from 1; 0 for the page's top).
    std::string walkthroughUrl(const LevelEntry& level, int step = 0) const;
};

// The game's own privacy page, in the own pages' folder.
inline constexpr const char* kPrivacyPage = "privacy/index.html";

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
// The same between single quotes, cut after kMaxQuotedCharacters characters with the whole
// text's length said after it: 'abc...'... (1048576 characters in all).
inline constexpr std::size_t kMaxQuotedCharacters = 200;
std::string quotedText(const std::string& text);

// A file's first bytes that only say it is UTF-8.
inline constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// A settings file with more bad lines than this reports the first ones and a count.
inline constexpr std::size_t kMaxToldProblems = 20;

// Reads settings text over `base` (the defaults unless earlier files were read); the levels
// give the walkthrough settings there are. An address is a web page (http, https) or a file
// address of a page in one of `pageFolders` (the game's own pages). Bad lines keep the value
// they would have changed and are listed; the text they quote is escaped.
Settings parseSettings(const std::string& text, std::vector<SettingsProblem>& problems, const LevelRegistry& levels,
                       const std::vector<std::filesystem::path>& pageFolders = {}, Settings base = {});
// Reads a settings file over `base`; a missing or unreadable file, one that is not a regular
// file (a folder, a device) or one larger than kMaxSettingsBytes is one problem at line 0 and
// `base` unchanged.
Settings loadSettings(const std::string& path, std::vector<SettingsProblem>& problems, const LevelRegistry& levels,
                      const std::vector<std::filesystem::path>& pageFolders = {}, Settings base = {});

}  // namespace lh
