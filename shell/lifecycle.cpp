// Deactivation and resume, the device keys, the exit dialog and the end-of-level ad break.
#include "game_shell.h"

namespace lh {

namespace {
// The exit dialog's buttons' tap handlers, taken off by name when the dialog is answered.
constexpr const char* kExitYes = "shell.exit.yes";
constexpr const char* kExitNo = "shell.exit.no";

bool within(const ClipPtr& c, const char* label) { return c && c->alive() && c->currentLabel() == label; }
bool fromFrame2(const ClipPtr& c) { return c && c->alive() && c->currentFrame() >= 2; }
}  // namespace

void GameShell::handleDeactivate() {
    life_.deactivated();
    adverts_.disposeInterstitial();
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
            life_.loaderHeldInBackground();
            loader->stop();
        }
    }
    if (onScreen(Screen::Game)) {
        saveLevelBeingPlayed();
        stopAllSounds();
    }
}

void GameShell::onResume() {
    life_.resumed();
    if (onScreen(Screen::Game)) {
        ClipPtr nMc = rootChild("nMc");
        if (within(nMc, "a2") && !life_.adBreakShown())
            if (ClipPtr ins = nMc->child("ins")) ins->play();
        if (!within(nMc, "a2") && !life_.levelFinished()) adverts_.reloadIfDisposed();
    }
    if (onScreen(Screen::Loader) && life_.loaderWaitsInBackground()) {
        life_.loaderLetGoFromBackground();
        if (ClipPtr loader = rootChild("mainloadmc")) loader->play();
    }
    if (onScreen(Screen::Game)) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->play();
    }
}

void GameShell::handleActivate() { services_.app.setKeepAwake(true); }

void GameShell::handleKeys(KeyPress& key) {
    if (screens_.loaderStarted()) {
        key.suppressDefault();
        // A layer the level has up (its journal) closes first, and nothing else happens.
        if (auto level = currentLevel(); level && onScreen(Screen::Game) && level->takeBackKey()) return;
        adverts_.destroyBanner();
        onBackKey();
    } else if (key.key == DeviceKey::Back) {
        services_.app.exit();
    }
}

void GameShell::onBackKey() {
    life_.backKeyPressed();
    if (onScreen(Screen::Game) && !life_.levelFinished() && !life_.adBreakRunning()) {
        // During play the dialog comes after an interstitial; where none can be shown it
        // comes at once, and with the dialog up already a second press brings nothing new.
        if (life_.exitDialogUp()) return;
        if (interstitialPossible()) {
            life_.exitDialogAwaitsInterstitial();
            adverts_.showPendingInterstitial();
            return;
        }
    }
    adverts_.disposeInterstitial();
    showExitDialog();
}

void GameShell::showExitDialog() {
    life_.exitDialogShown();  // whatever path brought it, the dialog asked for is up
    if (onScreen(Screen::Loader)) {
        ClipPtr loader = rootChild("mainloadmc");
        if (within(loader, "a4")) {
            life_.loaderHeldForExitDialog();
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
    adverts_.disposeInterstitial();
}

void GameShell::onExitConfirmed() {
    life_.exitDialogAnswered();
    screens_.forgetLoaderStarted();
    if (ClipPtr dialog = rootChild("ext_level")) {
        unwire(dialog->child("exYes"), kExitYes, false);
        dialog->setPosition(0, kDialogHiddenY);
        stage_.removeModal(dialog);
    }
    saveIfPlaying();
    services_.app.exit();
}

void GameShell::onExitDeclined() {
    life_.exitDialogAnswered();
    if (onScreen(Screen::Game)) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->play();
    }
    if (onScreen(Screen::LevelSelect) || onScreen(Screen::Game)) adverts_.showBanner();
    if (onScreen(Screen::Loader) && life_.loaderWaitsForExitDialog()) {
        life_.loaderLetGoByExitDialog();
        if (ClipPtr loader = rootChild("mainloadmc")) loader->play();
    }
    if (onScreen(Screen::Game)) {
        ClipPtr nMc = rootChild("nMc");
        if (!within(nMc, "a2") && !life_.levelFinished()) adverts_.reloadIfDisposed();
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

void GameShell::attachAdBreak() {
    adBreakClip_ = rootChild("nMc");
    if (!adBreakClip_) return;
    adBreakClip_->gotoAndStop("a1");
    attach(adBreakClip_, {{"a1", [this] { adBreakRests(); }}, {"a2", [this] { adBreakBegins(); }}});
}

void GameShell::adBreakRests() { adBreakClip_->gotoAndStop("a1"); }

void GameShell::adBreakBegins() {
    adBreakClip_->gotoAndStop("a2");
    if (life_.adBreakShown()) return;
    adBreakAnimation_ = adBreakClip_->child("ins");
    if (!adBreakAnimation_) return;
    attach(adBreakAnimation_, {{"a1", [this] { adBreakAnimationRests(); }},
                         {"a2", [this] { adBreakLocksInput(); }},
                         {"a3", [this] { adBreakShowsInterstitial(); }},
                         {"a4", [this] { adBreakEnds(); }}});
}

void GameShell::adBreakAnimationRests() { adBreakAnimation_->gotoAndStop("a1"); }

void GameShell::adBreakLocksInput() {
    // The break animation goes on playing towards "a3", unless the exit dialog is up: then
    // it waits for the answer, halted as the dialog halts a break that runs (no plays it on).
    lockInput();
    life_.adBreakStarted();
    if (life_.exitDialogUp()) adBreakAnimation_->stop();
    else adBreakAnimation_->play();
}

void GameShell::adBreakShowsInterstitial() {
    if (life_.undisturbed()) adverts_.showPendingInterstitial();
}

void GameShell::adBreakEnds() {
    unlockInput();
    life_.adBreakEnded();  // the break is over, also where no after-interstitial step came
    adBreakAnimation_->gotoAndStop("a4");
    adBreakClip_->gotoAndStop("a1");
    screens_.showCompletePage();
    adverts_.afterInterstitial();
}

// ---- the after-interstitial step

void GameShell::continueAfterInterstitial() {
    // The loader: still on its "a4" section, the title screen follows 700 ms later.
    if (onScreen(Screen::Loader) && screens_.loaderStarted()) {
        ClipPtr loader = rootChild("mainloadmc");
        if (loader && loader->currentLabel() == "a4") {
            later(700, [this] {
                adverts_.interstitialStepTaken();
                life_.loaderLetGoFromBackground();
                // Only while the loader is still up: a quick player may have gone on already.
                if (onScreen(Screen::Loader)) goTo(Screen::Title);
            });
        }
    }
    // The exit path during play: the exit dialog follows 500 ms later. Off the game screen
    // the request lapses, so that no later step opens a dialog nobody is waiting for.
    if (life_.exitDialogAfterInterstitial()) {
        life_.interstitialGoneBeforeExitDialog();
        if (onScreen(Screen::Game)) {
            adverts_.interstitialStepTaken();
            later(500, [this] { showExitDialog(); });
        }
    }
}

void GameShell::finishAdBreakAfterInterstitial() {
    if (!(onScreen(Screen::Game) && life_.adBreakRunning())) return;
    std::uint64_t visit = screens_.gameVisit();
    later(700, [this, visit] {
        adverts_.interstitialStepTaken();
        life_.loaderLetGoFromBackground();
        life_.adBreakEnded();
        // If the player has left this game screen meanwhile (the complete page's next-level
        // button), the ad break is over already: touch neither the clips nor a new level.
        if (visit != screens_.gameVisit() || !onScreen(Screen::Game)) return;
        life_.adBreakMarkedShown();
        if (adBreakClip_ && adBreakClip_->alive()) {
            adBreakClip_->setVisible(false);
            adBreakClip_->gotoAndStop("a1");
        }
        screens_.showCompletePage();
    });
}

}  // namespace lh
