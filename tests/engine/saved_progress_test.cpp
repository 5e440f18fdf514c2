// Saved progress: the store's keys and version, continuing with a zoom shot open, the reset, keys the
// game does not know, and store files that are damaged.
#include <fstream>
#include <iostream>

#include "engine_fixture.h"

namespace lh::test {
namespace {

// Drives the level to a mid-level save, then restarts and checks what the stored file holds and
// what the intro page offers. The helpers work on the real file in the data directory, so a test
// can alter its bytes between the save and the restart. The order matters: the save has to finish
// before the file is looked up or changed, and the restart has to come after the change for the
// game to read it. Whether a saved game was accepted shows in LOADBTN, frame 2 when it can be
// continued and frame 1 when it cannot.
class SavedProgressTest : public EngineTest {
protected:
    // Matches by name prefix and by extension. A file set aside ends in ".json.damaged-1", so its
    // extension is ".damaged-1" and it is never returned here. With no match the path is empty,
    // which callers must check before using it.
    std::filesystem::path storeFile() {
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().rfind(testStore(), 0) == 0 &&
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
    // Binary mode here and in the writer keeps line ends untranslated, so contents can be compared
    // byte for byte.
    std::string readAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeAll(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Leaves by the home dialog with zoom shot 6 still open, so the store records an open shot.
    // The ASSERT confirms that the level is gone, but it returns only from this helper: the
    // calling test carries on.
    void saveMidLevel() {
        newGame();
        grant({1, 2}, {1, 3});
        toRoom(2);
        open(6);
        tap("HOME_BTN");
        tap("HomeMc/hmeYesBtn");
        ASSERT_EQ(shell().builtLevel(1), nullptr);
    }
};

TEST_F(SavedProgressTest, StoreHoldsExactlyTheGamesKeysInItsLayoutAndItsVersion) {
    saveMidLevel();
    nlohmann::json saved = runner::dumpState(*g)["stores"][testStore()];
    std::vector<std::string> keys;
    for (const auto& [k, v] : saved.items()) keys.push_back(k);
    // Byte order puts capitals before small letters, so GME_TOTAL comes before GameComplete; the
    // expected list has to keep that order.
    std::sort(keys.begin(), keys.end());
    std::vector<std::string> expected = {"COMPLETE_ARR", "GME_ARRAY", "GME_BTNARR", "GME_FINKEY", "GME_FRAME",
                                         "GME_ID", "GME_STARTED", "GME_TOPCOUNT", "GME_TOTAL", "GameComplete",
                                         "HIT_ID_ARR", "OBJECTTAKE_ARR", "SAME_HIT_ARR", "SameCount", "Score",
                                         "TIMECNT", "ZOOM_COMPLETE_ARR", "journal", "version"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(saved["version"], 2);
    EXPECT_EQ(saved["HIT_ID_ARR"][0], "");
    // Flag ids count from 1, so fifteen flags take sixteen entries.
    EXPECT_EQ(saved["HIT_ID_ARR"].size(), 16u);
    EXPECT_EQ(saved["OBJECTTAKE_ARR"][3], nlohmann::json::array({"", 1}));
    EXPECT_EQ(saved["GME_BTNARR"][3], nlohmann::json::array({"", 1, 1, 0, 0}));
    // Held items are stored newest first: 1 was granted before 3.
    EXPECT_EQ(saved["GME_ARRAY"], nlohmann::json::array({3, 1}));
    EXPECT_EQ(saved["GME_TOPCOUNT"], 6);
    // The frame is the room number plus one, so room 2 is saved as 3.
    EXPECT_EQ(saved["GME_FRAME"], 3);
}

TEST_F(SavedProgressTest, ContinueReopensTheZoomShotAndCloseRestoresItsStacking) {
    saveMidLevel();
    restart();
    toIntroPage();
    EXPECT_EQ(clip("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    EXPECT_EQ(level()->roomFrame(), 3);
    EXPECT_EQ(level()->openShot(), 6);
    EXPECT_EQ(clip(zoom(6))->currentLabel(), "a2");
    EXPECT_TRUE(clip("DownBtn")->visible());
    EXPECT_EQ(level()->heldItems(), (std::vector<int>{3, 1}));
    EXPECT_EQ(flag(2), 1);
    EXPECT_EQ(clip("PAN_MC/CONT_MC/md3")->x(), clip("PAN_MC/CONT_MC/nn0")->x());
    // Read while the shot is still open, because closing it resets the depth to 0.
    const int savedId = level()->openShotDepth();
    down();
    EXPECT_EQ(clip("Clip2")->indexOf(*clip(zoom(6))), savedId);
}

TEST_F(SavedProgressTest, NewGameOverASavedGameClearsTheStoreButKeepsTheScore) {
    saveMidLevel();
    restart();
    toIntroPage();
    // Taken before the tap, as the new game wipes the store and the score must then come from the
    // running level.
    const int score = level()->score();
    tap("Play_level");
    EXPECT_TRUE(runner::dumpState(*g)["stores"][testStore()].is_null());
    EXPECT_EQ(level()->progressFlags(), std::vector<int>(16, 0));
    EXPECT_EQ(level()->score(), score);
    EXPECT_EQ(level()->roomFrame(), 2);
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
    // Parses, changes and dumps again, so the result is still well-formed JSON and the damage lies
    // in a key or in the size, not in the syntax.
    auto edit = [](std::function<void(J&)> f) {
        return [f](const std::string& text) {
            J j = J::parse(text);
            f(j);
            return j.dump();
        };
    };
    struct Damage {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        const char* why;  // what the message says is wrong
    };
    // The binary case gives its length, 16, because the bytes contain zeros that would otherwise
    // end the string after 8. The very large case adds 50 MiB of text, well past the 16 MiB limit.
    const std::vector<Damage> damages = {
        {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }, "not valid JSON"},
        {"wrong type", edit([](J& j) { j["HIT_ID_ARR"] = "all of them"; }), "key HIT_ID_ARR is not a list"},
        {"missing key", edit([](J& j) { j.erase("GME_ARRAY"); }), "key GME_ARRAY is missing"},
        {"list too short", edit([](J& j) { j["COMPLETE_ARR"] = J::array({"", 1}); }), "key COMPLETE_ARR is not a list"},
        {"room out of range", edit([](J& j) { j["GME_FRAME"] = 9; }), "key GME_FRAME is 9, outside 2..4"},
        {"zoom shot not in the room", edit([](J& j) { j["GME_TOPCOUNT"] = 1; }), "key GME_TOPCOUNT names zoom shot 1"},
        {"binary", [](const std::string& text) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + text; },
         "not valid JSON"},
        {"from a newer release", edit([](J& j) { j["version"] = 7; }), "key version is 7: the game was saved by a newer release"},
        {"version not a number", edit([](J& j) { j["version"] = "two"; }), "key version is not a whole number"},
        {"very large", edit([](J& j) { j["GME_NOTES"] = std::string(50u << 20, 'x'); }), "larger than 16 MiB"},
    };
    for (const auto& [what, damage, why] : damages) {
        SCOPED_TRACE(what);
        // Each case starts from an empty directory; a file left by the previous one would upset
        // the count of one and the expected ".damaged-1" suffix.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        restart();
        saveMidLevel();
        auto file = storeFile();
        ASSERT_FALSE(file.empty());
        const std::string damaged = damage(readAll(file));
        writeAll(file, damaged);
        std::ostringstream said;
        // The capture spans both the restart and the way to the intro page. The usual buffer must
        // be put back before this turn of the loop ends, since cerr would otherwise write into a
        // destroyed stream.
        auto* usual = std::cerr.rdbuf(said.rdbuf());
        restart();
        toIntroPage();
        std::cerr.rdbuf(usual);
        EXPECT_EQ(clip("LOADBTN")->currentFrame(), 1);
        EXPECT_EQ(filesAside(), 1);
        EXPECT_EQ(level()->progressFlags(), std::vector<int>(16, 0));
        // One message naming the file and where it went; the damaged bytes are kept as they were.
        const std::string aside = file.string() + ".damaged-1", message = said.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find(file.string() + " cannot be used ("), std::string::npos) << message;
        EXPECT_NE(message.find(why), std::string::npos) << message;
        EXPECT_NE(message.find("kept it as " + aside), std::string::npos) << message;
        // A plain comparison keeps a failure from printing both strings, which reach 50 MiB in the
        // largest case.
        EXPECT_TRUE(readAll(aside) == damaged);
    }
}

TEST_F(SavedProgressTest, KeysTheGameDoesNotKnowAreKeptAndTheSavedGameStillContinues) {
    // A store written by a later version may hold more than the game's keys: the game
    // continues it, and its own saves leave the unknown keys as they were.
    saveMidLevel();
    auto file = storeFile();
    ASSERT_FALSE(file.empty());
    nlohmann::json saved = nlohmann::json::parse(readAll(file));
    saved["GME_HINTS_SEEN"] = nlohmann::json::array({"", 1, 0});
    writeAll(file, saved.dump());
    restart();
    toIntroPage();
    EXPECT_EQ(clip("LOADBTN")->currentFrame(), 2);
    tap("LOADBTN");
    EXPECT_EQ(level()->openShot(), 6);
    EXPECT_EQ(level()->heldItems(), (std::vector<int>{3, 1}));
    // Closing the shot changes GME_TOPCOUNT from 6 to 0, so the value read back below proves that
    // the file was written again and not merely left alone.
    down();
    tap("HOME_BTN");
    tap("HomeMc/hmeYesBtn");
    EXPECT_EQ(filesAside(), 0);
    nlohmann::json after = nlohmann::json::parse(readAll(file));
    EXPECT_EQ(after["GME_HINTS_SEEN"], saved["GME_HINTS_SEEN"]);
    EXPECT_EQ(after["GME_TOPCOUNT"], 0) << "the game's own keys are saved anew";
    EXPECT_EQ(after.size(), 20u) << "the game's seventeen keys, the version, the journal and the unknown one";
}

}  // namespace
}  // namespace lh::test
