/*
 * Loads the art from the default asset folder and checks that it holds the names, sound files and
 * label order the shell depends on.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/art_needs.h"
#include "app/game.h"

namespace lh {
namespace {

TEST(ShellArt, HoldsEveryNameTheShellUses) {
    Library lib = loadArt(defaultAssetDir());
    auto problems = art::validate(lib, shellArtNeeds());
    std::ostringstream all;
    for (auto& p : problems) all << p << "\n";
    EXPECT_TRUE(problems.empty()) << all.str();
    EXPECT_TRUE(art::checkSoundFiles(lib).empty());
}

TEST(ShellArt, LabelsComeInTheOrderTheScreensNeed) {
    Library lib = loadArt(defaultAssetDir());
    for (const char* name : {"Loader", "AdBreakShow", "Curtain"}) {
        const Symbol* s = lib.find(name);
        ASSERT_NE(s, nullptr) << name;
        // Starting at 0 and comparing strictly also rejects two labels on one frame: with frames
        // 1, 9, 9 the third label fails.
        int last = 0;
        for (const char* l : {"a1", "a2", "a3", "a4"}) {
            auto f = s->frameOf(l);
            ASSERT_TRUE(f) << name << " " << l;
            EXPECT_GT(*f, last) << name << " " << l;
            last = *f;
        }
    }
}

}  // namespace
}  // namespace lh
