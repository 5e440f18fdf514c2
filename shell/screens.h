// The screens of the root clip (loader, title, instructions, level select, game) and what
// they hold: the root clip itself, the level chosen, the curtain that opens over a level, the
// level holder the level is built in, and how far the loader and the game have come. Each
// screen is set up by the root clip's frame action for it, so going to a screen shows it.
#pragma once

#include <cstdint>
#include <memory>

#include "level_registry.h"
#include "platform/clip.h"
#include "platform/stage.h"

namespace lh {

class GameShell;
class Unlocking;

// The five screens of the root clip, in the order of its frames.
enum class Screen { Loader, Title, Instructions, LevelSelect, Game };
// The root clip's label of a screen: the art names them "a1" (loader) to "a5" (game).
const char* screenLabel(Screen screen);

class Screens {
public:
    Screens(GameShell& shell, Stage& stage, const LevelRegistry& levels, Unlocking& unlocking);
    ~Screens();
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // The root clip is made from the art's symbol "Main" (std::runtime_error where there is
    // none), stopped on its first frame at (0, 0) and placed on the stage.
    void placeRoot();
    // Each screen's frame of the root clip sets that screen up; the loader's, shown, runs now.
    void attachActions();

    bool onScreen(Screen screen) const;
    void goTo(Screen screen);
    const ClipPtr& rootClip() const { return root_; }
    ClipPtr rootChild(const char* name) const;

    // ---- each screen's set-up, run when the root clip shows its frame
    void showLoader();
    void showTitle();
    void showInstructions();
    void showLevelSelectScreen();
    // The level chosen on the level select: an open one is played, a locked one asks first.
    void chooseLevel(int level);
    // The game screen: the curtain opens over the level chosen, built in the level holder.
    void showGameScreen();
    // The level's end: its rooms go and its complete page shows.
    void showCompletePage();

    // ---- which level is up, and how far the loader and the game have come
    int levelNumber() const { return levelNumber_; }
    // Each visit of the game screen gets a number, so late timers know if it is still the same one.
    std::uint64_t gameVisit() const { return gameVisit_; }
    const ClipPtr& curtainClip() const { return curtain_; }
    const ClipPtr& levelHolder() const { return levelHolder_; }
    // The banner was started, the first time the level select came up.
    bool bannerStarted() const { return bannerStarted_; }
    // The loader came past its start (its "a3"): the back key asks before leaving.
    bool loaderStarted() const { return loaderStarted_; }
    void forgetLoaderStarted() { loaderStarted_ = false; }
    // Play is set up and not ended: the level's counters may run.
    bool gameStarted() const { return gameStarted_; }
    void playSetUp() { gameStarted_ = true; }
    void playEnded() { gameStarted_ = false; }

private:
    void loaderBegins();
    void loaderLocksAndLoadsAd();
    void loaderShowsInterstitial();
    void loaderEnds();
    void onPlayTapped();
    void onRateTapped();
    void onPrivacyTapped();
    void onNextTapped();
    void curtainRests();
    void curtainEnds();
    void startLevelHolder();
    void buildLevel(int level);

    GameShell& shell_;
    Stage& stage_;
    const LevelRegistry& levels_;
    Unlocking& unlocking_;
    ClipPtr root_;
    int levelNumber_ = 0;
    std::uint64_t gameVisit_ = 0;
    bool bannerStarted_ = false;
    bool loaderStarted_ = false;
    bool gameStarted_ = false;
    ClipPtr levelHolder_;
    ClipPtr curtain_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lh
