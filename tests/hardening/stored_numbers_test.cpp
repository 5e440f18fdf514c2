// Numbers in a saved game are checked against their range as stored, before they become an
// int: a held item stored as 4294967297 is no item at all, not item 1.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

using nlohmann::json;

struct StoredNumber {
    const char* name;
    const char* key;
    json value;       // what the saved game holds under the key instead of the real value...
    const char* why;  // (part of the message)
    int entry = -1;   // ...or, when set, in this entry of the real list
};

void PrintTo(const StoredNumber& c, std::ostream* os) { *os << c.name; }

class StoredNumbers : public PlayTest, public testing::WithParamInterface<StoredNumber> {
public:
    StoredNumbers() : PlayTest(1) {}
};

TEST_P(StoredNumbers, OutOfRangeIsRefusedNotWrapped) {
    const StoredNumber& c = GetParam();
    newGame();
    grant({1}, {2});
    saveLevel();
    auto store = levelAccess()->ownStore();
    const json good = store->get(c.key);
    json bad = c.value;
    if (c.entry >= 0) (bad = good)[c.entry] = c.value;
    store->set(c.key, bad);

    testing::internal::CaptureStderr();
    const bool loaded = levelAccess()->loadSavedGame();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded) << c.key << " = " << bad.dump() << " was accepted";
    EXPECT_NE(said.find(std::string("key ") + c.key), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    EXPECT_EQ(level()->heldItems(), std::vector<int>{2}) << "the level keeps what it had";

    // The same saved game with the real value loads.
    saveLevel();
    EXPECT_EQ(store->get(c.key), good);
    EXPECT_TRUE(levelAccess()->loadSavedGame());
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredNumbers,
    testing::Values(
        // 2^32 + 1 and -(2^32 - 1) both narrow to 1, a real item of level 1.
        StoredNumber{"HeldItemPast32Bits", "GME_ARRAY", json::array({4294967297LL}), "4294967297, outside 1..21"},
        StoredNumber{"HeldItemNegativePast32Bits", "GME_ARRAY", json::array({-4294967295LL}), "outside 1..21"},
        StoredNumber{"HeldItemZero", "GME_ARRAY", json::array({0}), "0, outside 1..21"},
        StoredNumber{"HeldItemText", "GME_ARRAY", json::array({"3"}), "not a whole number"},
        // Past any long long: read as unsigned, it must not wrap into range either.
        StoredNumber{"IdPast64BitSigned", "GME_ID", json(18446744073709551615ULL), "18446744073709551615"},
        StoredNumber{"RoomPast32Bits", "GME_FRAME", json(4294967299LL), "4294967299, outside 2..4"},
        StoredNumber{"FlagPast32Bits", "HIT_ID_ARR", json(4294967297LL), "not 0 or 1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
