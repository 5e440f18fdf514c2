/*
 * Brings the shell up on the stage and holds the small helpers its other operations share. start()
 * makes the root clip first, then registers the event handlers, sets the adverts up and last
 * attaches the screen actions, each step leaning on the ones before it. From then on the shown
 * label of the root clip is the record of which screen is up: goTo() changes it and onScreen()
 * reads it back. Helpers that take a clip accept a null one, so a control absent from the current
 * frame needs no test at the call.
 */
#include "main_class.h"

#include <stdexcept>

namespace lh {

MainClass::MainClass(Stage& stage, Services services, Settings settings, LevelFactory levels)
    : stage_(stage), services_(services), settings_(std::move(settings)), levelFactory_(std::move(levels)) {
    // The unit ids are read from the member settings_, because the parameter it was made from has
    // been moved out of by now.
    bannerUnitId_ = settings_.bannerUnitId;
    interstitialUnitId_ = settings_.interstitialUnitId;
    rewardedUnitId_ = settings_.rewardedUnitId;
}

MainClass::~MainClass() { *alive_ = false; }

void MainClass::start() {
    // The shell is the root clip: stopped on its first frame at (0, 0).
    const Symbol* root = stage_.library().find("Main");
    // Without its root symbol the shell has nothing to show, so start() throws before the stage or
    // any listener is touched.
    if (!root) throw std::runtime_error("the art has no root symbol 'Main'");
    rootClip = Clip::create(stage_.library(), *root, "");
    rootClip->gotoAndStop(1);
    rootClip->setPosition(0, 0);
    stage_.setRoot(rootClip);
    // Flames and twinkles hold still while the exit or unlock dialog stands over the screen.
    stage_.pauseAmbientWhile([this, alive = std::weak_ptr<bool>(alive_)] {
        // The stage keeps this function and may still ask after the shell is gone; the answer is
        // then that nothing need pause.
        if (!alive.lock()) return false;
        for (const char* name : {"ext_level", "level_ad"}) {
            ClipPtr dialog = rootChild(name);
            // Being a child of the root is not enough: a dialog parked outside the visible area
            // does not count, only one whose bounds meet the stage.
            if (dialog && dialog->stageBounds().intersects({0, 0, Stage::kWidth, Stage::kHeight})) return true;
        }
        return false;
    });

    // Placed on the stage: listen for activation, deactivation and keys.
    AppEvents& app = services_.app;
    // The handlers hold a weak pointer to alive_, which expires with the shell, so an event that
    // comes later is dropped before `this` is used.
    std::weak_ptr<bool> alive = alive_;
    app.onStageActivate([this, alive] { if (alive.lock()) onResume(); });
    app.onActivate([this, alive] { if (alive.lock()) handleActivate(); });
    app.onDeactivate([this, alive] { if (alive.lock()) handleDeactivate(); });
    app.onKey([this, alive](KeyPress& k) { if (alive.lock()) handleKeys(k); });
    setUpAdverts();
    attachScreenActions();
}

// Null both for a number outside 1 to 3 and for a level whose object is not built, so callers test
// the result.
std::shared_ptr<LevelObject> MainClass::currentLevel() const {
    switch (levelNumber) {
    case 1: return Obj1;
    case 2: return Obj2;
    case 3: return Obj3;
    default: return nullptr;
    }
}

const char* screenLabel(Screen screen) {
    switch (screen) {
    case Screen::Loader: return "a1";
    case Screen::Title: return "a2";
    case Screen::Instructions: return "a3";
    case Screen::LevelSelect: return "a4";
    case Screen::Game: return "a5";
    }
    return "a1";
}

bool MainClass::onScreen(Screen screen) const { return rootClip && rootClip->currentLabel() == screenLabel(screen); }

void MainClass::goTo(Screen screen) { if (rootClip) rootClip->gotoAndStop(screenLabel(screen)); }

ClipPtr MainClass::rootChild(const char* name) const { return rootClip ? rootClip->child(name) : nullptr; }

void MainClass::wire(const ClipPtr& clip, const std::string& key, Action fn) {
    if (!clip) return;
    clip->setButtonMode(true);
    clip->on(PointerEvent::Tap, key, std::move(fn));
}

void MainClass::unwire(const ClipPtr& clip, const std::string& key, bool stopBeingButton) {
    if (!clip) return;
    clip->off(PointerEvent::Tap, key);
    if (stopBeingButton) clip->setButtonMode(false);
}

// Actions are set in list order, so one that runs at once does so before those after it are
// attached.
void MainClass::attach(const ClipPtr& clip, std::initializer_list<std::pair<const char*, Action>> actions) {
    // Labels are looked up to frames now; an action whose frame is shown runs at once.
    for (auto& [label, fn] : actions) clip->setAction(label, fn);
}

void MainClass::playSound(const std::string& name) {
    if (settings_.soundOn) services_.sound.play(name);
}
void MainClass::stopAllSounds() { services_.sound.stopAll(); }
// No count is kept here: a single unlockInput() undoes any number of locks.
void MainClass::lockInput() { if (rootClip) rootClip->setInputEnabled(false); }
void MainClass::unlockInput() { if (rootClip) rootClip->setInputEnabled(true); }

void MainClass::openWalkthroughIfAsked(int level) {
    if (!hintPressed) return;
    // The request is cleared before the level is checked, so one made with a level outside 1 to 3
    // is dropped and does not open a page later.
    hintPressed = false;
    if (level < 1 || level > 3) return;
    services_.browser.open(settings_.walkthroughUrls[level - 1], "_blank");
}

void MainClass::saveLevelBeingPlayed() {
    if (!onScreen(Screen::Game)) return;
    if (auto level = currentLevel()) level->save();
}

nlohmann::json MainClass::dump() const {
    // A clip is told by its name, or as null when there is none or it is no longer alive.
    auto clip = [](const ClipPtr& c) -> nlohmann::json { return c && c->alive() ? nlohmann::json(c->name()) : nullptr; };
    return {
        {"LEVEL_NUM", levelNumber},
        {"GAME_ONCE", bannerStarted},
        {"onLoaderStart", loaderStarted},
        {"GAME_STARTED", gameStarted},
        {"Obj1", Obj1 != nullptr},
        {"Obj2", Obj2 != nullptr},
        {"Obj3", Obj3 != nullptr},
        {"GAME_MC_SUB", clip(levelHolder)},
        {"LOADPANCLIP", clip(curtainClip)},
        {"LevelAdShow2", LevelAdShow2},
        {"LevelAdShow3", LevelAdShow3},
        {"HOME_PRESSED", homePressed},
        {"HINT_PRESSED", hintPressed},
        {"gameInterPause", interstitialPausedGame},
        {"OnAdComplete", interstitialStepDue},
        {"addisposed", interstitialDisposed},
        {"LevelAdShow", rewardedVideoShowing},
        {"GAME_DEACTIVE", life.deactivated},
        {"isBackground", life.exitDialogUp},
        {"BackPressed", life.backPressed},
        {"ExitAdShow", life.exitDialogAfterInterstitial},
        {"LoadOnce", life.loaderHeldByExitDialog},
        {"OnLoaderComplete", life.loaderHeldByDeactivation},
        {"LevelCompletbg", life.levelFinished},
        {"FinalAdShow", life.adBreakRunning},
        {"adIsshowed", life.adBreakShown},
        {"ADSCLIP", clip(adBreakClip)},
        {"ADS_SUBCLIP", clip(adBreakAnimation)},
    };
}

}  // namespace lh
