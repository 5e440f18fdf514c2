// Saved progress: the seventeen keys, continuing with a zoom shot open, the reset, and
// store files that are damaged.
#include <fstream>

#include "engine_fixture.h"

namespace lh::test {
namespace {

class SavedProgressTest : public EngineTest {
protected:
    std::filesystem::path storeFile() {
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().rfind("Lanternhall_01", 0) == 0 &&
                e.path().extension() == ".json")
                return e.path();
        return {};
    }
    int filesAside() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            n += e.path().filename().string().find("damaged") != std::string::npos;
        return n;
    }
    void saveMidLevel() {
        newGame();
        grant({1, 2}, {1, 3});
        toRoom(2);
        open(6);
        tap("HOME_BTN");
        tap("HomeMc/hmeYesBtn");
        ASSERT_EQ(shell().Obj1, nullptr);
    }
};

TEST_F(SavedProgressTest, StoreHoldsExactlyTheSeventeenKeysInTheGamesLayout) {
    saveMidLevel();
    nlohmann::json saved = runner::dumpState(*g)["stores"]["Lanternhall_01"];
    std::vector<std::string> keys;
    for (const auto& [k, v] : saved.items()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected = {"COMPLETE_ARR", "GME_ARRAY", "GME_BTNARR", "GME_FINKEY", "GME_FRAME",
                                         "GME_ID", "GME_STARTED", "GME_TOPCOUNT", "GME_TOTAL", "GameComplete",
                                         "HIT_ID_ARR", "OBJECTTAKE_ARR", "SAME_HIT_ARR", "SameCount", "Score",
                                         "TIMECNT", "ZOOM_COMPLETE_ARR"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(saved["HIT_ID_ARR"][0], "");
    EXPECT_EQ(saved["HIT_ID_ARR"].size(), 16u);
    EXPECT_EQ(saved["OBJECTTAKE_ARR"][3], nlohmann::json::array({"", 1}));
    EXPECT_EQ(saved["GME_BTNARR"][3], nlohmann::json::array({"", 1, 1, 0, 0}));
    EXPECT_EQ(saved["GME_ARRAY"], nlohmann::json::array({3, 1}));
    EXPECT_EQ(saved["GME_TOPCOUNT"], 6);
    EXPECT_EQ(saved["GME_FRAME"], 3);
}

TEST_F(SavedProgressTest, ContinueReopensTheZoomShotAndCloseRestoresItsStacking) {
    saveMidLevel();
    restart();
    toIntroPage();
    EXPECT_EQ(clip("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    EXPECT_EQ(level()->GME_FRAME, 3);
    EXPECT_EQ(level()->GME_TOPCOUNT, 6);
    EXPECT_EQ(clip(zoom(6))->currentLabel(), "a2");
    EXPECT_TRUE(clip("DownBtn")->visible());
    EXPECT_EQ(level()->GME_ARRAY, (std::vector<int>{3, 1}));
    EXPECT_EQ(flag(2), 1);
    EXPECT_EQ(clip("PAN_MC/CONT_MC/md3")->x(), clip("PAN_MC/CONT_MC/nn0")->x());
    const int savedId = level()->GME_ID;
    down();
    EXPECT_EQ(clip("Clip2")->indexOf(*clip(zoom(6))), savedId);
}

TEST_F(SavedProgressTest, NewGameOverASavedGameClearsTheStoreButKeepsTheScore) {
    saveMidLevel();
    restart();
    toIntroPage();
    const int score = level()->Score;
    tap("Play_level");
    EXPECT_TRUE(runner::dumpState(*g)["stores"]["Lanternhall_01"].is_null());
    EXPECT_EQ(level()->HIT_ID_ARR, std::vector<int>(16, 0));
    EXPECT_EQ(level()->Score, score);
    EXPECT_EQ(level()->GME_FRAME, 2);
}

TEST_F(SavedProgressTest, FirstVisitOffersNoContinueAndItsButtonDoesNothing) {
    toIntroPage();
    EXPECT_EQ(clip("LOADBTN")->currentFrame(), 1);
    tap("LOADBTN");
    EXPECT_EQ(clip("")->currentLabel(), "PLAYPAGE");
}

TEST_F(SavedProgressTest, DamagedStoresAreSetAsideAndTheLevelOffersANewGameOnly) {
    // Each damage turns the saved file's text into what a broken file would hold.
    using J = nlohmann::json;
    auto edit = [](std::function<void(J&)> f) {
        return [f](const std::string& text) {
            J j = J::parse(text);
            f(j);
            return j.dump();
        };
    };
    const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> damages = {
        {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"wrong type", edit([](J& j) { j["HIT_ID_ARR"] = "all of them"; })},
        {"missing key", edit([](J& j) { j.erase("GME_ARRAY"); })},
        {"list too short", edit([](J& j) { j["COMPLETE_ARR"] = J::array({"", 1}); })},
        {"room out of range", edit([](J& j) { j["GME_FRAME"] = 9; })},
        {"zoom shot not in the room", edit([](J& j) { j["GME_TOPCOUNT"] = 1; })},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        restart();
        saveMidLevel();
        auto file = storeFile();
        ASSERT_FALSE(file.empty());
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        std::ofstream(file) << damage(text);
        restart();
        toIntroPage();
        EXPECT_EQ(clip("LOADBTN")->currentFrame(), 1);
        EXPECT_EQ(filesAside(), 1);
        EXPECT_EQ(level()->HIT_ID_ARR, std::vector<int>(16, 0));
    }
}

}  // namespace
}  // namespace lh::test
