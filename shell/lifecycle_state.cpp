// Every transition of the application's lifecycle (lifecycle_state.h), event by event.
#include "lifecycle_state.h"

namespace lh {

using E = Lifecycle::ExitDialog;
using H = Lifecycle::LoaderHold;
using A = Lifecycle::AdBreak;

// Only the presence changes; the exit dialog, loader hold and ad break keep their states.
void Lifecycle::deactivated() { presence_ = Presence::Background; }

void Lifecycle::resumed() {
    presence_ = Presence::Foreground;
    // The dialog and the key's press are let go; an interstitial it waits for still brings it.
    exitDialog_ = exitDialog_ == E::AskedAfterInterstitial || exitDialog_ == E::AfterInterstitial ? E::AfterInterstitial : E::Closed;
}

// exitDialog_ folds two facts into one value: whether the back key was pressed, and whether the
// dialog is closed, awaiting an interstitial or up. A press sets the first and leaves the second,
// so repeating it changes nothing. Back during play, with an interstitial possible, goes Closed,
// Asked, AskedAfterInterstitial, Asked, UpForBackKey, then Closed once answered.
void Lifecycle::backKeyPressed() {
    switch (exitDialog_) {
    case E::Closed: exitDialog_ = E::Asked; break;
    case E::AfterInterstitial: exitDialog_ = E::AskedAfterInterstitial; break;
    case E::Up: exitDialog_ = E::UpForBackKey; break;
    case E::Asked:
    case E::AskedAfterInterstitial:
    case E::UpForBackKey: break;
    }
}

void Lifecycle::exitDialogAwaitsInterstitial() {
    switch (exitDialog_) {
    case E::Closed: exitDialog_ = E::AfterInterstitial; break;
    case E::Asked: exitDialog_ = E::AskedAfterInterstitial; break;
    case E::AskedAfterInterstitial:
    case E::AfterInterstitial:
    case E::Up:
    case E::UpForBackKey: break;
    }
}

// The key's press outlives the wait, so the dialog shown 500 ms later still counts as brought by
// it.
void Lifecycle::interstitialGoneBeforeExitDialog() {
    if (exitDialog_ == E::AskedAfterInterstitial) exitDialog_ = E::Asked;
    else if (exitDialog_ == E::AfterInterstitial) exitDialog_ = E::Closed;
}

void Lifecycle::exitDialogShown() {
    // Showing the dialog also ends a wait for an interstitial, so the after-interstitial step does
    // not bring it again.
    const bool forKey = exitDialog_ == E::Asked || exitDialog_ == E::AskedAfterInterstitial || exitDialog_ == E::UpForBackKey;
    exitDialog_ = forKey ? E::UpForBackKey : E::Up;
}

void Lifecycle::exitDialogAnswered() {
    exitDialog_ = exitDialog_ == E::AskedAfterInterstitial || exitDialog_ == E::AfterInterstitial ? E::AfterInterstitial : E::Closed;
}

bool Lifecycle::backKeyWaiting() const {
    return exitDialog_ == E::Asked || exitDialog_ == E::AskedAfterInterstitial || exitDialog_ == E::UpForBackKey;
}

bool Lifecycle::exitDialogAfterInterstitial() const {
    return exitDialog_ == E::AskedAfterInterstitial || exitDialog_ == E::AfterInterstitial;
}

// The two holds can overlap and each release lifts only its own: InBackground plus the exit dialog
// gives ForBoth, and letting go from the background then leaves ForExitDialog.
void Lifecycle::loaderHeldForExitDialog() {
    if (loader_ == H::Running) loader_ = H::ForExitDialog;
    else if (loader_ == H::InBackground) loader_ = H::ForBoth;
}

void Lifecycle::loaderHeldInBackground() {
    if (loader_ == H::Running) loader_ = H::InBackground;
    else if (loader_ == H::ForExitDialog) loader_ = H::ForBoth;
}

void Lifecycle::loaderLetGoByExitDialog() {
    if (loader_ == H::ForExitDialog) loader_ = H::Running;
    else if (loader_ == H::ForBoth) loader_ = H::InBackground;
}

void Lifecycle::loaderLetGoFromBackground() {
    if (loader_ == H::InBackground) loader_ = H::Running;
    else if (loader_ == H::ForBoth) loader_ = H::ForExitDialog;
}

void Lifecycle::doorOpened() { door_ = Door::Open; }
void Lifecycle::newGameStarted() { door_ = Door::Closed; }

void Lifecycle::adBreakStarted() {
    if (adBreak_ == A::Due) adBreak_ = A::Running;
    else if (adBreak_ == A::Shown) adBreak_ = A::RunningAgain;
}

// Clears only the running half, and a second call does nothing. Running goes to Due, which
// adBreakMarkedShown turns into Shown; if the player has left the game screen by then, it stays
// Due.
void Lifecycle::adBreakEnded() {
    if (adBreak_ == A::Running) adBreak_ = A::Due;
    else if (adBreak_ == A::RunningAgain) adBreak_ = A::Shown;
}

void Lifecycle::adBreakMarkedShown() {
    if (adBreak_ == A::Due) adBreak_ = A::Shown;
    else if (adBreak_ == A::Running) adBreak_ = A::RunningAgain;
}

// A running break goes on running; only the mark that it was shown is cleared.
void Lifecycle::adBreakDueAgain() {
    if (adBreak_ == A::Shown) adBreak_ = A::Due;
    else if (adBreak_ == A::RunningAgain) adBreak_ = A::Running;
}

}  // namespace lh
