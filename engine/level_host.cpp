// The level engine as the zoom shots' host, and the small helpers every part uses.
#include "level_engine.h"

#include "handler_keys.h"
#include "zoomshots/puzzles.h"

namespace lh {

LevelEngine::LevelEngine(LevelData data, ClipPtr levelClip, ShellForLevels& shell)
    : data_(std::move(data)), shell_(shell), scheduler_(shell.stage().scheduler()) {
    // The level's highlight: an opaque green outer glow.
    glow_.color = Color{0, 255, 0, 255};
    glow_.alpha = 5;
    glow_.blurX = glow_.blurY = 8;
    glow_.strength = 6;
    glow_.quality = 5;
    levelStore = shell_.services().stores.open(data_.storeName);
    resetTables();
    levelRoot = std::move(levelClip);
    arrows = {nullptr, child("RightBtn"), child("LeftBtn"), child("UpBtn"), child("DownBtn")};
    if (auto load = child("LOADBTN")) load->gotoAndStop(levelStore->empty() ? 1 : 2);
    attachLevelActions();
}

LevelEngine::~LevelEngine() {
    // A level the shell has let go of leaves nothing running behind it.
    *alive_ = false;
    stopTimers();
    if (networkToken_ >= 0) shell_.services().app.removeNetworkListener(networkToken_);
    shell_.stage().offFrame(handler_keys::kFollowDrag);
    shell_.stage().offRelease(handler_keys::kEndDrag);
}

ClipPtr LevelEngine::child(const std::string& name) const { return levelRoot ? levelRoot->child(name) : nullptr; }

ClipPtr LevelEngine::roomClip(int room) const { return child("Clip" + std::to_string(room)); }

const zs::ZoomShot* LevelEngine::shot(int n) const {
    if (n < 1 || n >= static_cast<int>(data_.zoomShots.size())) return nullptr;
    return data_.zoomShots[n].n == n ? &data_.zoomShots[n] : nullptr;
}

void LevelEngine::wire(const ClipPtr& clip, const std::string& key, Action fn, bool button) {
    if (!clip) return;
    if (button) clip->setButtonMode(true);
    clip->on(PointerEvent::Tap, key, guard(std::move(fn)));
}

void LevelEngine::unwire(const ClipPtr& clip, const std::string& key) {
    if (!clip) return;
    clip->off(PointerEvent::Tap, key);
    clip->setButtonMode(false);
}

void LevelEngine::stopTimers() {
    if (scoreTimer) scheduler_.cancel(scoreTimer);
    if (timeTimer) scheduler_.cancel(timeTimer);
    if (remarkTimer) scheduler_.cancel(remarkTimer);
    scoreTimer = timeTimer = remarkTimer = 0;
}

int LevelEngine::flag(int n) const {
    return n >= 1 && n < static_cast<int>(progressFlags.size()) ? progressFlags[n] : 0;
}

void LevelEngine::setFlag(int n) {
    if (n < 1 || n >= static_cast<int>(progressFlags.size()) || progressFlags[n] == 1) return;
    progressFlags[n] = 1;
    // A gate that opens while its puzzle is shown (a note read in the inspect window) wakes
    // the puzzle's controls at once.
    if (const auto* open = shot(openShot); open && open->puzzle) open->puzzle->flagsChanged(*this);
}

bool LevelEngine::taken(int item) const {
    return item >= 1 && item < static_cast<int>(takenFlags.size()) && takenFlags[item] == 1;
}

void LevelEngine::showIcon(int item) {
    if (!inventoryClip) return;
    if (auto icon = inventoryClip->child("md" + std::to_string(item))) icon->setVisible(true);
}

Action LevelEngine::guard(Action fn) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, fn = std::move(fn)] {
        auto a = alive.lock();
        if (!a || !*a) return;
        fn();
        if (*a) noteShownViews();  // a clue close-up come to rest goes in the journal
    };
}

void LevelEngine::later(std::int64_t ms, std::function<void()> fn) { scheduler_.after(ms, guard(std::move(fn))); }

void LevelEngine::lockInput() { shell_.lockInput(); }
void LevelEngine::unlockInput() { shell_.unlockInput(); }

// ---- the exit door's hand-over to the shell

void LevelEngine::doorOpening() {
    for (const char* name : {"RightBtn", "LeftBtn"})
        if (auto b = child(name)) b->setVisible(false);
    shell_.doorStartedOpening();
}

void LevelEngine::startAdBreak() {
    shell_.playAdBreakFromDoor();
}

void LevelEngine::finishAtDoor() {
    removeLevelClips();
    if (levelRoot && levelRoot->frameOf("FinalPage")) levelRoot->gotoAndStop("FinalPage");
}

}  // namespace lh
