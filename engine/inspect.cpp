// The inspect window IN_WIN_PAN: the close-up of an inventory item, opened by pressing its
// icon (drag_drop.cpp) and closed with CloseBtn.
#include "level_engine.h"

#include "zoomshots/attach.h"
#include "zoomshots/zoom_shot_handler.h"

namespace lh {

void LevelEngine::setUpInspectWindow() {
    auto win = child("IN_WIN_PAN");
    if (!win) return;
    std::vector<std::pair<std::string, Action>> actions;
    for (int w = 1; w < static_cast<int>(data_.inspect.size()); ++w)
        actions.emplace_back("a" + std::to_string(w), guard([this, w] { openInspect(w); }));
    zs::attachActions(win, std::move(actions));
}

void LevelEngine::openInspect(int w) {
    auto win = child("IN_WIN_PAN");
    if (!win) return;
    endSlide();
    const std::string label = "a" + std::to_string(w);
    zs::showOwnLabel(win, label);
    if (w >= 1 && w < static_cast<int>(data_.inspect.size()))
        zs::attachLabelActions(*this, data_.inspect[w].actions, win->child("in_" + std::to_string(w)), nullptr);
}

void LevelEngine::closeInspect() {
    endSlide();
    inspectOpen = false;
    inspectFrame = 0;
    if (auto close = child("CloseBtn")) close->setVisible(false);
    if (auto win = child("IN_WIN_PAN"); win && win->frameOf("empty")) win->gotoAndStop("empty");
}

}  // namespace lh
