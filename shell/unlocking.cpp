// The unlock dialog of the locked levels on the level-select screen.
#include "main_class.h"
#include "unlock_words.h"

#include <string>
#include <vector>

namespace lh {

namespace {
// A level that opens after its video does so this long after the video starts.
constexpr std::int64_t kOpenAfterVideoMs = 1000;
// The unlock dialog's buttons' tap handlers, taken off by name when the dialog is answered.
constexpr const char* kUnlockYes = "shell.unlock.yes";
constexpr const char* kUnlockNo = "shell.unlock.no";
}

void MainClass::showUnlockDialog() {
    ClipPtr dialog = rootChild("level_ad");
    if (!dialog) return;
    dialog->setPosition(0, 0);
    unlockInput();
    ClipPtr yes = dialog->child("levelYes");
    ClipPtr no = dialog->child("levelNo");
    if (yes) yes->setButtonMode(true);
    if (no) no->setButtonMode(true);
    preloadRewardedVideo();
    wire(yes, kUnlockYes, [this] { onUnlockAccepted(); });
    wire(no, kUnlockNo, [this] { onUnlockDeclined(); });
}

void MainClass::onUnlockAccepted() {
    const LevelEntry* level = findLevel(levels_, levelNumber);
    if (level && onScreen(Screen::LevelSelect) && !levelUnlocked(levelNumber) && !rewardedVideoShowing) {
        const int n = levelNumber;
        const std::string button = "L" + std::to_string(n);
        switch (level->unlock) {
        case Unlock::Open: break;
        case Unlock::AfterVideo:
            showPendingRewardedVideo();
            lockInput();
            later(kOpenAfterVideoMs, [this, n, button] {
                unlockLevel(n);
                if (ClipPtr b = rootChild(button.c_str())) b->gotoAndStop(1);
                showLockNote();
                unlockInput();
            });
            break;
        case Unlock::AtOnce:
            unlockLevel(n);
            if (ClipPtr b = rootChild(button.c_str())) b->gotoAndStop(1);
            showLockNote();
            showPendingRewardedVideo();
            break;
        }
    }
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelYes"), kUnlockYes, false);
    }
}

// The level select's note names the rooms still locked ("Room 3 opens ...", "Rooms 2 and 3
// open ..."), and is hidden once every room is open. How they open depends on whether an
// advert network is there to show the video (unlock_words.h).
void MainClass::showLockNote() {
    ClipPtr note = rootChild("lockNote");
    if (!note) return;
    std::vector<int> locked;
    for (const LevelEntry& level : levels_)
        if (!levelUnlocked(level.number)) locked.push_back(level.number);
    note->setVisible(!locked.empty());
    if (locked.empty()) return;
    const std::string how = unlockWords(services_.ads.isAvailable()).opens;
    std::string rooms;
    for (std::size_t i = 0; i < locked.size(); ++i)
        rooms += (i == 0 ? "" : i + 1 == locked.size() ? " and " : ", ") + std::to_string(locked[i]);
    note->setText(locked.size() == 1 ? "Room " + rooms + " opens " + how : "Rooms " + rooms + " open " + how);
}

void MainClass::onUnlockDeclined() {
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelNo"), kUnlockNo, false);
    }
}

}  // namespace lh
