// The unlock dialog of the locked levels on the level-select screen.
#include "main_class.h"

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
                unlockInput();
            });
            break;
        case Unlock::AtOnce:
            unlockLevel(n);
            if (ClipPtr b = rootChild(button.c_str())) b->gotoAndStop(1);
            showPendingRewardedVideo();
            break;
        }
    }
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelYes"), kUnlockYes, false);
    }
}

void MainClass::onUnlockDeclined() {
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelNo"), kUnlockNo, false);
    }
}

}  // namespace lh
