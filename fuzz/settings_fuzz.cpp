// Fuzzing the settings reader: the input is the text of a settings file. Every problem must
// name a line of the file and show the file's text escaped, and whatever is taken must be a value the game can use: web
// addresses it may open, advert unit identifiers without spaces, a load time in range.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/services/browser.h"
#include "shell/settings.h"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what.c_str());
    std::abort();
}

void unitId(const std::string& id) {
    if (id.empty() || id.size() > 200) broken("an advert unit of " + std::to_string(id.size()) + " characters");
    for (unsigned char c : id)
        if (c <= ' ' || c == 0x7f) broken("an advert unit with a space or control character: " + id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::vector<lh::SettingsProblem> problems;
    lh::Settings s = lh::parseSettings(text, problems, lh::gameLevels());

    for (const auto& p : problems) {
        if (p.line < 1 || p.line > lines) broken("a problem at line " + std::to_string(p.line) + " of " + std::to_string(lines));
        if (p.why.empty()) broken("a problem that says nothing");
        const std::string said = p.describe("game.conf");
        if (said.rfind("game.conf:" + std::to_string(p.line) + ": ", 0) != 0) broken("a problem that names no place: " + said);
        // Shown on a terminal, a problem carries no control character of the file's text.
        for (unsigned char c : said)
            if (c < 0x20 || c == 0x7f) broken("a problem with a raw control character: " + lh::escapedText(said));
    }
    std::vector<std::string> urls = {s.privacyPolicyUrl};
    for (const lh::LevelEntry& level : lh::gameLevels()) urls.push_back(s.walkthroughUrl(level));
    // Empty: none named, the game's own page opens.
    for (const std::string& url : urls)
        if (!url.empty() && !lh::isWebAddress(url)) broken("a web address the game may not open: " + url);
    for (const std::string* id : {&s.bannerUnitId, &s.interstitialUnitId, &s.rewardedUnitId}) unitId(*id);
    if (s.adLoadMs < 0 || s.adLoadMs > 60000) broken("an advert load time of " + std::to_string(s.adLoadMs) + " ms");
    return 0;
}
