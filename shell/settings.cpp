#include "settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/services/browser.h"

namespace lh {

std::string SettingsProblem::describe(const std::string& file) const {
    std::string where = file + (line > 0 ? ":" + std::to_string(line) : "");
    return where + ": " + (key.empty() ? "" : "'" + key + "': ") + why;
}

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool validUnitId(const std::string& v) {
    if (v.empty() || v.size() > 200) return false;
    for (unsigned char c : v)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

}  // namespace

Settings parseSettings(const std::string& text, std::vector<SettingsProblem>& problems) {
    Settings s;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problems.push_back({lineNo, "", "expected 'key = value', found '" + line + "'"});
            continue;
        }
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        auto url = [&](std::string& field) {
            if (isWebAddress(value)) field = value;
            else problems.push_back({lineNo, key, "'" + value + "' is not an http:// or https:// address; keeping '" + field + "'"});
        };
        auto unit = [&](std::string& field) {
            if (validUnitId(value)) field = value;
            else problems.push_back({lineNo, key, "an ad unit identifier must be 1 to 200 characters without spaces; keeping '" + field + "'"});
        };
        if (key == "privacy_policy_url") url(s.privacyPolicyUrl);
        else if (key == "walkthrough_url_1") url(s.walkthroughUrls[0]);
        else if (key == "walkthrough_url_2") url(s.walkthroughUrls[1]);
        else if (key == "walkthrough_url_3") url(s.walkthroughUrls[2]);
        else if (key == "banner_unit_id") unit(s.bannerUnitId);
        else if (key == "interstitial_unit_id") unit(s.interstitialUnitId);
        else if (key == "rewarded_unit_id") unit(s.rewardedUnitId);
        else if (key == "ads") {
            if (value == "on") s.adsEnabled = true;
            else if (value == "off") s.adsEnabled = false;
            else problems.push_back({lineNo, key, "must be 'on' or 'off', found '" + value + "'"});
        } else if (key == "sound") {
            if (value == "on") s.soundOn = true;
            else if (value == "off") s.soundOn = false;
            else problems.push_back({lineNo, key, "must be 'on' or 'off', found '" + value + "'"});
        } else if (key == "ad_load_ms") {
            int v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec == std::errc() && p == value.data() + value.size() && v >= 0 && v <= 60000) s.adLoadMs = v;
            else problems.push_back({lineNo, key, "must be a whole number of milliseconds from 0 to 60000, found '" + value + "'"});
        } else {
            problems.push_back({lineNo, key, "unknown setting"});
        }
    }
    return s;
}

Settings loadSettings(const std::string& path, std::vector<SettingsProblem>& problems) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        problems.push_back({0, "", "cannot read the settings file; using the built-in settings"});
        return Settings{};
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parseSettings(ss.str(), problems);
}

}  // namespace lh
