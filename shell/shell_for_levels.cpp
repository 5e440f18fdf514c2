// What the shell does when a running level reports a moment of play (ShellForLevels).
#include "game_shell.h"

namespace lh {

void GameShell::playSetUp() { screens_.playSetUp(); }

void GameShell::playEnded() { screens_.playEnded(); }

bool GameShell::countersMayRun() const {
    return screens_.gameStarted() && !hintPressed_ && !life_.inBackground() && !homePressed_ && !interstitialPausedGame_;
}

void GameShell::newGameChosen() { life_.newGameStarted(); }

void GameShell::gameReset() {
    adverts_.preloadInterstitial();
    life_.adBreakDueAgain();
}

void GameShell::homeDialogOpened() { homePressed_ = true; }

void GameShell::homeDialogClosed() { homePressed_ = false; }

void GameShell::hintOpened(int step) {
    hintPressed_ = true;
    hintStep_ = step;
    openWalkthroughIfAsked(levelNumber());
}

void GameShell::connectionLost() { interstitialPausedGame_ = true; }

void GameShell::connectionBack() {
    if (!interstitialPausedGame_) return;
    interstitialPausedGame_ = false;
    adverts_.destroyBanner();
    adverts_.showBanner();
}

void GameShell::doorStartedOpening() { life_.doorOpened(); }

void GameShell::playAdBreakFromDoor() {
    auto nMc = rootChild("nMc");
    if (!nMc) return;
    nMc->setVisible(true);
    if (nMc->frameOf("a2")) nMc->gotoAndStop("a2");
    if (auto ins = adBreakAnimation_; ins && ins->alive() && ins->frameOf("a2")) ins->gotoAndPlay("a2");
}

void GameShell::completePageShown() { life_.adBreakMarkedShown(); }

void GameShell::adBreakClipAtRest() {
    if (auto nMc = rootChild("nMc")) {
        if (nMc->frameOf("a1")) nMc->gotoAndStop("a1");
        nMc->setVisible(true);
    }
}

void GameShell::levelLeft(int level) {
    levelSlot(level) = nullptr;
    homePressed_ = false;
    screens_.playEnded();
    // A lock a step of the level held (the home dialog answers under it) was to be let go
    // by that step's end, which goes with the level: the level select starts unlocked.
    unlockInput();
    goTo(Screen::LevelSelect);
}

}  // namespace lh
