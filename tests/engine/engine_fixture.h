// The real shell with the test level as its one level, on headless services, driven by
// runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <filesystem>

#include "engine/level_entry.h"
#include "test_level.h"
#include "tests/support/play_fixture.h"

namespace lh::test {

// The test level, registered in a level table of its own the way the game's levels are
// (levels/registry.cpp): it is level 1, on the shell's button L1 and level clip MainGameMc1,
// with a store and a walkthrough address of its own.
inline const LevelRegistry& testLevels() {
    static const LevelRegistry levels = {
        {.number = 1,
         .tables = testLevelData,
         .storeName = "Lanternhall_test",
         .walkthroughSetting = "walkthrough_url_test",
         .walkthroughPage = "walkthroughs/test-level.html",
         .artFile = "test_level.art",
         .unlock = Unlock::Open,
         .build = buildLevelEngine},
    };
    return levels;
}
inline const std::string& testStore() { return testLevels()[0].storeName; }

// The shell's art and the shared level controls with the art of each test level.
inline std::filesystem::path testAssets() {
    static const std::filesystem::path dir = [] {
        auto d = scratchDir("assets");
        std::filesystem::create_directories(d / "art");
        std::filesystem::copy(defaultAssetDir() / "sounds", d / "sounds");
        for (const char* f : {"shell.art", "level_ui.art"})
            std::filesystem::copy_file(defaultAssetDir() / "art" / f, d / "art" / f);
        for (const LevelEntry& level : testLevels())
            std::filesystem::copy_file(std::filesystem::path(LH_TEST_LEVEL_ART_DIR) / level.artFile,
                                       d / "art" / level.artFile);
        return d;
    }();
    return dir;
}

class EngineTest : public PlayTest {
public:
    EngineTest() : PlayTest(1, testAssets(), testLevels()) {}
};

}  // namespace lh::test
