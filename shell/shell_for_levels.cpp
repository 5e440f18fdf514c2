// What the shell does when a running level reports a moment of play (ShellForLevels).
#include "main_class.h"

namespace lh {

void MainClass::playSetUp() { gameStarted = true; }

void MainClass::playEnded() { gameStarted = false; }

bool MainClass::countersMayRun() const {
    return gameStarted && !hintPressed && !life_.inBackground() && !homePressed && !interstitialPausedGame;
}

void MainClass::newGameChosen() { life_.newGameStarted(); }

void MainClass::gameReset() {
    preloadInterstitialAd();
    life_.adBreakDueAgain();
}

void MainClass::homeDialogOpened() { homePressed = true; }

void MainClass::homeDialogClosed() { homePressed = false; }

void MainClass::hintOpened(int step) {
    hintPressed = true;
    hintStep_ = step;
    openWalkthroughIfAsked(levelNumber);
}

void MainClass::connectionLost() { interstitialPausedGame = true; }

void MainClass::connectionBack() {
    if (!interstitialPausedGame) return;
    interstitialPausedGame = false;
    destroyBanner();
    showBanner();
}

void MainClass::doorStartedOpening() { life_.doorOpened(); }

void MainClass::playAdBreakFromDoor() {
    auto nMc = rootChild("nMc");
    if (!nMc) return;
    nMc->setVisible(true);
    if (nMc->frameOf("a2")) nMc->gotoAndStop("a2");
    if (auto ins = adBreakAnimation; ins && ins->alive() && ins->frameOf("a2")) ins->gotoAndPlay("a2");
}

void MainClass::completePageShown() { life_.adBreakMarkedShown(); }

void MainClass::adBreakClipAtRest() {
    if (auto nMc = rootChild("nMc")) {
        if (nMc->frameOf("a1")) nMc->gotoAndStop("a1");
        nMc->setVisible(true);
    }
}

void MainClass::levelLeft(int level) {
    levelSlot(level) = nullptr;
    homePressed = false;
    gameStarted = false;
    // A lock a step of the level held (the home dialog answers under it) was to be let go
    // by that step's end, which goes with the level: the level select starts unlocked.
    unlockInput();
    goTo(Screen::LevelSelect);
}

}  // namespace lh
