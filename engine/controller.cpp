// The level controller: intro page, new game and continue, setting up play, the score and
// time counters, the end of play and the level complete page.
#include "level_engine.h"

#include "zoomshots/attach.h"

namespace lh {

void LevelEngine::CLIP_PROCESS_FUN() {
    zs::attachActions(GAME_LEVEL, {{"PLAYPAGE", guard([this] { CLIP_PLAY_FUN(); })},
                                   {"a1", guard([this] { CLIP_1_FUN(); })},
                                   {"a2", guard([this] { CLIP_2_FUN(); })},
                                   {"a3", guard([this] { CLIP_3_FUN(); })},
                                   {"FinalPage", guard([this] { showCompletePage(); })}});
}

void LevelEngine::CLIP_PLAY_FUN() {
    zs::showOwnLabel(GAME_LEVEL, "PLAYPAGE");
    // The no-network pop-up stands on every page; the intro page never shows it.
    if (auto popUp = child("popUp")) popUp->setVisible(false);
    bool saved = !GAME_SO->empty() && LOAD_FUN();
    auto load = child("LOADBTN");
    if (saved && !GameComplete) {
        if (load) load->gotoAndStop(2);
        wire(load, "LOADBTN_Fun", [this] { LOADBTN_Fun(); });
    } else {
        if (load) load->gotoAndStop(1);
        unwire(load, "LOADBTN_Fun");
        GAME_SO->clear();
        GAME_RESET_FUN();
    }
    wire(child("Play_level"), "Play_level_Fun", [this] { Play_level_Fun(); });
    wire(child("rateBtn"), "rateBtnFun", [this] { onRateTapped(); });
}

void LevelEngine::onRateTapped() { shell_.playSound("Button"); }

void LevelEngine::Play_level_Fun() {
    shell_.playSound("Button");
    shell_.life.levelFinished = false;
    unwire(child("Play_level"), "Play_level_Fun");
    GAME_SO->clear();
    GAME_RESET_FUN();
    GAME_LEVEL->gotoAndStop("a1");
    INIT_FUN();
    OBJECT_PROC_FUN();
}

void LevelEngine::LOADBTN_Fun() {
    shell_.playSound("Button");
    unwire(child("LOADBTN"), "LOADBTN_Fun");
    GAME_LEVEL->gotoAndStop(GME_FRAME);
    // A game saved with its door open comes back to the complete page: play is over there,
    // so it is not set up again (its counters would run on under the page).
    if (GAME_LEVEL->currentLabel() == "FinalPage") return;
    INIT_FUN();
    OBJ_ARRANGE_FUN();
}

void LevelEngine::INIT_FUN() {
    shell_.gameStarted = true;
    for (const char* name : {"watch_vid", "HomeMc", "popUp"})
        if (auto c = child(name)) c->setVisible(false);
    if (auto win = child("IN_WIN_PAN"); win && win->frameOf("empty")) win->gotoAndStop("empty");
    GME_STARTED = true;
    GME_VIS_BTNARR = {nullptr, child("RightBtn"), child("LeftBtn"), child("UpBtn"), child("DownBtn")};
    IN_WIN_PAN_FUN();
    BTN_VISIBLE_FUN();
    BTN_PROCESS_FUN();
    SCROLL_FUN();
    HINT_HOME_FUN();
    auto panel = child("PAN_MC");
    GME_PAN_CLIP = panel ? panel->child("CONT_MC") : nullptr;
    GME_CAL_CLIP = child("called");
    GME_IW_CLIP = child("IN_WIN_PAN");
    OBJECT_DRAG_FUN();
    OBJECT_INIT_FUN();
    // One pair of counters per level object, however often play is set up.
    stopTimers();
    gid = scheduler_.every(1000, guard([this] { gametimer(); }));
    tInt = scheduler_.every(1000, guard([this] { timerFun(); }));
}

namespace {
bool countersRun(const MainClass& s) {
    return s.gameStarted && !s.hintPressed && !s.life.deactivated && !s.homePressed && !s.interstitialPausedGame;
}
}  // namespace

void LevelEngine::gametimer() {
    if (!countersRun(shell_)) return;
    Score += 7;
    if (auto t = child("Scoretxt")) t->setText(std::to_string(Score));
}

void LevelEngine::timerFun() {
    if (!countersRun(shell_)) return;
    TIMECNT -= 1;
    if (TIMECNT <= 0) {
        TIMECNT = 480;
        if (tInt) scheduler_.cancel(tInt);
        tInt = scheduler_.every(1000, guard([this] { timerFun(); }));
    }
    if (auto t = child("TimeTxt")) t->setText(std::to_string(TIMECNT));
}

void LevelEngine::removeLevelClips() {
    stopTimers();
    shell_.gameStarted = false;
    auto panel = child("PAN_MC");
    auto cont = panel ? panel->child("CONT_MC") : nullptr;
    for (int k = 1; cont && k <= data_.GME_TOTAL; ++k)
        if (auto icon = cont->child("md" + std::to_string(k))) {
            icon->off(PointerEvent::Press, "PAN_DOWN_FUN");
            icon->setButtonMode(false);
        }
    shell_.stopAllSounds();
}

void LevelEngine::showCompletePage() {
    if (!GAME_LEVEL) return;
    auto page = GAME_LEVEL->frameOf("FinalPage");
    // Arriving on the page runs this same step as its entry action; do it once.
    if (page && GAME_LEVEL->currentFrame() != *page && GAME_LEVEL->hasActionAt(*page)) {
        GAME_LEVEL->gotoAndStop(*page);
        return;
    }
    zs::showOwnLabel(GAME_LEVEL, "FinalPage");
    stopTimers();  // the counters stand still on this page, whatever path led here
    if (auto t = child("total_txt")) t->setText(std::to_string(Score));
    shell_.life.adBreakShown = true;
    EnabledFunc();
    GAME_RESET_FUN();
    if (auto nMc = shell_.rootClip ? shell_.rootClip->child("nMc") : nullptr) {
        if (nMc->frameOf("a1")) nMc->gotoAndStop("a1");
        nMc->setVisible(true);
    }
    TIMECNT = 480;
    GAME_SO->clear();
    wire(child("again_btn"), "AGAINBTN_FUN", [this] { AGAINBTN_FUN(); });
    wire(child("rateBtn"), "rateBtnFun", [this] { onRateTapped(); });
    wire(child("NextLevel"), "NextLevelFun", [this] { NextLevelFun(); });
}

void LevelEngine::AGAINBTN_FUN() {
    GAME_RESET_FUN();
    GAME_SO->clear();
    if (gid) scheduler_.cancel(gid);
    gid = 0;
    shell_.stopAllSounds();
    GAME_LEVEL->gotoAndStop("PLAYPAGE");
}

void LevelEngine::NextLevelFun() {
    auto keep = shellSlot();  // this object lives to the end of the step
    GAME_RESET_FUN();
    GAME_SO->clear();
    if (gid) scheduler_.cancel(gid);
    gid = 0;
    shell_.stopAllSounds();
    shell_.homePressed = false;
    shell_.gameStarted = false;
    shellSlot() = nullptr;
    shell_.showLevelSelect();
}

}  // namespace lh
