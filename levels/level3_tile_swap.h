// The tile swap of level 3's star map (zoom shot 16): a picture cut into tiles m1..m12, four
// columns by three rows. Tap a tile, then one of its neighbours: the two slide to each other's
// place, and when they arrive they jump home again showing each other's picture. A second tap on
// any tile that is not a neighbour drops the selection. The tiles themselves never change places;
// the puzzle is solved when tile i shows frame answer[i-1].
#pragma once

#include <string>
#include <vector>

#include "platform/tweens.h"
#include "zoomshots/puzzles.h"

namespace lh {

struct TileSwapDef {
    std::vector<int> startFrames;              // Z_16_CLIP_frmArr: tile i starts on startFrames[i-1]
    std::vector<std::vector<int>> neighbours;  // Z_16_CLIP_nextArr: [i-1] the tiles next to tile i
    std::vector<int> answer;                   // Z16_FIN_ARR
    int goal = 0;                              // set by the tap whose swap makes the picture whole
    std::string success = "a5";
    int slideMs = 400;
    int dropMs = 50;
};

class TileSwap : public zs::Puzzle {
public:
    explicit TileSwap(TileSwapDef def) : def_(std::move(def)) {}

    // Z_16_CLIP_MoveFun1: every tile back on its start frame, nothing selected.
    void setUp(zs::ZoomHost& host, const ClipPtr& puzzleClip) override;
    std::vector<zs::ControlNeed> needs() const override;
    zs::PuzzleDescription description() const override {
        return {zs::PuzzleKind::TileSwap, zs::numberedControls("m", count()), def_.answer};
    }
    int solvedFlag() const override { return def_.goal; }

    const TileSwapDef& def() const { return def_; }

private:
    void tap(zs::ZoomHost& host, const ClipPtr& tile, int n);    // Z_16_CLIP_fun1: tile n tapped
    void slide(zs::ZoomHost& host, const ClipPtr& a, int na, const ClipPtr& b, int nb);
    void slideEnded(zs::ZoomHost& host);                          // Z_16_CLIP_endFun
    void check(zs::ZoomHost& host);                               // Z_16_CLIP_checkFun
    bool neighbours(int a, int b) const;
    bool wholeAfterSwap(const ClipPtr& a, const ClipPtr& b) const;
    ClipPtr tile(int i) const;
    int count() const { return static_cast<int>(def_.startFrames.size()); }

    TileSwapDef def_;
    ClipRef puzzle_;
    ClipRef temp_;           // Z_16_CLIP_temp: the first selection
    int tempTile_ = 0;       // ... and its tile number
    ClipRef secondclip_;     // Z_16_CLIP_secondclip
    ClipRef clip_;           // Z_16_CLIP_clip: the tile tapped last
    int glowCount_ = 0;      // Z_16_CLIP_GlowCount: taps within the current selection
    int correctCount_ = 0;   // Z_16_CLIP_correctCount: moves of the current swap that have ended
    int movesStarted_ = 0;
    bool solved_ = false;
    std::vector<Point> homes_;  // [i-1]: where tile i rests, noted when the puzzle is set up
};

}  // namespace lh
