// The signal console of the lantern room (zoom shot 22): five lamp buttons pressed in the
// order of the keeper's signal book. A right press lights its button green and it stays
// lit; a wrong press flashes red, and 300 ms later the console goes dark (every lamp out and
// dimmed for a moment) and the signal has to be sent again from its first flash. Until the
// book is read the lamps sleep: dimmed, a tap shakes one and counts for nothing.
#pragma once

#include <string>
#include <vector>

#include "zoomshots/puzzles.h"

namespace lh {

struct GlowSequenceDef {
    int buttons = 5;
    std::vector<int> order;   // Z_22_Arr: button numbers, repeats allowed
    int gate = 0;             // the lamps answer only while this flag is 1
    int goal = 0;             // set at the solving press
    int useUp = 0;            // the item used up at the solving press
    std::string success = "a3";
    int delayMs = 300;        // solving press to the success label; wrong press to the dark console
};

// rightPressGlow (Z_22_Ansglow): the green inner glow of a right press.
Glow rightPressGlow();
// wrongPressGlow (Z_22_Frmglow): the red inner glow of a wrong press.
Glow wrongPressGlow();

class GlowSequence : public zs::Puzzle {
public:
    explicit GlowSequence(GlowSequenceDef def) : def_(std::move(def)) {}

    void setUp(zs::ZoomHost& host, const ClipPtr& puzzleClip) override;
    std::vector<zs::ControlNeed> needs() const override;
    zs::PuzzleDescription description() const override {
        return {zs::PuzzleKind::Presses, zs::numberedControls("c", def_.buttons), def_.order};
    }
    int solvedFlag() const override { return def_.goal; }
    std::vector<int> gates() const override { return def_.gate ? std::vector<int>{def_.gate} : std::vector<int>{}; }
    void flagsChanged(zs::ZoomHost& host) override { look_.refresh(host); }
    int usedItem() const override { return def_.useUp; }

private:
    void onLampPressed(zs::ZoomHost& host, const ClipPtr& button, int n);  // lamp n (NUM_CHANGE_FUN_Z22)
    void darkenConsole(bool dark);  // every lamp out and dimmed, or back to full light
    static constexpr double kDarkAlpha = 0.25;
    static constexpr int kDarkMs = 600;

    GlowSequenceDef def_;
    ClipRef puzzle_;
    zs::GateLook look_;
    int count_ = 0;
    int checkCount_ = 0;
};

}  // namespace lh
