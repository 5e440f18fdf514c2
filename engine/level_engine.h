// The level engine: what every level does the same way, run over one level's tables.
// Level1, Level2 and Level3 (levels/) are this engine with their own LevelData.
//
// The operations keep the names the game's designers gave them. They are spread over
// files named for what they hold: controller.cpp (intro page, play, counters, complete
// page), rooms.cpp (room views, zoom shots, arrows), inventory.cpp, inspect.cpp,
// drag_drop.cpp, saved_progress.cpp, home_hint_network.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_data.h"
#include "platform/clip.h"
#include "platform/scheduler.h"
#include "platform/services/store.h"
#include "shell/level_object.h"
#include "shell/main_class.h"
#include "zoomshots/zoom_host.h"

namespace lh {

class LevelEngine : public LevelObject, public zs::ZoomHost {
public:
    LevelEngine(LevelData data, ClipPtr levelClip, MainClass& shell);
    ~LevelEngine() override;
    LevelEngine(const LevelEngine&) = delete;
    LevelEngine& operator=(const LevelEngine&) = delete;

    const LevelData& data() const { return data_; }
    MainClass& shell() { return shell_; }
    const ClipPtr& levelClip() const { return GAME_LEVEL; }

    // ---- LevelObject (what the shell calls)
    void save() override;
    void removeLevelClips() override;
    void showCompletePage() override;
    nlohmann::json dump() const override;

    // ---- controller
    void CLIP_PROCESS_FUN();
    void CLIP_PLAY_FUN();
    void Play_level_Fun();
    void LOADBTN_Fun();
    void INIT_FUN();
    void gametimer();
    void timerFun();
    void AGAINBTN_FUN();
    void NextLevelFun();
    void onRateTapped();

    // ---- room views and zoom shots
    void CLIP_ROOM_FUN(int room);  // CLIP_1_FUN .. CLIP_3_FUN
    void CLIP_1_FUN() { CLIP_ROOM_FUN(1); }
    void CLIP_2_FUN() { CLIP_ROOM_FUN(2); }
    void CLIP_3_FUN() { CLIP_ROOM_FUN(3); }
    void ZOOM_CALL_FUN(const ClipPtr& room, int first, int last);
    void ZOOM_CHECK_FUN(int n);
    void ZOOM_PRESS_FUN(const ClipPtr& zoom);
    void ZOOM_RE_SET_FUN();
    void ZOOM_SHOTS_FUN(int room);
    void BTN_VISIBLE_FUN();
    void BTN_PROCESS_FUN();
    void BTN_PROC_ARR(int num);
    void DOWN_SET_FUN() override;
    void DisabledFunc() override;
    void EnabledFunc() override;

    // ---- inventory
    void OBJECT_DRAG_FUN();
    void OBJECT_INIT_FUN();
    void SCROLL_FUN();
    void OBJECT_PROC_FUN();
    void SINGLE_OBJECT_PROC_FUN(const ClipPtr& parent, const std::vector<int>& items) override;
    void S_CLIP_FUN(const ClipPtr& child);
    void zoomfun1();
    void OBJ_ARRANGE_FUN();
    void OBJECT_SPLICE_FUN(int item) override;
    void Up_Arr_FUN();
    void Down_Arr_FUN();

    // ---- inspect window
    void IN_WIN_PAN_FUN();
    void IN_WIN_FUN(int w);  // IN_WIN_1_FUN, IN_WIN_2_FUN
    void CLOSE_BTN_FUN();

    // ---- drag and drop
    void PAN_DOWN_FUN(const ClipPtr& icon);
    void PAN_ENTER_FUN();
    void PAN_UP_FUN();
    void MC_HIT_FUN(int item);
    void IW_HIT_FUN(int item);

    // ---- saved progress
    // False when the saved game was unusable: it is then set aside and the store is empty.
    bool LOAD_FUN();
    void GAME_RESET_FUN();

    // ---- home, hint, network
    void HINT_HOME_FUN();
    void HOME_CLICK_FUN();
    void HOME_YES_FUN();
    void HOME_NO_FUN();
    void HINT_CLICK_FUN();
    void INTERNETCHECKFUN();
    void okBtnFun();
    void isConnectionOn();
    void onNetwork_ChangeHandler() { isConnectionOn(); }

    // ---- ZoomHost
    int flag(int n) const override;
    void setFlag(int n) override;
    bool taken(int item) const override;
    void setDownClip(ClipPtr clip) override { DOWN_CLIP = std::move(clip); }
    void showIcon(int item) override;
    const Glow& glow() const override { return glow_; }
    Stage& stage() override { return shell_.stage(); }
    void later(std::int64_t ms, std::function<void()> fn) override;
    Action guard(Action fn) override;
    void doorOpening() override;
    void startAdBreak() override;
    void finishAtDoor() override;

    // ---- state, under the game's own names
    ClipPtr GAME_LEVEL;
    std::shared_ptr<KeyValueStore> GAME_SO;
    std::vector<ClipPtr> GME_VIS_BTNARR;  // [1] RightBtn .. [4] DownBtn
    int GME_FRAME = 2;
    bool GME_STARTED = false;
    bool GameComplete = false;
    int Score = 0;
    int TIMECNT = 480;
    Scheduler::TimerId gid = 0, tInt = 0;

    int GME_TOPCOUNT = 0;
    int GME_ID = 0;
    ClipPtr GME_CLIP;
    ClipPtr DOWN_CLIP;
    std::vector<std::vector<int>> GME_BTNARR;        // [f][i], rows 2..4
    std::vector<std::vector<std::string>> GME_LBLARR;  // [f][i], "" where none
    std::vector<int> COMPLETE_ARR;                   // [n]
    std::vector<std::vector<int>> ZOOM_COMPLETE_ARR; // [n][j]

    std::vector<int> HIT_ID_ARR;                     // [n]
    std::vector<int> OBJECTTAKE_ARR;                 // [k]: the one copy's taken flag
    std::vector<int> GME_ARRAY;                      // newest first, from 0
    ClipPtr GME_PAN_CLIP, GME_CAL_CLIP;
    std::vector<int> GME_IN_WIN_ARR;                 // [w] item
    ClipPtr GME_IW_CLIP;
    bool GME_IN_WIN_PRESSED = false;
    int GME_IN_WIN_NUM = 0;

    ClipPtr GME_DRAG_CLIP;
    bool PAN_PRESSED = false;

    int SameCount = 0;
    bool SAME_HIT_ARR = false;
    bool GME_FINKEY = false;

    bool hasWifi = false;
    bool hasMobile = false;

protected:
    ClipPtr child(const std::string& name) const;  // a child of the level clip
    ClipPtr roomClip(int room) const;              // Clip1 .. Clip3 while shown
    const zs::ZoomShot* shot(int n) const;
    void resetTables();
    std::vector<int> completionValues(int n) const;
    void wire(const ClipPtr& clip, const std::string& key, Action fn, bool button = true);
    void unwire(const ClipPtr& clip, const std::string& key);
    void stopTimers();
    std::shared_ptr<LevelObject>& shellSlot();
    std::shared_ptr<LevelEngine> self();

    LevelData data_;
    MainClass& shell_;
    Scheduler& scheduler_;
    Glow glow_;
    int networkToken_ = -1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lh
