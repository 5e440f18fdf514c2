// The controls beside the room views: the home button and its dialog, the hint button
// (the level's walkthrough, opened at the player's next step) and the network watch with its
// pop-up.
#include "level_engine.h"

#include "handler_keys.h"
#include "journal_layer.h"

namespace lh {

void LevelEngine::wireHomeAndHint() {
    wire(child("HOME_BTN"), handler_keys::kHome, [this] { onHomeTapped(); });
    if (auto home = child("HomeMc")) {
        wire(home->child("hmeYesBtn"), handler_keys::kHomeYes, [this] { onHomeConfirmed(); });
        wire(home->child("hmeNoBtn"), handler_keys::kHomeNo, [this] { onHomeDeclined(); });
        // While shown, the dialog is its own input layer: its buttons answer even when an
        // animation that started under it (the exit door swinging) has locked the game's input.
        shell_.stage().addModal(home);
    }
    wire(child("HINT_BTN"), handler_keys::kHint, [this] { onHintTapped(); });
    journalLayer().wire();
    watchConnection();
    checkConnection();
}

void LevelEngine::onHomeTapped() {
    shell_.playSound("Button");
    shell_.homeDialogOpened();
    if (auto home = child("HomeMc")) home->setVisible(true);
}

void LevelEngine::onHomeDeclined() {
    shell_.playSound("Button");
    shell_.homeDialogClosed();
    if (auto home = child("HomeMc")) home->setVisible(false);
}

void LevelEngine::onHomeConfirmed() {
    auto keep = shell_.heldLevel(data_.level);  // this object lives to the end of the step
    shell_.playSound("Button");
    save();
    if (auto home = child("HomeMc")) home->setVisible(false);
    shell_.levelLeft(data_.level);
}

void LevelEngine::onHintTapped() {
    shell_.playSound("Button");
    shell_.hintOpened(hintStep());
    if (auto w = child("watch_vid")) w->setVisible(false);
}

int LevelEngine::hintStep() const {
    return nextHintStep(data_.hintSteps, HintProgress{progressFlags, takenFlags, heldItems, gameComplete});
}

void LevelEngine::watchConnection() {
    auto popUp = child("popUp");
    if (popUp) {
        popUp->setVisible(false);
        wire(popUp->child("okBtn"), handler_keys::kNetworkOk, [this] { onNetworkOkTapped(); });
        shell_.stage().addModal(popUp);  // its own input layer while shown, as the home dialog
    }
    if (networkToken_ < 0)
        networkToken_ = shell_.services().app.onNetworkChange(guard([this] { onConnectionChange(); }));
}

void LevelEngine::onNetworkOkTapped() {
    shell_.playSound("Button");
    // Quitting from here keeps the game, as the exit dialog's yes does.
    save();
    shell_.services().app.exit();
}

void LevelEngine::checkConnection() {
    const NetworkInfo& net = shell_.services().network;
    std::vector<NetworkInterfaceInfo> list;
    if (net.supported()) list = net.interfaces();
    for (const auto& itf : list) {
        if (itf.active) {
            connected = true;
            break;
        }
        connected = false;
    }
    if (connected) {
        if (auto popUp = child("popUp")) popUp->setVisible(false);
        shell_.connectionBack();
    } else if (levelRoot && levelRoot->currentFrame() >= 2) {
        shell_.connectionLost();
        later(1000, [this] {
            // A drop shorter than this second is over already: no pop-up over play.
            if (!shell_.heldForConnection()) return;
            shell_.stopAllSounds();
            if (auto popUp = child("popUp")) popUp->setVisible(true);
        });
    }
}

}  // namespace lh
