// One game under the explorer's hands: the headless game and a runner for its script lines,
// what the level's screen shows, when it has come to rest, and the state that matters for
// finishing the level, as a fingerprint. Every step it takes is written down as runner
// lines, so whatever it reached can be reached again with `--script`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "app/runner/runner.h"

namespace lh::explore {

using Lines = std::vector<std::string>;

// A line of a written path that ends the application there (the process is killed); what
// follows is a new run on the same saved games.
inline const std::string kKillLine = "# ---- killed here; a new run of the game on the same saved games";

struct GameSetup {
    int level = 1;
    std::filesystem::path assets = defaultAssetDir();
    LevelRegistry levels = gameLevels();
    std::filesystem::path dataDir;
    // The art already read, for a caller that starts many games; none: read from `assets`.
    std::shared_ptr<const Library> art;
};

class Play {
public:
    explicit Play(GameSetup setup);
    ~Play();

    // Runs script lines; throws runner::ScriptError when a line cannot be played.
    void run(const Lines& lines);
    // The application is killed where it stands (nothing more is saved) and started again
    // on the same saved games.
    void restart();

    // One displayed frame passes.
    void frame();
    // Something is still under way: input locked, a tween, an animation, an advert up, or a
    // delayed step waiting on its timer (a solve's success after 140 ms, a pop-up's second).
    bool busy() const;
    // Plays frames until the level has rested for a while (long enough for the longest of
    // its delays), closing any advert as a player would. Gives the lines that did it.
    // `atFrame` is called before each frame while something is under way, with the lines
    // played so far, the frame's number from 0 and whether the moment is one where a step's
    // course turns: the level's progress, its screen or the input lock changed in the frame
    // before, a delayed step ran or was set in it, or one is due in the coming frame.
    // It stops at the frame the exit dialog comes up (when it was not up already): the
    // dialog is a state of its own, which its answers leave.
    using FrameHook = std::function<void(const Lines& soFar, int frame, bool changed)>;
    Lines settle(const FrameHook& atFrame = {});
    // The level's progress, the label of its screen and the input lock, in short.
    std::string progress() const;
    // The level's progress alone: its flags, the items taken and the items held (as a set).
    std::string levelProgress() const;

    // What the player can change and what decides whether the level can still be finished:
    // the level's progress, the screen's clips and dialogs, the input lock.
    std::string fingerprint() const;
    // The same for a state where input is on while a step still runs, or the exit dialog is up.
    std::string midFingerprint() const;
    // The key the explorer knows a state by: with a step under way, also how many actions
    // the player took inside it and whether the game waits for the exit dialog after the
    // back key (where only item drops are tried): 1 just after the advert closed, 2 in the
    // frame before the dialog's step is due.
    std::string key(bool mid, int inside = 0, int dialogDue = 0) const {
        if (!mid) return fingerprint();
        return "inside=" + std::to_string(inside) + (dialogDue ? " dialog-due=" + std::to_string(dialogDue) + " " : " ") +
               midFingerprint();
    }
    bool complete() const;
    // Whether a save this game wrote was refused by the level's check when read back and set
    // aside: the progress is lost, and the search goes no further from there.
    bool ownSaveSetAside() const;
    // Whether the item is in the inventory, and the item the puzzle of zoom shot n uses up
    // when it is solved (0: none).
    bool holds(int item) const;
    // How many entries the level's clue journal holds.
    int journalEntries() const;
    int usedUpBySolving(int zoom) const;
    bool inputOn() const;
    bool adShown() const;
    bool exitDialogUp() const;

    // Lines from a new start to the level's first room view; and back into it on a later run
    // (to the intro page, then continue).
    Lines newGameLines() const;
    Lines continueLines() const;

    const std::string& levelPath() const { return levelPath_; }  // "StartGameMc/MainGameMc1"
    int level() const { return setup_.level; }
    HeadlessGame& game() { return *game_; }
    const HeadlessGame& game() const { return *game_; }
    ClipPtr levelClip() const;
    std::int64_t now() const { return game_->clock.now(); }

    static std::uint64_t hash(const std::string& fingerprint);

private:
    Lines introLines() const;
    std::unique_ptr<HeadlessGame> newGame() const;

    GameSetup setup_;
    std::string levelPath_;
    std::ostringstream sink_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<runner::Runner> runner_;
};

// The rest period that counts as "nothing moves": a little over the longest delay a step
// may start (1000 ms).
constexpr std::int64_t kRestMs = 1100;
// A step that has not come to rest after this long is taken as it stands.
constexpr std::int64_t kSettleLimitMs = 20000;

}  // namespace lh::explore
