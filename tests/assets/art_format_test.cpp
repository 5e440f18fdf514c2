/*
 * Loads art text from fixture files, folders and inline strings, then checks what arrives in a
 * Library. A load reads its lines, resolves names between symbols at the end, and fills the
 * Library only when everything holds, so the failure tests check both the message and that the
 * Library is unchanged. Some tests go on to build a Clip from a loaded Symbol and move it between
 * frames to see spans and keys take effect. Frames and lines count from 1, and frame spans include
 * both ends.
 */
#include "assets/art_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clip.h"

namespace fs = std::filesystem;
using namespace lh;

namespace {

const fs::path kFixtures = LH_FIXTURE_DIR;

// The message of the ArtError the load throws, or "" when it loads.
template <typename Load>
std::string errorOf(Load load) {
    // Only ArtError is turned into text. Any other exception passes through and fails the calling
    // test, so a load that breaks in an unexpected way is not mistaken for a reported error.
    try {
        load();
    } catch (const art::ArtError& e) {
        return e.what();
    }
    return "";
}

// GoogleTest builds a new fixture object for each test, so the sample is loaded again every time
// and a test can't see changes made by another. If the load throws in SetUp, the test body doesn't
// run.
class SampleArt : public ::testing::Test {
protected:
    void SetUp() override { art::loadFile(kFixtures / "sample.art", library); }
    const Symbol& symbol(const std::string& name) {
        const Symbol* s = library.find(name);
        EXPECT_NE(s, nullptr) << name;
        return *s;
    }
    Library library;
};

}  // namespace

TEST_F(SampleArt, SymbolsCarryFramesLabelsMaskAndSource) {
    ASSERT_EQ(library.symbols().size(), 3u);
    const Symbol& room = symbol("Room");
    EXPECT_EQ(room.frameCount, 10);
    EXPECT_FALSE(room.autoplay);
    // Labels are keyed by frame number, so the map compares in frame order whatever order the file
    // gives them in.
    EXPECT_EQ(room.labels, (std::map<int, std::string>{{1, "idle"}, {5, "open"}}));
    ASSERT_TRUE(room.mask.has_value());
    EXPECT_EQ(room.mask->w, 800);
    EXPECT_EQ(room.mask->h, 480);
    // The source is the path as it was given to the loader plus the line of the symbol's own
    // directive. Error messages for duplicate symbols quote this same text.
    EXPECT_EQ(room.source, (kFixtures / "sample.art").string() + ":5");

    const Symbol& lid = symbol("Lid");
    EXPECT_EQ(lid.frameCount, 3);
    EXPECT_TRUE(lid.autoplay);
    EXPECT_FALSE(lid.mask.has_value());
    EXPECT_EQ(symbol("Box").frameCount, 1);
}

TEST_F(SampleArt, ShapesKeepKindPointsStyleAndSpan) {
    const auto& shapes = symbol("Room").shapes;
    ASSERT_EQ(shapes.size(), 5u);

    EXPECT_EQ(shapes[0].kind, ShapeKind::Rect);
    // Fill and stroke are optional. Comparing one with a Color also fails when it is unset, so no
    // separate check for a value is needed here.
    EXPECT_EQ(shapes[0].style.fill, (Color{0x20, 0x30, 0x40, 255}));
    EXPECT_FALSE(shapes[0].style.stroke);
    EXPECT_EQ(shapes[0].frames.first, 1);
    EXPECT_EQ(shapes[0].frames.last, 10);

    const Shape& round = shapes[1];
    EXPECT_EQ(round.kind, ShapeKind::RoundRect);
    ASSERT_EQ(round.points.size(), 2u);
    EXPECT_EQ(round.points[0].x, 10);
    EXPECT_EQ(round.points[0].y, 20);
    EXPECT_EQ(round.points[1].x, 100);
    EXPECT_EQ(round.points[1].y, 50);
    EXPECT_EQ(round.radius, 8);
    EXPECT_EQ(round.style.fill, (Color{255, 255, 255, 0x80}));
    EXPECT_EQ(round.style.stroke, (Color{0, 0, 0, 255}));
    EXPECT_EQ(round.style.strokeWidth, 2);
    EXPECT_EQ(round.frames.first, 5);
    EXPECT_EQ(round.frames.last, 10);

    const Shape& ellipse = shapes[2];
    EXPECT_EQ(ellipse.kind, ShapeKind::Ellipse);
    EXPECT_EQ(ellipse.points[1].x, 30);
    EXPECT_EQ(ellipse.points[1].y, 20);
    EXPECT_FALSE(ellipse.style.fill);
    EXPECT_EQ(ellipse.style.strokeWidth, 1);
    // 0.5 has an exact binary form, so plain equality works. A value such as 0.1 times something
    // would need a tolerant comparison.
    EXPECT_EQ(ellipse.style.alpha, 0.5);

    EXPECT_EQ(shapes[3].kind, ShapeKind::Polygon);
    EXPECT_EQ(shapes[3].points.size(), 3u);

    const Shape& line = shapes[4];
    EXPECT_EQ(line.kind, ShapeKind::Line);
    ASSERT_EQ(line.points.size(), 3u);
    EXPECT_EQ(line.points[2].x, 10);
    EXPECT_EQ(line.style.strokeWidth, 3);
    EXPECT_EQ(line.frames.first, 2);
    EXPECT_EQ(line.frames.last, 4);
}

TEST_F(SampleArt, TextAndSounds) {
    const auto& texts = symbol("Room").texts;
    ASSERT_EQ(texts.size(), 1u);
    const TextElement& t = texts[0];
    EXPECT_EQ(t.text, "Say \"hi\" \\ bye");
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(t.width, 300);
    EXPECT_EQ(t.size, 24);
    EXPECT_EQ(t.color, (Color{255, 0xee, 0, 255}));
    EXPECT_EQ(t.align, TextAlign::Centre);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.frames.first, 3);
    // A span of one frame has the same first and last frame, because both ends are included.
    EXPECT_EQ(t.frames.last, 3);

    const TextElement& plain = symbol("Lid").texts.at(0);
    EXPECT_EQ(plain.align, TextAlign::Left);
    EXPECT_FALSE(plain.bold);
    EXPECT_EQ(plain.frames.last, 3);

    // Sound files are taken relative to the art file's folder.
    ASSERT_TRUE(library.hasSound("Button"));
    EXPECT_EQ(fs::path(library.sounds().at("Button")), (kFixtures / "sounds/click.wav").lexically_normal());
    // This sound loads although its file can't be found: the loader records the path without
    // looking for the file. Finding missing files is left to art::checkSoundFiles, which the
    // validator tests run on this same sample.
    EXPECT_EQ(fs::path(library.sounds().at("Bell")), (kFixtures / "sounds/no such bell.wav").lexically_normal());
}

TEST_F(SampleArt, PlacementsHaveSpansDepthAndCarriedKeys) {
    const auto& places = symbol("Room").placements;
    ASSERT_EQ(places.size(), 3u);
    const Placement& lid = places[0];
    EXPECT_EQ(lid.name, "lid");
    EXPECT_EQ(lid.symbol, "Lid");
    EXPECT_EQ(lid.frames.first, 1);
    EXPECT_EQ(lid.frames.last, 8);
    // Keys are stored complete: what a key line leaves out is filled in while loading. Code that
    // reads one key therefore needn't look back at earlier ones.
    ASSERT_EQ(lid.keys.size(), 3u);
    EXPECT_EQ(lid.keys[0].frame, 1);
    EXPECT_EQ(lid.keys[0].rotation, 90);
    // Key 5 gives position and alpha; the rotation carries on.
    EXPECT_EQ(lid.keys[1].frame, 5);
    EXPECT_EQ(lid.keys[1].x, 200);
    EXPECT_EQ(lid.keys[1].rotation, 90);
    EXPECT_EQ(lid.keys[1].alpha, 0.5);
    // Key 8 gives only a scale; position and alpha carry on from key 5.
    EXPECT_EQ(lid.keys[2].x, 200);
    EXPECT_EQ(lid.keys[2].alpha, 0.5);
    EXPECT_EQ(lid.keys[2].scaleX, 2);
    EXPECT_EQ(lid.keys[2].scaleY, 3);

    // A placement without an instance name is kept with an empty one. Its first key is on frame 6,
    // and it stays until Room's last frame, 10.
    EXPECT_EQ(places[1].name, "");
    EXPECT_EQ(places[1].keys.at(0).frame, 6);
    EXPECT_EQ(places[1].keys.at(0).scaleX, 0.5);
    EXPECT_EQ(places[1].keys.at(0).scaleY, 0.5);
    EXPECT_EQ(places[1].frames.last, 10);
    EXPECT_EQ(places[2].symbol, "Box");
    // Depth follows the order of placement in the symbol, not the order in which spans begin or
    // whether they overlap. Later placements are therefore drawn above earlier ones whenever both
    // are present.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(places[static_cast<size_t>(i)].depth, i);
}

TEST_F(SampleArt, LiveClipFollowsSpansAndInterpolatesKeys) {
    ClipPtr room = Clip::create(library, symbol("Room"));
    // A new clip stands on frame 1. Of Room's three placements only "lid" covers that frame, so
    // there is one child.
    ASSERT_EQ(room->children().size(), 1u);
    ClipPtr lid = room->child("lid");
    ASSERT_TRUE(lid);
    EXPECT_TRUE(lid->isPlaying());  // Lid is autoplay
    EXPECT_EQ(lid->x(), 100);

    room->gotoAndStop(3);  // halfway from key 1 to key 5
    // Moving within a placement's span keeps the same child object and only updates its
    // properties. Game code can hold on to the child across such moves.
    EXPECT_EQ(room->child("lid"), lid);
    // Frame 3 is (3 - 1) / (5 - 1) = 0.5 of the way. x goes from 100 to 200 and gives 150; alpha
    // goes from 1 to 0.5 and gives 0.75. Rotation is 90 at both keys, so it stays put.
    EXPECT_DOUBLE_EQ(lid->x(), 150);
    EXPECT_DOUBLE_EQ(lid->alpha(), 0.75);
    EXPECT_DOUBLE_EQ(lid->rotation(), 90);

    room->gotoAndStop(6);  // a third of the way from key 5 to key 8
    EXPECT_DOUBLE_EQ(lid->x(), 200);
    // Frame 6 is (6 - 5) / (8 - 5) = 1/3 of the way. scaleX runs from 1 to 2 and scaleY from 1 to
    // 3, so they gain 1/3 and 2/3. x is 200 at both keys.
    EXPECT_DOUBLE_EQ(lid->scaleX(), 1 + 1.0 / 3);
    EXPECT_DOUBLE_EQ(lid->scaleY(), 1 + 2.0 / 3);
    ASSERT_EQ(room->children().size(), 2u);
    EXPECT_EQ(room->children()[0], lid);
    EXPECT_EQ(room->children()[1]->symbol().name, "Lid");

    // On frame 9 the name "lid" belongs to a fresh Box, above the decoration placed before it.
    room->gotoAndStop("open");
    room->gotoAndStop(9);
    // Lid's span ended on frame 8, so the old clip is dead even though a child of the same name
    // exists. The name alone doesn't tell the two apart; a held pointer has to be asked whether it
    // is alive.
    EXPECT_FALSE(lid->alive());
    ASSERT_EQ(room->children().size(), 2u);
    EXPECT_EQ(room->children()[1]->name(), "lid");
    EXPECT_EQ(room->child("lid")->symbol().name, "Box");
}

TEST(ArtFolder, LoadsEveryArtFileInNameOrderAcrossFiles) {
    Library library;
    art::loadFolder(kFixtures / "folder", library);
    EXPECT_EQ(library.symbols().size(), 2u);
    ASSERT_TRUE(library.find("Hall"));
    EXPECT_EQ(library.find("Hall")->source, (kFixtures / "folder" / "a_room.art").string() + ":2");
    ClipPtr hall = Clip::create(library, *library.find("Hall"));
    ASSERT_TRUE(hall->child("key1"));
    EXPECT_EQ(hall->child("key1")->symbol().name, "Key");
}

TEST(ArtFolder, BadFoldersAndFilesNameThemselves) {
    Library library;
    EXPECT_EQ(errorOf([&] { art::loadFolder(kFixtures / "nowhere", library); }),
              (kFixtures / "nowhere").string() + ": no such folder");
    EXPECT_EQ(errorOf([&] { art::loadFolder(kFixtures / "sounds", library); }),
              (kFixtures / "sounds").string() + ": no .art files in the folder");
    EXPECT_EQ(errorOf([&] { art::loadFile(kFixtures / "missing.art", library); }),
              (kFixtures / "missing.art").string() + ": cannot open the file");

    fs::path broken = kFixtures / "broken" / "bad_colour.art";
    std::string expected = broken.string() + ":4: bad colour '#12345z'";
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // rest of the message, after the quoted colour, is left open here.
    EXPECT_EQ(errorOf([&] { art::loadFile(broken, library); }).rfind(expected, 0), 0u);
    EXPECT_EQ(errorOf([&] { art::loadFolder(kFixtures / "broken", library); }).rfind(expected, 0), 0u);
    // The one Library went through all five failed loads above and still holds no symbols.
    EXPECT_TRUE(library.symbols().empty());
}

struct BrokenCase {
    const char* text;
    int line;
    const char* message;  // expected to appear in the error after "broken.art:LINE: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be shown as raw bytes instead of its art text.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class BrokenArt : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenArt, FailsWithFileLineAndReason) {
    const BrokenCase& c = GetParam();
    Library library;
    std::string error = errorOf([&] { art::loadString(c.text, "broken.art", library); });
    std::string where = "broken.art:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Most cases have a good "symbol A" before the faulty line. It must not reach the library
    // either.
    EXPECT_TRUE(library.symbols().empty());
}

// Each case should hold just the fault it names, which is why several end with "symbol B": the
// place line then has a real target. Spans include both ends, so frames 1-5 and 5-9 of one
// instance name clash on frame 5. Keys must lie inside the place's span and may not go backwards,
// as key 3 after key 5 does.
INSTANTIATE_TEST_SUITE_P(
    Lines, BrokenArt,
    ::testing::Values(
        BrokenCase{"symbol A\nrekt 0 0 1 1 fill #000000\n", 2, "unknown directive 'rekt' (did you mean 'rect'?)"},
        BrokenCase{"symbol A\n  rect 0 0 ten 1 fill #000000", 2, "bad width 'ten': expected a number"},
        BrokenCase{"symbol A\nrect 0 0 1\n", 2, "missing height for 'rect'"},
        BrokenCase{"symbol A\nrect 0 0 1 1 fil #000000\n", 2, "unknown option 'fil' for 'rect' (did you mean 'fill'?)"},
        BrokenCase{"symbol A\nrect 0 0 1 1 fill #000000 fill #ffffff\n", 2, "'fill' given twice"},
        BrokenCase{"symbol A\nrect 0 0 1 1 fill red\n", 2, "bad colour 'red': expected #rrggbb or #rrggbbaa"},
        BrokenCase{"symbol A\nrect 0 0 1 1\n", 2, "'rect' draws nothing"},
        BrokenCase{"symbol A\nline 0 0 1 1 fill #000000\n", 2, "unknown option 'fill' for 'line'"},
        BrokenCase{"symbol A\npoly 0 0 1 1 2\n", 2, "'poly' has an x without its y"},
        BrokenCase{"symbol A\npoly 0 0 1 1 fill #000000\n", 2, "'poly' needs at least 3 points"},
        BrokenCase{"symbol A\nrect 0 0 1 1 fill #000000 alpha 2\n", 2, "alpha 2 is outside 0..1"},
        BrokenCase{"symbol A frames 4\n\nellipse 0 0 1 1 fill #000000 frames 2-5\n", 3,
                   "frames 2-5 go past the symbol's last frame 4"},
        BrokenCase{"symbol A frames 4\nlabel 2 x\nplace b B frames 3-2\nsymbol B", 3, "frames '3-2' run backwards"},
        BrokenCase{"symbol A frames 4\nlabel 5 end\n", 2, "frame 5 is past the symbol's last frame 4"},
        BrokenCase{"symbol A frames 4\nlabel 1 a\nlabel 2 a\n", 3, "label 'a' is already on frame 1"},
        BrokenCase{"symbol A frames 0\n", 1, "at least 1 frame"},
        BrokenCase{"symbol A frames 2.5\n", 1, "bad frame count '2.5': expected a whole number"},
        BrokenCase{"symbol A\nsymbol B\n# again\nsymbol A\n", 4, "symbol 'A' is already defined at broken.art:1"},
        BrokenCase{"symbol A frames 3\nkey 2 at 1 1\n", 2, "'key' before any 'place' in symbol 'A'"},
        BrokenCase{"symbol A frames 9\nplace b B frames 2-5\nkey 7 at 1 1\nsymbol B", 3,
                   "key frame 7 is outside the place's frames 2-5"},
        BrokenCase{"symbol A frames 9\nplace b B\nkey 5\nkey 3\nsymbol B", 4,
                   "key frame 3 comes before the previous key at frame 5"},
        BrokenCase{"symbol A frames 9\nplace b B frames 1-5\nplace b B frames 5-9\nsymbol B", 3,
                   "instance 'b' is already placed on frames 1-5 at broken.art:2"},
        BrokenCase{"label 1 start\n", 1, "'label' outside a symbol"},
        BrokenCase{"symbol A\ntext 0 0 100 hello\n", 2, "the string of 'text' goes in double quotes"},
        BrokenCase{"symbol A\ntext 0 0 100 \"open\n", 2, "string not closed"},
        BrokenCase{"symbol A\ntext 0 0 100 \"a\\n\"\n", 2, "unknown escape '\\n'"},
        BrokenCase{"symbol A\ntext 0 0 100 \"a\" align middle\n", 2, "bad alignment 'middle'"},
        BrokenCase{"symbol A/b\n", 1, "bad symbol name 'A/b'"},
        BrokenCase{"sound Click a.wav\nsound Click b.wav\n", 2, "sound 'Click' is already defined at broken.art:1"},
        BrokenCase{"sound Click\n", 1, "missing sound file for 'sound'"},
        // Found only once everything is read: the message points at the place line.
        BrokenCase{"symbol A\n  place door Dor\nsymbol Door\n", 2, "unknown symbol 'Dor' (did you mean 'Door'?)"},
        BrokenCase{"symbol A\nplace b B\nsymbol B\nplace a A\n", 4, "symbol 'A' contains itself: A > B > A"}));

// S0 places S1, which places S2, ... down to S{n-1}, which draws: symbols n deep.
std::string chainOfSymbols(int n) {
    std::string text;
    for (int i = 0; i + 1 < n; ++i) text += "symbol S" + std::to_string(i) + "\nplace - S" + std::to_string(i + 1) + "\n";
    return text + "symbol S" + std::to_string(n - 1) + "\nrect 0 0 1 1 fill #000000\n";
}

TEST(ArtReader, SymbolsNestAtMostTheBoundDeep) {
    // The bound is read from the reader, but the expected message below spells out 64. Changing
    // the constant means changing that text too.
    const int most = art::Reader::kMaxNesting;
    Library fits;
    art::loadString(chainOfSymbols(most), "chain.art", fits);
    EXPECT_EQ(fits.symbols().size(), static_cast<size_t>(most));

    // One deeper fails at the place line of the symbol that goes past the bound; a chain of
    // 50,000 (which overflowed the stack) fails the same way, without a walk as deep as it.
    for (int n : {most + 1, 50000}) {
        Library library;
        const std::string top = "S" + std::to_string(n - most - 1);
        const std::string error = errorOf([&] { art::loadString(chainOfSymbols(n), "chain.art", library); });
        EXPECT_EQ(error, "chain.art:" + std::to_string(2 * (n - most - 1) + 2) + ": symbol '" + top +
                             "' nests symbols more than 64 deep by placing 'S" + std::to_string(n - most) + "'");
        EXPECT_TRUE(library.symbols().empty());
    }
}

// L0 places L1 four times, L1 places L2 four times, ...: 876 bytes that would make 4^16 clips.
TEST(ArtReader, APlacementMakesAtMostTheBoundOfClips) {
    // Makes deep + 1 symbols. Each but the last takes 1 + wide lines, so L{i} is declared on line
    // i * (wide + 1) + 1.
    auto layers = [](int deep, int wide) {
        std::string text;
        for (int i = 0; i < deep; ++i) {
            text += "symbol L" + std::to_string(i) + "\n";
            for (int k = 0; k < wide; ++k) text += "place - L" + std::to_string(i + 1) + "\n";
        }
        return text + "symbol L" + std::to_string(deep) + "\nrect 0 0 1 1 fill #000000\n";
    };
    Library library;
    // A symbol counts itself plus everything its placements make. L8 makes 87381 clips, so L7
    // makes 1 + 4 * 87381 = 349525 and is the first past the bound, going up from the bottom. The
    // message points at L7's symbol line, 7 * 5 + 1 = 36, since no single placement is to blame.
    const std::string error = errorOf([&] { art::loadString(layers(16, 4), "wide.art", library); });
    // 1 + 4 + ... + 4^8 = 87381 clips is within the bound; L7 with one more layer is not.
    EXPECT_EQ(error, "wide.art:" + std::to_string(7 * 5 + 1) + ": symbol 'L7' makes more than 100000 clips when it is "
                         "placed (its placements, theirs and so on)");
    EXPECT_TRUE(library.symbols().empty());

    Library fits;
    // Eight layers put L0 at exactly those 87381 clips, so the same shape of text loads when it
    // stays under the bound.
    art::loadString(layers(8, 4), "wide.art", fits);
    EXPECT_EQ(fits.symbols().size(), 9u);
}

TEST(ArtReader, SymbolsMayUseSymbolsFromAnotherSource) {
    Library library;
    art::Reader reader(library);
    // Door isn't known yet at this point. The reader accepts the name and checks it in finish(),
    // so sources may be read in any order.
    reader.readString("symbol Hall\nplace door Door\n", "hall.art");
    reader.readString("symbol Door\nrect 0 0 1 1 fill #000000\n", "door.art");
    EXPECT_TRUE(library.symbols().empty());  // nothing arrives before finish()
    reader.finish();
    ASSERT_TRUE(library.find("Door"));
    EXPECT_EQ(library.find("Door")->source, "door.art:1");
}

TEST(ArtReader, FailedLoadLeavesLibraryAsItWas) {
    Library library;
    art::loadString("symbol Door\nrect 0 0 1 1 fill #000000\nsound Click c.wav\n", "door.art", library);

    // A clash with what is already loaded names where the first one came from.
    EXPECT_EQ(errorOf([&] { art::loadString("symbol Door\n", "again.art", library); }),
              "again.art:1: symbol 'Door' is already defined at door.art:1");
    // Window and the Clock sound are fine in themselves; only the unknown Wall is wrong, and that
    // shows once all lines are read. The whole load is dropped, which the counts below check for
    // both symbols and sounds.
    EXPECT_EQ(errorOf([&] {
                  art::loadString("symbol Window\nplace w Wall\nsound Clock k.wav\n", "window.art", library);
              }),
              "window.art:2: unknown symbol 'Wall'");
    EXPECT_EQ(library.symbols().size(), 1u);
    EXPECT_EQ(library.sounds().size(), 1u);
    EXPECT_FALSE(library.find("Window"));

    // Symbols already in the library can be placed by later loads.
    art::loadString("symbol Hall\nplace door Door\n", "hall.art", library);
    EXPECT_TRUE(library.find("Hall"));
}

TEST(ArtReader, CommentsBlankLinesAndHashColours) {
    Library library;
    art::loadString(
        "\xEF\xBB\xBF# leading comment\r\n"
        "\r\n"
        "   symbol   A\tframes 2   # trailing comment\r\n"
        "#rect 0 0 1 1 fill #ffffff\n"
        "rect 0 0 1 1 fill #ff000080 #\n",
        "a.art", library);
    const Symbol* a = library.find("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frameCount, 2);
    EXPECT_EQ(a->source, "a.art:3");
    ASSERT_EQ(a->shapes.size(), 1u);
    EXPECT_EQ(a->shapes[0].style.fill, (Color{255, 0, 0, 0x80}));
}

TEST(ArtReader, ReadmeExampleLoads) {
    std::ifstream in(fs::path(LH_ASSET_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    // Takes the first fenced block whose opening fence has no language tag. Putting another such
    // block before the example in the README would make this test load the wrong text.
    size_t start = readme.find("```\n");
    ASSERT_NE(start, std::string::npos);
    start += 4;
    size_t end = readme.find("```", start);
    Library library;
    // Only the text between the fences is passed on, so a line number in an error counts from the
    // start of the block and not of the README.
    art::loadString(readme.substr(start, end - start), "README.md", library);
    ASSERT_TRUE(library.find("Door"));
    EXPECT_EQ(library.find("Door")->frameOf("open"), 6);
    EXPECT_TRUE(library.hasSound("Creak"));
}

TEST(ArtReader, HiddenInstanceStartsInvisibleEachTimeItEntersItsSpan) {
    Library library;
    art::loadString("symbol Box frames 2\nplace clue Clue frames 1 hidden\nplace lid Clue\nsymbol Clue\n"
                    "rect 0 0 1 1 fill #ffffff\n",
                    "box.art", library);
    auto box = Clip::create(library, *library.find("Box"));
    ASSERT_TRUE(box->child("clue"));
    EXPECT_FALSE(box->child("clue")->visible());
    EXPECT_TRUE(box->child("lid")->visible());
    // Shows the clue by hand, then leaves its one-frame span and comes back. Re-entry applies
    // "hidden" again, so code that reveals an instance must do so after each entry. The lid has no
    // such option and starts visible.
    box->child("clue")->setVisible(true);
    box->gotoAndStop(2);
    box->gotoAndStop(1);
    EXPECT_FALSE(box->child("clue")->visible());
    EXPECT_EQ(errorOf([&] { art::loadString("symbol X\nplace c Clue hidden hidden\n", "x.art", library); }),
              "x.art:2: 'hidden' given twice");
}
