// Where the application stands between the player, the device and the adverts: sent to the
// background, the exit dialog up, an ad break running. The shell changes it through the named
// steps below; the level engine reads it and reports the level's end through the shell.
#pragma once

namespace lh {

struct Lifecycle {
    bool deactivated = false;                  // the device sent the game to the background
    bool exitDialogUp = false;                 // the exit dialog is up (or asked for and coming)
    bool backPressed = false;                  // the back key was pressed and not yet answered
    bool exitDialogAfterInterstitial = false;  // the dialog follows the interstitial being shown
    bool loaderHeldByExitDialog = false;       // the loader stopped on its last part for the dialog
    bool loaderHeldByDeactivation = false;     // ... or for a spell in the background
    bool levelFinished = false;                // the exit door has started to open
    bool adBreakRunning = false;               // the end-of-level ad break is on
    bool adBreakShown = false;                 // the level's ad break has been shown already
    // Old names, for readers of the runner's dumps: GAME_DEACTIVE, isBackground, BackPressed,
    // ExitAdShow, LoadOnce, OnLoaderComplete, LevelCompletbg, FinalAdShow, adIsshowed.

    void deactivate() { deactivated = true; }
    // Back from the background: whatever the back key or the dialog held is let go.
    void resume() { deactivated = exitDialogUp = backPressed = false; }
    void exitDialogShown() { exitDialogUp = true; exitDialogAfterInterstitial = false; }
    void exitDialogAnswered() { exitDialogUp = backPressed = false; }
    // Nothing stands in the way of an interstitial the game asks for.
    bool undisturbed() const { return !exitDialogUp && !backPressed && !deactivated; }
};

}  // namespace lh
