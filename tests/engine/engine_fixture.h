// The real shell with the test level in place of level 1, on headless services, driven
// by runner script lines (tap-clip, drag-clip, wait, ...).
#pragma once

#include <filesystem>

#include "test_level.h"
#include "tests/support/play_fixture.h"

namespace lh::test {

// The shell's art and the shared level controls with the test level's art.
inline std::filesystem::path testAssets() {
    static const std::filesystem::path dir = [] {
        auto d = scratchDir("assets");
        std::filesystem::create_directories(d / "art");
        std::filesystem::copy(defaultAssetDir() / "sounds", d / "sounds");
        for (const char* f : {"shell.art", "level_ui.art"})
            std::filesystem::copy_file(defaultAssetDir() / "art" / f, d / "art" / f);
        std::filesystem::copy_file(std::filesystem::path(LH_TEST_LEVEL_ART), d / "art" / "test_level.art");
        return d;
    }();
    return dir;
}

inline LevelFactory testLevelFactory() {
    return [](int n, ClipPtr clip, ShellForLevels& shell) -> std::shared_ptr<LevelObject> {
        if (n != 1) return nullptr;
        return std::make_shared<LevelEngine>(testLevelData(), std::move(clip), shell);
    };
}

// The test level stands in for level 1.
class EngineTest : public PlayTest {
public:
    EngineTest() : PlayTest(1, testAssets(), testLevelFactory()) {}
};

}  // namespace lh::test
