/*
 * Tests a key-value store kept as JSON files, working on real files in a temporary folder for each
 * test. Many tests write through one provider and read back through a second one on the same
 * folder, so the values checked come from disk and not from memory. The stream handed to the
 * providers is checked as closely as the files: ordinary opens and saves must leave it empty,
 * while a file set aside or a save refused must be reported there. The helpers build saves,
 * compare whole stores and make values of a chosen depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "temp_dir.h"

namespace lh {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// {"x": [[...]]}: the store's object and then `lists` lists inside one another.
std::string nestedStore(int lists) {
    // The outer object counts as a level too: 2 lists give {"x": [[]]}, three levels deep. So
    // kMaxNesting - 1 lists sit exactly on the bound and kMaxNesting lists are one past it. Plain
    // text is built here, so a huge count needs no recursion.
    return "{\"x\": " + std::string(static_cast<size_t>(lists), '[') + std::string(static_cast<size_t>(lists), ']') + "}";
}

// Builds from the inside out: it starts with one empty list and wraps it lists - 1 times, so 3
// gives [[[]]]. This equals what nestedStore(lists) holds under "x", which lets a test compare the
// two.
json nestedValue(int lists) {
    json v = json::array();
    for (int i = 1; i < lists; ++i) v = json::array({std::move(v)});
    return v;
}

// Counts newline characters, so a last line without one is not counted. The tests use it as the
// number of reports made.
size_t countLines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// A saved game shaped like a level's: placeholders, nested lists, flags and counters.
json savedGame() {
    // A braced list whose items are all pairs starting with a string becomes an object. The inner
    // lists are written with json::array so that they stay lists whatever they hold.
    return {{"GME_FRAME", 3},
            {"GME_BTNARR", json::array({"", "", json::array({"", 1, 0, 0, 0})})},
            {"GME_ARRAY", json::array({7, 2, 11})},
            {"GME_STARTED", true},
            {"Score", 1450}};
}

// Only sets keys: nothing is removed first and nothing is flushed, so the caller decides when the
// values go to disk.
void fill(KeyValueStore& store, const json& values) {
    for (const auto& [key, value] : values.items()) store.set(key, value);
}

// Gathers the whole store into one object, so a comparison fails on an extra key as well as on a
// missing or changed one. An empty store gives {} and not null.
json contents(const KeyValueStore& store) {
    json out = json::object();
    for (const auto& key : store.keys()) out[key] = store.get(key);
    return out;
}

TEST(FileStore, KeepsWhatWasFlushedAcrossAReopenAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::ostringstream messages;
    {
        FileStoreProvider provider(dir.path(), messages);
        auto store = provider.open("Lanternhall_01");
        EXPECT_TRUE(store->empty());
        EXPECT_EQ(store->get("Score"), json()) << "a missing key reads as null";
        fill(*store, savedGame());
        store->flush();
        // Compares the handles, not the contents: a second open must not build another store over
        // the same file.
        EXPECT_EQ(provider.open("Lanternhall_01"), store) << "the same name gives the same store";
        store->set("Score", 1500);  // a second save replaces the first whole
        store->flush();
    }
    // Checked after two flushes, so neither save may leave anything beside the real file.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Lanternhall_01.json"});

    FileStoreProvider reopened(dir.path(), messages);
    auto store = reopened.open("Lanternhall_01");
    json expected = savedGame();
    expected["Score"] = 1500;
    EXPECT_EQ(contents(*store), expected);
    EXPECT_TRUE(store->has("GME_ARRAY"));
    EXPECT_TRUE(reopened.open("Lanternhall_02")->empty()) << "each level has a store of its own";
    EXPECT_EQ(messages.str(), "");
}

TEST(FileStore, TemporaryFilesLeftByACrashGoWhenTheStoreIsOpenedAndTheSaveStays) {
    TempDir dir;
    std::ostringstream messages;
    {
        FileStoreProvider provider(dir.path(), messages);
        auto store = provider.open("Lanternhall_01");
        fill(*store, savedGame());
        store->flush();
    }
    // As a kill in the middle of the next save leaves them; another level's is not ours.
    for (const char* name : {"Lanternhall_01.json.tmp-a1B2c3", "Lanternhall_01.json.tmp-Zz9", "Lanternhall_02.json.tmp-q"})
        std::ofstream(dir.path() / name) << "{\"SameCount\": 0, \"Sco";
    FileStoreProvider reopened(dir.path(), messages);
    EXPECT_EQ(contents(*reopened.open("Lanternhall_01")), savedGame());
    // Opening one store removes the two leftovers that carry its own file name and leaves the one
    // belonging to the store that was not opened.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Lanternhall_01.json", "Lanternhall_02.json.tmp-q"}));
    EXPECT_EQ(messages.str(), "");
}

TEST(FileStore, ClearEmptiesTheStoreAlsoAfterARestart) {
    TempDir dir;
    std::ostringstream messages;
    {
        FileStoreProvider provider(dir.path(), messages);
        auto one = provider.open("Lanternhall_01");
        auto two = provider.open("Lanternhall_02");
        fill(*one, savedGame());
        fill(*two, savedGame());
        one->flush();
        two->flush();
        // No flush follows, so the emptiness found after the reopen shows that a clear reaches the
        // disk without one.
        one->clear();
        EXPECT_TRUE(one->empty());
    }
    FileStoreProvider reopened(dir.path(), messages);
    EXPECT_TRUE(reopened.open("Lanternhall_01")->empty());
    EXPECT_EQ(contents(*reopened.open("Lanternhall_02")), savedGame()) << "clearing one store leaves the others";
    EXPECT_EQ(messages.str(), "");
}

TEST(FileStore, CreatesAMissingFolder) {
    TempDir dir;
    // Neither of the two folder levels exists yet, so creating just the last one would not be
    // enough.
    fs::path nested = dir.path() / "data" / "saves";
    std::ostringstream messages;
    FileStoreProvider provider(nested, messages);
    auto store = provider.open("Lanternhall_03");
    store->set("Score", 1);
    store->flush();
    EXPECT_TRUE(fs::is_regular_file(nested / "Lanternhall_03.json"));
    EXPECT_EQ(messages.str(), "");
}

// One row of the table below. The bytes are a std::string because one case has zero bytes inside,
// and what becomes the test's name, so it may hold only letters, digits and underscores.
struct DamagedCase {
    const char* what;
    std::string bytes;
    const char* reason;         // part of the message
    std::uintmax_t growTo = 0;  // when set, the file is then made this long
};

// GoogleTest finds this by its name and argument type and prints the short label; otherwise it
// would dump the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

// Puts the damaged file in place before the provider exists, opens it, and then checks the report,
// the kept copy and a fresh save in turn.
TEST_P(DamagedFile, IsMovedAsideWhole_ReportedOnce_AndTheStoreStartsEmpty) {
    const DamagedCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path() / "Lanternhall_02.json";
    const fs::path aside = dir.path() / "Lanternhall_02.json.damaged-1";
    writeBytes(file, c.bytes);
    // Growing the file on disk keeps the table small: the added part reads as zero bytes.
    if (c.growTo) fs::resize_file(file, c.growTo);
    // Read after the resize, so the later comparison covers the file at its full length.
    const std::string original = readBytes(file);

    std::ostringstream messages;
    FileStoreProvider provider(dir.path(), messages);
    auto store = provider.open("Lanternhall_02");
    EXPECT_TRUE(store->empty());
    // Opened a second time so that the line count below also catches a repeated report.
    provider.open("Lanternhall_02");

    const std::string said = messages.str();
    EXPECT_EQ(countLines(said), 1u) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << "names the file: " << said;
    EXPECT_NE(said.find(aside.string()), std::string::npos) << "names where it went: " << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << "says why: " << said;
    EXPECT_FALSE(fs::exists(file));
    // A plain comparison inside EXPECT_TRUE, because EXPECT_EQ would print both strings on failure
    // and the largest case is over 16 MiB.
    EXPECT_TRUE(readBytes(aside) == original) << "the damaged bytes are kept as they were";

    // A new save goes to the usual file and leaves the kept copy alone.
    store->set("Score", 5);
    store->flush();
    // Writes to the same stream, so a report from this reopen would raise the count to 2.
    FileStoreProvider again(dir.path(), messages);
    EXPECT_EQ(again.open("Lanternhall_02")->get("Score"), 5);
    EXPECT_TRUE(readBytes(aside) == original);
    EXPECT_EQ(countLines(messages.str()), 1u) << "reported once only";
}

// Each reason must appear in the report, so a case passes only when the file is refused for the
// expected cause. The binary case gives its length, 16, because the text would otherwise end at
// its first zero byte. In the overflow case 63e333 is beyond the largest double, about 1.8e308.
// The deep case has kMaxNesting lists plus the object, one level too many. The huge case starts as
// valid JSON and is grown to one byte over the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFile,
    testing::Values(DamagedCase{"truncated", R"({"GME_FRAME": 3, "GME_ARRAY": [7, 2)", "not valid JSON"},
                    DamagedCase{"array", R"(["", 1, 0])", "array, not an object"},
                    DamagedCase{"number", "42", "number, not an object"},
                    DamagedCase{"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not valid JSON"},
                    DamagedCase{"badtext", "{\"Score\": \"\xff\xfe\"}", "not valid JSON"},
                    DamagedCase{"overflow", R"({"Score": 1, "TIMECNT": 63e333})", "number overflow parsing '63e333'"},
                    DamagedCase{"empty", "", "empty"},
                    // Deep nesting under a key the game does not know: read back and saved, it
                    // would write megabytes of indentation (or overflow the stack when deeper still).
                    DamagedCase{"deep", nestedStore(FileStoreProvider::kMaxNesting), "deeper than 64 levels"},
                    DamagedCase{"verydeep", nestedStore(100000), "deeper than 64 levels"},
                    DamagedCase{"huge", R"({"Score": 1})", "larger than 16 MiB", FileStoreProvider::kMaxFileBytes + 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FileStore, AFileOfExactlyTheSizeLimitIsStillRead) {
    TempDir dir;
    std::string bytes = R"({"Score": 1})";
    // Spaces after the closing brace are still valid JSON, so size is the only thing under test.
    // With the huge case above, this fixes the limit to the byte.
    bytes.resize(FileStoreProvider::kMaxFileBytes, ' ');
    writeBytes(dir.path() / "Lanternhall_01.json", bytes);
    std::ostringstream messages;
    FileStoreProvider provider(dir.path(), messages);
    EXPECT_EQ(provider.open("Lanternhall_01")->get("Score"), 1);
    EXPECT_EQ(messages.str(), "");
}

TEST(FileStore, NestingUpToTheBoundIsReadAndSavedBack) {
    TempDir dir;
    const fs::path file = dir.path() / "Lanternhall_01.json";
    // The object and kMaxNesting - 1 lists make exactly kMaxNesting levels, the deepest file that
    // is accepted.
    writeBytes(file, nestedStore(FileStoreProvider::kMaxNesting - 1));
    std::ostringstream messages;
    {
        FileStoreProvider provider(dir.path(), messages);
        auto store = provider.open("Lanternhall_01");
        EXPECT_EQ(store->get("x"), nestedValue(FileStoreProvider::kMaxNesting - 1));
        // A change before the flush, so that there is something new to save along with the deep
        // value.
        store->set("Score", 2);
        store->flush();
    }
    FileStoreProvider again(dir.path(), messages);
    EXPECT_EQ(again.open("Lanternhall_01")->get("x"), nestedValue(FileStoreProvider::kMaxNesting - 1));
    EXPECT_EQ(messages.str(), "");
}

// The game never writes a save that its next start would set aside.
TEST(FileStore, AValueNestedPastTheBoundIsNotSavedAndThePreviousSaveStays) {
    TempDir dir;
    const fs::path file = dir.path() / "Lanternhall_01.json";
    std::ostringstream messages;
    FileStoreProvider provider(dir.path(), messages);
    auto store = provider.open("Lanternhall_01");
    fill(*store, savedGame());
    store->flush();
    const std::string before = readBytes(file);

    // With the store's own object around it, this value is one level past the bound.
    store->set("x", nestedValue(FileStoreProvider::kMaxNesting));
    store->flush();
    const std::string said = messages.str();
    EXPECT_NE(said.find("not saving " + file.string() + ": a value nests deeper than 64 levels"), std::string::npos) << said;
    EXPECT_NE(said.find("the previous save there is unchanged"), std::string::npos) << said;
    EXPECT_EQ(readBytes(file), before);
    // The refused value stays in the store, so the game can go on using it although it is not on
    // disk.
    EXPECT_EQ(store->get("x"), nestedValue(FileStoreProvider::kMaxNesting)) << "nothing is lost from memory";

    // Once the value is back within the bound, the save goes through.
    store->set("x", nestedValue(FileStoreProvider::kMaxNesting - 1));
    store->flush();
    FileStoreProvider reopened(dir.path(), messages);
    EXPECT_EQ(reopened.open("Lanternhall_01")->get("x"), nestedValue(FileStoreProvider::kMaxNesting - 1));
    // Still the one refusal: neither the save that went through nor the reopen adds a line.
    EXPECT_EQ(countLines(messages.str()), 1u) << messages.str();
}

TEST(FileStore, AFolderInPlaceOfTheFileIsSetAsideLikeADamagedFile) {
    TempDir dir;
    fs::create_directory(dir.path() / "Lanternhall_01.json");
    std::ostringstream messages;
    FileStoreProvider provider(dir.path(), messages);
    auto store = provider.open("Lanternhall_01");
    EXPECT_TRUE(store->empty());
    EXPECT_NE(messages.str().find("not a regular file"), std::string::npos) << messages.str();
    // The folder is moved as it is, which frees the name for the regular file saved next.
    EXPECT_TRUE(fs::is_directory(dir.path() / "Lanternhall_01.json.damaged-1"));
    store->set("Score", 1);
    store->flush();
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "Lanternhall_01.json"));
}

TEST(FileStore, SetAsideKeepsEverythingIncludingUnsavedChangesUnderAFreeName) {
    TempDir dir;
    const fs::path earlier = dir.path() / "Lanternhall_01.json.damaged-1";
    // Takes the first name for a kept copy, so the store has to move on to damaged-2 and must not
    // overwrite this one.
    writeBytes(earlier, "an earlier damaged save");
    std::ostringstream messages;
    {
        FileStoreProvider provider(dir.path(), messages);
        auto store = provider.open("Lanternhall_01");
        fill(*store, savedGame());
        store->flush();
        store->set("TIMECNT", 88);  // not flushed yet
        // The caller gives the reason here, for data that is valid JSON but not a usable save.
        store->setAside("the key GME_TOPCOUNT is missing");
        EXPECT_TRUE(store->empty());
    }
    const std::string said = messages.str();
    EXPECT_EQ(countLines(said), 1u) << said;
    EXPECT_NE(said.find("the key GME_TOPCOUNT is missing"), std::string::npos) << said;
    EXPECT_NE(said.find((dir.path() / "Lanternhall_01.json").string()), std::string::npos) << said;

    EXPECT_EQ(readBytes(earlier), "an earlier damaged save");
    // The copy has to include TIMECNT, which was never flushed, so moving the old file alone would
    // fail this check.
    json kept = json::parse(readBytes(dir.path() / "Lanternhall_01.json.damaged-2"));
    json expected = savedGame();
    expected["TIMECNT"] = 88;
    EXPECT_EQ(kept, expected);

    FileStoreProvider reopened(dir.path(), messages);
    // The set-aside values must not come back under the usual name at the next start.
    EXPECT_TRUE(reopened.open("Lanternhall_01")->empty());
    EXPECT_EQ(countLines(messages.str()), 1u);
}

TEST(FileStore, AFailedSaveIsReportedAndKeptForTheNextFlush) {
    TempDir dir;
    const fs::path folder = dir.path() / "saves";
    std::ostringstream messages;
    FileStoreProvider provider(folder, messages);
    auto store = provider.open("Lanternhall_01");
    fill(*store, savedGame());
    // Nothing has been flushed, so the folder is still empty; fs::remove would throw on one with
    // files in it.
    fs::remove(folder);  // the folder went away under the game

    store->flush();
    EXPECT_NE(messages.str().find("could not save " + (folder / "Lanternhall_01.json").string()), std::string::npos)
        << messages.str();
    EXPECT_NE(messages.str().find("there was no earlier save there"), std::string::npos) << messages.str();
    EXPECT_EQ(messages.str().find("unchanged"), std::string::npos) << "there was none to keep: " << messages.str();
    EXPECT_EQ(contents(*store), savedGame()) << "nothing is lost from memory";

    fs::create_directory(folder);
    // No value is set between the two flushes, so the failed one must have left the changes
    // pending for this one to write.
    store->flush();
    FileStoreProvider reopened(folder, messages);
    EXPECT_EQ(contents(*reopened.open("Lanternhall_01")), savedGame());
}

TEST(FileStore, AFileWhereTheFolderShouldBeIsReportedAndTheGameGoesOnInMemory) {
    TempDir dir;
    const fs::path notAFolder = dir.path() / "saves";
    writeBytes(notAFolder, "something else");
    std::ostringstream messages;
    FileStoreProvider provider(notAFolder, messages);
    // Checked before any store is opened, so the report has to come from the constructor.
    EXPECT_NE(messages.str().find(notAFolder.string()), std::string::npos) << messages.str();
    auto store = provider.open("Lanternhall_01");
    store->set("Score", 3);
    store->flush();
    // A second failing save, so the checks below cover the wording of a repeated report too.
    store->flush();
    // Each save says what is true: nothing was there, so nothing is "unchanged".
    const std::string said = messages.str();
    EXPECT_NE(said.find("could not save " + (notAFolder / "Lanternhall_01.json").string()), std::string::npos) << said;
    EXPECT_NE(said.find("there was no earlier save there"), std::string::npos) << said;
    EXPECT_EQ(said.find("unchanged"), std::string::npos) << said;
    EXPECT_EQ(store->get("Score"), 3);
    EXPECT_EQ(readBytes(notAFolder), "something else");
}

TEST(FileStore, NamesThatAreNotPlainFileNamesAreRefusedByName) {
    TempDir dir;
    FileStoreProvider provider(dir.path());
    // Covers an empty name, a step out of the folder, a subfolder, a hidden file and a space.
    for (std::string bad : {"", "../Lanternhall_01", "a/b", ".hidden", "with space"}) {
        try {
            provider.open(bad);
            // Records the failure without leaving the loop, so the remaining names are still
            // tried. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + bad + "\""), std::string::npos) << e.what();
        }
    }
    // Refusal has to come before anything is created on disk.
    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace lh
