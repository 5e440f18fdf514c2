// The unlock dialog of levels 2 and 3 on the level-select screen.
#include "main_class.h"

namespace lh {

namespace {
constexpr double kHiddenY = -800;
}

void MainClass::Ad_Show_Func() {
    ClipPtr dialog = rootChild("level_ad");
    if (!dialog) return;
    dialog->setPosition(0, 0);
    Main_EnabledFunc();
    ClipPtr yes = dialog->child("levelYes");
    ClipPtr no = dialog->child("levelNo");
    if (yes) yes->setButtonMode(true);
    if (no) no->setButtonMode(true);
    preloadRewardAd();
    wire(yes, "Yes_Tween", [this] { Yes_Tween(); });
    wire(no, "No_Tween", [this] { No_Tween(); });
}

void MainClass::Yes_Tween() {
    if (onScreen("a4") && LEVEL_NUM == 2 && !LevelAdShow2 && !LevelAdShow) {
        showPendingReward();
        Main_DisabledFunc();
        later(1000, [this] {
            LevelAdShow2 = true;
            if (ClipPtr button = rootChild("L2")) button->gotoAndStop(1);
            Main_EnabledFunc();
        });
    }
    if (onScreen("a4") && LEVEL_NUM == 3 && !LevelAdShow3 && !LevelAdShow) {
        LevelAdShow3 = true;
        if (ClipPtr button = rootChild("L3")) button->gotoAndStop(1);
        showPendingReward();
    }
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kHiddenY);
        unwire(dialog->child("levelYes"), "Yes_Tween", false);
    }
}

void MainClass::No_Tween() {
    if (ClipPtr dialog = rootChild("level_ad")) {
        dialog->setPosition(0, kHiddenY);
        unwire(dialog->child("levelNo"), "No_Tween", false);
    }
}

}  // namespace lh
