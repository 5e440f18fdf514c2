// The game's levels as the tests go over them: every row of the level table
// (levels/registry.cpp), so that a level added there is played by each test that goes over
// the levels, and one whose walkthrough or documents are missing fails there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/registry.h"

namespace lh::test {

// 1, 2, ...: the number of each level of the game, in order.
inline std::vector<int> levelNumbers() {
    std::vector<int> out;
    for (const LevelEntry& level : gameLevels()) out.push_back(level.number);
    return out;
}

// Level n's walkthrough (tests/levels/walkthroughs): new game to the complete page.
inline std::string walkthroughScript(int n) { return "level" + std::to_string(n) + ".txt"; }

// "Level2": the name of the case of level n.
inline std::string levelCaseName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

// "level2_txt": the name of the case of a script, dots and dashes made underscores.
inline std::string scriptCaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '.' || c == '-') c = '_';
    return name;
}

// Each level's walkthrough, then the further scripts given.
inline std::vector<std::string> walkthroughScripts(const std::vector<std::string>& further = {}) {
    std::vector<std::string> out;
    for (int n : levelNumbers()) out.push_back(walkthroughScript(n));
    out.insert(out.end(), further.begin(), further.end());
    return out;
}

// What the tests that measure every level's drawing (the controls' sizes, the texts' contrast,
// the draw lists rebuilt frame by frame) play: every level's walkthrough, and under the
// sanitizers the first level's alone. There they look for faults of memory and undefined
// behaviour in the code that draws and measures, which one level runs through as well as
// three; the measures of every level are the optimised build's to check.
inline std::vector<int> measuredLevelNumbers() {
#ifdef LH_SANITIZED_BUILD
    return {levelNumbers().front()};
#else
    return levelNumbers();
#endif
}
inline std::vector<std::string> measuredWalkthroughScripts(const std::vector<std::string>& further = {}) {
#ifdef LH_SANITIZED_BUILD
    (void)further;
    return {walkthroughScript(levelNumbers().front())};
#else
    return walkthroughScripts(further);
#endif
}

}  // namespace lh::test
