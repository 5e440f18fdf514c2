#include <gtest/gtest.h>

#include "shell/settings.h"

namespace lh {
namespace {

TEST(Settings, ReadsEveryKeyOverTheDefaults) {
    std::vector<SettingsProblem> problems;
    Settings s = parseSettings(
        "# the maker's addresses\n"
        "privacy_policy_url = https://example.com/p\n"
        "walkthrough_url_2=http://example.com/w2\n"
        "banner_unit_id = b-1\n"
        "interstitial_unit_id = i-1\n"
        "rewarded_unit_id = r-1\n"
        "ads = off\n"
        "ad_load_ms = 250\n"
        "sound = off\n",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.privacyPolicyUrl, "https://example.com/p");
    EXPECT_EQ(s.walkthroughUrls[1], "http://example.com/w2");
    EXPECT_EQ(s.walkthroughUrls[0], Settings{}.walkthroughUrls[0]);
    EXPECT_EQ(s.bannerUnitId, "b-1");
    EXPECT_FALSE(s.adsEnabled);
    EXPECT_EQ(s.adLoadMs, 250);
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(Settings{}.soundOn) << "sound is on unless the settings turn it off";
}

TEST(Settings, BadValuesKeepTheDefaultAndSayWhichKeyAndWhy) {
    struct Case { const char* line; const char* key; const char* why; };
    const Case cases[] = {
        {"privacy_policy_url = file:///etc/passwd", "privacy_policy_url", "not an http:// or https:// address"},
        {"walkthrough_url_1 = javascript:alert(1)", "walkthrough_url_1", "not an http:// or https:// address"},
        {"banner_unit_id = two words", "banner_unit_id", "without spaces"},
        {"ads = maybe", "ads", "'on' or 'off'"},
        {"sound = quiet", "sound", "'on' or 'off'"},
        {"ad_load_ms = -5", "ad_load_ms", "whole number"},
        {"colour = blue", "colour", "unknown setting"},
        {"just words", "", "expected 'key = value'"},
    };
    for (const Case& c : cases) {
        std::vector<SettingsProblem> problems;
        Settings s = parseSettings(std::string("\n") + c.line + "\n", problems);
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].line, 2) << c.line;
        EXPECT_EQ(problems[0].key, c.key) << c.line;
        std::string text = problems[0].describe("game.conf");
        EXPECT_NE(text.find(c.why), std::string::npos) << text;
        EXPECT_EQ(text.rfind("game.conf:2: ", 0), 0u) << text;
        EXPECT_EQ(s.privacyPolicyUrl, Settings{}.privacyPolicyUrl);
    }
}

TEST(Settings, MissingFileIsOneProblemAndTheDefaults) {
    std::vector<SettingsProblem> problems;
    Settings s = loadSettings("/nonexistent/lanternhall.conf", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.rewardedUnitId, Settings{}.rewardedUnitId);
}

}  // namespace
}  // namespace lh
