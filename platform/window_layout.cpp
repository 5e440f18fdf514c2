/*
 * Fits the stage into a window and converts points between the two. The overlay unit comes from
 * the whole window, while the stage's scale comes from what the reserved strips leave, so a banner
 * shrinks the stage but not the unit.
 */
#include "platform/window_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/stage.h"

namespace lh {

Point WindowLayout::toStage(Point window) const {
    return {(window.x - stage.x) * Stage::kWidth / stage.w, (window.y - stage.y) * Stage::kHeight / stage.h};
}

Point WindowLayout::fromStage(Point p) const {
    return {stage.x + p.x * stage.w / Stage::kWidth, stage.y + p.y * stage.h / Stage::kHeight};
}

WindowLayout WindowLayout::scaled(double k) const {
    // The frame size stays as copied: pixels and unit both grow by k, so their quotient is
    // unchanged.
    WindowLayout l = *this;
    l.stage = {stage.x * k, stage.y * k, stage.w * k, stage.h * k};
    l.unit = unit * k;
    return l;
}

WindowLayout layOutWindow(int width, int height, Strips reserved) {
    // A zero or negative size counts as one pixel, which keeps the unit above zero for the
    // divisions below.
    double w = std::max(width, 1), h = std::max(height, 1);
    WindowLayout l;
    l.unit = std::min(w / Stage::kWidth, h / Stage::kHeight);
    l.frameWidth = w / l.unit;
    l.frameHeight = h / l.unit;
    // What the strips leave, in whole pixels (a strip never takes the whole window).
    double top = std::round(std::clamp(reserved.top, 0.0, l.frameHeight / 4) * l.unit);
    double bottom = std::round(std::clamp(reserved.bottom, 0.0, l.frameHeight / 4) * l.unit);
    double areaH = std::max(h - top - bottom, 1.0);
    // For a 1000 by 600 window with 50 units reserved at the bottom, the unit is 1.25, the strip
    // rounds to 63 pixels and 537 remain; the scale is 1.11875 and the stage 895 by 537 at x 52, y
    // 0.
    double scale = std::min(w / Stage::kWidth, areaH / Stage::kHeight);
    double sw = std::clamp(std::round(Stage::kWidth * scale), 1.0, w);
    double sh = std::clamp(std::round(Stage::kHeight * scale), 1.0, areaH);
    l.stage = {std::floor((w - sw) / 2), top + std::floor((areaH - sh) / 2), sw, sh};
    return l;
}

}  // namespace lh
