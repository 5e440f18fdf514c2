#include "game_shell.h"

#include <stdexcept>

namespace lh {

GameShell::GameShell(Stage& stage, Services services, Settings settings, LevelRegistry levels)
    : stage_(stage), services_(services), settings_(std::move(settings)), levels_(std::move(levels)) {
    checkRegistry(levels_);
    perLevel_.resize(levels_.size());
}

GameShell::~GameShell() { *alive_ = false; }

void GameShell::start() {
    // The shell is the root clip: stopped on its first frame at (0, 0).
    const Symbol* root = stage_.library().find("Main");
    if (!root) throw std::runtime_error("the art has no root symbol 'Main'");
    rootClip_ = Clip::create(stage_.library(), *root, "");
    rootClip_->gotoAndStop(1);
    rootClip_->setPosition(0, 0);
    stage_.setRoot(rootClip_);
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
    adverts_.setUp();
    attachScreenActions();
}

bool GameShell::interstitialPossible() const {
    return adverts_.on() && services_.ads.interstitialsSupported() && !life_.exitDialogUp() && !life_.inBackground();
}

std::shared_ptr<LevelObject> GameShell::currentLevel() const {
    return findLevel(levels_, levelNumber_) ? levelSlot(levelNumber_) : nullptr;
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

bool GameShell::onScreen(Screen screen) const { return rootClip_ && rootClip_->currentLabel() == screenLabel(screen); }

void GameShell::goTo(Screen screen) { if (rootClip_) rootClip_->gotoAndStop(screenLabel(screen)); }

ClipPtr GameShell::rootChild(const char* name) const { return rootClip_ ? rootClip_->child(name) : nullptr; }

void GameShell::wire(const ClipPtr& clip, const std::string& key, Action fn) {
    if (!clip) return;
    clip->setButtonMode(true);
    clip->on(PointerEvent::Tap, key, std::move(fn));
}

void GameShell::unwire(const ClipPtr& clip, const std::string& key, bool stopBeingButton) {
    if (!clip) return;
    clip->off(PointerEvent::Tap, key);
    if (stopBeingButton) clip->setButtonMode(false);
}

void GameShell::attach(const ClipPtr& clip, std::initializer_list<std::pair<const char*, Action>> actions) {
    // Labels are looked up to frames now; an action whose frame is shown runs at once.
    for (auto& [label, fn] : actions) clip->setAction(label, fn);
}

void GameShell::playSound(const std::string& name) {
    if (settings_.soundOn) services_.sound.play(name);
}
void GameShell::playSoundWhenSeen(const std::string& name) {
    if (!adverts_.holdSound(name)) playSound(name);
}
void GameShell::stopAllSounds() {
    adverts_.dropHeldSounds();
    services_.sound.stopAll();
}
void GameShell::lockInput() { if (rootClip_) rootClip_->setInputEnabled(false); }
void GameShell::unlockInput() { if (rootClip_) rootClip_->setInputEnabled(true); }

void GameShell::openWalkthroughIfAsked(int level) {
    if (!hintPressed_) return;
    hintPressed_ = false;
    if (const LevelEntry* entry = findLevel(levels_, level))
        openPage(settings_.walkthroughUrl(*entry, hintStep_), "The walkthrough");
}

void GameShell::saveIfPlaying() {
    if (!onScreen(Screen::Game)) return;
    for (PerLevel& level : perLevel_)
        if (level.object) level.object->save();
}

void GameShell::saveLevelBeingPlayed() {
    if (!onScreen(Screen::Game)) return;
    if (auto level = currentLevel()) level->save();
}

}  // namespace lh
