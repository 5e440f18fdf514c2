// A save that fails is told in the game, not only on standard error: a save folder on a full
// disk, on a read-only disk or that is a file, and a saved game set aside as damaged, each
// bring a notice over the stage saying what was lost or kept aside and where; the notice
// takes no input; the runner's dump says whether each store's last write reached the disk.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/support/play_fixture.h"

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process of its own mount namespace, with a small tmpfs (`options`,
// as mount(8) takes them) mounted over `folder`; the child's test failures fail the test.
// Skipped where the process may not make a mount namespace (it is not root).
void withDiskAt(const fs::path& folder, const char* options, unsigned long flags, const std::function<void()>& body) {
    ::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        if (::mount("lanternhall-test", folder.c_str(), "tmpfs", flags, options) != 0) ::_exit(78);
        body();
        ::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here (not root?)";
    ASSERT_NE(WEXITSTATUS(status), 78) << "the tmpfs did not mount";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (its output is above)";
}

class SaveNotices : public PlayTest {
public:
    SaveNotices() : PlayTest(1) {}

    ClipPtr notice() { return shell().rootClip()->find("saveNotice"); }
    std::string line(const char* which) {
        ClipPtr c = shell().rootClip()->find(std::string("saveNotice/") + which);
        return c && c->text() ? *c->text() : std::string("(no notice)");
    }
    bool noticeShown() { return notice() && notice()->visible(); }
    bool onDisk() { return state()["stores_on_disk"]["Lanternhall_01"] == true; }

    // Into level 1 with the matches taken, then to the background, which saves.
    void playAndSave() {
        newGame();
        open(3);
        take(3, 1);
        run("deactivate");
    }

    // What a save that cannot reach the disk brings: the notice, saying what was not saved
    // and where, the stores' own copy kept, and the dump saying so.
    void expectNotSaved(const std::string& reason) {
        EXPECT_TRUE(noticeShown());
        EXPECT_EQ(line("what"), "Level 1 was not saved: " + reason + ".");
        EXPECT_NE(line("where").find("Lanternhall_01.json"), std::string::npos) << line("where");
        EXPECT_FALSE(onDisk());
        EXPECT_EQ(state()["stores"]["Lanternhall_01"]["OBJECTTAKE_ARR"][1][1], 1) << "the game keeps its progress";
    }
};

TEST_F(SaveNotices, ASaveThatReachesTheDiskBringsNoNotice) {
    playAndSave();
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(onDisk());
    EXPECT_TRUE(state()["stores_on_disk"]["Lanternhall_02"] == true) << "a store never written is what the disk holds";
}

TEST_F(SaveNotices, AFullDiskIsToldInTheGame) {
    withDiskAt(dataDir, "size=64k", 0, [&] {
        newGame();
        run("deactivate\nactivate");
        EXPECT_TRUE(onDisk()) << "the first save fits";
        {
            std::ofstream filler(dataDir / "filler");
            filler << std::string(128 * 1024, 'x');
        }
        open(3);
        take(3, 1);
        run("deactivate");
        expectNotSaved("the disk is full");
        EXPECT_NE(line("where").find("the last save there is kept"), std::string::npos) << line("where");
    });
}

TEST_F(SaveNotices, AReadOnlyDiskIsToldInTheGame) {
    withDiskAt(dataDir, "size=64k", MS_RDONLY, [&] {
        playAndSave();
        expectNotSaved("the save folder is read-only");
    });
}

TEST_F(SaveNotices, ASaveFolderThatIsAFileIsToldAtStartAndAtEachSave) {
    fs::remove_all(dataDir);
    std::ofstream(dataDir) << "not a folder";
    restart();
    run("wait 100");
    EXPECT_TRUE(noticeShown()) << "said as the game starts";
    EXPECT_EQ(line("what"), "Progress cannot be saved: the save folder is a file.");
    EXPECT_NE(line("where").find(dataDir.filename().string()), std::string::npos) << line("where");
    run("wait 9000");
    EXPECT_FALSE(noticeShown()) << "the notice goes by itself";
    playAndSave();
    expectNotSaved("the save folder is a file");
    fs::remove(dataDir);
}

// The notice lies over the top of the stage, home button and all, and takes no tap: the
// home button under it still opens the home dialog.
TEST_F(SaveNotices, TheNoticeTakesNoInput) {
    withDiskAt(dataDir, "size=64k", MS_RDONLY, [&] {
        playAndSave();
        run("activate\nwait 500");
        ASSERT_TRUE(noticeShown());
        EXPECT_FALSE(notice()->inputEnabled());
        EXPECT_FALSE(clip("HomeMc")->visible());
        tap("HOME_BTN");
        EXPECT_TRUE(clip("HomeMc")->visible()) << "the tap went through the notice to the home button";
    });
}

// A saved game that cannot be used is kept aside and said in the game, with where it is kept:
// a file that is not a store, and a store the level's own check refuses.
TEST_F(SaveNotices, ASavedGameSetAsideIsToldWithWhereItIsKept) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"GME_FRAME\": 3"},
        {"refused by the level", "{\"GME_FRAME\": 3}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dataDir)) fs::remove_all(e.path());
        std::ofstream(dataDir / "Lanternhall_01.json") << c.text;
        restart();
        toIntroPage();
        EXPECT_TRUE(noticeShown());
        EXPECT_EQ(line("what"), "Level 1's save could not be used: it is kept aside, and a new game starts.");
        EXPECT_EQ(line("where"), "Kept as " + (dataDir / "Lanternhall_01.json.damaged-1").string());
        EXPECT_TRUE(fs::exists(dataDir / "Lanternhall_01.json.damaged-1"));
    }
}

}  // namespace
}  // namespace lh::test
