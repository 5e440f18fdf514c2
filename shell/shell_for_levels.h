// What a running level may ask of the shell, as zoom shots ask their level through ZoomHost:
// the stage and the device's services, the sounds and the input lock, and the moments of play
// the shell follows (play set up and ended, the home dialog, the hint, a dropped connection,
// the exit door, the complete page, leaving the level). GameShell implements it; the level
// engine knows the shell through this alone and never writes the shell's state itself.
#pragma once

#include <memory>
#include <string>

#include "level_object.h"
#include "platform/services/services.h"
#include "platform/stage.h"

namespace lh {

class ShellForLevels {
public:
    virtual ~ShellForLevels() = default;

    virtual Stage& stage() = 0;
    virtual Services& services() = 0;
    virtual void playSound(const std::string& name) = 0;
    // Plays a sound of a screen the player is about to see: at once, or, while an advert
    // covers the game, as soon as the advert has gone.
    virtual void playSoundWhenSeen(const std::string& name) = 0;
    virtual void stopAllSounds() = 0;
    // The whole game's input, the shell's root clip included.
    virtual void lockInput() = 0;
    virtual void unlockInput() = 0;

    // ---- play
    // Play is set up on the level's page, or is over (the level's clips taken down).
    virtual void playSetUp() = 0;
    virtual void playEnded() = 0;
    // The score and the time count: only while playing, with no dialog, hint, spell in the
    // background or dropped connection holding the game.
    virtual bool countersMayRun() const = 0;
    // The player chose a new game: the exit door of the last one is shut again.
    virtual void newGameChosen() = 0;
    // The level's tables start over: a fresh interstitial is loaded, the ad break is due again.
    virtual void gameReset() = 0;

    // ---- the home dialog and the hint
    virtual void homeDialogOpened() = 0;
    virtual void homeDialogClosed() = 0;
    virtual bool homeDialogUp() const = 0;
    // The hint button: the walkthrough of the level being played opens, at the step the
    // player stands before (from 1; 0 for the page's top).
    virtual void hintOpened(int step) = 0;

    // ---- the connection
    // The connection dropped with play on screen: the game holds until it comes back.
    virtual void connectionLost() = 0;
    // It came back: if it had held the game, the game goes on and the banner is shown afresh.
    virtual void connectionBack() = 0;
    virtual bool heldForConnection() const = 0;

    // ---- the exit door and the complete page
    virtual void doorStartedOpening() = 0;
    // The ad-break clip (nMc) shown from its "a2" and its animation playing from its "a2".
    virtual void playAdBreakFromDoor() = 0;
    // The complete page is up: the level's ad break counts as shown.
    virtual void completePageShown() = 0;
    // The ad-break clip back on its resting "a1", visible over the complete page.
    virtual void adBreakClipAtRest() = 0;

    // ---- leaving the level
    // The shell's hold on the level object of `level`: a step that ends in levelLeft keeps
    // this, so the object lives to the end of the step.
    virtual std::shared_ptr<LevelObject> heldLevel(int level) = 0;
    // The player leaves for the level select (home confirmed, next level): the shell lets go
    // of the level object and shows the level select.
    virtual void levelLeft(int level) = 0;
};

}  // namespace lh
