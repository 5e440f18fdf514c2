// The level controller: intro page, new game and continue, setting up play, the score and
// time counters, the end of play and the level complete page.
#include "level_engine.h"

#include "handler_keys.h"
#include "zoomshots/sound_names.h"
#include "zoomshots/attach.h"

namespace lh {

void LevelEngine::attachLevelActions() {
    zs::attachActions(level_.levelClip(), {{"PLAYPAGE", guard([this] { showIntroPage(); })},
                                           {"a1", guard([this] { rooms_.show(1); })},
                                           {"a2", guard([this] { rooms_.show(2); })},
                                           {"a3", guard([this] { rooms_.show(3); })},
                                           {"FinalPage", guard([this] { showCompletePage(); })}});
}

void LevelEngine::showIntroPage() {
    zs::showOwnLabel(level_.levelClip(), "PLAYPAGE");
    // The no-network pop-up stands on every page; the intro page never shows it.
    if (auto popUp = level_.child("popUp")) popUp->setVisible(false);
    bool saved = !progress_.store()->empty() && progress_.load();
    auto load = level_.child("LOADBTN");
    if (saved && !progress_.fields().gameComplete) {
        if (load) load->gotoAndStop(2);
        level_.wire(load, handler_keys::kContinue, [this] { onContinueTapped(); });
    } else {
        if (load) load->gotoAndStop(1);
        level_.unwire(load, handler_keys::kContinue);
        progress_.store()->clear();
        resetGame();
    }
    level_.wire(level_.child("Play_level"), handler_keys::kNewGame, [this] { onNewGameTapped(); });
    level_.wire(level_.child("rateBtn"), handler_keys::kRate, [this] { onRateTapped(); });
}

void LevelEngine::onRateTapped() { level_.shell().playSound("Button"); }

void LevelEngine::resetGame() {
    level_.shell().gameReset();
    progress_.reset();
    inspect_.reset();
}

void LevelEngine::onNewGameTapped() {
    ShellForLevels& shell = level_.shell();
    shell.playSound("Button");
    shell.newGameChosen();
    level_.unwire(level_.child("Play_level"), handler_keys::kNewGame);
    progress_.store()->clear();
    resetGame();
    level_.levelClip()->gotoAndStop("a1");
    setUpPlay();
    inventory_.holdTakenItems();
}

void LevelEngine::onContinueTapped() {
    level_.shell().playSound("Button");
    level_.unwire(level_.child("LOADBTN"), handler_keys::kContinue);
    const ClipPtr& root = level_.levelClip();
    root->gotoAndStop(progress_.fields().roomFrame);
    // A game saved with its door open comes back to the complete page: play is over there,
    // so it is not set up again (its counters would run on under the page).
    if (root->currentLabel() == "FinalPage") return;
    setUpPlay();
    inventory_.arrange();
}

void LevelEngine::setUpPlay() {
    level_.shell().playSetUp();
    for (const char* name : {"watch_vid", "HomeMc", "popUp"})
        if (auto c = level_.child(name)) c->setVisible(false);
    if (auto win = level_.child("IN_WIN_PAN"); win && win->frameOf("empty")) win->gotoAndStop("empty");
    progress_.markPlayStarted();
    inspect_.setUp();
    rooms_.showArrows();
    rooms_.wireArrows();
    inventory_.wireScroll();
    controls_.wire();
    inventory_.notePanel();
    inspect_.noteClip();
    inventory_.wireIcons();
    inventory_.noteIconHomes();
    // One pair of counters per level object, however often play is set up.
    stopTimers();
    Scheduler& clock = level_.scheduler();
    scoreTimer_ = clock.every(1000, guard([this] { scoreTick(); }));
    timeTimer_ = clock.every(1000, guard([this] { timeTick(); }));
}

void LevelEngine::scoreTick() {
    if (!level_.shell().countersMayRun() || journalLayer_.up()) return;
    progress_.addScore(7);
    if (auto t = level_.child("Scoretxt")) t->setText(std::to_string(progress_.fields().score));
}

void LevelEngine::timeTick() {
    if (!level_.shell().countersMayRun() || journalLayer_.up()) return;
    if (progress_.countDown()) {
        Scheduler& clock = level_.scheduler();
        if (timeTimer_) clock.cancel(timeTimer_);
        timeTimer_ = clock.every(1000, guard([this] { timeTick(); }));
    }
    if (auto t = level_.child("TimeTxt")) t->setText(std::to_string(progress_.fields().timeCount));
}

void LevelEngine::removeLevelClips() {
    stopTimers();
    level_.shell().playEnded();
    auto panel = level_.child("PAN_MC");
    auto cont = panel ? panel->child("CONT_MC") : nullptr;
    for (int k = 1; cont && k <= data().itemCount; ++k)
        if (auto icon = cont->child("md" + std::to_string(k))) {
            icon->off(PointerEvent::Press, handler_keys::kStartDrag);
            icon->setButtonMode(false);
        }
    drag_.endSlide();
    level_.shell().stopAllSounds();
}

void LevelEngine::showCompletePage() {
    const ClipPtr& root = level_.levelClip();
    if (!root) return;
    auto page = root->frameOf("FinalPage");
    // Arriving on the page runs this same step as its entry action; do it once.
    if (page && root->currentFrame() != *page && root->hasActionAt(*page)) {
        root->gotoAndStop(*page);
        return;
    }
    zs::showOwnLabel(root, "FinalPage");
    stopTimers();  // the counters stand still on this page, whatever path led here
    if (auto t = level_.child("total_txt")) t->setText(std::to_string(progress_.fields().score));
    ShellForLevels& shell = level_.shell();
    shell.completePageShown();
    shell.playSoundWhenSeen(sounds::kComplete);  // after the ad break's advert, if it is still up
    unlockInput();
    resetGame();
    shell.adBreakClipAtRest();
    progress_.restartTimeCount();
    progress_.store()->clear();
    level_.wire(level_.child("again_btn"), handler_keys::kPlayAgain, [this] { onPlayAgainTapped(); });
    level_.wire(level_.child("rateBtn"), handler_keys::kRate, [this] { onRateTapped(); });
    level_.wire(level_.child("NextLevel"), handler_keys::kNextLevel, [this] { onNextLevelTapped(); });
}

void LevelEngine::onPlayAgainTapped() {
    resetGame();
    progress_.store()->clear();
    if (scoreTimer_) level_.scheduler().cancel(scoreTimer_);
    scoreTimer_ = 0;
    level_.shell().stopAllSounds();
    level_.levelClip()->gotoAndStop("PLAYPAGE");
}

void LevelEngine::onNextLevelTapped() {
    ShellForLevels& shell = level_.shell();
    auto keep = shell.heldLevel(data().level);  // this object lives to the end of the step
    resetGame();
    progress_.store()->clear();
    if (scoreTimer_) level_.scheduler().cancel(scoreTimer_);
    scoreTimer_ = 0;
    shell.stopAllSounds();
    shell.levelLeft(data().level);
}

}  // namespace lh
