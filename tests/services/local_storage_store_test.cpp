// The browser's stores, on a map standing in for the page's localStorage.
#include "platform/web/local_storage_store.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace lh::web {
namespace {

// localStorage as a map, which can be made to refuse (a private window) or to be full.
class MapStorage : public EntryStorage {
public:
    Result get(const std::string& key, std::string& text, bool& found) override {
        found = false;
        if (refuseAll) return Result::Refused;
        auto it = entries.find(key);
        if (it == entries.end()) return Result::Ok;
        found = true;
        text = it->second;
        return Result::Ok;
    }
    Result set(const std::string& key, const std::string& text) override {
        if (refuseAll) return Result::Refused;
        if (full) return Result::Full;
        entries[key] = text;
        return Result::Ok;
    }
    Result remove(const std::string& key) override {
        if (refuseAll) return Result::Refused;
        entries.erase(key);
        return Result::Ok;
    }
    Result copy(const std::string& from, const std::string& to) override {
        if (refuseAll) return Result::Refused;
        if (full) return Result::Full;
        auto it = entries.find(from);
        if (it == entries.end()) return Result::Refused;
        entries[to] = it->second;
        return Result::Ok;
    }
    std::map<std::string, std::string> entries;
    bool refuseAll = false;
    bool full = false;
};

struct LocalStorageStoreTest : ::testing::Test {
    MapStorage storage;
    std::ostringstream messages;
    std::vector<StoreNotice> notices;
    std::unique_ptr<LocalStorageProvider> provider() {
        auto p = std::make_unique<LocalStorageProvider>(storage, messages);
        p->onNotice([this](const StoreNotice& n) { notices.push_back(n); });
        return p;
    }
};

TEST_F(LocalStorageStoreTest, WritesTheStoreWholeOnFlushAndReadsItBack) {
    {
        auto p = provider();
        auto s = p->open("Lanternhall_01");
        s->set("GME_FRAME", 3);
        s->set("GME_ARRAY", nlohmann::json::array({4, 3, 2}));
        EXPECT_TRUE(storage.entries.empty()) << "nothing is written before flush";
        s->flush();
    }
    ASSERT_EQ(storage.entries.count("lanternhall/Lanternhall_01"), 1u);
    auto p = provider();
    auto s = p->open("Lanternhall_01");
    EXPECT_EQ(s->get("GME_FRAME"), 3);
    EXPECT_EQ(s->get("GME_ARRAY"), nlohmann::json::array({4, 3, 2}));
    EXPECT_EQ(s.get(), p->open("Lanternhall_01").get()) << "the same name gives the same store";
    s->clear();
    EXPECT_EQ(storage.entries.count("lanternhall/Lanternhall_01"), 0u);
    EXPECT_TRUE(messages.str().empty()) << messages.str();
}

// Each damaged entry is kept under the next free name, the store starts empty and says why.
TEST_F(LocalStorageStoreTest, ADamagedEntryIsSetAsideUnderTheNextFreeNameAndReported) {
    struct Case {
        std::string text;
        std::string why;
    };
    const Case cases[] = {
        {"", "it is empty"},
        {"{\"GME_FRAME\": 3", "it is not valid JSON"},
        {"[1, 2]", "it holds a JSON array, not an object"},
    };
    storage.entries["lanternhall/Lanternhall_02.damaged-1"] = "an older one";
    int n = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.str("");
        storage.entries["lanternhall/Lanternhall_02"] = c.text;
        auto p = provider();
        auto s = p->open("Lanternhall_02");
        EXPECT_TRUE(s->empty());
        std::string aside = "lanternhall/Lanternhall_02.damaged-" + std::to_string(n++);
        EXPECT_EQ(storage.entries[aside], c.text) << "kept as it was";
        EXPECT_EQ(storage.entries.count("lanternhall/Lanternhall_02"), 0u);
        EXPECT_NE(messages.str().find(c.why), std::string::npos) << messages.str();
        EXPECT_NE(messages.str().find(aside), std::string::npos) << messages.str();
    }
    EXPECT_EQ(storage.entries["lanternhall/Lanternhall_02.damaged-1"], "an older one");
    ASSERT_EQ(notices.size(), std::size(cases)) << "each set aside is told in the game";
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::SetAside);
    EXPECT_EQ(notices[0].where, "Kept as lanternhall/Lanternhall_02.damaged-2 in the page's storage");
}

TEST_F(LocalStorageStoreTest, SetAsideKeepsWhatTheGameHadWrittenUnsaved) {
    auto p = provider();
    auto s = p->open("Lanternhall_03");
    s->set("GME_FRAME", 2);
    s->setAside("a key is missing");
    EXPECT_TRUE(s->empty());
    EXPECT_EQ(nlohmann::json::parse(storage.entries.at("lanternhall/Lanternhall_03.damaged-1")),
              nlohmann::json({{"GME_FRAME", 2}}));
    EXPECT_NE(messages.str().find("a key is missing"), std::string::npos);
}

// A private window or full storage: one notice in words, the game plays on from memory,
// and what was kept is written once storage takes it again.
TEST_F(LocalStorageStoreTest, StorageThatRefusesIsReportedOnceAndTheGameGoesOnInMemory) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "refused");
        storage = MapStorage();
        notices.clear();
        storage.refuseAll = !full;
        storage.full = full;
        auto p = provider();
        auto s = p->open("Lanternhall_01");
        s->set("GME_FRAME", 3);
        s->flush();
        s->set("GME_TOPCOUNT", 12);
        s->flush();
        p->open("Lanternhall_02")->flush();
        EXPECT_EQ(s->get("GME_FRAME"), 3) << "kept in memory";
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, full ? StoreNotice::Kind::NotSaved : StoreNotice::Kind::CannotSave);
        EXPECT_NE((notices[0].reason + notices[0].where).find(full ? "full" : "private window"), std::string::npos)
            << notices[0].where;
        EXPECT_FALSE(p->storageWorks());
        storage.refuseAll = storage.full = false;
        s->flush();
        EXPECT_EQ(nlohmann::json::parse(storage.entries.at("lanternhall/Lanternhall_01")),
                  nlohmann::json({{"GME_FRAME", 3}, {"GME_TOPCOUNT", 12}}));
    }
}

// A store nested deeper than the desktop reads (10,000 levels under a key the game does not
// know) is set aside when read, as the desktop's file is, instead of making every save throw.
TEST_F(LocalStorageStoreTest, AStoreNestedDeeperThanTheDesktopReadsIsSetAside) {
    std::string deep = "{\"GME_FRAME\": 2, \"x\": " + std::string(10000, '[') + std::string(10000, ']') + "}";
    std::string within = "{\"x\": " + std::string(63, '[') + std::string(63, ']') + "}";
    storage.entries["lanternhall/Lanternhall_01"] = deep;
    storage.entries["lanternhall/Lanternhall_02"] = within;
    auto p = provider();
    EXPECT_TRUE(p->open("Lanternhall_01")->empty());
    EXPECT_EQ(storage.entries.at("lanternhall/Lanternhall_01.damaged-1"), deep);
    EXPECT_NE(messages.str().find("deeper than 64 levels"), std::string::npos) << messages.str();
    EXPECT_FALSE(p->open("Lanternhall_02")->empty()) << "64 levels are read";
    // Nor is anything written that deep.
    auto s = p->open("Lanternhall_03");
    nlohmann::json v = 1;
    for (int i = 0; i < 70; ++i) v = nlohmann::json::array({v});
    s->set("x", v);
    s->flush();
    EXPECT_EQ(storage.entries.count("lanternhall/Lanternhall_03"), 0u);
    EXPECT_FALSE(s->onDisk());
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().kind, StoreNotice::Kind::NotSaved);
}

// A store never writes over an entry another tab wrote since it read it: the other tab's
// save stays, this one's progress stays in memory, and the player is told.
TEST_F(LocalStorageStoreTest, AStoreNeverWritesOverANewerSave) {
    storage.entries["lanternhall/Lanternhall_01"] = "{\"GME_FRAME\": 2}";
    auto p = provider();
    auto s = p->open("Lanternhall_01");
    s->set("GME_FRAME", 3);
    s->flush();
    EXPECT_TRUE(s->onDisk());
    storage.entries["lanternhall/Lanternhall_01"] = "{\"GME_FRAME\": 4}";  // another tab saves
    s->set("GME_FRAME", 2);
    s->flush();
    s->clear();
    EXPECT_EQ(storage.entries.at("lanternhall/Lanternhall_01"), "{\"GME_FRAME\": 4}");
    EXPECT_FALSE(s->onDisk());
    ASSERT_EQ(notices.size(), 1u) << "told once";
    EXPECT_EQ(notices[0].reason, "it was saved in another tab since");
}

}  // namespace
}  // namespace lh::web
