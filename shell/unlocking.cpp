// The unlock dialog of levels 2 and 3 on the level-select screen.
#include "main_class.h"

namespace lh {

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
    wire(yes, "Yes_Tween", [this] { onUnlockAccepted(); });
    wire(no, "No_Tween", [this] { onUnlockDeclined(); });
}

void MainClass::onUnlockAccepted() {
    if (onScreen(Screen::LevelSelect) && levelNumber == 2 && !LevelAdShow2 && !rewardedVideoShowing) {
        showPendingRewardedVideo();
        lockInput();
        later(1000, [this] {
            LevelAdShow2 = true;
            if (ClipPtr button = rootChild("L2")) button->gotoAndStop(1);
            unlockInput();
        });
    }
    if (onScreen(Screen::LevelSelect) && levelNumber == 3 && !LevelAdShow3 && !rewardedVideoShowing) {
        LevelAdShow3 = true;
        if (ClipPtr button = rootChild("L3")) button->gotoAndStop(1);
        showPendingRewardedVideo();
    }
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelYes"), "Yes_Tween", false);
    }
}

void MainClass::onUnlockDeclined() {
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kDialogHiddenY);
        unwire(dialog->child("levelNo"), "No_Tween", false);
    }
}

}  // namespace lh
