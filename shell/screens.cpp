// The five screens of the root clip and their controls.
#include "screens.h"

#include <stdexcept>
#include <string>

#include "clip_wiring.h"
#include "game_shell.h"
#include "unlocking.h"

namespace lh {

namespace {
// The names the screens' tap handlers are attached under (a second attach under the same
// name adds nothing; a handler is taken off by its name).
constexpr const char* kPlay = "shell.title.play";
// One name serves the rate button of both the title and the instructions, so a clip that stays
// across the two frames does not get the handler twice.
constexpr const char* kRate = "shell.rate";
constexpr const char* kPrivacy = "shell.instructions.privacy";
constexpr const char* kNext = "shell.instructions.next";
constexpr const char* kChooseLevel = "shell.level_select.choose";
// The loader waits this long on its first frame before it plays on.
constexpr std::int64_t kLoaderStartMs = 1000;
}  // namespace

const char* screenLabel(Screen screen) {
    switch (screen) {
    case Screen::Loader: return "a1";
    case Screen::Title: return "a2";
    case Screen::Instructions: return "a3";
    case Screen::LevelSelect: return "a4";
    case Screen::Game: return "a5";
    }
    // Reached only by a value outside the enum; the loader's label is the fallback.
    return "a1";
}

Screens::Screens(GameShell& shell, Stage& stage, const LevelRegistry& levels, Unlocking& unlocking)
    : shell_(shell), stage_(stage), levels_(levels), unlocking_(unlocking) {}

Screens::~Screens() { *alive_ = false; }

// Comes before attachActions(), which needs root_; until then goTo() does nothing and rootChild()
// finds nothing. When the symbol is missing, the throw leaves root_ and the stage as they were.
void Screens::placeRoot() {
    const Symbol* root = stage_.library().find("Main");
    if (!root) throw std::runtime_error("the art has no root symbol 'Main'");
    root_ = Clip::create(stage_.library(), *root, "");
    root_->gotoAndStop(1);
    root_->setPosition(0, 0);
    stage_.setRoot(root_);
}

void Screens::attachActions() {
    attachFrameActions(root_, {{screenLabel(Screen::Loader), [this] { showLoader(); }},
                               {screenLabel(Screen::Title), [this] { showTitle(); }},
                               {screenLabel(Screen::Instructions), [this] { showInstructions(); }},
                               {screenLabel(Screen::LevelSelect), [this] { showLevelSelectScreen(); }},
                               {screenLabel(Screen::Game), [this] { showGameScreen(); }}});
}

bool Screens::onScreen(Screen screen) const { return root_ && root_->currentLabel() == screenLabel(screen); }

void Screens::goTo(Screen screen) { if (root_) root_->gotoAndStop(screenLabel(screen)); }

ClipPtr Screens::rootChild(const char* name) const { return root_ ? root_->child(name) : nullptr; }

// ---- loader screen

void Screens::showLoader() {
    goTo(Screen::Loader);
    ClipPtr loader = rootChild("mainloadmc");
    if (!loader) return;
    // The loader's labels run in order: "a1" waits, "a2" locks input and asks for the
    // interstitial, "a3" marks the loader as started, "a4" shows the interstitial if nothing is in
    // the way, and "a5" unlocks input and moves on to the title.
    attachFrameActions(loader, {{"a1", [this] { loaderBegins(); }},
                                {"a2", [this] { loaderLocksAndLoadsAd(); }},
                                {"a3", [this] { loaderStarted_ = true; }},
                                {"a4", [this] { loaderShowsInterstitial(); }},
                                {"a5", [this] { loaderEnds(); }}});
}

void Screens::loaderBegins() {
    ClipPtr loader = rootChild("mainloadmc");
    loader->gotoAndStop("a1");
    // With the mark still set no delay is started and the loader rests on "a1";
    // forgetLoaderStarted() clears it for a fresh run.
    if (loaderStarted_) return;
    // The delay holds the loader weakly, so it neither keeps the clip from going nor plays one
    // already removed from the screen.
    std::weak_ptr<Clip> weak = loader;
    stage_.scheduler().after(kLoaderStartMs, [alive = std::weak_ptr<bool>(alive_), weak] {
        if (!alive.lock()) return;
        if (ClipPtr l = weak.lock(); l && l->alive()) l->gotoAndPlay("a2");
    });
}

void Screens::loaderLocksAndLoadsAd() {
    // Input stays locked from here until loaderEnds() or showTitle() frees it.
    shell_.lockInput();
    if (shell_.services().ads.isSupported(ads::Network::AdMob)) shell_.adverts().preloadInterstitial();
}

void Screens::loaderShowsInterstitial() {
    // With the exit dialog up, a back key waiting or the game in the background, the interstitial
    // is passed over here, not put off.
    if (shell_.lifecycle().undisturbed()) shell_.adverts().showPendingInterstitial();
}

void Screens::loaderEnds() {
    shell_.unlockInput();
    shell_.adverts().disposeInterstitial();
    goTo(Screen::Title);
    // Comes after goTo(), so that whatever follows the interstitial finds the title already up.
    shell_.adverts().afterInterstitial();
}

// ---- title and instructions

void Screens::showTitle() {
    goTo(Screen::Title);
    // The title can also be reached without the loader's last step, so the interstitial and the
    // input lock are cleared here as well.
    shell_.adverts().disposeInterstitial();
    shell_.unlockInput();
    wireTap(rootChild("play_btn"), kPlay, [this] { onPlayTapped(); });
    wireTap(rootChild("rateBtn"), kRate, [this] { onRateTapped(); });
}

void Screens::onPlayTapped() {
    shell_.playSound("Button");
    // Taken off before the screen changes, so a second tap cannot run this again; showTitle() puts
    // it back on the next visit.
    unwireTap(rootChild("play_btn"), kPlay, false);
    goTo(Screen::Instructions);
}

void Screens::onRateTapped() { shell_.playSound("Button"); }

void Screens::showInstructions() {
    goTo(Screen::Instructions);
    wireTap(rootChild("PrivacyClip"), kPrivacy, [this] { onPrivacyTapped(); });
    wireTap(rootChild("next_btns"), kNext, [this] { onNextTapped(); });
    wireTap(rootChild("rateBtn"), kRate, [this] { onRateTapped(); });
}

void Screens::onPrivacyTapped() {
    shell_.playSound("Button");
    // The address may be empty, when neither a setting nor the game's own pages give one;
    // openPage() then shows its notice.
    shell_.openPage(shell_.settings().privacyAddress(), "The privacy page");
}

void Screens::onNextTapped() {
    shell_.playSound("Button");
    unwireTap(rootChild("next_btns"), kNext, true);
    goTo(Screen::LevelSelect);
}

// ---- level select

void Screens::showLevelSelectScreen() {
    goTo(Screen::LevelSelect);
    // Back on the level select no level is in play, so the level's counters must not run.
    gameStarted_ = false;
    Adverts& adverts = shell_.adverts();
    if (!bannerStarted_) {
        // Set before the banner is asked for, and not cleared in this class, so later visits do
        // not start a second one.
        bannerStarted_ = true;
        adverts.showBanner();
    }
    adverts.reloadIfDisposed();
    adverts.preloadRewardedVideo();
    for (const LevelEntry& level : levels_) {
        const int n = level.number;
        // The button of level 2 is the root's child "L2"; a level the art has no button for is
        // passed over.
        ClipPtr button = rootChild(("L" + std::to_string(n)).c_str());
        if (!button) continue;
        wireTap(button, kChooseLevel, [this, n] { chooseLevel(n); });
        // Frame 1 is the open look, frame 2 the locked one. A locked button keeps its tap handler,
        // since the tap is what brings up the unlock dialog.
        button->gotoAndStop(unlocking_.unlocked(n) ? 1 : 2);
    }
    unlocking_.showLockNote();
}

void Screens::chooseLevel(int level) {
    // Stored before the lock is tested: goTo() sets the game screen up from this number, and for a
    // locked level it records which one was asked for.
    levelNumber_ = level;
    if (unlocking_.unlocked(level)) goTo(Screen::Game);
    else unlocking_.showDialog();
}

// ---- game screen

void Screens::showGameScreen() {
    // Counted up first, so a timer that kept the number of an earlier visit no longer matches
    // anything started from here on.
    ++gameVisit_;
    goTo(Screen::Game);
    curtain_ = rootChild("Loadpan_mc");
    if (curtain_) {
        // Stopped on "a1" before the actions are attached, so that only the resting action can run
        // on attachment; the play from "a2" below then locks input, frees it at "a3" and ends back
        // on "a1".
        curtain_->gotoAndStop("a1");
        attachFrameActions(curtain_, {{"a1", [this] { curtainRests(); }},
                                      {"a2", [this] { shell_.lockInput(); }},
                                      {"a3", [this] { shell_.unlockInput(); }},
                                      {"a4", [this] { curtainEnds(); }}});
        curtain_->gotoAndPlay("a2");
    }
    levelHolder_ = rootChild("StartGameMc");
    startLevelHolder();
    shell_.attachAdBreak();
}

void Screens::curtainRests() { curtain_->gotoAndStop("a1"); }

void Screens::curtainEnds() {
    curtain_->gotoAndStop("a4");
    curtain_->gotoAndStop("a1");
}

void Screens::startLevelHolder() {
    goTo(Screen::Game);
    // Nothing is built for a number the registry does not know, such as the 0 that stands before
    // any level is chosen.
    if (!levelHolder_ || !findLevel(levels_, levelNumber_)) return;
    // The chosen frame is shown before the actions are attached; the other way round, the frame
    // left showing from before could build its level first.
    levelHolder_->gotoAndStop(levelNumber_);
    // Each level's frame builds it; the action of the frame shown runs at once.
    for (const LevelEntry& level : levels_)
        levelHolder_->setAction("a" + std::to_string(level.number), [this, n = level.number] { buildLevel(n); });
}

void Screens::buildLevel(int level) {
    levelHolder_->gotoAndStop("a" + std::to_string(level));
    // The child is looked up only after the move to the level's frame: for level 2 that is
    // "MainGameMc2" on frame "a2".
    shell_.replaceLevel(level, levelHolder_->child("MainGameMc" + std::to_string(level)));
}

void Screens::showCompletePage() {
    if (auto level = shell_.currentLevel()) {
        // The level's clips go first, so that the complete page is not built among them or removed
        // with them.
        level->removeLevelClips();
        level->showCompletePage();
    }
}

}  // namespace lh
