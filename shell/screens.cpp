// The five screens of the root clip and their controls.
#include "game_shell.h"

namespace lh {

namespace {
// The names the screens' tap handlers are attached under (a second attach under the same
// name adds nothing; a handler is taken off by its name).
constexpr const char* kPlay = "shell.title.play";
constexpr const char* kRate = "shell.rate";
constexpr const char* kPrivacy = "shell.instructions.privacy";
constexpr const char* kNext = "shell.instructions.next";
constexpr const char* kChooseLevel = "shell.level_select.choose";
}  // namespace

void GameShell::attachScreenActions() {
    attach(rootClip_, {{screenLabel(Screen::Loader), [this] { showLoader(); }},
                      {screenLabel(Screen::Title), [this] { showTitle(); }},
                      {screenLabel(Screen::Instructions), [this] { showInstructions(); }},
                      {screenLabel(Screen::LevelSelect), [this] { showLevelSelectScreen(); }},
                      {screenLabel(Screen::Game), [this] { showGameScreen(); }}});
}

// ---- loader screen

void GameShell::showLoader() {
    goTo(Screen::Loader);
    ClipPtr loader = rootChild("mainloadmc");
    if (!loader) return;
    attach(loader, {{"a1", [this] { loaderBegins(); }},
                    {"a2", [this] { loaderLocksAndLoadsAd(); }},
                    {"a3", [this] { loaderMarksStarted(); }},
                    {"a4", [this] { loaderShowsInterstitial(); }},
                    {"a5", [this] { loaderEnds(); }}});
}

void GameShell::loaderBegins() {
    ClipPtr loader = rootChild("mainloadmc");
    loader->gotoAndStop("a1");
    if (!loaderStarted_) {
        std::weak_ptr<Clip> weak = loader;
        later(1000, [weak] {
            if (ClipPtr l = weak.lock(); l && l->alive()) l->gotoAndPlay("a2");
        });
    }
}

void GameShell::loaderLocksAndLoadsAd() {
    lockInput();
    if (services_.ads.isSupported(ads::Network::AdMob)) adverts_.preloadInterstitial();
}

void GameShell::loaderMarksStarted() { loaderStarted_ = true; }

void GameShell::loaderShowsInterstitial() {
    if (life_.undisturbed()) adverts_.showPendingInterstitial();
}

void GameShell::loaderEnds() {
    unlockInput();
    adverts_.disposeInterstitial();
    goTo(Screen::Title);
    adverts_.afterInterstitial();
}

// ---- title and instructions

void GameShell::showTitle() {
    goTo(Screen::Title);
    adverts_.disposeInterstitial();
    unlockInput();
    wire(rootChild("play_btn"), kPlay, [this] { onPlayTapped(); });
    wire(rootChild("rateBtn"), kRate, [this] { onRateTapped(); });
}

void GameShell::onPlayTapped() {
    playSound("Button");
    unwire(rootChild("play_btn"), kPlay, false);
    goTo(Screen::Instructions);
}

void GameShell::onRateTapped() { playSound("Button"); }

void GameShell::showInstructions() {
    goTo(Screen::Instructions);
    wire(rootChild("PrivacyClip"), kPrivacy, [this] { onPrivacyTapped(); });
    wire(rootChild("next_btns"), kNext, [this] { onNextTapped(); });
    wire(rootChild("rateBtn"), kRate, [this] { onRateTapped(); });
}

void GameShell::onPrivacyTapped() {
    playSound("Button");
    openPage(settings_.privacyAddress(), "The privacy page");
}

void GameShell::onNextTapped() {
    playSound("Button");
    unwire(rootChild("next_btns"), kNext, true);
    goTo(Screen::LevelSelect);
}

// ---- level select

void GameShell::showLevelSelectScreen() {
    goTo(Screen::LevelSelect);
    gameStarted_ = false;
    if (!bannerStarted_) {
        bannerStarted_ = true;
        adverts_.showBanner();
    }
    adverts_.reloadIfDisposed();
    adverts_.preloadRewardedVideo();
    for (const LevelEntry& level : levels_) {
        const int n = level.number;
        ClipPtr button = rootChild(("L" + std::to_string(n)).c_str());
        if (!button) continue;
        wire(button, kChooseLevel, [this, n] { onLevelChosen(n); });
        button->gotoAndStop(levelUnlocked(n) ? 1 : 2);
    }
    unlocking_.showLockNote();
}

void GameShell::onLevelChosen(int level) {
    levelNumber_ = level;
    if (levelUnlocked(level)) goTo(Screen::Game);
    else unlocking_.showDialog();
}

// ---- game screen

void GameShell::showGameScreen() {
    ++gameVisit_;
    goTo(Screen::Game);
    curtainClip_ = rootChild("Loadpan_mc");
    if (curtainClip_) {
        curtainClip_->gotoAndStop("a1");
        attach(curtainClip_, {{"a1", [this] { curtainRests(); }},
                             {"a2", [this] { curtainLocksInput(); }},
                             {"a3", [this] { curtainUnlocksInput(); }},
                             {"a4", [this] { curtainEnds(); }}});
        curtainClip_->gotoAndPlay("a2");
    }
    levelHolder_ = rootChild("StartGameMc");
    startLevelHolder();
    attachAdBreak();
}

void GameShell::curtainRests() { curtainClip_->gotoAndStop("a1"); }
void GameShell::curtainLocksInput() { lockInput(); }
void GameShell::curtainUnlocksInput() { unlockInput(); }
void GameShell::curtainEnds() {
    curtainClip_->gotoAndStop("a4");
    curtainClip_->gotoAndStop("a1");
}

void GameShell::startLevelHolder() {
    goTo(Screen::Game);
    if (!levelHolder_ || !findLevel(levels_, levelNumber_)) return;
    levelHolder_->gotoAndStop(levelNumber_);
    // Each level's frame builds it; the action of the frame shown runs at once.
    for (const LevelEntry& level : levels_)
        levelHolder_->setAction("a" + std::to_string(level.number), [this, n = level.number] { buildLevel(n); });
}

void GameShell::buildLevel(int level) {
    const LevelEntry& entry = *findLevel(levels_, level);
    levelHolder_->gotoAndStop("a" + std::to_string(level));
    ClipPtr levelClip = levelHolder_->child("MainGameMc" + std::to_string(level));
    std::shared_ptr<LevelObject>& slot = levelSlot(level);
    slot.reset();  // the old level object (if any) is dropped and stops its timers
    if (levelClip) slot = entry.build(entry, levelClip, *this);
}

void GameShell::showLevelSelect() { goTo(Screen::LevelSelect); }

}  // namespace lh
