// The level engine as the zoom shots' host: what a zoom shot's puzzle asks of its level is
// passed on to the part that keeps it.
#include "level_engine.h"

#include "handler_keys.h"
#include "zoomshots/puzzles.h"

namespace lh {

LevelEngine::LevelEngine(LevelData data, ClipPtr levelClip, ShellForLevels& shell)
    : level_(std::move(data), std::move(levelClip), shell),
      parts_{level_, *this, progress_, rooms_, inventory_, inspect_, drag_, remarks_, controls_, journal_, journalLayer_},
      progress_(level_, journal_),
      rooms_(parts_),
      inventory_(parts_),
      inspect_(parts_),
      drag_(parts_),
      remarks_(parts_),
      controls_(parts_),
      journalLayer_(parts_) {
    // The level's highlight: an opaque green outer glow.
    glow_.color = Color{0, 255, 0, 255};
    glow_.alpha = 5;
    glow_.blurX = glow_.blurY = 8;
    glow_.strength = 6;
    glow_.quality = 5;
    if (auto load = level_.child("LOADBTN")) load->gotoAndStop(progress_.store()->empty() ? 1 : 2);
    // A clue close-up come to rest after a step of play goes in the journal.
    level_.afterEachStep([this] { journal_.noteShown(parts_); });
    attachLevelActions();
}

bool LevelEngine::takeBackKey() { return journalLayer_.back(); }

LevelEngine::~LevelEngine() {
    // A level the shell has let go of leaves nothing running behind it.
    level_.expire();
    stopTimers();
    controls_.stopWatching();
    drag_.stopListening();
}

void LevelEngine::stopTimers() {
    Scheduler& clock = level_.scheduler();
    if (scoreTimer_) clock.cancel(scoreTimer_);
    if (timeTimer_) clock.cancel(timeTimer_);
    remarks_.stopTimer();
    scoreTimer_ = timeTimer_ = 0;
}

int LevelEngine::flag(int n) const { return progress_.flag(n); }

void LevelEngine::setFlag(int n) {
    if (!progress_.setFlag(n)) return;
    // A gate that opens while its puzzle is shown (a note read in the inspect window) wakes
    // the puzzle's controls at once.
    if (const auto* open = level_.shot(progress_.fields().openShot); open && open->puzzle) open->puzzle->flagsChanged(*this);
}

bool LevelEngine::taken(int item) const { return progress_.taken(item); }

void LevelEngine::closeZoomShot() { rooms_.closeZoomShot(); }
void LevelEngine::setDownArrowClip(ClipPtr clip) { rooms_.setInnerView(std::move(clip)); }
void LevelEngine::wireItemPictures(const ClipPtr& parent, const std::vector<int>& items) { inventory_.wirePictures(parent, items); }
void LevelEngine::useUpItem(int item) { inventory_.useUp(item); }
void LevelEngine::showIcon(int item) { inventory_.showIcon(item); }

void LevelEngine::later(std::int64_t ms, std::function<void()> fn) { level_.later(ms, std::move(fn)); }

void LevelEngine::lockInput() { level_.shell().lockInput(); }
void LevelEngine::unlockInput() { level_.shell().unlockInput(); }

int LevelEngine::hintStep() const {
    const SavedFields& s = progress_.fields();
    return nextHintStep(data().hintSteps, HintProgress{s.progressFlags, s.takenFlags, s.heldItems, s.gameComplete});
}

// ---- the exit door's hand-over to the shell

void LevelEngine::doorOpening() {
    for (const char* name : {"RightBtn", "LeftBtn"})
        if (auto b = level_.child(name)) b->setVisible(false);
    level_.shell().doorStartedOpening();
}

void LevelEngine::startAdBreak() { level_.shell().playAdBreakFromDoor(); }

void LevelEngine::finishAtDoor() {
    removeLevelClips();
    const ClipPtr& root = level_.levelClip();
    if (root && root->frameOf("FinalPage")) root->gotoAndStop("FinalPage");
}

void LevelEngine::save() {
    drag_.endSlide();  // the game may stop here: the icon is home in what it leaves
    progress_.save();
}

}  // namespace lh
