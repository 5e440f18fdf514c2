// The five screens of the root clip and their controls.
#include "main_class.h"

namespace lh {

void MainClass::GAME_START_FUN() {
    attach(GAME_MC, {{"a1", [this] { MAIN_LOADER_FUN(); }},
                     {"a2", [this] { PLAY_PAGE_FUN(); }},
                     {"a3", [this] { INSTRUCTION_PAGE_FUN(); }},
                     {"a4", [this] { LEVEL_SELECT_PAGE_FUN(); }},
                     {"a5", [this] { GAME_PROCESS_FUN(); }}});
}

// ---- loader screen

void MainClass::MAIN_LOADER_FUN() {
    GAME_MC->gotoAndStop("a1");
    ClipPtr loader = rootChild("mainloadmc");
    if (!loader) return;
    attach(loader, {{"a1", [this] { loader_FUN1(); }},
                    {"a2", [this] { loader_FUN2(); }},
                    {"a3", [this] { loader_FUN3(); }},
                    {"a4", [this] { loader_FUN4(); }},
                    {"a5", [this] { loader_FUN5(); }}});
}

void MainClass::loader_FUN1() {
    ClipPtr loader = rootChild("mainloadmc");
    loader->gotoAndStop("a1");
    if (!onLoaderStart) {
        std::weak_ptr<Clip> weak = loader;
        later(1000, [weak] {
            if (ClipPtr l = weak.lock(); l && l->alive()) l->gotoAndPlay("a2");
        });
    }
}

void MainClass::loader_FUN2() {
    Main_DisabledFunc();
    if (services_.ads.isSupported(ads::Network::AdMob)) createInterstitial();
}

void MainClass::loader_FUN3() { onLoaderStart = true; }

void MainClass::loader_FUN4() {
    if (!isBackground && !BackPressed && !GAME_DEACTIVE) showPendingInterstitial();
}

void MainClass::loader_FUN5() {
    Main_EnabledFunc();
    disposeInterstitial();
    GAME_MC->gotoAndStop("a2");
    InterstitialAdFun();
}

// ---- title and instructions

void MainClass::PLAY_PAGE_FUN() {
    GAME_MC->gotoAndStop("a2");
    disposeInterstitial();
    Main_EnabledFunc();
    wire(rootChild("play_btn"), "PLAY_FUN", [this] { PLAY_FUN(); });
    wire(rootChild("rateBtn"), "rateBtnFun", [this] { rateBtnFun(); });
}

void MainClass::PLAY_FUN() {
    playSound("Button");
    unwire(rootChild("play_btn"), "PLAY_FUN", false);
    GAME_MC->gotoAndStop("a3");
}

void MainClass::rateBtnFun() { playSound("Button"); }

void MainClass::INSTRUCTION_PAGE_FUN() {
    GAME_MC->gotoAndStop("a3");
    wire(rootChild("PrivacyClip"), "PrivacyBtnFun", [this] { PrivacyBtnFun(); });
    wire(rootChild("next_btns"), "nextBtnFun", [this] { nextBtnFun(); });
    wire(rootChild("rateBtn"), "rateBtnFun", [this] { rateBtnFun(); });
}

void MainClass::PrivacyBtnFun() {
    playSound("Button");
    services_.browser.open(settings_.privacyPolicyUrl, "_blank");
}

void MainClass::nextBtnFun() {
    playSound("Button");
    unwire(rootChild("next_btns"), "nextBtnFun", true);
    GAME_MC->gotoAndStop("a4");
}

// ---- level select

void MainClass::LEVEL_SELECT_PAGE_FUN() {
    GAME_MC->gotoAndStop("a4");
    GAME_STARTED = false;
    if (!GAME_ONCE) {
        GAME_ONCE = true;
        banner_new();
    }
    if (addisposed) {
        addisposed = false;
        preloadInterstitialAd();
    }
    preloadRewardAd();
    const bool open[] = {true, LevelAdShow2, LevelAdShow3};
    for (int n = 1; n <= 3; ++n) {
        ClipPtr button = rootChild(("L" + std::to_string(n)).c_str());
        if (!button) continue;
        button->num = n;
        wire(button, "SELECT_LEVEL_FUN", [this, n] { SELECT_LEVEL_FUN(n); });
        button->gotoAndStop(open[n - 1] ? 1 : 2);
    }
}

void MainClass::SELECT_LEVEL_FUN(int level) {
    LEVEL_NUM = level;
    bool unlocked = level == 1 || (level == 2 && LevelAdShow2) || (level == 3 && LevelAdShow3);
    if (unlocked) GAME_MC->gotoAndStop("a5");
    else Ad_Show_Func();
}

// ---- game screen

void MainClass::GAME_PROCESS_FUN() {
    ++gameVisit_;
    GAME_MC->gotoAndStop("a5");
    LOADPANCLIP = rootChild("Loadpan_mc");
    if (LOADPANCLIP) {
        LOADPANCLIP->gotoAndStop("a1");
        attach(LOADPANCLIP, {{"a1", [this] { LOADPANCLIP_1(); }},
                             {"a2", [this] { LOADPANCLIP_2(); }},
                             {"a3", [this] { LOADPANCLIP_3(); }},
                             {"a4", [this] { LOADPANCLIP_4(); }}});
        LOADPANCLIP->gotoAndPlay("a2");
    }
    GAME_MC_SUB = rootChild("StartGameMc");
    GAMELEVEL_START_FUN();
    GAME_AD_FUN();
}

void MainClass::LOADPANCLIP_1() { LOADPANCLIP->gotoAndStop("a1"); }
void MainClass::LOADPANCLIP_2() { Main_DisabledFunc(); }
void MainClass::LOADPANCLIP_3() { Main_EnabledFunc(); }
void MainClass::LOADPANCLIP_4() {
    LOADPANCLIP->gotoAndStop("a4");
    LOADPANCLIP->gotoAndStop("a1");
}

void MainClass::GAMELEVEL_START_FUN() {
    GAME_MC->gotoAndStop("a5");
    if (!GAME_MC_SUB || LEVEL_NUM < 1 || LEVEL_NUM > 3) return;
    GAME_MC_SUB->gotoAndStop(LEVEL_NUM);
    attach(GAME_MC_SUB, {{"a1", [this] { LEVEL_FUN(1); }},
                         {"a2", [this] { LEVEL_FUN(2); }},
                         {"a3", [this] { LEVEL_FUN(3); }}});
}

void MainClass::LEVEL_FUN(int level) {
    static const char* labels[] = {"a1", "a2", "a3"};
    static const char* clips[] = {"MainGameMc1", "MainGameMc2", "MainGameMc3"};
    GAME_MC_SUB->gotoAndStop(labels[level - 1]);
    ClipPtr levelClip = GAME_MC_SUB->child(clips[level - 1]);
    (level == 1 ? GAME_MC_SUB_LEVEL1 : level == 2 ? GAME_MC_SUB_LEVEL2 : GAME_MC_SUB_LEVEL3) = levelClip;
    std::shared_ptr<LevelObject>& slot = levelSlot(level);
    slot.reset();  // the old level object (if any) is dropped and stops its timers
    if (levelFactory_ && levelClip) slot = levelFactory_(level, levelClip, *this);
}

void MainClass::Level_next() { GAME_MC->gotoAndStop("a4"); }

}  // namespace lh
