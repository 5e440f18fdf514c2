// Where the application stands between the player, the device and the adverts: sent to the
// background, the exit dialog asked for or up, the loader held, the exit door open, the
// end-of-level ad break. Each of these is an enum of its own states; the shell changes them
// only through the named events below, whose transitions are all in lifecycle_state.cpp, and
// reads them through the questions after them.
#pragma once

namespace lh {

class Lifecycle {
public:
    // The device has the game in front, or sent it to the background.
    enum class Presence { Foreground, Background };
    // The exit dialog, and whether a back key press is still waiting for its answer.
    enum class ExitDialog {
        Closed,                       // no dialog, no back key waiting
        Asked,                        // the back key was pressed; the dialog is on its way
        AskedAfterInterstitial,       // ... and comes once the interstitial shown for it is gone
        AfterInterstitial,            // the same, the key's press let go by a spell in the background
        Up,                           // up, with no back key waiting (it came by another way)
        UpForBackKey,                 // up, asked for by the back key
    };
    // The loader's last part, stopped while the exit dialog is up or the game is away.
    enum class LoaderHold { Running, ForExitDialog, InBackground, ForBoth };
    // The level's exit door: closed, or open (the level is finished).
    enum class Door { Closed, Open };
    // The end-of-level ad break of the level being played.
    enum class AdBreak {
        Due,                          // not run yet
        Running,
        Shown,                        // run (or its complete page reached) for this game
        RunningAgain,                 // running, though marked shown already
    };

    // ---- events
    void deactivated();               // the device sent the game to the background
    void resumed();                   // back: whatever the back key or the dialog held is let go
    void backKeyPressed();
    void exitDialogAwaitsInterstitial();  // while the dialog is not up
    void interstitialGoneBeforeExitDialog();  // the dialog it held back is no longer waited for there
    void exitDialogShown();
    void exitDialogAnswered();
    void loaderHeldForExitDialog();
    void loaderHeldInBackground();
    void loaderLetGoByExitDialog();
    void loaderLetGoFromBackground();
    void doorOpened();
    void newGameStarted();            // the door is closed again
    void adBreakStarted();
    void adBreakEnded();
    void adBreakMarkedShown();
    void adBreakDueAgain();           // a new game (or a reset one) gets its own ad break

    // ---- questions
    bool inBackground() const { return presence_ == Presence::Background; }
    bool exitDialogUp() const { return exitDialog_ == ExitDialog::Up || exitDialog_ == ExitDialog::UpForBackKey; }
    bool backKeyWaiting() const;
    bool exitDialogAfterInterstitial() const;
    bool loaderWaitsForExitDialog() const { return loader_ == LoaderHold::ForExitDialog || loader_ == LoaderHold::ForBoth; }
    bool loaderWaitsInBackground() const { return loader_ == LoaderHold::InBackground || loader_ == LoaderHold::ForBoth; }
    bool levelFinished() const { return door_ == Door::Open; }
    bool adBreakRunning() const { return adBreak_ == AdBreak::Running || adBreak_ == AdBreak::RunningAgain; }
    bool adBreakShown() const { return adBreak_ == AdBreak::Shown || adBreak_ == AdBreak::RunningAgain; }
    // Nothing stands in the way of an interstitial the game asks for.
    bool undisturbed() const { return !exitDialogUp() && !backKeyWaiting() && !inBackground(); }

private:
    Presence presence_ = Presence::Foreground;
    ExitDialog exitDialog_ = ExitDialog::Closed;
    LoaderHold loader_ = LoaderHold::Running;
    Door door_ = Door::Closed;
    AdBreak adBreak_ = AdBreak::Due;
};

}  // namespace lh
