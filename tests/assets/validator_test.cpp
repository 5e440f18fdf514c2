/*
 * Checks the comparison of an art library with what the code expects to find in it: symbols,
 * labels, children, frame counts and sounds. A small art text is loaded into a library, a list of
 * expectations that it meets is built, and tests plant gaps in that list or write a faulty one,
 * then compare the reported problems word for word. The last tests cover sound files on disk and
 * the search for a similar name behind each "did you mean".
 */
#include "assets/validator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "assets/art_format.h"
#include "assets/near_names.h"

using namespace lh;
using art::Expectations;
using art::NeedSymbol;
using art::Problem;

namespace {

// A start page holding a level picker and an advert box, as the code reaches them.
const char* kArt = R"(
sound Button click.wav
sound Door door.wav

symbol Root frames 3
  label 1 intro
  label 3 play
  place level_ad LevelAd
  place StartGameMc StartGame frames 3

symbol LevelAd
  place LevelYes Button
  place levelNo Button

symbol StartGame frames 2
  place MainGameMc1 MainGame frames 1
  place MainGameMc1 MainGameAlt frames 2

symbol MainGame frames 4
  label 1 PLAYPAGE
  label 2 a1
  label 3 a2
  place - Button

symbol MainGameAlt frames 4
  label 1 PLAYPAGE
  label 2 a1
  label 3 a2
  place hint Button

symbol Button
  rect 0 0 10 10 fill #ffffff
)";

Library fixtureLibrary() {
    Library library;
    art::loadString(kArt, "pages.art", library);
    return library;
}

// Expectations the fixture just meets, returned fresh so that a test may spoil its own copy. Each
// entry holds a path, labels with their frames, children, and the least number of frames. An empty
// frame accepts the label wherever it is, and a count of 0 asks for nothing.
Expectations complete() {
    Expectations e;
    e.symbols.push_back({"Root", {{"intro", 1}, {"play", {}}}, {"level_ad/LevelYes", "level_ad/levelNo"}, 3});
    // The fixture places two symbols under `MainGameMc1`, and labels and frame counts are asked of
    // both. A child, in contrast, needs to be in only one of them, as `hint` below shows.
    e.symbols.push_back({"Root/StartGameMc/MainGameMc1", {{"PLAYPAGE", 1}, {"a1", {}}, {"a2", 3}}, {}, 4});
    // The child is found when any symbol placed under the name has it.
    e.symbols.push_back({"StartGame", {}, {"MainGameMc1/hint"}, 0});
    e.sounds = {"Button", "Door"};
    return e;
}

}  // namespace

TEST(Validator, CompleteArtHasNoProblems) {
    Library library = fixtureLibrary();
    EXPECT_EQ(art::validate(library, complete()), std::vector<Problem>{});
}

// Two planted slips give three problems, because the label `a3` is missing from both symbols at
// its path. `a1` and `a2` are each one edit from `a3`, and the first listed is offered.
TEST(Validator, PlantedMissingLabelAndMisnamedChild) {
    Library library = fixtureLibrary();
    Expectations e = complete();
    e.symbols[0].children.push_back("level_ad/levelYes");
    e.symbols[1].labels.push_back({"a3", {}});
    auto problems = art::validate(library, e);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].toString(), "Root/level_ad/levelYes: no child 'levelYes' in symbol LevelAd (pages.art:11) (did you mean 'LevelYes'?)");
    EXPECT_EQ(problems[0].suggestion, "LevelYes");
    // Both symbols that may stand at the path lack the label; near "a1" or "a2" is offered.
    EXPECT_EQ(problems[1].path, "Root/StartGameMc/MainGameMc1");
    EXPECT_EQ(problems[1].what, "no label 'a3' in symbol MainGame (pages.art:19) (did you mean 'a1'?)");
    EXPECT_EQ(problems[2].what, "no label 'a3' in symbol MainGameAlt (pages.art:25) (did you mean 'a1'?)");
}

// The missing `door` is asked for three times, as a child, as the step before `knob` and as the
// step before `handle`, yet gives one line. What lies beyond it, such as the label `x`, is not
// reported, since there is no symbol to look in.
TEST(Validator, ReportsEveryKindOfGapOnce) {
    Library library = fixtureLibrary();
    Expectations e;
    e.symbols.push_back({"root", {}, {}, 0});                                  // case slip in the symbol
    e.symbols.push_back({"Root", {{"play", 2}, {"ending", {}}}, {"door/knob", "door"}, 5});
    e.symbols.push_back({"Root/door/handle", {{"x", {}}}, {}, 0});            // same missing step again
    e.symbols.push_back({"Root/StartGameMc/MainGameMc1/hint", {}, {}, 0});    // only in one of the two
    e.sounds = {"button", "Creak"};
    auto problems = art::validate(library, e);

    std::vector<std::string> lines;
    for (auto& p : problems) lines.push_back(p.toString());
    // The order counts too: symbols come as listed, each with its labels, then its frame count,
    // then its children, and sounds come last. `hint` adds no line, as one of the two symbols has
    // it.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "root: no symbol 'root' in the library (did you mean 'Root'?)",
                         "Root: label 'play' is on frame 3 of symbol Root (pages.art:5), expected on frame 2",
                         "Root: no label 'ending' in symbol Root (pages.art:5)",
                         "Root: symbol Root (pages.art:5) has 3 frames, needs at least 5",
                         "Root/door: no child 'door' in symbol Root (pages.art:5)",
                         "sounds: no sound 'button' (did you mean 'Button'?)",
                         "sounds: no sound 'Creak'",
                     }));
    EXPECT_EQ(problems[0].suggestion, "Root");
    EXPECT_EQ(problems[2].suggestion, "");
}

// A child missing from both symbols gives one problem naming both, unlike a missing label, which
// gives one for each. The suggestion may come from either: `hint` is only in the second.
TEST(Validator, SearchesChildrenOfEverySymbolAtAStep) {
    Library library = fixtureLibrary();
    Expectations e;
    e.symbols.push_back({"StartGame/MainGameMc1/hnt", {}, {}, 0});
    auto problems = art::validate(library, e);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].toString(),
              "StartGame/MainGameMc1/hnt: no child 'hnt' in symbols MainGame (pages.art:19), MainGameAlt (pages.art:25) (did you mean 'hint'?)");
}

TEST(Validator, SoundFilesMustExist) {
    Library library;
    art::loadFile(std::filesystem::path(LH_FIXTURE_DIR) / "sample.art", library);
    auto problems = art::checkSoundFiles(library);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "sounds");
    EXPECT_NE(problems[0].what.find("sound 'Bell' not found"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].what.find("no such bell.wav"), std::string::npos) << problems[0];
}

// Letter case is ignored when counting edits, but a name differing only in case still beats one
// that is an edit away. `PLAYPAG` wins over `PLAY_PAGES` with one edit against two. An empty
// answer means that nothing is near enough to offer.
TEST(NearNames, OffersOnlyCloseNames) {
    struct Case {
        const char* wanted;
        std::vector<std::string> candidates;
        const char* expected;
    };
    const Case cases[] = {
        {"levelYes", {"levelNo", "LevelYes"}, "LevelYes"},         // case only
        {"PLAYPAGE", {"PLAY_PAGES", "PLAYPAG"}, "PLAYPAG"},        // fewer edits wins
        {"playpage", {"PLAYPAG", "PLAYPAGE"}, "PLAYPAGE"},         // case only beats one edit
        {"MainGameMc1", {"MainGameMc12", "MainGameMc3"}, "MainGameMc12"},  // tie: first listed
        {"hitMc", {"hitArea"}, ""},                                // four edits away
        {"a1", {"b2"}, ""},                                        // as many edits as letters
        {"a1", {"a2"}, "a2"},
        {"door", {"door"}, ""},                                    // never the name itself
        {"x", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(art::nearestName(c.wanted, c.candidates), c.expected) << c.wanted;
    // Two letters replaced and one added make 3.
    EXPECT_EQ(art::editDistance("kitten", "sitting"), 3);
    EXPECT_EQ(art::editDistance("", "abc"), 3);
    // A distance of 0 covers both a case slip and the very same name, so `nearestName` has to tell
    // them apart: it offers the first and not the second.
    EXPECT_EQ(art::editDistance("Door", "dOOR"), 0);
}
