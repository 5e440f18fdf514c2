// The level engine: what every level does the same way, run over one level's tables.
// Each level of the level table (levels/registry.cpp) is this engine with its own LevelData.
//
// The engine is the level's controller (controller.cpp: intro page, play, counters, complete
// page) and the zoom shots' host (level_host.cpp); the rest of the level is kept by its parts
// (level_parts.h), each with its own state: SavedProgress, Rooms, Inventory, InspectWindow,
// DragDrop, Remarks, LevelControls, Journal and JournalLayer. Tools and tests read the state through
// LevelStateView (level_state_view.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "drag_drop.h"
#include "inspect.h"
#include "inventory.h"
#include "journal.h"
#include "journal_layer.h"
#include "level_context.h"
#include "level_controls.h"
#include "level_data.h"
#include "level_parts.h"
#include "level_state_view.h"
#include "remarks.h"
#include "rooms.h"
#include "saved_progress.h"
#include "platform/clip.h"
#include "platform/scheduler.h"
#include "shell/level_object.h"
#include "shell/shell_for_levels.h"
#include "zoomshots/zoom_host.h"

namespace lh {

class LevelTestAccess;

class LevelEngine : public LevelObject, public LevelController {
public:
    LevelEngine(LevelData data, ClipPtr levelClip, ShellForLevels& shell);
    ~LevelEngine() override;
    LevelEngine(const LevelEngine&) = delete;
    LevelEngine& operator=(const LevelEngine&) = delete;

    const LevelData& data() const { return level_.data(); }
    const ClipPtr& levelClip() const { return level_.levelClip(); }
    const LevelStateView& stateView() const { return view_; }
    int hintStep() const override;
    void attachLevelActions() override;

    // ---- LevelObject (what the shell calls)
    void save() override;
    void removeLevelClips() override;
    void showCompletePage() override;
    nlohmann::json dump() const override;
    bool takeBackKey() override;  // the journal layer closes first

    // ---- ZoomHost
    int flag(int n) const override;
    void setFlag(int n) override;
    bool taken(int item) const override;
    void lockInput() override;
    void unlockInput() override;
    void closeZoomShot() override;
    void setDownArrowClip(ClipPtr clip) override;
    void wireItemPictures(const ClipPtr& parent, const std::vector<int>& items) override;
    void useUpItem(int item) override;
    void showIcon(int item) override;
    const Glow& glow() const override { return glow_; }
    Stage& stage() override { return level_.shell().stage(); }
    void later(std::int64_t ms, std::function<void()> fn) override;
    Action guard(Action fn) override { return level_.guard(std::move(fn)); }
    void playSound(const std::string& name) override { level_.shell().playSound(name); }
    void doorOpening() override;
    void startAdBreak() override;
    void finishAtDoor() override;

private:
    friend class LevelStateView;
    friend class LevelTestAccess;

    // ---- controller
    void showIntroPage();
    void onNewGameTapped();
    void onContinueTapped();
    void setUpPlay();
    void scoreTick();
    void timeTick();
    void onPlayAgainTapped();
    void onNextLevelTapped();
    void onRateTapped();
    void resetGame();  // a new game's start values; the shell hears of it
    void stopTimers();

    LevelContext level_;
    LevelParts parts_;
    Journal journal_;  // before the saved progress, which resets it when it is made
    SavedProgress progress_;
    Rooms rooms_;
    Inventory inventory_;
    InspectWindow inspect_;
    DragDrop drag_;
    Remarks remarks_;
    LevelControls controls_;
    JournalLayer journalLayer_;
    LevelStateView view_{*this};
    Glow glow_;
    Scheduler::TimerId scoreTimer_ = 0, timeTimer_ = 0;
};

}  // namespace lh
