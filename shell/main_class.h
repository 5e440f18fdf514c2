// The application shell: the root clip GAME_MC and its five screens (loader, title,
// instructions, level select, game), the adverts, the unlocking of levels 2 and 3,
// and what happens on deactivation, resume, the device keys, the exit dialog and the
// end-of-level ad break. Level objects reach it for its flags, its sound and its adverts.
//
// The operations keep the names the game's designers gave them; they are spread over
// screens.cpp, adverts.cpp, unlocking.cpp and lifecycle.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "level_object.h"
#include "platform/clip.h"
#include "platform/services/services.h"
#include "platform/stage.h"
#include "settings.h"

namespace lh {

class MainClass {
public:
    MainClass(Stage& stage, Services services, Settings settings, LevelFactory levels);
    ~MainClass();
    MainClass(const MainClass&) = delete;
    MainClass& operator=(const MainClass&) = delete;

    // Start-up: the shell is placed on the stage (the root clip is made and shown).
    void start();

    Stage& stage() { return stage_; }
    Scheduler& scheduler() { return stage_.scheduler(); }
    Services& services() { return services_; }
    const Settings& settings() const { return settings_; }
    nlohmann::json dump() const;
    // The level object of LEVEL_NUM, if any.
    std::shared_ptr<LevelObject> currentLevel() const;
    std::shared_ptr<LevelObject>& levelSlot(int n) { return n == 1 ? Obj1 : n == 2 ? Obj2 : Obj3; }

    // ---- screen flow
    ClipPtr GAME_MC;
    int LEVEL_NUM = 0;
    bool GAME_ONCE = false;
    bool onLoaderStart = false;
    bool GAME_STARTED = false;
    std::shared_ptr<LevelObject> Obj1, Obj2, Obj3;
    ClipPtr GAME_MC_SUB;
    ClipPtr GAME_MC_SUB_LEVEL1, GAME_MC_SUB_LEVEL2, GAME_MC_SUB_LEVEL3;
    ClipPtr LOADPANCLIP;
    bool LevelAdShow2 = false;
    bool LevelAdShow3 = false;

    // ---- fields the level objects set and read
    bool HOME_PRESSED = false;
    bool HINT_PRESSED = false;
    bool gameInterPause = false;

    // ---- adverts
    std::shared_ptr<ads::BannerView> _adView;
    std::shared_ptr<ads::Interstitial> _interstitial;
    std::shared_ptr<ads::RewardedVideo> _rewardedVideoAd;
    std::string _adUnitId, _interstitialUnitId, _rewardedVideoAdUnitId;
    bool OnAdComplete = false;
    bool addisposed = false;
    bool LevelAdShow = false;

    // ---- lifecycle
    bool GAME_DEACTIVE = false;
    bool isBackground = false;
    bool BackPressed = false;
    bool ExitAdShow = false;
    bool LoadOnce = false;
    bool OnLoaderComplete = false;
    bool LevelCompletbg = false;
    bool FinalAdShow = false;
    bool adIsshowed = false;
    ClipPtr ADSCLIP;
    ClipPtr ADS_SUBCLIP;

    // ---- operations used by the level objects and the platform
    void playSound(const std::string& name);
    void stopAllSounds();
    void Main_DisabledFunc();
    void Main_EnabledFunc();
    void Level_next();
    void HINT_CHECK_FUN(int level);
    // On the game screen, the level object of LEVEL_NUM saves (and no other: an object left
    // over from an earlier visit must not write its old state over its store).
    void saveLevelBeingPlayed();

    // screens
    void GAME_START_FUN();
    void MAIN_LOADER_FUN();
    void loader_FUN1();
    void loader_FUN2();
    void loader_FUN3();
    void loader_FUN4();
    void loader_FUN5();
    void PLAY_PAGE_FUN();
    void PLAY_FUN();
    void rateBtnFun();
    void INSTRUCTION_PAGE_FUN();
    void PrivacyBtnFun();
    void nextBtnFun();
    void LEVEL_SELECT_PAGE_FUN();
    void SELECT_LEVEL_FUN(int level);
    void GAME_PROCESS_FUN();
    void LOADPANCLIP_1();
    void LOADPANCLIP_2();
    void LOADPANCLIP_3();
    void LOADPANCLIP_4();
    void GAMELEVEL_START_FUN();
    void LEVEL_FUN(int level);  // LEVEL_1_FUN .. LEVEL_3_FUN

    // adverts
    // The service is there and runs the game's network; without it no banner, interstitial
    // or rewarded video is ever created.
    bool advertsOn() const;
    // An interstitial could be shown now (adverts on, interstitials supported, the exit
    // dialog not up, the application not in the background).
    bool interstitialPossible() const;
    void AdMobExample();
    void initialisedHandler();
    void banner_new();
    void createAdView();
    void destroyAd();
    void createInterstitial();
    void preloadInterstitialAd() { createInterstitial(); }
    void showPendingInterstitial();
    void disposeInterstitial();
    void InterstitialAdFun();
    void preloadRewardAd();
    void createRewardAd();
    void showPendingReward();
    void PlayGoFun();
    void FinalPlayGoFun();

    // unlocking
    void Ad_Show_Func();
    void Yes_Tween();
    void No_Tween();

    // lifecycle
    void handleDeactivate();
    void onResume();
    void handleActivate();
    void handleKeys(KeyPress& key);
    void ExitAdFun();
    void ETween1();
    void ETween2();
    void ETween3();
    void GAME_AD_FUN();
    void ADSCLIP_1();
    void ADSCLIP_2();
    void ADS_SUBCLIP_1();
    void ADS_SUBCLIP_2();
    void ADS_SUBCLIP_3();
    void ADS_SUBCLIP_4();

private:
    // Which screen the root clip shows: "a1" loader .. "a5" game.
    bool onScreen(const char* label) const;
    ClipPtr rootChild(const char* name) const;
    // Makes a control a button and attaches its tap handler (again: no further effect).
    void wire(const ClipPtr& clip, const std::string& key, Action fn);
    void unwire(const ClipPtr& clip, const std::string& key, bool stopBeingButton);
    void attach(const ClipPtr& clip, std::initializer_list<std::pair<const char*, Action>> actions);
    // Each visit of the game screen gets a number, so late timers know if it is still the same one.
    std::uint64_t gameVisit_ = 0;

    Stage& stage_;
    Services services_;
    Settings settings_;
    LevelFactory levelFactory_;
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
