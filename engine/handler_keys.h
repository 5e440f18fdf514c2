// The names the level engine attaches its input handlers under. A clip, or the stage, keeps
// one handler per name: attaching under a name already there adds nothing, and a handler is
// taken off by its name.
#pragma once

namespace lh::handler_keys {

// The intro and complete pages' buttons.
inline constexpr const char* kContinue = "level.continue";
inline constexpr const char* kNewGame = "level.new_game";
inline constexpr const char* kRate = "level.rate";
inline constexpr const char* kPlayAgain = "level.play_again";
inline constexpr const char* kNextLevel = "level.next_level";
// The room views: the arrows, the zoom shots and the inspect window's close button.
inline constexpr const char* kTurnRoom = "level.turn_room";
inline constexpr const char* kOpenZoomShot = "level.open_zoom_shot";
inline constexpr const char* kCloseInspect = "level.close_inspect";
inline constexpr const char* kRemark = "level.remark";
// The inventory: picking an item up, dragging an icon (the press on it, then the stage's
// per-frame step and release anywhere), scrolling the panel.
inline constexpr const char* kPickUp = "level.pick_up";
inline constexpr const char* kStartDrag = "level.drag.start";
inline constexpr const char* kFollowDrag = "level.drag.follow";
inline constexpr const char* kEndDrag = "level.drag.end";
inline constexpr const char* kFollowPointer = "level.drag.pointer";
inline constexpr const char* kScrollUp = "level.inventory.up";
inline constexpr const char* kScrollDown = "level.inventory.down";
// The home and hint buttons, the home dialog and the no-network pop-up.
inline constexpr const char* kHome = "level.home";
inline constexpr const char* kHomeYes = "level.home.yes";
inline constexpr const char* kHomeNo = "level.home.no";
inline constexpr const char* kHint = "level.hint";
inline constexpr const char* kNetworkOk = "level.network_ok";

}  // namespace lh::handler_keys
