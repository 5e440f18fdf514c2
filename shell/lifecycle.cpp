// Deactivation and resume, the device keys, the exit dialog and the end-of-level ad break.
#include "main_class.h"

namespace lh {

namespace {
// The exit dialog's buttons' tap handlers, taken off by name when the dialog is answered.
constexpr const char* kExitYes = "shell.exit.yes";
constexpr const char* kExitNo = "shell.exit.no";

bool within(const ClipPtr& c, const char* label) { return c && c->alive() && c->currentLabel() == label; }
bool fromFrame2(const ClipPtr& c) { return c && c->alive() && c->currentFrame() >= 2; }
}  // namespace

void MainClass::handleDeactivate() {
    life.deactivate();
    disposeInterstitial();
    if (onScreen(Screen::Game)) {
        ClipPtr nMc = rootChild("nMc");
        if (within(nMc, "a2"))
            if (ClipPtr ins = nMc->child("ins")) ins->stop();
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (within(curtain, "a3") && curtain->currentFrame() >= 2 && curtain->currentFrame() <= 75) curtain->stop();
    }
    if (onScreen(Screen::Loader)) {
        ClipPtr loader = rootChild("mainloadmc");
        if (within(loader, "a4")) {
            life.loaderHeldByDeactivation = true;
            loader->stop();
        }
    }
    if (onScreen(Screen::Game)) {
        saveLevelBeingPlayed();
        stopAllSounds();
    }
}

void MainClass::onResume() {
    life.resume();
    if (onScreen(Screen::Game)) {
        ClipPtr nMc = rootChild("nMc");
        if (within(nMc, "a2") && !life.adBreakShown)
            if (ClipPtr ins = nMc->child("ins")) ins->play();
        if (!within(nMc, "a2") && interstitialDisposed && !life.levelFinished) {
            interstitialDisposed = false;
            preloadInterstitialAd();
        }
    }
    if (onScreen(Screen::Loader) && life.loaderHeldByDeactivation) {
        life.loaderHeldByDeactivation = false;
        if (ClipPtr loader = rootChild("mainloadmc")) loader->play();
    }
    if (onScreen(Screen::Game)) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->play();
    }
}

void MainClass::handleActivate() { services_.app.setKeepAwake(true); }

void MainClass::handleKeys(KeyPress& key) {
    if (loaderStarted) {
        key.suppressDefault();
        // A layer the level has up (its journal) closes first, and nothing else happens.
        if (auto level = currentLevel(); level && onScreen(Screen::Game) && level->takeBackKey()) return;
        destroyBanner();
        onBackKey();
    } else if (key.key == DeviceKey::Back) {
        services_.app.exit();
    }
}

void MainClass::onBackKey() {
    life.backPressed = true;
    if (onScreen(Screen::Game) && !life.levelFinished && !life.adBreakRunning) {
        // During play the dialog comes after an interstitial; where none can be shown it
        // comes at once, and with the dialog up already a second press brings nothing new.
        if (life.exitDialogUp) return;
        if (interstitialPossible()) {
            life.exitDialogAfterInterstitial = true;
            showPendingInterstitial();
            return;
        }
    }
    disposeInterstitial();
    showExitDialog();
}

void MainClass::showExitDialog() {
    life.exitDialogShown();  // whatever path brought it, the dialog asked for is up
    if (onScreen(Screen::Loader)) {
        ClipPtr loader = rootChild("mainloadmc");
        if (within(loader, "a4")) {
            life.loaderHeldByExitDialog = true;
            loader->stop();
        }
    }
    if (onScreen(Screen::Game)) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->stop();
        ClipPtr nMc = rootChild("nMc");
        if (within(nMc, "a2"))
            if (ClipPtr ins = nMc->child("ins")) ins->stop();
        saveLevelBeingPlayed();
    }
    stopAllSounds();
    if (ClipPtr dialog = rootChild("ext_level")) {
        dialog->setPosition(0, 0);
        // The dialog is its own input layer: its buttons answer whatever the game's input
        // lock says, and the lock is left as the game's own steps set it (a key turning in
        // a lock keeps it on until its close-up shuts by itself).
        stage_.addModal(dialog);
        wire(dialog->child("exYes"), kExitYes, [this] { onExitConfirmed(); });
        wire(dialog->child("exNo"), kExitNo, [this] { onExitDeclined(); });
    }
    disposeInterstitial();
}

void MainClass::onExitConfirmed() {
    life.exitDialogAnswered();
    loaderStarted = false;
    if (ClipPtr dialog = rootChild("ext_level")) {
        unwire(dialog->child("exYes"), kExitYes, false);
        dialog->setPosition(0, kDialogHiddenY);
        stage_.removeModal(dialog);
    }
    saveIfPlaying();
    services_.app.exit();
}

void MainClass::onExitDeclined() {
    life.exitDialogAnswered();
    if (onScreen(Screen::Game)) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->play();
    }
    if (onScreen(Screen::LevelSelect) || onScreen(Screen::Game)) showBanner();
    if (onScreen(Screen::Loader) && life.loaderHeldByExitDialog) {
        life.loaderHeldByExitDialog = false;
        if (ClipPtr loader = rootChild("mainloadmc")) loader->play();
    }
    if (onScreen(Screen::Game)) {
        ClipPtr nMc = rootChild("nMc");
        if (!within(nMc, "a2") && interstitialDisposed && !life.levelFinished) {
            interstitialDisposed = false;
            preloadInterstitialAd();
        }
        if (within(nMc, "a2"))
            if (ClipPtr ins = nMc->child("ins")) ins->play();
    }
    if (ClipPtr dialog = rootChild("ext_level")) {
        unwire(dialog->child("exNo"), kExitNo, false);
        dialog->setPosition(0, kDialogHiddenY);
        stage_.removeModal(dialog);
    }
}

// ---- ad break

void MainClass::attachAdBreak() {
    adBreakClip = rootChild("nMc");
    if (!adBreakClip) return;
    adBreakClip->gotoAndStop("a1");
    attach(adBreakClip, {{"a1", [this] { adBreakRests(); }}, {"a2", [this] { adBreakBegins(); }}});
}

void MainClass::adBreakRests() { adBreakClip->gotoAndStop("a1"); }

void MainClass::adBreakBegins() {
    adBreakClip->gotoAndStop("a2");
    if (life.adBreakShown) return;
    adBreakAnimation = adBreakClip->child("ins");
    if (!adBreakAnimation) return;
    attach(adBreakAnimation, {{"a1", [this] { adBreakAnimationRests(); }},
                         {"a2", [this] { adBreakLocksInput(); }},
                         {"a3", [this] { adBreakShowsInterstitial(); }},
                         {"a4", [this] { adBreakEnds(); }}});
}

void MainClass::adBreakAnimationRests() { adBreakAnimation->gotoAndStop("a1"); }

void MainClass::adBreakLocksInput() {
    // The break animation goes on playing towards "a3", unless the exit dialog is up: then
    // it waits for the answer, halted as the dialog halts a break that runs (no plays it on).
    lockInput();
    life.adBreakRunning = true;
    if (life.exitDialogUp) adBreakAnimation->stop();
    else adBreakAnimation->play();
}

void MainClass::adBreakShowsInterstitial() {
    if (life.undisturbed()) showPendingInterstitial();
}

void MainClass::adBreakEnds() {
    unlockInput();
    life.adBreakRunning = false;  // the break is over, also where no after-interstitial step came
    adBreakAnimation->gotoAndStop("a4");
    adBreakClip->gotoAndStop("a1");
    if (auto level = currentLevel()) {
        level->removeLevelClips();
        level->showCompletePage();
    }
    afterInterstitial();
}

}  // namespace lh
