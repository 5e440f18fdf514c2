/*
 * Keeps an open flag for each registered level and lets the player open a locked one from a dialog
 * on the level select. Showing the dialog wires its two buttons and starts loading a rewarded
 * video. Yes opens the level by its unlock kind, either at once or a second after the video is
 * asked for, then moves the level's button to frame 1 and rewrites the note of locked rooms. The
 * level is not passed in: it is the shell's current level number, read when yes is tapped.
 */
#include "unlocking.h"
#include "unlock_words.h"

#include <string>

#include "game_shell.h"

namespace lh {

namespace {
// A level that opens after its video does so this long after the video starts.
constexpr std::int64_t kOpenAfterVideoMs = 1000;
// The unlock dialog's buttons' tap handlers, taken off by name when the dialog is answered.
constexpr const char* kUnlockYes = "shell.unlock.yes";
constexpr const char* kUnlockNo = "shell.unlock.no";

void wire(const ClipPtr& clip, const std::string& key, Action fn) {
    if (!clip) return;
    clip->setButtonMode(true);
    clip->on(PointerEvent::Tap, key, std::move(fn));
}

void unwire(const ClipPtr& clip, const std::string& key) {
    if (clip) clip->off(PointerEvent::Tap, key);
}
}  // namespace

Unlocking::Unlocking(GameShell& shell, Scheduler& scheduler, const LevelRegistry& levels)
    : shell_(shell), scheduler_(scheduler), levels_(levels) {
    // Flags go in registry order but are looked up at number minus one, so the registry must list
    // its levels as 1, 2, 3 and so on without gaps.
    for (const LevelEntry& level : levels_) unlocked_.push_back(level.unlock == Unlock::Open);
}

Unlocking::~Unlocking() { *alive_ = false; }

ClipPtr Unlocking::rootChild(const char* name) const {
    const ClipPtr& root = shell_.rootClip();
    return root ? root->child(name) : nullptr;
}

void Unlocking::showDialog() {
    ClipPtr dialog = rootChild("level_ad");
    if (!dialog) return;
    dialog->setPosition(0, 0);
    shell_.unlockInput();
    ClipPtr yes = dialog->child("levelYes");
    ClipPtr no = dialog->child("levelNo");
    if (yes) yes->setButtonMode(true);
    if (no) no->setButtonMode(true);
    shell_.adverts().preloadRewardedVideo();
    wire(yes, kUnlockYes, [this] { accepted(); });
    wire(no, kUnlockNo, [this] { declined(); });
}

void Unlocking::accepted() {
    const int n = shell_.levelNumber();
    const LevelEntry* level = findLevel(levels_, n);
    // The null check comes first because unlocked(n) throws for a number that is not registered.
    if (level && shell_.onScreen(Screen::LevelSelect) && !unlocked(n) && !shell_.adverts().rewardedVideoShowing()) {
        const std::string button = "L" + std::to_string(n);
        switch (level->unlock) {
        case Unlock::Open: break;
        case Unlock::AfterVideo:
            shell_.adverts().showPendingRewardedVideo();
            shell_.lockInput();
            // The number is copied, so the room asked about opens even if the shell's level number
            // changes during the wait.
            scheduler_.after(kOpenAfterVideoMs, [this, alive = std::weak_ptr<bool>(alive_), n, button] {
                // The weak pointer expires with this object, so a late callback returns before
                // touching its members.
                if (!alive.lock()) return;
                unlock(n);
                if (ClipPtr b = rootChild(button.c_str())) b->gotoAndStop(1);
                showLockNote();
                shell_.unlockInput();
            });
            break;
        case Unlock::AtOnce:
            unlock(n);
            if (ClipPtr b = rootChild(button.c_str())) b->gotoAndStop(1);
            showLockNote();
            shell_.adverts().showPendingRewardedVideo();
            break;
        }
    }
    // Reached even when the checks above opened nothing, so yes takes the dialog away in either
    // case.
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelYes"), kUnlockYes);
    }
}

// The level select's note names the rooms still locked ("Room 3 opens ...", "Rooms 2 and 3
// open ..."), and is hidden once every room is open. How they open depends on whether an
// advert network is there to show the video (unlock_words.h).
void Unlocking::showLockNote() {
    ClipPtr note = rootChild("lockNote");
    if (!note) return;
    std::vector<int> locked;
    for (const LevelEntry& level : levels_)
        if (!unlocked(level.number)) locked.push_back(level.number);
    note->setVisible(!locked.empty());
    if (locked.empty()) return;
    const std::string how = unlockWords(shell_.services().ads.isAvailable()).opens;
    std::string rooms;
    // Locked rooms 2, 3 and 5 become "2, 3 and 5": no separator before the first, "and" before the
    // last, a comma before those between.
    for (std::size_t i = 0; i < locked.size(); ++i)
        rooms += (i == 0 ? "" : i + 1 == locked.size() ? " and " : ", ") + std::to_string(locked[i]);
    note->setText(locked.size() == 1 ? "Room " + rooms + " opens " + how : "Rooms " + rooms + " open " + how);
}

void Unlocking::declined() {
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelNo"), kUnlockNo);
    }
}

}  // namespace lh
