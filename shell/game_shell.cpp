/*
 * Assembles the shell, hooks it to the application's events and holds small operations its parts
 * and levels share: sounds, the input lock, saving and replacing level objects. The constructor
 * fixes one slot per registered level; start() then places the root clip before it attaches what
 * looks clips up. The event handlers hold a weak pointer to alive_, so an event after the shell's
 * end does nothing.
 */
#include "game_shell.h"

namespace lh {

GameShell::GameShell(Stage& stage, Services services, Settings settings, LevelRegistry levels)
    : stage_(stage), services_(services), settings_(std::move(settings)), levels_(std::move(levels)) {
    // slotIndex maps level n to slot n - 1 (level 2 to slot 1), so a table out of order must throw
    // before the slots are made.
    checkRegistry(levels_);
    perLevel_.resize(levels_.size());
}

GameShell::~GameShell() { *alive_ = false; }

void GameShell::start() {
    screens_.placeRoot();
    // Flames and twinkles hold still while the exit or unlock dialog stands over the screen.
    stage_.pauseAmbientWhile([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return false;
        // Both dialogs wait above the stage at y -800, so being present is not enough: the bounds
        // must overlap the stage.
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
    screens_.attachActions();
}

bool GameShell::interstitialPossible() const {
    return adverts_.on() && services_.ads.interstitialsSupported() && !life_.exitDialogUp() && !life_.inBackground();
}

std::shared_ptr<LevelObject> GameShell::currentLevel() const {
    const int n = levelNumber();
    // levelSlot throws for a number not in the table, such as 0, so the table is asked first.
    return findLevel(levels_, n) ? levelSlot(n) : nullptr;
}

void GameShell::replaceLevel(int level, const ClipPtr& levelClip) {
    // The level must be a registered one; findLevel gives null for others.
    const LevelEntry& entry = *findLevel(levels_, level);
    std::shared_ptr<LevelObject>& slot = levelSlot(level);
    slot.reset();  // the old level object (if any) is dropped and stops its timers
    if (levelClip) slot = entry.build(entry, levelClip, *this);
}

void GameShell::playSound(const std::string& name) {
    if (settings_.soundOn) services_.sound.play(name);
}
void GameShell::playSoundWhenSeen(const std::string& name) {
    if (!adverts_.holdSound(name)) playSound(name);
}
void GameShell::stopAllSounds() {
    // Sounds held for an interstitial go too, or they would play once it is dismissed.
    adverts_.dropHeldSounds();
    services_.sound.stopAll();
}
void GameShell::lockInput() { if (const ClipPtr& root = rootClip()) root->setInputEnabled(false); }
void GameShell::unlockInput() { if (const ClipPtr& root = rootClip()) root->setInputEnabled(true); }

void GameShell::openWalkthroughIfAsked(int level) {
    if (!hintPressed_) return;
    // Cleared before the lookup, so one press opens at most one page.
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
