// The application shell: the level objects, and what happens on deactivation, resume, the
// device keys, the exit dialog and the end-of-level ad break. Its parts keep their own state:
// the screens of the root clip (screens.h), the adverts (adverts.h), the unlocking of the
// locked levels (unlocking.h) and where the application stands (lifecycle_state.h). Level
// objects reach it only through ShellForLevels.
//
// The operations are spread over lifecycle.cpp and shell_for_levels.cpp; the runner's dump
// (shell_dump.cpp) keeps the field names of the original design.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "adverts.h"
#include "clip_wiring.h"
#include "level_object.h"
#include "level_registry.h"
#include "shell_for_levels.h"
#include "platform/clip.h"
#include "platform/services/services.h"
#include "platform/stage.h"
#include "lifecycle_state.h"
#include "screens.h"
#include "settings.h"
#include "unlocking.h"

namespace lh {

// Where the shell's dialogs (the unlock dialog, the exit dialog) wait, above the stage.
inline constexpr double kDialogHiddenY = -800;

class GameShell : public ShellForLevels {
public:
    // Throws std::invalid_argument when the level table is not in order (checkRegistry).
    GameShell(Stage& stage, Services services, Settings settings, LevelRegistry levels);
    ~GameShell() override;
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // Start-up: the shell is placed on the stage (the root clip is made and shown).
    void start();

    Stage& stage() override { return stage_; }
    Scheduler& scheduler() { return stage_.scheduler(); }
    Services& services() override { return services_; }
    const Settings& settings() const { return settings_; }
    const LevelRegistry& levels() const { return levels_; }
    nlohmann::json dump() const;
    // The level object of levelNumber, if any.
    std::shared_ptr<LevelObject> currentLevel() const;
    // The level object of level n, if built (std::out_of_range for a level not registered).
    std::shared_ptr<LevelObject> builtLevel(int n) const { return levelSlot(n); }
    // Whether level n is open in this run: a level that starts locked opens through the
    // unlock dialog and stays open until the application ends (never stored).
    bool levelUnlocked(int n) const { return unlocking_.unlocked(n); }
    void unlockLevel(int n) { unlocking_.unlock(n); }
    // Leaving the game (the exit dialog's yes, the window closed, the page's back): on the
    // game screen every level object there is saves; elsewhere there is nothing to keep.
    void saveIfPlaying();

    // ---- screen flow (the screens' own, screens.h)
    bool onScreen(Screen screen) const { return screens_.onScreen(screen); }
    void goTo(Screen screen) { screens_.goTo(screen); }
    const ClipPtr& rootClip() const { return screens_.rootClip(); }
    int levelNumber() const { return screens_.levelNumber(); }
    const ClipPtr& curtainClip() const { return screens_.curtainClip(); }
    bool gameStarted() const { return screens_.gameStarted(); }
    void showLevelSelectScreen() { screens_.showLevelSelectScreen(); }
    void onLevelChosen(int level) { screens_.chooseLevel(level); }
    // The level object of level is dropped (it stops its timers) and, where its clip is
    // there, built anew on it (LEVEL_1_FUN, LEVEL_2_FUN, ...).
    void replaceLevel(int level, const ClipPtr& levelClip);
    // The hint button was pressed and its walkthrough page not opened yet.
    bool hintPressed() const { return hintPressed_; }

    // ---- adverts
    Adverts& adverts() { return adverts_; }
    const Adverts& adverts() const { return adverts_; }

    // ---- lifecycle
    const Lifecycle& lifecycle() const { return life_; }
    const ClipPtr& adBreakClip() const { return adBreakClip_; }
    const ClipPtr& adBreakAnimation() const { return adBreakAnimation_; }

    // ---- operations used by the level objects and the platform
    void playSound(const std::string& name) override;
    void playSoundWhenSeen(const std::string& name) override;
    void stopAllSounds() override;
    void lockInput() override;
    void unlockInput() override;
    void showLevelSelect() { goTo(Screen::LevelSelect); }
    void openWalkthroughIfAsked(int level);
    // Opens an address in the system browser; where there is none, or the browser cannot
    // start or refuses it, the notice says so over the screen (page_notice.cpp).
    void openPage(const std::string& address, const std::string& what);
    void showPageNotice(const std::string& what, const std::string& address);
    void hidePageNotice();
    // On the game screen, the level object of levelNumber saves (and no other: an object left
    // over from an earlier visit must not write its old state over its store).
    void saveLevelBeingPlayed();

    // ---- ShellForLevels: the moments of play a level reports (shell_for_levels.cpp)
    void playSetUp() override;
    void playEnded() override;
    bool countersMayRun() const override;
    void newGameChosen() override;
    void gameReset() override;
    void homeDialogOpened() override;
    void homeDialogClosed() override;
    bool homeDialogUp() const override { return homePressed_; }
    void hintOpened(int step) override;
    void connectionLost() override;
    void connectionBack() override;
    bool heldForConnection() const override { return interstitialPausedGame_; }
    void doorStartedOpening() override;
    void playAdBreakFromDoor() override;
    void completePageShown() override;
    void adBreakClipAtRest() override;
    std::shared_ptr<LevelObject> heldLevel(int level) override { return levelSlot(level); }
    void levelLeft(int level) override;

    // adverts
    // An interstitial could be shown now (adverts on, interstitials supported, the exit
    // dialog not up, the application not in the background).
    bool interstitialPossible() const;
    // The after-interstitial step (lifecycle.cpp): the loader goes on to the title, the exit
    // dialog asked for comes, the ad break ends.
    void continueAfterInterstitial();
    void finishAdBreakAfterInterstitial();


    // lifecycle
    void handleDeactivate();
    void onResume();
    void handleActivate();
    void handleKeys(KeyPress& key);
    void onBackKey();
    void showExitDialog();
    void onExitConfirmed();
    void onExitDeclined();
    void attachAdBreak();
    void adBreakRests();
    void adBreakBegins();
    void adBreakAnimationRests();
    void adBreakLocksInput();
    void adBreakShowsInterstitial();
    void adBreakEnds();

private:
    ClipPtr rootChild(const char* name) const { return screens_.rootChild(name); }
    // Makes a control a button and attaches its tap handler (again: no further effect).
    void wire(const ClipPtr& clip, const std::string& key, Action fn) { wireTap(clip, key, std::move(fn)); }
    void unwire(const ClipPtr& clip, const std::string& key, bool stopBeingButton) { unwireTap(clip, key, stopBeingButton); }
    void attach(const ClipPtr& clip, std::initializer_list<std::pair<const char*, Action>> actions) { attachFrameActions(clip, actions); }
    // The walkthrough step the last hint asked for (0: the page's top); each notice shown
    // gets a number, so its timer hides only its own.
    int hintStep_ = 0;
    std::uint64_t noticeShown_ = 0;
    Lifecycle life_;

    // ---- the ad break's clips
    ClipPtr adBreakClip_;
    ClipPtr adBreakAnimation_;
    // ---- what the level objects' steps change (through ShellForLevels)
    bool homePressed_ = false;
    bool hintPressed_ = false;
    bool interstitialPausedGame_ = false;

    Stage& stage_;
    Services services_;
    Settings settings_;
    LevelRegistry levels_;
    Adverts adverts_{*this, stage_.scheduler(), services_.ads, settings_};
    Unlocking unlocking_{*this, stage_.scheduler(), levels_};
    Screens screens_{*this, stage_, levels_, unlocking_};
    // Per registered level, in its order.
    struct PerLevel {
        std::shared_ptr<LevelObject> object;
    };
    std::vector<PerLevel> perLevel_;
    std::shared_ptr<LevelObject>& levelSlot(int n) { return perLevel_.at(slotIndex(n)).object; }
    const std::shared_ptr<LevelObject>& levelSlot(int n) const { return perLevel_.at(slotIndex(n)).object; }
    static std::size_t slotIndex(int n) { return n >= 1 ? static_cast<std::size_t>(n - 1) : SIZE_MAX; }
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // A one-shot delay; it never runs once the shell is gone.
    template <class F>
    void later(std::int64_t ms, F fn) {
        std::weak_ptr<bool> alive = alive_;
        scheduler().after(ms, [alive, fn = std::move(fn)]() mutable {
            if (alive.lock()) fn();
        });
    }
};

}  // namespace lh
