// The controls beside the room views: the home button and its dialog, the hint button
// (the level's walkthrough video) and the network watch with its pop-up.
#include "level_engine.h"

namespace lh {

void LevelEngine::HINT_HOME_FUN() {
    wire(child("HOME_BTN"), "HOME_CLICK_FUN", [this] { HOME_CLICK_FUN(); });
    if (auto home = child("HomeMc")) {
        wire(home->child("hmeYesBtn"), "HOME_YES_FUN", [this] { HOME_YES_FUN(); });
        wire(home->child("hmeNoBtn"), "HOME_NO_FUN", [this] { HOME_NO_FUN(); });
        // While shown, the dialog is its own input layer: its buttons answer even when an
        // animation that started under it (the exit door swinging) has locked the game's input.
        shell_.stage().addModal(home);
    }
    wire(child("HINT_BTN"), "HINT_CLICK_FUN", [this] { HINT_CLICK_FUN(); });
    INTERNETCHECKFUN();
    isConnectionOn();
}

void LevelEngine::HOME_CLICK_FUN() {
    shell_.playSound("Button");
    shell_.HOME_PRESSED = true;
    if (auto home = child("HomeMc")) home->setVisible(true);
}

void LevelEngine::HOME_NO_FUN() {
    shell_.playSound("Button");
    shell_.HOME_PRESSED = false;
    if (auto home = child("HomeMc")) home->setVisible(false);
}

void LevelEngine::HOME_YES_FUN() {
    auto keep = shellSlot();  // this object lives to the end of the step
    shell_.playSound("Button");
    SAVE_FUN();
    if (auto home = child("HomeMc")) home->setVisible(false);
    shellSlot() = nullptr;
    shell_.HOME_PRESSED = false;
    shell_.GAME_STARTED = false;
    if (shell_.GAME_MC) shell_.GAME_MC->gotoAndStop("a4");
}

void LevelEngine::HINT_CLICK_FUN() {
    shell_.playSound("Button");
    shell_.HINT_PRESSED = true;
    shell_.HINT_CHECK_FUN(shell_.LEVEL_NUM);
    if (auto w = child("watch_vid")) w->setVisible(false);
}

void LevelEngine::INTERNETCHECKFUN() {
    auto popUp = child("popUp");
    if (popUp) {
        popUp->setVisible(false);
        wire(popUp->child("okBtn"), "okBtnFun", [this] { okBtnFun(); });
        shell_.stage().addModal(popUp);  // its own input layer while shown, as the home dialog
    }
    if (networkToken_ < 0)
        networkToken_ = shell_.services().app.onNetworkChange(guard([this] { onNetwork_ChangeHandler(); }));
}

void LevelEngine::okBtnFun() {
    shell_.playSound("Button");
    // Quitting from here keeps the game, as the exit dialog's yes does.
    SAVE_FUN();
    shell_.services().app.exit();
}

void LevelEngine::isConnectionOn() {
    const NetworkInfo& net = shell_.services().network;
    std::vector<NetworkInterfaceInfo> list;
    if (net.supported()) list = net.interfaces();
    for (const auto& itf : list) {
        if (itf.active) {
            hasWifi = true;
            break;
        }
        hasWifi = false;
    }
    if (hasWifi || hasMobile) {
        if (auto popUp = child("popUp")) popUp->setVisible(false);
        if (shell_.gameInterPause) {
            shell_.gameInterPause = false;
            shell_.destroyAd();
            shell_.banner_new();
        }
    } else if (GAME_LEVEL && GAME_LEVEL->currentFrame() >= 2) {
        shell_.gameInterPause = true;
        later(1000, [this] {
            // A drop shorter than this second is over already: no pop-up over play.
            if (!shell_.gameInterPause) return;
            shell_.stopAllSounds();
            if (auto popUp = child("popUp")) popUp->setVisible(true);
        });
    }
}

}  // namespace lh
