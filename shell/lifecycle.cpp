// Deactivation and resume, the device keys, the exit dialog and the end-of-level ad break.
#include "main_class.h"

namespace lh {

namespace {
constexpr double kHiddenY = -800;

bool within(const ClipPtr& c, const char* label) { return c && c->alive() && c->currentLabel() == label; }
bool fromFrame2(const ClipPtr& c) { return c && c->alive() && c->currentFrame() >= 2; }
}  // namespace

void MainClass::handleDeactivate() {
    GAME_DEACTIVE = true;
    disposeInterstitial();
    if (onScreen("a5")) {
        ClipPtr nMc = rootChild("nMc");
        if (within(nMc, "a2"))
            if (ClipPtr ins = nMc->child("ins")) ins->stop();
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (within(curtain, "a3") && curtain->currentFrame() >= 2 && curtain->currentFrame() <= 75) curtain->stop();
    }
    if (onScreen("a1")) {
        ClipPtr loader = rootChild("mainloadmc");
        if (within(loader, "a4")) {
            OnLoaderComplete = true;
            loader->stop();
        }
    }
    if (onScreen("a5")) {
        saveLevelBeingPlayed();
        stopAllSounds();
    }
}

void MainClass::onResume() {
    GAME_DEACTIVE = false;
    isBackground = false;
    BackPressed = false;
    if (onScreen("a5")) {
        ClipPtr nMc = rootChild("nMc");
        if (within(nMc, "a2") && !adIsshowed)
            if (ClipPtr ins = nMc->child("ins")) ins->play();
        if (!within(nMc, "a2") && addisposed && !LevelCompletbg) {
            addisposed = false;
            preloadInterstitialAd();
        }
    }
    if (onScreen("a1") && OnLoaderComplete) {
        OnLoaderComplete = false;
        if (ClipPtr loader = rootChild("mainloadmc")) loader->play();
    }
    if (onScreen("a5")) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->play();
    }
}

void MainClass::handleActivate() { services_.app.setKeepAwake(true); }

void MainClass::handleKeys(KeyPress& key) {
    if (onLoaderStart) {
        key.suppressDefault();
        destroyAd();
        ExitAdFun();
    } else if (key.key == DeviceKey::Back) {
        services_.app.exit();
    }
}

void MainClass::ExitAdFun() {
    BackPressed = true;
    if (onScreen("a5") && !LevelCompletbg && !FinalAdShow) {
        // During play the dialog comes after an interstitial; where none can be shown it
        // comes at once, and with the dialog up already a second press brings nothing new.
        if (isBackground) return;
        if (interstitialPossible()) {
            ExitAdShow = true;
            showPendingInterstitial();
            return;
        }
    }
    disposeInterstitial();
    ETween1();
}

void MainClass::ETween1() {
    isBackground = true;
    ExitAdShow = false;  // whatever path brought it, the dialog asked for is up
    if (onScreen("a1")) {
        ClipPtr loader = rootChild("mainloadmc");
        if (within(loader, "a4")) {
            LoadOnce = true;
            loader->stop();
        }
    }
    if (onScreen("a5")) {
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
        wire(dialog->child("exYes"), "ETween2", [this] { ETween2(); });
        wire(dialog->child("exNo"), "ETween3", [this] { ETween3(); });
    }
    disposeInterstitial();
}

void MainClass::ETween2() {
    isBackground = false;
    BackPressed = false;
    onLoaderStart = false;
    if (ClipPtr dialog = rootChild("ext_level")) {
        unwire(dialog->child("exYes"), "ETween2", false);
        dialog->setPosition(0, kHiddenY);
        stage_.removeModal(dialog);
    }
    if (onScreen("a5"))
        for (auto* obj : {&Obj1, &Obj2, &Obj3})
            if (*obj) (*obj)->SAVE_FUN();
    services_.app.exit();
}

void MainClass::ETween3() {
    isBackground = false;
    BackPressed = false;
    if (onScreen("a5")) {
        ClipPtr curtain = rootChild("Loadpan_mc");
        if (fromFrame2(curtain)) curtain->play();
    }
    if (onScreen("a4") || onScreen("a5")) banner_new();
    if (onScreen("a1") && LoadOnce) {
        LoadOnce = false;
        if (ClipPtr loader = rootChild("mainloadmc")) loader->play();
    }
    if (onScreen("a5")) {
        ClipPtr nMc = rootChild("nMc");
        if (!within(nMc, "a2") && addisposed && !LevelCompletbg) {
            addisposed = false;
            preloadInterstitialAd();
        }
        if (within(nMc, "a2"))
            if (ClipPtr ins = nMc->child("ins")) ins->play();
    }
    if (ClipPtr dialog = rootChild("ext_level")) {
        unwire(dialog->child("exNo"), "ETween3", false);
        dialog->setPosition(0, kHiddenY);
        stage_.removeModal(dialog);
    }
}

// ---- ad break

void MainClass::GAME_AD_FUN() {
    ADSCLIP = rootChild("nMc");
    if (!ADSCLIP) return;
    ADSCLIP->gotoAndStop("a1");
    attach(ADSCLIP, {{"a1", [this] { ADSCLIP_1(); }}, {"a2", [this] { ADSCLIP_2(); }}});
}

void MainClass::ADSCLIP_1() { ADSCLIP->gotoAndStop("a1"); }

void MainClass::ADSCLIP_2() {
    ADSCLIP->gotoAndStop("a2");
    if (adIsshowed) return;
    ADS_SUBCLIP = ADSCLIP->child("ins");
    if (!ADS_SUBCLIP) return;
    attach(ADS_SUBCLIP, {{"a1", [this] { ADS_SUBCLIP_1(); }},
                         {"a2", [this] { ADS_SUBCLIP_2(); }},
                         {"a3", [this] { ADS_SUBCLIP_3(); }},
                         {"a4", [this] { ADS_SUBCLIP_4(); }}});
}

void MainClass::ADS_SUBCLIP_1() { ADS_SUBCLIP->gotoAndStop("a1"); }

void MainClass::ADS_SUBCLIP_2() {
    // The break animation goes on playing towards "a3", unless the exit dialog is up: then
    // it waits for the answer, halted as the dialog halts a break that runs (no plays it on).
    Main_DisabledFunc();
    FinalAdShow = true;
    if (isBackground) ADS_SUBCLIP->stop();
    else ADS_SUBCLIP->play();
}

void MainClass::ADS_SUBCLIP_3() {
    if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::ADS_SUBCLIP_4() {
    Main_EnabledFunc();
    FinalAdShow = false;  // the break is over, also where no after-interstitial step came
    ADS_SUBCLIP->gotoAndStop("a4");
    ADSCLIP->gotoAndStop("a1");
    if (auto level = currentLevel()) {
        level->REMOVE_LIST();
        level->FINAL_PAGE_FUN();
    }
    InterstitialAdFun();
}

}  // namespace lh
