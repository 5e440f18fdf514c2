// The test level in a level table of its own, played by the runner from a script file: the
// shell, the dump and the store follow the table, not the game's three levels.
#include <fstream>
#include <sstream>

#include "engine_fixture.h"

namespace lh::test {
namespace {

TEST_F(EngineTest, TheRunnerPlaysTheRegisteredTestLevelFromAScript) {
    std::ifstream file(LH_TEST_LEVEL_SCRIPT);
    ASSERT_TRUE(file) << LH_TEST_LEVEL_SCRIPT;
    std::stringstream script;
    script << file.rdbuf();
    run(script.str());

    // Only what the table holds: one level, its store, no unlock flag (it is never locked).
    const nlohmann::json s = state();
    EXPECT_EQ(s["stores"], nlohmann::json::object({{testStore(), s["stores"][testStore()]}}));
    EXPECT_TRUE(s["stores"][testStore()].is_object());
    EXPECT_TRUE(s["shell"].contains("Obj1"));
    for (const char* key : {"Obj2", "Obj3", "LevelAdShow2", "LevelAdShow3"}) EXPECT_FALSE(s["shell"].contains(key)) << key;
}

}  // namespace
}  // namespace lh::test
