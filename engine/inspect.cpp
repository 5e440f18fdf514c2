/*
 * Matches a pressed inventory icon to a labelled frame of IN_WIN_PAN and sends the window there.
 * pressIcon only moves the clip to "a{w}"; the action that setUp attached to that label then runs
 * open, which attaches the close-up's own actions. pressIcon and closeIfShowing work on the clip
 * kept by noteClip and leave the window alone until it is set, while setUp, open and close look
 * the window up afresh.
 */
#include "inspect.h"

#include "drag_drop.h"
#include "level_context.h"
#include "level_parts.h"
#include "zoomshots/attach.h"
#include "zoomshots/zoom_shot_handler.h"

namespace lh {

namespace {
// A missing clip, or a label the clip lacks, counts as not shown.
bool showsFrameOf(const ClipPtr& clip, const std::string& label) {
    auto frame = clip ? clip->frameOf(label) : std::nullopt;
    return frame && clip->currentFrame() == *frame;
}
}  // namespace

InspectWindow::InspectWindow(LevelParts& parts) : parts_(parts) {
    const LevelData& data = parts.level.data();
    // Index 0 is a filler, so that items_[w] lines up with close-up w, counted from 1.
    items_ = {0};
    for (std::size_t w = 1; w < data.inspect.size(); ++w) items_.push_back(data.inspect[w].item);
}

void InspectWindow::setUp() {
    auto win = parts_.level.child("IN_WIN_PAN");
    if (!win) return;
    std::vector<std::pair<std::string, Action>> actions;
    for (int w = 1; w < static_cast<int>(parts_.level.data().inspect.size()); ++w)
        actions.emplace_back("a" + std::to_string(w), parts_.level.guard([this, w] { open(w); }));
    zs::attachActions(win, std::move(actions));
}

void InspectWindow::noteClip() { clip_ = parts_.level.child("IN_WIN_PAN"); }

void InspectWindow::open(int w) {
    auto win = parts_.level.child("IN_WIN_PAN");
    if (!win) return;
    parts_.drag.endSlide();
    const std::string label = "a" + std::to_string(w);
    zs::showOwnLabel(win, label);
    const LevelData& data = parts_.level.data();
    if (w >= 1 && w < static_cast<int>(data.inspect.size()))
        zs::attachLabelActions(parts_.engine, data.inspect[w].actions, win->child("in_" + std::to_string(w)), nullptr);
}

bool InspectWindow::pressIcon(int k) {
    open_ = false;
    frame_ = 0;
    auto win = clip_;
    if (win) {
        for (int w = 1; w < static_cast<int>(items_.size()); ++w) {
            if (items_[w] != k || parts_.level.shell().homeDialogUp()) continue;
            // The window must be on "empty" or already on this very close-up; another item's
            // close-up is not replaced. If items_ is {0, 7, 7} and the window shows a2, pressing 7
            // passes over w = 1 and settles on 2, while from "empty" it takes 1.
            if (win->currentLabel() == "empty" || showsFrameOf(win, "a" + std::to_string(w))) {
                open_ = true;
                frame_ = w;
                break;
            }
        }
    }
    if (!open_) return false;
    win->gotoAndStop("a" + std::to_string(frame_));
    if (auto close = parts_.level.child("CloseBtn")) close->setVisible(true);
    return true;
}

void InspectWindow::closeIfShowing(int k) {
    // The close-up of an item that is gone would stay up for good and keep every drop on
    // a zoom shot from counting: close it as its close button does.
    if (!clip_) return;
    for (std::size_t w = 1; w < items_.size(); ++w)
        if (items_[w] == k) {
            // The window's frame is asked, not open_, which pressIcon clears even on a press that
            // opens nothing.
            auto frame = clip_->frameOf("a" + std::to_string(w));
            if (frame && clip_->currentFrame() == *frame) close();
        }
}

void InspectWindow::close() {
    parts_.drag.endSlide();
    open_ = false;
    frame_ = 0;
    if (auto close = parts_.level.child("CloseBtn")) close->setVisible(false);
    if (auto win = parts_.level.child("IN_WIN_PAN"); win && win->frameOf("empty")) win->gotoAndStop("empty");
}

}  // namespace lh
