#include "main_class.h"

#include <stdexcept>

namespace lh {

MainClass::MainClass(Stage& stage, Services services, Settings settings, LevelFactory levels)
    : stage_(stage), services_(services), settings_(std::move(settings)), levelFactory_(std::move(levels)) {
    _adUnitId = settings_.bannerUnitId;
    _interstitialUnitId = settings_.interstitialUnitId;
    _rewardedVideoAdUnitId = settings_.rewardedUnitId;
}

MainClass::~MainClass() { *alive_ = false; }

void MainClass::start() {
    // The shell is the root clip: stopped on its first frame at (0, 0).
    const Symbol* root = stage_.library().find("Main");
    if (!root) throw std::runtime_error("the art has no root symbol 'Main'");
    GAME_MC = Clip::create(stage_.library(), *root, "");
    GAME_MC->gotoAndStop(1);
    GAME_MC->setPosition(0, 0);
    stage_.setRoot(GAME_MC);
    // Flames and twinkles hold still while the exit or unlock dialog stands over the screen.
    stage_.pauseAmbientWhile([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return false;
        for (const char* name : {"ext_level", "level_ad"}) {
            ClipPtr dialog = rootChild(name);
            if (dialog && dialog->stageBounds().intersects({0, 0, Stage::kWidth, Stage::kHeight})) return true;
        }
        return false;
    });

    // Placed on the stage: listen for activation, deactivation and keys.
    AppEvents& app = services_.app;
    std::weak_ptr<bool> alive = alive_;
    app.onStageActivate([this, alive] { if (alive.lock()) onResume(); });
    app.onActivate([this, alive] { if (alive.lock()) handleActivate(); });
    app.onDeactivate([this, alive] { if (alive.lock()) handleDeactivate(); });
    app.onKey([this, alive](KeyPress& k) { if (alive.lock()) handleKeys(k); });
    AdMobExample();
    GAME_START_FUN();
}

std::shared_ptr<LevelObject> MainClass::currentLevel() const {
    switch (LEVEL_NUM) {
    case 1: return Obj1;
    case 2: return Obj2;
    case 3: return Obj3;
    default: return nullptr;
    }
}

bool MainClass::onScreen(const char* label) const { return GAME_MC && GAME_MC->currentLabel() == label; }

ClipPtr MainClass::rootChild(const char* name) const { return GAME_MC ? GAME_MC->child(name) : nullptr; }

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

void MainClass::attach(const ClipPtr& clip, std::initializer_list<std::pair<const char*, Action>> actions) {
    // Labels are looked up to frames now; an action whose frame is shown runs at once.
    for (auto& [label, fn] : actions) clip->setAction(label, fn);
}

void MainClass::playSound(const std::string& name) {
    if (settings_.soundOn) services_.sound.play(name);
}
void MainClass::stopAllSounds() { services_.sound.stopAll(); }
void MainClass::Main_DisabledFunc() { if (GAME_MC) GAME_MC->setInputEnabled(false); }
void MainClass::Main_EnabledFunc() { if (GAME_MC) GAME_MC->setInputEnabled(true); }

void MainClass::HINT_CHECK_FUN(int level) {
    if (!HINT_PRESSED) return;
    HINT_PRESSED = false;
    if (level < 1 || level > 3) return;
    services_.browser.open(settings_.walkthroughUrls[level - 1], "_blank");
}

void MainClass::saveLevelBeingPlayed() {
    if (!onScreen("a5")) return;
    if (auto level = currentLevel()) level->SAVE_FUN();
}

nlohmann::json MainClass::dump() const {
    auto clip = [](const ClipPtr& c) -> nlohmann::json { return c && c->alive() ? nlohmann::json(c->name()) : nullptr; };
    return {
        {"LEVEL_NUM", LEVEL_NUM},
        {"GAME_ONCE", GAME_ONCE},
        {"onLoaderStart", onLoaderStart},
        {"GAME_STARTED", GAME_STARTED},
        {"Obj1", Obj1 != nullptr},
        {"Obj2", Obj2 != nullptr},
        {"Obj3", Obj3 != nullptr},
        {"GAME_MC_SUB", clip(GAME_MC_SUB)},
        {"LOADPANCLIP", clip(LOADPANCLIP)},
        {"LevelAdShow2", LevelAdShow2},
        {"LevelAdShow3", LevelAdShow3},
        {"HOME_PRESSED", HOME_PRESSED},
        {"HINT_PRESSED", HINT_PRESSED},
        {"gameInterPause", gameInterPause},
        {"OnAdComplete", OnAdComplete},
        {"addisposed", addisposed},
        {"LevelAdShow", LevelAdShow},
        {"GAME_DEACTIVE", GAME_DEACTIVE},
        {"isBackground", isBackground},
        {"BackPressed", BackPressed},
        {"ExitAdShow", ExitAdShow},
        {"LoadOnce", LoadOnce},
        {"OnLoaderComplete", OnLoaderComplete},
        {"LevelCompletbg", LevelCompletbg},
        {"FinalAdShow", FinalAdShow},
        {"adIsshowed", adIsshowed},
        {"ADSCLIP", clip(ADSCLIP)},
        {"ADS_SUBCLIP", clip(ADS_SUBCLIP)},
    };
}

}  // namespace lh
