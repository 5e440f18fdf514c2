// The level engine: what every level does the same way, run over one level's tables.
// Each level of the level table (levels/registry.cpp) is this engine with its own LevelData.
//
// The operations are spread over files named for what they hold: controller.cpp (intro page, play, counters, complete
// page), rooms.cpp (room views, zoom shots, arrows), inventory.cpp, inspect.cpp,
// drag_drop.cpp, saved_progress.cpp, home_hint_network.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "journal.h"
#include "level_data.h"
#include "save_keys.h"
#include "platform/clip.h"
#include "platform/scheduler.h"
#include "platform/services/store.h"
#include "shell/level_object.h"
#include "shell/shell_for_levels.h"
#include "shell/sound_names.h"
#include "zoomshots/zoom_host.h"

namespace lh {

// A new game counts down from eight minutes, and starts over from there.
inline constexpr int kTimeCountStart = 480;

// What a level's store keeps (save_keys.h names the keys). The engine's state is these
// fields and those of LevelEngine below, which the store does not keep.
struct SavedFields {
    int roomFrame = 2;                                // the level clip's frame, 2..4
    bool playStarted = false;
    bool gameComplete = false;
    int score = 0;
    int timeCount = kTimeCountStart;
    int openShot = 0;                                 // zoom shot n open, 0 for none
    int openShotDepth = 0;                            // its place among the room's children
    std::vector<std::vector<int>> arrowShown;         // [f][i], rows 2..4
    std::vector<int> zoomShotDone;                    // [n]
    std::vector<std::vector<int>> zoomShotCompletion; // [n][j]
    std::vector<int> progressFlags;                   // [n]
    std::vector<int> takenFlags;                      // [k]: the one copy's taken flag
    std::vector<int> heldItems;                       // newest first, from 0
    Journal journal;                                  // the clues seen (journal.h)
    // Kept only so the store's layout stays whole: nothing in play reads them.
    int sameCount = 0;
    bool sameHit = false;
    bool finalKey = false;
};

class JournalLayer;

class LevelEngine : public LevelObject, public zs::ZoomHost, public SavedFields {
public:
    LevelEngine(LevelData data, ClipPtr levelClip, ShellForLevels& shell);
    ~LevelEngine() override;
    LevelEngine(const LevelEngine&) = delete;
    LevelEngine& operator=(const LevelEngine&) = delete;

    const LevelData& data() const { return data_; }
    // The walkthrough step the hint opens now: the one the player stands before (hint_steps.h).
    int hintStep() const;
    ShellForLevels& shell() { return shell_; }
    const ClipPtr& levelClip() const { return levelRoot; }

    // ---- LevelObject (what the shell calls)
    void save() override;
    void removeLevelClips() override;
    void showCompletePage() override;
    nlohmann::json dump() const override;
    bool takeBackKey() override;  // the journal layer closes (journal_layer.cpp)

    // ---- controller
    void attachLevelActions();
    void showIntroPage();
    void onNewGameTapped();
    void onContinueTapped();
    void setUpPlay();
    void scoreTick();
    void timeTick();
    void onPlayAgainTapped();
    void onNextLevelTapped();
    void onRateTapped();

    // ---- room views and zoom shots
    void showRoomView(int room);  // showRoomView1 .. showRoomView3
    void showRoomView1() { showRoomView(1); }
    void showRoomView2() { showRoomView(2); }
    void showRoomView3() { showRoomView(3); }
    void wireZoomShots(const ClipPtr& room, int first, int last);
    void refreshZoomShot(int n);
    void openZoomShot(const ClipPtr& zoom, int n);  // zoom shot n pressed
    void resetZoomShots();
    void setUpZoomShots(int room);
    void showArrows();
    void wireArrows();
    void onArrowTapped(int num);
    void closeZoomShot() override;
    void lockInput() override;
    void unlockInput() override;

    // ---- inventory
    void wireInventoryDrag();
    void hideInventoryIcons();
    void wireInventoryScroll();
    void wireRoomItems();
    void wireItemPictures(const ClipPtr& parent, const std::vector<int>& items) override;
    void onItemPicked(const ClipPtr& picture, int item);
    void itemArrived();
    void arrangeInventory();
    void useUpItem(int item) override;
    void scrollInventoryUp();
    void scrollInventoryDown();

    // ---- inspect window
    void setUpInspectWindow();
    void openInspect(int w);  // IN_WIN_1_FUN, IN_WIN_2_FUN
    void closeInspect();

    // ---- drag and drop
    void startDrag(const ClipPtr& icon, int item);  // icon md{item} pressed
    void followDrag();
    void endDrag();
    void dropOnZoomShot(int item);
    // The drop at one of the item's places, if that place takes it now; `anywhere` when its
    // close-up was just opened by the drop itself (in the room view).
    bool takeAtZoomShot(int item, const UseTarget& target, bool anywhere);
    void dropOnInspectWindow(int item);
    // A drop nothing takes: the item slides back to its slot with the soft sound, flashing red,
    // and the place that refused it shakes (not when the drop opened the close-up it belongs to).
    void slideBack(int item, bool refused = true);
    ClipPtr refusingPlace() const;  // the close-up or zoom shot under a refused drop
    // Lands a sliding item at once: anything that comes while it slides (a press, a pick-up,
    // a room turn, the inspect window, a save, the level going) ends the slide first.
    void endSlide();

    // ---- saved progress
    // False when the saved game was unusable: it is then set aside and the store is empty.
    bool loadSavedGame();
    nlohmann::json savedValue(SaveKey key) const;
    // Reads one stored value into `into`; throws with what was wrong. `v` is null when missing.
    void readSavedValue(SaveKey key, const char* name, const nlohmann::json& v, SavedFields& into) const;
    void resetGame();

    // ---- remarks: things in a room view that open nothing answer a tap with a caption
    void wireRemarks(const ClipPtr& room);
    void showRemark(const ClipPtr& remark);

    // ---- home, hint, network
    void wireHomeAndHint();
    void onHomeTapped();
    void onHomeConfirmed();
    void onHomeDeclined();
    void onHintTapped();
    void watchConnection();
    void onNetworkOkTapped();
    void checkConnection();
    void onConnectionChange() { checkConnection(); }

    // ---- the clue journal (journal_layer.cpp)
    // Notes the clue close-up shown at rest, if any, in the journal: after every step of play.
    void noteShownViews();
    JournalLayer& journalLayer();
    bool journalUp() const;

    // ---- ZoomHost
    int flag(int n) const override;
    void setFlag(int n) override;
    bool taken(int item) const override;
    void setDownArrowClip(ClipPtr clip) override { downArrowClip = std::move(clip); }
    void showIcon(int item) override;
    const Glow& glow() const override { return glow_; }
    Stage& stage() override { return shell_.stage(); }
    void later(std::int64_t ms, std::function<void()> fn) override;
    Action guard(Action fn) override;
    void playSound(const std::string& name) override { shell_.playSound(name); }
    void doorOpening() override;
    void startAdBreak() override;
    void finishAtDoor() override;

    // ---- state not kept in the store (SavedFields holds what is)
    ClipPtr levelRoot;
    std::shared_ptr<KeyValueStore> levelStore;
    std::vector<ClipPtr> arrows;  // [1] RightBtn .. [4] DownBtn
    Scheduler::TimerId scoreTimer = 0, timeTimer = 0;

    ClipPtr openShotClip;
    std::vector<int> zoomShotDepths;  // [n]: its place among the room's children when wired
    ClipPtr downArrowClip;
    std::vector<std::vector<std::string>> arrowTargets;  // [f][i], "" where none

    ClipPtr inventoryClip, flyingItem;
    std::vector<Point> iconHomes;  // [k]: where icon md{k} rests in the art, noted as play is set up
    std::vector<int> inspectItems;  // [w] item
    ClipPtr inspectClip;
    bool inspectOpen = false;
    int inspectFrame = 0;

    ClipPtr dragClip;
    int dragItem = 0;  // the item of dragClip
    bool dragging = false;
    int slidingItem = 0;  // the item sliding back to its slot, 0 when none
    ClipRef shownRemark;  // the room's remark whose caption is up
    Scheduler::TimerId remarkTimer = 0;

    bool connected = false;

protected:
    ClipPtr child(const std::string& name) const;  // a child of the level clip
    ClipPtr roomClip(int room) const;              // Clip1 .. Clip3 while shown
    const zs::ZoomShot* shot(int n) const;
    void resetTables();
    std::vector<int> completionValues(int n) const;
    void wire(const ClipPtr& clip, const std::string& key, Action fn, bool button = true);
    void unwire(const ClipPtr& clip, const std::string& key);
    void stopTimers();

    LevelData data_;
    ShellForLevels& shell_;
    Scheduler& scheduler_;
    Glow glow_;
    int networkToken_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<JournalLayer> journalLayer_;
};

}  // namespace lh
