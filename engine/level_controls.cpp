#include "level_controls.h"

#include "handler_keys.h"
#include "journal_layer.h"
#include "level_context.h"
#include "level_parts.h"

namespace lh {

void LevelControls::wire() {
    const LevelContext& level = parts_.level;
    level.wire(level.child("HOME_BTN"), handler_keys::kHome, [this] { homeTapped(); });
    if (auto home = level.child("HomeMc")) {
        level.wire(home->child("hmeYesBtn"), handler_keys::kHomeYes, [this] { homeConfirmed(); });
        level.wire(home->child("hmeNoBtn"), handler_keys::kHomeNo, [this] { homeDeclined(); });
        // While shown, the dialog is its own input layer: its buttons answer even when an
        // animation that started under it (the exit door swinging) has locked the game's input.
        level.shell().stage().addModal(home);
    }
    level.wire(level.child("HINT_BTN"), handler_keys::kHint, [this] { hintTapped(); });
    parts_.journalLayer.wire();
    watchConnection();
    checkConnection();
}

void LevelControls::stopWatching() {
    if (networkToken_ >= 0) parts_.level.shell().services().app.removeNetworkListener(networkToken_);
}

void LevelControls::homeTapped() {
    ShellForLevels& shell = parts_.level.shell();
    shell.playSound("Button");
    shell.homeDialogOpened();
    if (auto home = parts_.level.child("HomeMc")) home->setVisible(true);
}

void LevelControls::homeDeclined() {
    ShellForLevels& shell = parts_.level.shell();
    shell.playSound("Button");
    shell.homeDialogClosed();
    if (auto home = parts_.level.child("HomeMc")) home->setVisible(false);
}

void LevelControls::homeConfirmed() {
    ShellForLevels& shell = parts_.level.shell();
    const int number = parts_.level.data().level;
    auto keep = shell.heldLevel(number);  // this level lives to the end of the step
    shell.playSound("Button");
    parts_.engine.save();
    if (auto home = parts_.level.child("HomeMc")) home->setVisible(false);
    shell.levelLeft(number);
}

void LevelControls::hintTapped() {
    ShellForLevels& shell = parts_.level.shell();
    shell.playSound("Button");
    shell.hintOpened(parts_.engine.hintStep());
    if (auto w = parts_.level.child("watch_vid")) w->setVisible(false);
}

void LevelControls::watchConnection() {
    const LevelContext& level = parts_.level;
    auto popUp = level.child("popUp");
    if (popUp) {
        popUp->setVisible(false);
        level.wire(popUp->child("okBtn"), handler_keys::kNetworkOk, [this] { networkOkTapped(); });
        level.shell().stage().addModal(popUp);  // its own input layer while shown, as the home dialog
    }
    if (networkToken_ < 0)
        networkToken_ = level.shell().services().app.onNetworkChange(level.guard([this] { checkConnection(); }));
}

void LevelControls::networkOkTapped() {
    parts_.level.shell().playSound("Button");
    // Quitting from here keeps the game, as the exit dialog's yes does.
    parts_.engine.save();
    parts_.level.shell().services().app.exit();
}

void LevelControls::checkConnection() {
    const LevelContext& level = parts_.level;
    ShellForLevels& shell = level.shell();
    const NetworkInfo& net = shell.services().network;
    std::vector<NetworkInterfaceInfo> list;
    if (net.supported()) list = net.interfaces();
    for (const auto& itf : list) {
        if (itf.active) {
            connected_ = true;
            break;
        }
        connected_ = false;
    }
    if (connected_) {
        if (auto popUp = level.child("popUp")) popUp->setVisible(false);
        shell.connectionBack();
    } else if (level.levelClip() && level.levelClip()->currentFrame() >= 2) {
        shell.connectionLost();
        level.later(1000, [this] {
            // A drop shorter than this second is over already: no pop-up over play.
            ShellForLevels& shell = parts_.level.shell();
            if (!shell.heldForConnection()) return;
            shell.stopAllSounds();
            if (auto popUp = parts_.level.child("popUp")) popUp->setVisible(true);
        });
    }
}

}  // namespace lh
