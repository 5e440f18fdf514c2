// Every text a player reads on the shell's pages and on each level's intro and complete page
// stands out from what is drawn behind it by at least 4.5:1 (relative luminance, as for any
// readable text). Worked out from the stage's draw list: the colour behind a text is the
// fills drawn before it, laid over one another, at points across the text's glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};

Rgb over(Rgb below, Color c, double alpha) {
    const double a = std::clamp(alpha * c.a / 255.0, 0.0, 1.0);
    return {below.r + (c.r / 255.0 - below.r) * a, below.g + (c.g / 255.0 - below.g) * a,
            below.b + (c.b / 255.0 - below.b) * a};
}

double luminance(Rgb c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Rgb a, Rgb b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

bool inside(const std::vector<Point>& poly, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool inRect(const Rect& r, Point p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// The colour at p after the first `upto` items of the list (the stage is cleared to black).
Rgb colourAt(const DrawList& list, std::size_t upto, Point p) {
    Rgb c;
    std::vector<Rect> clips;
    for (std::size_t i = 0; i < upto; ++i) {
        const auto& item = list.items[i];
        if (const auto* push = std::get_if<PushClipItem>(&item)) clips.push_back(push->rect);
        else if (std::holds_alternative<PopClipItem>(item) && !clips.empty()) clips.pop_back();
        else if (const auto* fill = std::get_if<FillItem>(&item))
            if ((clips.empty() || inRect(clips.back(), p)) && inside(fill->points, p)) c = over(c, fill->color, fill->alpha);
    }
    return c;
}

// Where a text's glyphs stand: its box narrowed to the line's estimated width (DejaVu Sans
// runs about 0.58 of the size per character) and to the body of its letters.
Rect glyphBox(const TextItem& t) {
    const double box = t.width * t.scaleX;
    const double w = std::min(box, 0.58 * t.size * t.scaleX * static_cast<double>(t.text.size()));
    double x = t.x;
    if (t.align == TextAlign::Centre) x += (box - w) / 2;
    else if (t.align == TextAlign::Right) x += box - w;
    return {x, t.y + 0.3 * t.size * t.scaleY, w, 0.7 * t.size * t.scaleY};
}

// A text under a later fill (a dialog's shade, a page drawn over it) is not there to be read.
bool coveredLater(const DrawList& list, std::size_t at, Point p) {
    for (std::size_t i = at + 1; i < list.items.size(); ++i)
        if (const auto* fill = std::get_if<FillItem>(&list.items[i]))
            if (fill->alpha * fill->color.a / 255.0 >= 0.25 && inside(fill->points, p)) return true;
    return false;
}

struct Reading {
    std::string text;
    double worst = 0;
};

// Each readable text on the stage with the lowest contrast found across its glyphs.
std::vector<Reading> readings(const DrawList& list) {
    std::vector<Reading> out;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const auto* t = std::get_if<TextItem>(&list.items[i]);
        if (!t || t->alpha <= 0 || t->color.a == 0 || t->text.find_first_not_of(' ') == std::string::npos) continue;
        const Rect g = glyphBox(*t);
        const Point centre{g.x + g.w / 2, g.y + g.h / 2};
        if (centre.x < 0 || centre.x > 800 || centre.y < 0 || centre.y > 480 || coveredLater(list, i, centre)) continue;
        Reading r{t->text, 1e9};
        for (int sx = 0; sx < 7; ++sx)
            for (int sy = 0; sy < 3; ++sy) {
                const Point p{g.x + g.w * (sx + 0.5) / 7, g.y + g.h * (sy + 0.5) / 3};
                const Rgb behind = colourAt(list, i, p);
                r.worst = std::min(r.worst, contrast(over(behind, t->color, t->alpha), behind));
            }
        out.push_back(r);
    }
    return out;
}

// ---- the helpers themselves, on lists made by hand

DrawList pageWith(Color paper, Color ink, Color wash = {}, double washAlpha = 0) {
    DrawList list;
    list.add(FillItem{{{0, 0}, {800, 0}, {800, 480}, {0, 480}}, paper, 1});
    TextItem t;
    t.text = "Score 120";
    t.x = 100, t.y = 100, t.size = 20, t.width = 200;
    t.color = ink;
    list.add(t);
    if (washAlpha > 0) list.add(FillItem{{{0, 0}, {800, 0}, {800, 480}, {0, 480}}, wash, washAlpha});
    return list;
}

TEST(TextContrast, MeasuresTheTextAgainstTheFillsUnderIt) {
    const auto black = pageWith({255, 255, 255}, {0, 0, 0});
    ASSERT_EQ(readings(black).size(), 1u);
    EXPECT_NEAR(readings(black)[0].worst, 21.0, 0.01);
    const auto pale = pageWith({250, 240, 210}, {255, 236, 150});  // pale yellow on cream
    ASSERT_EQ(readings(pale).size(), 1u);
    EXPECT_LT(readings(pale)[0].worst, 1.5);
    EXPECT_TRUE(readings(pageWith({255, 255, 255}, {0, 0, 0}, {0, 0, 0}, 0.6)).empty()) << "shaded over: not read";
}

// ---- the game's pages

struct Page {
    const char* name;
    int level;          // the level whose play fixture drives the game
    const char* steps;  // runner lines from start-up; "walkthrough" plays the level through
};

void PrintTo(const Page& p, std::ostream* out) { *out << p.name; }

class PageTextContrast : public ::testing::TestWithParam<Page> {};

class Game : public PlayTest {
public:
    explicit Game(int level) : PlayTest(level) {}
    void TestBody() override {}
};

std::string walkthrough(int level) {
    std::ifstream in(std::string(LH_WALKTHROUGH_DIR) + "/level" + std::to_string(level) + ".txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_P(PageTextContrast, EveryTextStandsOutFromWhatIsBehindIt) {
    const Page& page = GetParam();
    Game game(page.level);
    const std::string steps = page.steps;
    if (steps == "intro") game.toIntroPage();
    else if (steps == "walkthrough") game.run(walkthrough(page.level));
    else game.run(steps);
    if (steps == "walkthrough") {
        ASSERT_EQ(game.clip("")->currentLabel(), "FinalPage");
    }
    const auto found = readings(buildDrawList(game.g->game.stage()));
    EXPECT_FALSE(found.empty()) << "no text to read on " << page.name;
    for (const auto& r : found) EXPECT_GE(r.worst, 4.5) << '"' << r.text << "\" on " << page.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageTextContrast,
    ::testing::Values(Page{"title", 1, "wait 4000"}, Page{"instructions", 1, "wait 4000\ntap-clip play_btn"},
                      Page{"level_select", 1, "wait 4000\ntap-clip play_btn\ntap-clip next_btns\nwait 2000"},
                      Page{"unlock_dialog", 1, "wait 4000\ntap-clip play_btn\ntap-clip next_btns\nwait 2000\ntap-clip L2\nwait 300"},
                      Page{"exit_dialog", 1, "wait 4000\nkey back\nwait 1250"},
                      Page{"level1_intro", 1, "intro"}, Page{"level2_intro", 2, "intro"}, Page{"level3_intro", 3, "intro"},
                      Page{"level1_complete", 1, "walkthrough"}, Page{"level2_complete", 2, "walkthrough"},
                      Page{"level3_complete", 3, "walkthrough"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lh::test
