/*
 * Checks the script language that drives the game and the runner that carries it out. Some tests
 * call the parser or the state lookup alone, some run scripts against a headless game, and the
 * last goes through script files, exit statuses and printed messages. Errors arrive as a
 * ScriptError holding a line number and a text, which are compared mostly by substring so that the
 * wording around them can change.
 */
#include <fstream>

#include "shell_fixture.h"

namespace lh::test {
namespace {

TEST(ScriptParser, BadLinesNameTheirLineAndWhatIsWrong) {
    struct Case { const char* script; int line; const char* what; };
    // The nan and inf cases matter because common number conversions accept those words, and a
    // position or a wait cannot use them.
    const Case cases[] = {
        {"wait 10\nfly 1 2\n", 2, "unknown command 'fly'"},
        {"tap 1\n", 1, "expected 'tap X Y'"},
        {"tap one 2\n", 1, "X must be a number"},
        {"tap nan 2\n", 1, "X must be a number, found 'nan'"},
        {"move 10 -inf\n", 1, "Y must be a number, found '-inf'"},
        {"wait inf\n", 1, "MS must be a number, found 'inf'"},
        {"key home\n", 1, "the key must be one of back, menu, search"},
        {"wait -5\n", 1, "whole number of milliseconds"},
        {"ads loads soon\n", 1, "loads must be one of ok, fail, pending"},
        {"expect root a2\n", 1, "VALUE must be JSON"},
        {"expect-clip L1 colour 1\n", 1, "the property must be one of"},
        {"# fine\n\n  network sideways\n", 3, "network must be one of on, off"},
        // What a bad line quotes is escaped and cut short.
        {"network o\xe2\x80\xaen\n", 1, "found 'o\\u{202e}n'"},
        {"tap 1\x1b[2J 2\n", 1, "control character in the line"},
    };
    for (const Case& c : cases) {
        try {
            runner::parseScript(c.script);
            // This records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const runner::ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.script;
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptParser, QuotesAtMost200Characters) {
    try {
        runner::parseScript("network " + std::string(100000, 'y') + "\n");
        ADD_FAILURE() << "accepted";
    } catch (const runner::ScriptError& e) {
        const std::string said = e.what();
        // Of 100000 characters the first 200 are quoted and the full length is given, so a huge
        // line cannot flood the report.
        EXPECT_NE(said.find("found '" + std::string(200, 'y') + "'... (100000 characters in all)"), std::string::npos) << said.size();
        EXPECT_LT(said.size(), 400u);
    }
}

// A byte-order mark before the first command is not part of it.
TEST(ScriptParser, AByteOrderMarkAtTheStartIsSkipped) {
    auto cmds = runner::parseScript("\xef\xbb\xbfwait 10\nnetwork off\n");
    // If the mark were kept, the first word would not be "wait" and parsing would throw before
    // this check.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "wait 10");
}

TEST(ScriptParser, CommentsAndJsonValues) {
    // A # starts a comment after a value but not inside a JSON string, so "#1 fan" has to survive
    // whole. The line that is just a comment yields no command.
    auto cmds = runner::parseScript("# a comment\nexpect shell.LEVEL_NUM 2 # trailing\nexpect x \"#1 fan\"\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].value, 2);
    EXPECT_EQ(cmds[1].value, "#1 fan");
}

TEST(StateLookup, DottedKeysReachIntoListsAndObjects) {
    nlohmann::json doc = {{"level", {{"HIT_ID_ARR", {0, 1, 0}}}}, {"root", "a2"}};
    bool found = false;
    EXPECT_EQ(runner::lookup(doc, "level.HIT_ID_ARR.1", &found), 1);
    EXPECT_TRUE(found);
    // Index 3 is one past the end of a list of three. The flag is still true from the lookup
    // before, so the call has to write false itself.
    runner::lookup(doc, "level.HIT_ID_ARR.3", &found);
    EXPECT_FALSE(found);
    // A path that goes on below a plain string is reported as not found.
    runner::lookup(doc, "root.x", &found);
    EXPECT_FALSE(found);
}

TEST_F(ShellTest, UnresolvedClipPathNamesThePathAndTheMissingName) {
    try {
        // 3500 ms brings up the title, where play_btn exists, so just the last part of the path
        // fails to resolve.
        r.run(runner::parseScript("wait 3500\ntap-clip play_btn/nothing\n"));
        FAIL() << "no error";
    } catch (const runner::ScriptError& e) {
        std::string m = e.what();
        EXPECT_EQ(e.line(), 2);
        EXPECT_NE(m.find("play_btn/nothing"), std::string::npos) << m;
        EXPECT_NE(m.find("no 'nothing' in 'play_btn'"), std::string::npos) << m;
    }
}

TEST_F(ShellTest, FailedExpectSaysWhatWasFound) {
    try {
        r.run(runner::parseScript("expect root \"a3\"\n"));
        FAIL() << "no error";
    } catch (const runner::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("found \"a1\""), std::string::npos) << e.what();
    }
}

TEST_F(ShellTest, ConditionLinesComeBeforeStartUp) {
    // The expect line is what starts the game; the two lines before it are already in force by
    // then, so the shell meets an advert service that is off.
    run("ads available off\nnetwork off\nexpect ads.interstitial \"none\"\n");
    EXPECT_TRUE(r.started());
    EXPECT_EQ(g.device.ads.interstitialsCreated(), 0) << "the service was off when the shell set it up";
}

TEST_F(ShellTest, InputAfterTheEndDoesNothing) {
    // The title would come at about 3400 ms, so root "a1" after 5000 ms shows that time no longer
    // moves the ended game.
    run("key back\nexpect ended true\nwait 5000\ntap 400 300\nexpect root \"a1\"\n");
}

TEST(ScriptFile, ExitStatusAndMessages) {
    auto dir = freshDataDir();
    std::filesystem::create_directories(dir);
    auto script = dir / "s.txt";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // runner reads it. The later rewrites rely on the same.
    std::ofstream(script) << "wait 3500\nexpect root \"a2\"\n";
    std::ostringstream out, err;
    EXPECT_EQ(runner::runScriptFile(script.string(), (dir / "data").string(), "", "", {}, out, err), 0) << err.str();
    std::ofstream(script) << "wait 3500\nexpect root \"a4\"\n";
    EXPECT_EQ(runner::runScriptFile(script.string(), (dir / "data").string(), "", "", {}, out, err), 1);
    EXPECT_NE(err.str().find("s.txt:line 2: expect root \"a4\": found \"a2\""), std::string::npos) << err.str();
    // A bad line stops the script before the game starts (which would make its save folder).
    std::ofstream(script) << "wait 3500\nkey back\ntap 400\n";
    std::ostringstream badErr;
    // The bad line is the third, so the two good lines before it must not have been carried out
    // either.
    EXPECT_EQ(runner::runScriptFile(script.string(), (dir / "fresh").string(), "", "", {}, out, badErr), 1);
    EXPECT_EQ(badErr.str(), script.string() + ":line 3: expected 'tap X Y'\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh"));
    // What the game's own checks quote from the script comes out escaped too.
    std::ofstream(script) << "wait 3500\ntap-clip play_btn/x\xe2\x80\xaey\n";
    std::ostringstream turnedErr;
    EXPECT_EQ(runner::runScriptFile(script.string(), (dir / "data").string(), "", "", {}, out, turnedErr), 1);
    EXPECT_NE(turnedErr.str().find("x\\u{202e}y"), std::string::npos) << turnedErr.str();
    // Finding the escaped form is not enough: the raw bytes must be absent from the whole message,
    // including any place that repeats the path.
    EXPECT_EQ(turnedErr.str().find("\xe2\x80\xae"), std::string::npos) << escapedText(turnedErr.str());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lh::test
