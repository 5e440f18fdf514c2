// The level controller: intro page, new game and continue, setting up play, the score and
// time counters, the end of play and the level complete page.
#include "level_engine.h"

#include "handler_keys.h"
#include "zoomshots/attach.h"

namespace lh {

void LevelEngine::attachLevelActions() {
    zs::attachActions(levelRoot, {{"PLAYPAGE", guard([this] { showIntroPage(); })},
                                   {"a1", guard([this] { showRoomView1(); })},
                                   {"a2", guard([this] { showRoomView2(); })},
                                   {"a3", guard([this] { showRoomView3(); })},
                                   {"FinalPage", guard([this] { showCompletePage(); })}});
}

void LevelEngine::showIntroPage() {
    zs::showOwnLabel(levelRoot, "PLAYPAGE");
    // The no-network pop-up stands on every page; the intro page never shows it.
    if (auto popUp = child("popUp")) popUp->setVisible(false);
    bool saved = !levelStore->empty() && loadSavedGame();
    auto load = child("LOADBTN");
    if (saved && !gameComplete) {
        if (load) load->gotoAndStop(2);
        wire(load, handler_keys::kContinue, [this] { onContinueTapped(); });
    } else {
        if (load) load->gotoAndStop(1);
        unwire(load, handler_keys::kContinue);
        levelStore->clear();
        resetGame();
    }
    wire(child("Play_level"), handler_keys::kNewGame, [this] { onNewGameTapped(); });
    wire(child("rateBtn"), handler_keys::kRate, [this] { onRateTapped(); });
}

void LevelEngine::onRateTapped() { shell_.playSound("Button"); }

void LevelEngine::onNewGameTapped() {
    shell_.playSound("Button");
    shell_.newGameChosen();
    unwire(child("Play_level"), handler_keys::kNewGame);
    levelStore->clear();
    resetGame();
    levelRoot->gotoAndStop("a1");
    setUpPlay();
    wireRoomItems();
}

void LevelEngine::onContinueTapped() {
    shell_.playSound("Button");
    unwire(child("LOADBTN"), handler_keys::kContinue);
    levelRoot->gotoAndStop(roomFrame);
    // A game saved with its door open comes back to the complete page: play is over there,
    // so it is not set up again (its counters would run on under the page).
    if (levelRoot->currentLabel() == "FinalPage") return;
    setUpPlay();
    arrangeInventory();
}

void LevelEngine::setUpPlay() {
    shell_.playSetUp();
    for (const char* name : {"watch_vid", "HomeMc", "popUp"})
        if (auto c = child(name)) c->setVisible(false);
    if (auto win = child("IN_WIN_PAN"); win && win->frameOf("empty")) win->gotoAndStop("empty");
    playStarted = true;
    arrows = {nullptr, child("RightBtn"), child("LeftBtn"), child("UpBtn"), child("DownBtn")};
    setUpInspectWindow();
    showArrows();
    wireArrows();
    wireInventoryScroll();
    wireHomeAndHint();
    auto panel = child("PAN_MC");
    inventoryClip = panel ? panel->child("CONT_MC") : nullptr;
    flyingItem = child("called");
    inspectClip = child("IN_WIN_PAN");
    wireInventoryDrag();
    hideInventoryIcons();
    // One pair of counters per level object, however often play is set up.
    stopTimers();
    scoreTimer = scheduler_.every(1000, guard([this] { scoreTick(); }));
    timeTimer = scheduler_.every(1000, guard([this] { timeTick(); }));
}

void LevelEngine::scoreTick() {
    if (!shell_.countersMayRun() || journalUp()) return;
    score += 7;
    if (auto t = child("Scoretxt")) t->setText(std::to_string(score));
}

void LevelEngine::timeTick() {
    if (!shell_.countersMayRun() || journalUp()) return;
    timeCount -= 1;
    if (timeCount <= 0) {
        timeCount = kTimeCountStart;
        if (timeTimer) scheduler_.cancel(timeTimer);
        timeTimer = scheduler_.every(1000, guard([this] { timeTick(); }));
    }
    if (auto t = child("TimeTxt")) t->setText(std::to_string(timeCount));
}

void LevelEngine::removeLevelClips() {
    stopTimers();
    shell_.playEnded();
    auto panel = child("PAN_MC");
    auto cont = panel ? panel->child("CONT_MC") : nullptr;
    for (int k = 1; cont && k <= data_.itemCount; ++k)
        if (auto icon = cont->child("md" + std::to_string(k))) {
            icon->off(PointerEvent::Press, handler_keys::kStartDrag);
            icon->setButtonMode(false);
        }
    endSlide();
    shell_.stopAllSounds();
}

void LevelEngine::showCompletePage() {
    if (!levelRoot) return;
    auto page = levelRoot->frameOf("FinalPage");
    // Arriving on the page runs this same step as its entry action; do it once.
    if (page && levelRoot->currentFrame() != *page && levelRoot->hasActionAt(*page)) {
        levelRoot->gotoAndStop(*page);
        return;
    }
    zs::showOwnLabel(levelRoot, "FinalPage");
    stopTimers();  // the counters stand still on this page, whatever path led here
    if (auto t = child("total_txt")) t->setText(std::to_string(score));
    shell_.completePageShown();
    shell_.playSoundWhenSeen(sounds::kComplete);  // after the ad break's advert, if it is still up
    unlockInput();
    resetGame();
    shell_.adBreakClipAtRest();
    timeCount = kTimeCountStart;
    levelStore->clear();
    wire(child("again_btn"), handler_keys::kPlayAgain, [this] { onPlayAgainTapped(); });
    wire(child("rateBtn"), handler_keys::kRate, [this] { onRateTapped(); });
    wire(child("NextLevel"), handler_keys::kNextLevel, [this] { onNextLevelTapped(); });
}

void LevelEngine::onPlayAgainTapped() {
    resetGame();
    levelStore->clear();
    if (scoreTimer) scheduler_.cancel(scoreTimer);
    scoreTimer = 0;
    shell_.stopAllSounds();
    levelRoot->gotoAndStop("PLAYPAGE");
}

void LevelEngine::onNextLevelTapped() {
    auto keep = shell_.heldLevel(data_.level);  // this object lives to the end of the step
    resetGame();
    levelStore->clear();
    if (scoreTimer) scheduler_.cancel(scoreTimer);
    scoreTimer = 0;
    shell_.stopAllSounds();
    shell_.levelLeft(data_.level);
}

}  // namespace lh
