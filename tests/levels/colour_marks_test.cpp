// Where a colour tells an answer, the clue and the puzzle carry the colour's mark too, so that
// a player who cannot tell the colours apart matches the marks instead. A sighted player never
// notices a wrong mark, so these tests read the marks out of the art: each clue shows the mark
// that the answer's control shows at the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"

namespace lh::test {
namespace {

// The marks are the symbols "L{level}Mark{Colour}"; a mark is named here by its colour.
struct FoundMark {
    std::string colour;
    double x = 0;  // where the placement that holds it stands in the symbol looked at
};

class ColourMarks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art_ = new Library(loadArt(defaultAssetDir())); }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }

    static const Symbol& symbol(const std::string& name) {
        const Symbol* s = art_->find(name);
        if (!s) throw std::runtime_error("no symbol " + name);
        return *s;
    }

    // The symbol of the instance at `path` ("Level1/Clip2/m19/m19_1/c3"), by instance names.
    static const Symbol& instance(const std::string& path) {
        std::istringstream parts(path);
        std::string part;
        std::getline(parts, part, '/');
        const Symbol* at = &symbol(part);
        while (std::getline(parts, part, '/')) {
            auto p = std::find_if(at->placements.begin(), at->placements.end(),
                                  [&](const Placement& q) { return q.name == part; });
            if (p == at->placements.end()) throw std::runtime_error("no instance " + part + " in " + path);
            at = &symbol(p->symbol);
        }
        return *at;
    }

    // The marks shown by a symbol at a frame, left to right; children are looked at on their
    // first frame. `nested` false: only the marks placed in the symbol itself.
    static std::vector<FoundMark> marks(const Symbol& s, int frame = 1, bool nested = true) {
        static const std::regex mark("L[0-9]+Mark([A-Za-z]+)");
        std::vector<FoundMark> out;
        for (const Placement& p : s.placements) {
            if (!p.frames.covers(frame)) continue;
            std::smatch m;
            if (std::regex_match(p.symbol, m, mark)) out.push_back({m[1], p.at(frame).x});
            else if (nested)
                for (const FoundMark& inner : marks(symbol(p.symbol), 1, true)) out.push_back({inner.colour, p.at(frame).x});
        }
        std::stable_sort(out.begin(), out.end(), [](const FoundMark& a, const FoundMark& b) { return a.x < b.x; });
        return out;
    }

    // The one colour whose marks a symbol shows (every mark it shows is of that colour).
    static std::string onlyMark(const Symbol& s, int frame = 1) {
        std::vector<FoundMark> found = marks(s, frame);
        if (found.empty()) return "(none) in " + s.name;
        for (const FoundMark& m : found)
            if (m.colour != found.front().colour) return "(" + found.front().colour + " and " + m.colour + ") in " + s.name;
        return found.front().colour;
    }

    static std::vector<std::string> colours(const std::vector<FoundMark>& found) {
        std::vector<std::string> out;
        for (const FoundMark& m : found) out.push_back(m.colour);
        return out;
    }

    static Library* art_;
};

Library* ColourMarks::art_ = nullptr;

// Level 1's lens stands tell the nine-pane lantern's answer: each stand's paint ring, the lens
// it takes and the place it lights show one mark, which the pane at that place shows at the
// answer (pink top left, green in the middle, yellow bottom right; the rest clear, unmarked).
TEST_F(ColourMarks, Level1LensesStandsAndPanesAgree) {
    struct Stand { int zoom; const char* ring; int lens; int pane; int paneFrame; };
    const Stand stands[] = {{12, "green", 2, 5, 2}, {14, "pink", 4, 1, 4}, {16, "yellow", 3, 9, 3}};
    std::vector<std::string> seen;
    for (const Stand& s : stands) {
        SCOPED_TRACE("zoom shot " + std::to_string(s.zoom));
        const std::string stand = "Level1/Clip2/m" + std::to_string(s.zoom) + "/m" + std::to_string(s.zoom) + "_1";
        const std::string mark = onlyMark(instance(stand + "/" + s.ring));
        EXPECT_EQ(onlyMark(symbol("L1Item" + std::to_string(s.lens))), mark) << "the lens it takes";
        EXPECT_EQ(onlyMark(instance(stand), 10), mark) << "the stand lit: lens, ring and lit place";
        const Symbol& pane = instance("Level1/Clip3/m27/m27_1/c" + std::to_string(s.pane));
        EXPECT_EQ(onlyMark(pane, s.paneFrame), mark) << "the pane at the lit place";
        seen.push_back(mark);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "three lenses, three marks";
    EXPECT_TRUE(marks(instance("Level1/Clip3/m27/m27_1/c1"), 1).empty()) << "clear glass has no mark";
}

// The chimes' banner shows the bars' marks in the order they are struck (c3, c1, c2); the
// crank box's blind shows the button box's order, its first button three times, then its second.
TEST_F(ColourMarks, Level1OrdersShowTheirControlsMarks) {
    auto bar = [](int k) { return onlyMark(instance("Level1/Clip2/m19/m19_1/c" + std::to_string(k))); };
    EXPECT_EQ(colours(marks(symbol("L1Room2"), 1, false)), (std::vector<std::string>{bar(3), bar(1), bar(2)}));
    EXPECT_NE(bar(1), bar(2));
    EXPECT_NE(bar(2), bar(3));

    const std::string first = onlyMark(instance("Level1/Clip3/m22/m22_1/c1"));
    const std::string second = onlyMark(instance("Level1/Clip3/m22/m22_1/c2"));
    EXPECT_NE(first, second);
    const Symbol& crankBox = instance("Level1/Clip1/m4/m4_1");
    EXPECT_EQ(colours(marks(crankBox, crankBox.frameCount)),
              (std::vector<std::string>{first, first, first, second, second, second}));
}

// Level 2: each glass shows the mark of the lamp it goes in (the lamp's badge, and the numeral
// it throws), and the colour keys are pressed as the numerals number the lamps: I, II, III.
TEST_F(ColourMarks, Level2GlassesLampsAndKeysAgree) {
    struct Lamp { int zoom; int glass; int key; };  // numerals I, II and III, in order
    const Lamp lamps[] = {{10, 4, 1}, {15, 5, 3}, {19, 6, 2}};
    for (const Lamp& l : lamps) {
        SCOPED_TRACE("zoom shot " + std::to_string(l.zoom));
        const Symbol& lamp = instance("Level2/Clip2/m" + std::to_string(l.zoom) + "/m" + std::to_string(l.zoom) + "_1");
        const std::string mark = onlyMark(lamp, 1);  // the badge, before the glass is in
        EXPECT_EQ(onlyMark(symbol("L2Icon" + std::to_string(l.glass))), mark) << "its glass";
        EXPECT_EQ(onlyMark(lamp, lamp.frameCount), mark) << "lit: badge, glass and the numeral it throws";
        EXPECT_EQ(onlyMark(instance("Level2/Clip3/m24/m24_1/c" + std::to_string(l.key))), mark) << "the key it numbers";
    }
}

// Level 3: the globe's six stars show, left to right, the marks of the star lamps' colours
// in the order the lamps are set (frame 1 white, 2 blue, 3 red).
TEST_F(ColourMarks, Level3GlobeStarsShowTheLampsMarks) {
    const int answer[] = {3, 1, 2, 1, 3, 3};
    std::vector<std::string> lamps;
    for (int frame : answer) lamps.push_back(onlyMark(instance("Level3/Clip2/m14/m14_1/c1"), frame));
    EXPECT_EQ(colours(marks(symbol("L3Z8Band"))), lamps);
    EXPECT_NE(lamps[0], lamps[1]);
    EXPECT_NE(lamps[1], lamps[2]);
    EXPECT_NE(lamps[0], lamps[2]);
}

}  // namespace
}  // namespace lh::test
