// Every text a player reads on the shell's pages, on each level's intro and complete page and
// in its room views and close-ups stands out from what is drawn behind it by at least 4.5:1
// (relative luminance, as for any readable text), at every pixel its glyphs cover. Measured on
// the software renderer's pictures: what is drawn before the text, and the text's own glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"
#include "engine/level_state_view.h"
#include "platform/draw_list.h"
#include "platform/sdl/software_picture.h"
#include "tests/levels/stage_texts.h"
#include "tests/levels/walkthrough_file.h"
#include "tests/support/play_fixture.h"
#include "tests/support/registered_levels.h"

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

struct Reading {
    std::string text;
    double worst = 0;  // the lowest contrast over the pixels its glyphs cover
    long pixels = 0;   // how many pixels that was
    int x = 0, y = 0;  // the stage pixel where it is lowest
    double alpha = 1;  // the text's own
};

// Measures texts pixel by pixel on the software renderer, at the stage's own size. For a text,
// the stage is drawn up to it (what is behind it) and the text alone in white on black (where
// its glyphs are); every pixel its glyphs at least half cover is then compared: the text's
// colour laid over what is behind that pixel, against what is behind it.
class InkMeter {
    static constexpr int kWidth = static_cast<int>(Stage::kWidth), kHeight = static_cast<int>(Stage::kHeight);

public:
    std::vector<Reading> readings(const DrawList& list) {
        std::vector<Reading> out;
        const auto reach = canvas_.renderer().reach(list, whole());
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            const TextItem* t = wordsAt(list, i);
            if (!t) continue;
            const SDL_Rect box = pixelsOf(reach[i]);
            if (box.w <= 0 || box.h <= 0) continue;
            if (coveredLater(list, i, {box.x + box.w / 2.0, box.y + box.h / 2.0})) continue;
            const render::Image behind = draw(upTo(list, i, nullptr), &reach, i, box);
            const render::Image glyphs = draw(upTo(list, i, t), nullptr, 0, box);
            Reading r{t->text, 1e9, 0, 0, 0, t->alpha * t->color.a / 255.0};
            for (int y = 0; y < box.h; ++y)
                for (int x = 0; x < box.w; ++x) {
                    if (glyphs.pixel(x, y)[0] < 128) continue;
                    const std::uint8_t* b = behind.pixel(x, y);
                    const Rgb under{b[0] / 255.0, b[1] / 255.0, b[2] / 255.0};
                    const double c = contrast(over(under, t->color, t->alpha), under);
                    if (c < r.worst) r.worst = c, r.x = box.x + x, r.y = box.y + y;
                    ++r.pixels;
                }
            if (r.pixels > 0) out.push_back(r);
        }
        return out;
    }

private:
    static render::Placement whole() { return {0, 0, 1, 1, std::nullopt}; }

    static SDL_Rect pixelsOf(const Rect& r) {
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
        const int x1 = std::min(kWidth, static_cast<int>(std::ceil(r.right())));
        const int y1 = std::min(kHeight, static_cast<int>(std::ceil(r.bottom())));
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // The items before item `at`, with the clips and glows still open there closed; with a
    // text, only the clips it is drawn in and that text, in white.
    static DrawList upTo(const DrawList& list, std::size_t at, const TextItem* alone) {
        DrawList out;
        std::vector<bool> open;  // per open group: a clip (true) or a glow
        for (std::size_t i = 0; i < at; ++i) {
            const DrawItem& item = list.items[i];
            const bool isClip = std::holds_alternative<PushClipItem>(item) || std::holds_alternative<PopClipItem>(item);
            if (std::holds_alternative<PushClipItem>(item)) open.push_back(true);
            else if (std::holds_alternative<BeginGlowItem>(item)) open.push_back(false);
            else if ((std::holds_alternative<PopClipItem>(item) || std::holds_alternative<EndGlowItem>(item)) && !open.empty())
                open.pop_back();
            if (!alone || isClip) out.items.push_back(item);
        }
        if (alone) {
            TextItem white = *alone;
            white.color = {255, 255, 255, 255};
            white.alpha = 1;
            out.add(white);
        }
        for (auto k = open.rbegin(); k != open.rend(); ++k)
            if (*k) out.add(PopClipItem{});
            else if (!alone) out.add(EndGlowItem{});
        return out;
    }

    // The list drawn within the box only (items outside it passed over), read back.
    render::Image draw(const DrawList& list, const std::vector<Rect>* fullReach, std::size_t prefix, const SDL_Rect& box) {
        std::vector<Rect> reach;
        if (fullReach) {
            reach.assign(fullReach->begin(), fullReach->begin() + static_cast<long>(prefix));
            reach.resize(list.items.size());  // the closing items reach nothing
        }
        auto& r = canvas_.renderer();
        r.clear();
        render::Placement at = whole();
        at.clip = box;
        r.drawAt(list, at, fullReach ? &reach : nullptr);
        SDL_RenderFlush(canvas_.sdl());
        render::Image image(box.w, box.h);
        if (SDL_RenderReadPixels(canvas_.sdl(), &box, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), box.w * 4) != 0)
            throw std::runtime_error(std::string("cannot read the picture back: ") + SDL_GetError());
        return image;
    }

    render::SoftwareCanvas canvas_{kWidth, kHeight};
};

// ---- the meter itself, on lists made by hand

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

TEST(TextContrast, MeasuresTheTextAgainstWhatIsDrawnUnderIt) {
    InkMeter meter;
    const auto black = meter.readings(pageWith({255, 255, 255}, {0, 0, 0}));
    ASSERT_EQ(black.size(), 1u);
    EXPECT_NEAR(black[0].worst, 21.0, 0.01);
    EXPECT_GT(black[0].pixels, 100) << "the glyphs of a 20 px line cover a few hundred pixels";
    const auto pale = meter.readings(pageWith({250, 240, 210}, {255, 236, 150}));  // pale yellow on cream
    ASSERT_EQ(pale.size(), 1u);
    EXPECT_LT(pale[0].worst, 1.5);
    EXPECT_TRUE(meter.readings(pageWith({255, 255, 255}, {0, 0, 0}, {0, 0, 0}, 0.6)).empty()) << "shaded over: not read";
    EXPECT_TRUE(meter.readings(pageWith({255, 255, 255}, {0, 0, 0, 80})).empty()) << "drawn faint: not read yet";
    const auto half = meter.readings(pageWith({255, 255, 255}, {0, 0, 0, 128}));
    ASSERT_EQ(half.size(), 1u) << "half strength is there to be read";
    EXPECT_LT(half[0].worst, 4.5);
}

// A star five pixels across, in the ink's own colour, under the "c" of "Score": it sits between
// the points a coarse sampling of the line (seven across, three down its letters) looks at, yet
// the letter's stroke runs over it and cannot be told from it there.
TEST(TextContrast, FindsASmallShapeUnderTheGlyphsThatSamplingPointsMiss) {
    const Color ink{30, 42, 90, 255};
    DrawList list = pageWith({255, 255, 255}, ink);
    std::vector<Point> star;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 ? 1.0 : 2.4, a = -M_PI / 2 + k * M_PI / 5;
        star.push_back({115 + r * std::cos(a), 110.7 + r * std::sin(a)});
    }
    list.items.insert(list.items.begin() + 1, FillItem{star, ink, 1});

    // The coarse grid over the letters' body: none of its points falls on the star.
    const double x = 100, w = 0.58 * 20 * 9, y = 100 + 0.3 * 20, h = 0.7 * 20;
    for (int sx = 0; sx < 7; ++sx)
        for (int sy = 0; sy < 3; ++sy)
            ASSERT_FALSE(insidePolygon(star, {x + w * (sx + 0.5) / 7, y + h * (sy + 0.5) / 3})) << sx << ", " << sy;

    InkMeter meter;
    const auto found = meter.readings(list);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_LT(found[0].worst, 2.0) << "the stroke over the star";
    const auto plain = meter.readings(pageWith({255, 255, 255}, ink));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_GE(plain[0].worst, 4.5) << "the same line without the star reads well";
}

// ---- the game's pages

struct Page {
    std::string name;
    int level;          // the level whose play fixture drives the game
    std::string steps;  // runner lines from start-up; "walkthrough" plays the level through
};

void PrintTo(const Page& p, std::ostream* out) { *out << p.name; }

class PageTextContrast : public ::testing::TestWithParam<Page> {};

class Game : public PlayTest {
public:
    explicit Game(int level) : PlayTest(level) {}
    void TestBody() override {}
};

TEST_P(PageTextContrast, EveryTextStandsOutFromWhatIsBehindIt) {
    const Page& page = GetParam();
    Game game(page.level);
    const std::string steps = page.steps;
    if (steps == "intro") game.toIntroPage();
    else if (steps == "walkthrough") game.run(walkthroughCommands(walkthroughScript(page.level)));
    else game.run(steps);
    if (steps == "walkthrough") {
        ASSERT_EQ(game.clip("")->currentLabel(), "FinalPage");
    }
    InkMeter meter;
    const auto found = meter.readings(buildDrawList(game.g->game.stage()));
    EXPECT_FALSE(found.empty()) << "no text to read on " << page.name;
    for (const auto& r : found)
        EXPECT_GE(r.worst, 4.5) << '"' << r.text << "\" on " << page.name << ", at (" << r.x << ", " << r.y << ")";
}

// The shell's pages, then each level's intro and complete page.
std::vector<Page> everyPage() {
    std::vector<Page> pages = {
        {"title", 1, "wait 4000"}, {"instructions", 1, "wait 4000\ntap-clip play_btn"},
        {"level_select", 1, "wait 4000\ntap-clip play_btn\ntap-clip next_btns\nwait 2000"},
        {"unlock_dialog", 1, "wait 4000\ntap-clip play_btn\ntap-clip next_btns\nwait 2000\ntap-clip L2\nwait 300"},
        {"exit_dialog", 1, "wait 4000\nkey back\nwait 1250"}};
    for (int n : levelNumbers()) pages.push_back({"level" + std::to_string(n) + "_intro", n, "intro"});
    for (int n : levelNumbers()) pages.push_back({"level" + std::to_string(n) + "_complete", n, "walkthrough"});
    return pages;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTextContrast, ::testing::ValuesIn(everyPage()),
                         [](const auto& info) { return info.param.name; });

// ---- each level played through: its room views, captions and close-ups as the walkthrough
// meets them (after every tap, drag and wait that changed what is on the stage)

// Texts that fail, by their words, with what was measured the first time.
using Faults = std::map<std::string, std::string>;

class PlayedTextContrast : public ::testing::TestWithParam<int> {};

TEST_P(PlayedTextContrast, EveryTextAlongTheWalkthroughStandsOut) {
    const int level = GetParam();
    const auto commands = walkthroughCommands(walkthroughScript(level));
    const auto data = scratchDir("played-contrast");
    InkMeter meter;
    Faults faults;
    int states = 0;
    {
        HeadlessGame game(data);
        std::ostringstream out;
        runner::Runner run(game, out);
        DrawList last;
        for (const auto& c : commands) {
            ASSERT_NO_THROW(run.step(c)) << c.text;
            if (!c.isInput() && c.op != runner::Op::Wait) continue;
            if (!levelState(game.game.shell().currentLevel())) continue;
            DrawList list = buildDrawList(game.game.stage());
            if (list == last) continue;
            ++states;
            for (const auto& r : meter.readings(list)) {
                if (r.worst >= 4.5 || faults.count(r.text)) continue;
                std::ostringstream why;
                why.precision(3);
                why << r.worst << ":1 (alpha " << r.alpha << ") at (" << r.x << ", " << r.y << "), after line " << c.line << ": " << c.text;
                faults[r.text] = why.str();
            }
            last = std::move(list);
        }
    }
    std::filesystem::remove_all(data);
    EXPECT_GT(states, 20) << "the walkthrough met few states of the level";
    for (const auto& [words, why] : faults) ADD_FAILURE() << '"' << words << "\": " << why;
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayedTextContrast, ::testing::ValuesIn(measuredLevelNumbers()), levelCaseName);

}  // namespace
}  // namespace lh::test
