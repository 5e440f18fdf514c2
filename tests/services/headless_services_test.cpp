/*
 * Pins down which addresses a recording browser opens or refuses, how scripted application events
 * reach their listeners, and how the headless set of services fits together. Two tables share one
 * case type: the first gives addresses as they stand, the second resolves most of its rows against
 * pages made in a fresh folder. The event tests register listeners that write to a log, fire
 * events by hand and compare the log straight afterwards, so they rely on delivery being finished
 * when the firing call returns. The last test drives network, events and stores through one
 * object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_services.h"
#include "temp_dir.h"

namespace lh {
namespace {

// In both tables `web` is the answer expected from the browser's open(). In the LocalPage table a
// true row is still not a web address; it only means that the page opens.
struct AddressCase {
    std::string url;
    bool web;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AddressCase. PrintToString quotes the text and escapes control characters, which keeps rows such
// as the one ending in "\n" readable in a failure.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << testing::PrintToString(c.url); }

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyPlainWebPagesOpen) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(isWebAddress(c.url), c.web);
    RecordingBrowser browser;
    EXPECT_EQ(browser.open(c.url, "_blank"), c.web);
    std::vector<BrowserRequest> asked{{c.url, "_blank"}};
    EXPECT_EQ(browser.opened(), c.web ? asked : std::vector<BrowserRequest>{});
    EXPECT_EQ(browser.refused(), c.web ? std::vector<BrowserRequest>{} : asked);
}

INSTANTIATE_TEST_SUITE_P(Table, WebAddress,
                         testing::Values(AddressCase{"http://example.com", true},
                                         AddressCase{"https://example.com/watch?v=l1", true},
                                         AddressCase{"https://x", true},
                                         AddressCase{"", false},
                                         AddressCase{"file:///etc/passwd", false},
                                         AddressCase{"javascript:alert(1)", false},
                                         AddressCase{"ftp://example.com", false},
                                         AddressCase{"http://", false},
                                         AddressCase{"https:///path", false},
                                         AddressCase{"https://?q", false},
                                         AddressCase{"http://exa mple.com", false},
                                         AddressCase{" http://example.com", false},
                                         AddressCase{"https://example.com/\n", false},
                                         AddressCase{"httpx://example.com", false},
                                         // Characters that have no place in an address, for a
                                         // helper that might hand it to a shell.
                                         AddressCase{"https://example.com/\"$(touch x)\"", false},
                                         AddressCase{"https://example.com/'a'", false},
                                         AddressCase{"https://example.com/`id`", false},
                                         AddressCase{"https://example.com/$HOME", false},
                                         AddressCase{"https://example.com/a|b", false},
                                         AddressCase{"https://example.com/<b>", false},
                                         AddressCase{"https://example.com/a\\b", false},
                                         AddressCase{"https://example.com/{a}^", false},
                                         AddressCase{"https://example.com/a\tb", false},
                                         AddressCase{"https://example.com/\x7f", false},
                                         AddressCase{"https://example.com/\x1b[2J", false},
                                         AddressCase{"https://ex\xc3\xa4mple.com", false},
                                         AddressCase{"https://example.com/a-b_c.d~e/f?g=h&i=j;k=l+m%20n#o:p@q!r*s(t),u", true}));

// The game's own pages: a page in one of the browser's folders, by an address of its own
// path (with %XX escapes), with at most a fragment naming a step; nothing that leaves the
// folder, is not there, or means something to a shell. Addresses are of the folder's own
// (as "pages/...") or whole.
class LocalPage : public testing::TestWithParam<AddressCase> {};

// The same address is tried three times on one browser: with no folders, with the pages folder,
// and with refuseAll set. Only the middle try depends on the row; the other two must fail even for
// rows marked true.
TEST_P(LocalPage, OnlyThePagesOfItsFoldersOpen) {
    const AddressCase& c = GetParam();
    test::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() / "pages" / "walkthroughs" / "level1");
    // The space in the folder name lets one existing file serve two rows: "p%20q" opens it, and
    // the same path with a bare space is refused although the file is there.
    fs::create_directories(dir.path() / "pages" / "p q");
    // Each stream is a temporary that closes at the end of its statement, so the pages are
    // completely written before the browser looks for them.
    std::ofstream(dir.path() / "pages" / "walkthroughs" / "level1" / "index.html") << "<p>step 12</p>\n";
    std::ofstream(dir.path() / "pages" / "p q" / "x.html") << "<p>x</p>\n";
    // This file really exists next to the pages folder, so the rows that climb out with ".." are
    // refused for leaving the folder, not because nothing is found there.
    std::ofstream(dir.path() / "outside.html") << "<p>not the game's</p>\n";
    const std::string url = c.url.rfind("pages/", 0) == 0 ? fileAddressOf(dir.path()) + "/" + c.url : c.url;
    EXPECT_FALSE(isWebAddress(url));
    RecordingBrowser browser;
    EXPECT_FALSE(browser.open(url, "_blank")) << "no folders, no pages";
    browser.pageFolders = {dir.path() / "pages"};
    EXPECT_EQ(browser.open(url, "_blank"), c.web) << url;
    browser.refuseAll = true;
    EXPECT_FALSE(browser.open(url, "_blank")) << "a browser that will not start opens nothing";
}

// %65 is 'e', so "ind%65x.html" names index.html and opens; %2e%2e is "..", so escaping the dots
// must not get past the folder check. The row ending in "level1" names an existing folder, which
// is not a page even though it holds an index.html.
INSTANTIATE_TEST_SUITE_P(Table, LocalPage,
                         testing::Values(AddressCase{"pages/walkthroughs/level1/index.html#step-12", true},
                                         AddressCase{"pages/walkthroughs/level1/ind%65x.html", true},
                                         AddressCase{"pages/p%20q/x.html", true},
                                         AddressCase{"pages/p q/x.html", false},
                                         AddressCase{"pages/missing.html", false},
                                         AddressCase{"pages/walkthroughs/level1", false},
                                         AddressCase{"pages/../outside.html", false},
                                         AddressCase{"pages/%2e%2e/outside.html", false},
                                         AddressCase{"pages/walkthroughs/level1/index.html#a/b", false},
                                         AddressCase{"pages/walkthroughs/level1/index.html#s#t", false},
                                         AddressCase{"pages/walkthroughs/level1/index.html\"$(id)\"", false},
                                         AddressCase{"pages/walkthroughs/level1/index.html?step=3", false},
                                         AddressCase{"pages/walkthroughs/level1/index%00.html", false},
                                         AddressCase{"file:///etc/passwd", false},
                                         AddressCase{"file://host/x.html", false},
                                         AddressCase{"file:///", false}));

// Suppression counts for a single press: after Back returns true, Search must return false again.
// The first Back comes before any listener is registered, so it is missing from `keys`.
TEST(ScriptedAppEvents, KeyPressTellsWhetherAListenerSuppressedTheDefault) {
    ScriptedAppEvents app;
    std::vector<std::string> keys;
    EXPECT_FALSE(app.pressKey(DeviceKey::Back)) << "no listener, nothing suppressed";
    app.onKey([&](KeyPress& k) { keys.push_back(keyName(k.key)); });
    EXPECT_FALSE(app.pressKey(DeviceKey::Menu));
    // Suppressing takes away the default action only; the listener above still records "back".
    app.onKey([&](KeyPress& k) {
        if (k.key == DeviceKey::Back) k.suppressDefault();
    });
    EXPECT_TRUE(app.pressKey(DeviceKey::Back));
    EXPECT_FALSE(app.pressKey(DeviceKey::Search));
    EXPECT_EQ(keys, (std::vector<std::string>{"menu", "back", "search"}));
}

// exit() is called from inside a listener, while deactivate() is still going through its list. The
// second listener must then be skipped, and the later activate() must deliver nothing.
TEST(ScriptedAppEvents, NothingIsDeliveredOnceTheApplicationHasEnded) {
    ScriptedAppEvents app;
    std::vector<std::string> log;
    app.onDeactivate([&] {
        log.push_back("first");
        app.exit();
    });
    app.onDeactivate([&] { log.push_back("second"); });
    app.onActivate([&] { log.push_back("activate"); });
    app.deactivate();
    app.activate();
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(ScriptedAppEvents, ANetworkListenerRemovedByAnEarlierOneIsNotCalled) {
    ScriptedAppEvents app;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference, because the id is
    // known only once the second listener is registered. Capturing it by value would leave the
    // listener removing id 0.
    int second = 0;
    app.onNetworkChange([&] {
        log.push_back("first");
        app.removeNetworkListener(second);
    });
    second = app.onNetworkChange([&] { log.push_back("second"); });
    app.networkChanged();
    // The first listener now removes an id that is already gone; that must change nothing, so one
    // listener is still counted below.
    app.networkChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(app.networkListenerCount(), 1u);
}

// An empty list also gives false, so this alone cannot tell an offline network from an unsupported
// one; the test below checks the list itself for that.
bool anyActive(const NetworkInfo& n) {
    for (const auto& i : n.interfaces())
        if (i.active) return true;
    return false;
}

TEST(Headless, GoingOfflineChangesTheInterfacesAndTellsTheGame) {
    test::TempDir dir;
    std::ostringstream messages;
    // Declared after the folder and the message stream, so it is destroyed before either of them.
    Headless h(dir.path(), messages);
    std::vector<bool> seen;
    // The listener reads the interfaces at the moment it is called, so {false, true} also proves
    // that they change before the game is told. The other way round, the values would be swapped.
    h.services.app.onNetworkChange([&] { seen.push_back(anyActive(h.services.network)); });
    EXPECT_TRUE(anyActive(h.services.network));
    h.setOnline(false);
    EXPECT_FALSE(h.services.network.interfaces().empty()) << "offline still lists the interfaces";
    h.setOnline(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // Unsupported differs from offline: the list becomes empty instead of holding inactive
    // interfaces.
    h.network.setSupported(false);
    EXPECT_TRUE(h.services.network.interfaces().empty());

    auto store = h.services.stores.open("Lanternhall_01");
    store->set("Score", 2);
    store->flush();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Lanternhall_01.json"));
    EXPECT_EQ(messages.str(), "");
}

}  // namespace
}  // namespace lh
