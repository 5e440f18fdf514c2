// Every puzzle of level 2 against the clue the art shows for it: the answer is read from
// the art (figures painted on a wall, a buoy's number, the tide card, the model lighthouse,
// the signal book, carved signs, a lit pattern, coloured lamps), entered as a player would,
// and must open the puzzle once its gates are set, and not before.
#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "app/game.h"
#include "level2_fixture.h"

namespace lh::test {
namespace {

// ---------------------------------------------------------------------------- reading the art

// A text or a placed picture as it is seen on one frame of a symbol, in its coordinates.
struct Seen {
    std::string text;    // empty for a picture
    std::string symbol;  // the picture's symbol, empty for a text
    double x = 0, y = 0;
    Color color;
};

// Everything shown on `frame` of the symbol: its own texts and pictures placed there, and,
// when `deep`, what those pictures show on their first frame.
void collect(const Library& lib, const Symbol& s, int frame, double ox, double oy, double scale, bool deep,
             std::vector<Seen>& out) {
    for (const TextElement& t : s.texts)
        if (t.frames.covers(frame)) out.push_back({t.text, "", ox + scale * t.x, oy + scale * t.y, t.color});
    for (const Placement& p : s.placements) {
        if (!p.frames.covers(frame)) continue;
        const Keyframe k = p.at(frame);
        const double x = ox + scale * k.x, y = oy + scale * k.y;
        out.push_back({"", p.symbol, x, y, {}});
        if (const Symbol* child = lib.find(p.symbol); child && deep)
            collect(lib, *child, 1, x, y, scale * k.scaleX, deep, out);
    }
}

std::vector<Seen> seenAt(const Library& lib, const Symbol& s, const std::string& label, bool deep = true) {
    std::vector<Seen> out;
    auto frame = s.frameOf(label);
    if (frame) collect(lib, s, *frame, 0, 0, 1, deep, out);
    return out;
}

// What a label shows that the first frame does not: what a reveal brings to light.
std::vector<Seen> revealedAt(const Library& lib, const Symbol& s, const std::string& label, bool deep = true) {
    auto before = seenAt(lib, s, "a1", deep);
    std::multiset<std::string> had;
    for (const Seen& b : before) had.insert(b.text + "|" + b.symbol);
    std::vector<Seen> out;
    for (const Seen& a : seenAt(lib, s, label, deep)) {
        auto it = had.find(a.text + "|" + a.symbol);
        if (it != had.end()) had.erase(it);
        else out.push_back(a);
    }
    return out;
}

std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> out;
    static const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

int roman(const std::string& text) {
    static const std::map<std::string, int> values = {{"I", 1}, {"II", 2}, {"III", 3}, {"IV", 4}, {"V", 5}};
    auto it = values.find(text);
    return it == values.end() ? 0 : it->second;
}

// The first text shown with exactly `count` figures in it.
std::vector<int> figures(const std::vector<Seen>& seen, std::size_t count) {
    for (const Seen& s : seen)
        if (numbersIn(s.text).size() == count) return numbersIn(s.text);
    return {};
}

// Roman numerals among the texts, read down each column from left to right.
std::vector<int> numerals(std::vector<Seen> seen) {
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        return a.x + 1 < b.x || (std::abs(a.x - b.x) <= 1 && a.y < b.y);
    });
    std::vector<int> out;
    for (const Seen& s : seen)
        if (roman(s.text)) out.push_back(roman(s.text));
    return out;
}

// The frames of a dial symbol by the picture each one shows.
std::map<std::string, int> dialFrames(const Symbol& dial) {
    std::map<std::string, int> out;
    for (int f = dial.frameCount; f >= 1; --f)
        for (const Placement& p : dial.placements)
            if (p.frames.covers(f)) out[p.symbol] = f;
    return out;
}

// The dial frames of the pictures seen, in the order given by `before`.
std::vector<int> pictures(std::vector<Seen> seen, const Symbol& dial,
                          bool (*before)(const Seen&, const Seen&)) {
    const auto frames = dialFrames(dial);
    std::sort(seen.begin(), seen.end(), before);
    std::vector<int> out;
    for (const Seen& s : seen)
        if (auto it = frames.find(s.symbol); it != frames.end()) out.push_back(it->second);
    return out;
}

bool leftToRight(const Seen& a, const Seen& b) { return a.x < b.x; }
bool topToBottom(const Seen& a, const Seen& b) { return a.y < b.y; }

// Taps that turn dials c1, c2, ... from frame 1 to the target frames.
std::vector<int> dialTaps(const std::vector<int>& targets) {
    std::vector<int> out;
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (int f = 1; f < targets[i]; ++f) out.push_back(static_cast<int>(i) + 1);
    return out;
}

std::string pc(int n) {
    return "Level2/Clip" + std::to_string(level2Room(n)) + "/m" + std::to_string(n) + "/m" + std::to_string(n) +
           "_1";
}

// ---------------------------------------------------------------------------- the clues

struct Puzzle {
    int n;
    std::vector<int> gates;
    std::vector<int> taps;  // the answer, as taps on c{i}
    int goal;
    int gapMs;              // wait after each tap (presses hold the input for 300 ms)
    std::vector<int> given; // flags a player has set on the way there (the tide card dropped in)
    std::vector<int> held;  // items the solve uses up
    std::vector<int> shows; // the frames c1, c2, ... show once the answer is in (dials, tiles)
};

// A dial puzzle: the taps that turn each dial to its frame, and those frames.
Puzzle dialPuzzle(int n, std::vector<int> gates, const std::vector<int>& frames, int goal, std::vector<int> held = {}) {
    return {n, std::move(gates), dialTaps(frames), goal, 0, {}, std::move(held), frames};
}

std::vector<Puzzle> puzzlesFromTheArt(const Library& art) {
    auto at = [&art](const std::string& path) -> const Symbol& {
        const Symbol* s = symbolAt(art, path);
        if (!s) throw std::runtime_error("no symbol at " + path);
        return *s;
    };
    std::vector<Puzzle> out;

    // Number dials: figures on the wall under the stair lamp, on the winch's drum, on the
    // buoy seen through the spyglass, and in the corner of the keeper's letter.
    out.push_back(dialPuzzle(21, {1}, figures(revealedAt(art, at(pc(17)), "a3"), 4), 2));
    out.push_back(dialPuzzle(4, {3}, figures(revealedAt(art, at(pc(18)), "a3"), 5), 4));
    out.push_back(dialPuzzle(3, {7}, figures(revealedAt(art, at(pc(11)), "a4"), 4), 8));
    out.push_back(dialPuzzle(27, {25}, figures(seenAt(art, at("Level2/IN_WIN_PAN/in_1"), "a1"), 4), 26, {15}));

    // Picture dials: the sea signs inside the chronometer's lid, the weather signs on the
    // lens clockwork's drum.
    out.push_back(dialPuzzle(26, {4}, pictures(revealedAt(art, at(pc(4)), "a4"), at(pc(26) + "/c1"), leftToRight), 5));
    out.push_back(dialPuzzle(8, {21}, pictures(revealedAt(art, at(pc(25)), "a3"), at(pc(8) + "/c1"), topToBottom), 22));

    // The tile panel: the squares of the pattern lamp that light up take the star.
    {
        const Symbol& lamp = at(pc(23));
        // The nine panes (row by row) as drawn from the start, and those the light fills.
        const int shown = *lamp.frameOf("a3");
        std::vector<std::pair<double, double>> grid;
        std::set<std::pair<double, double>> lit;
        for (const Shape& sh : lamp.shapes) {
            if (sh.kind != ShapeKind::Rect || sh.points[1].x != 80 || sh.points[1].y != 80) continue;
            const std::pair<double, double> at{sh.points[0].y, sh.points[0].x};
            if (sh.frames.covers(1)) grid.push_back(at);
            else if (sh.frames.covers(shown)) lit.insert(at);
        }
        std::sort(grid.begin(), grid.end());
        std::vector<int> taps, shows;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (lit.count(grid[i])) taps.push_back(static_cast<int>(i) + 1);
            shows.push_back(lit.count(grid[i]) ? 2 : 1);
        }
        out.push_back({5, {19}, taps, 20, 0, {}, {}, shows});
    }

    // Ordered presses: the tide card's rows, the model lighthouse's plate, the signal
    // book's flashes, the clock's strokes.
    {
        std::vector<Seen> rows;
        for (const Seen& s : seenAt(art, at(pc(9)), "a4"))
            if (numbersIn(s.text).size() >= 3) rows.push_back(s);
        std::sort(rows.begin(), rows.end(), topToBottom);
        std::vector<int> order;
        for (const Seen& r : rows)
            for (int h : numbersIn(r.text)) order.push_back(h);
        out.push_back({9, {}, order, 36, 350, {34, 35}, {}});
    }
    out.push_back({16, {16}, numerals(revealedAt(art, at(pc(1)), "a5", false)), 18, 350, {}, {}});
    out.push_back({22, {29}, numerals(seenAt(art, at("Level2/IN_WIN_PAN/in_2"), "a1", false)), 30, 350, {},
                   {18}});
    {
        auto strokes = numerals(revealedAt(art, at(pc(2)), "a3", false));
        out.push_back({20, {14}, std::vector<int>(strokes.empty() ? 0 : strokes[0], 1), 15, 350, {}, {}});
    }

    // The colour keys: each signal lamp throws its numeral in its own colour; the key of
    // that colour is pressed in the numeral's place.
    {
        std::map<int, Color> byNumeral;
        for (int lamp : {10, 15, 19})
            for (const Seen& s : revealedAt(art, at(pc(lamp)), "a3", false))
                if (roman(s.text)) byNumeral[roman(s.text)] = s.color;
        std::vector<int> order;
        for (const auto& [numeral, colour] : byNumeral)
            for (int key = 1; key <= 4; ++key) {
                bool has = false;
                for (const Shape& sh : at(pc(24) + "/c" + std::to_string(key)).shapes)
                    has = has || (sh.style.fill && *sh.style.fill == colour);
                if (has) order.push_back(key);
            }
        out.push_back({24, {9, 10, 11}, order, 13, 350, {}, {}});
    }
    return out;
}

class Level2Clues : public Level2Test {
protected:
    void SetUp() override { newGame(); }
};

TEST_F(Level2Clues, EachClueInTheArtOpensItsPuzzleOnceItsGatesAreSet) {
    Library art = loadArt(defaultAssetDir());
    const auto puzzles = puzzlesFromTheArt(art);
    // Every puzzle of the level's tables is read from the art here, and nothing else is.
    std::set<int> fromArt, inTables;
    for (const Puzzle& c : puzzles) fromArt.insert(c.n);
    for (const zs::ZoomShot& z : level2Data().zoomShots)
        if (z.puzzle) inTables.insert(z.n);
    ASSERT_EQ(fromArt, inTables);
    ASSERT_EQ(fromArt.size(), puzzles.size()) << "a puzzle read twice";
    for (const Puzzle& c : puzzles) {
        SCOPED_TRACE("zoom shot " + std::to_string(c.n));
        ASSERT_FALSE(c.taps.empty()) << "no answer found in the art";
        auto access = levelAccess();
        for (int f : c.given) access->setStoredFlag(f, 1);
        for (int k : c.held) {
            access->giveItem(k);
        }
        access->arrangeInventory();
        // One attempt without each gate in turn (the others set), then one with them all.
        // The puzzle before may have solved this one's gate (the chronometer case's dials
        // are the sea-sign chest's), so every attempt sets the gates itself.
        for (std::size_t missing = 0; missing <= c.gates.size(); ++missing) {
            const bool open = missing == c.gates.size();
            for (std::size_t i = 0; i < c.gates.size(); ++i) levelAccess()->setStoredFlag(c.gates[i], i != missing);
            toRoom(level2Room(c.n));
            this->open(c.n);
            ASSERT_EQ(level()->openShot(), c.n);
            if (clip(puzzle(c.n))->currentLabel() == "a1" && clip(puzzle(c.n))->find("clickmc"))
                tap(puzzle(c.n) + "/clickmc");
            for (int t : c.taps) {
                tap(puzzle(c.n) + "/c" + std::to_string(t));
                if (c.gapMs) wait(c.gapMs);
            }
            // Each control shows the clue's value: an answer met on the way to a wrong clue
            // would have stopped the dials short of it. With a gate shut they sleep and stay.
            for (std::size_t i = 0; i < c.shows.size(); ++i)
                EXPECT_EQ(clip(puzzle(c.n) + "/c" + std::to_string(i + 1))->currentFrame(), open ? c.shows[i] : 1)
                    << "c" << i + 1;
            wait(1000);
            EXPECT_EQ(flag(c.goal), open ? 1 : 0)
                << (open ? "with its gates" : "without gate " + std::to_string(c.gates[missing]));
            // Out again: twice where the first press only leaves the dial face.
            down();
            if (level()->openShot()) down();
            ASSERT_EQ(level()->openShot(), 0);
        }
        for (int k : c.held) EXPECT_FALSE(held(k)) << "item " << k << " is used up by the solve";
    }
}

}  // namespace
}  // namespace lh::test
