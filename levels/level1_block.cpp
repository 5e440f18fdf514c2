#include "level1_block.h"

#include "zoomshots/sound_names.h"
#include "zoomshots/zoom_host.h"

namespace lh {

namespace {

constexpr const char* kSelect = "level1.block.select";  // the press on a block
constexpr const char* kArrow = "level1.block.arrow";    // the press on an arrow
constexpr const char* kMoves = "level1.block.moves";    // the per-frame step
constexpr const char* kUp = "level1.block.release";     // the release anywhere

// How the tray shows the way in: until a block is pressed its blocks wear a soft lantern
// glow and the arrows are dim; an arrow held down glows like a lit flame until let go.
constexpr double kIdleArrowAlpha = 0.4;

Glow softGlow(Color color, double strength) {
    Glow g;
    g.color = color;
    g.alpha = 1;
    g.blurX = g.blurY = 10;
    g.strength = strength;
    g.quality = 3;
    return g;
}
Glow inviteGlow() { return softGlow(Color{0xF2, 0xB8, 0x4B, 0xFF}, 1.6); }
Glow heldGlow() { return softGlow(Color{0xFF, 0xDC, 0x7A, 0xFF}, 3); }

class Block : public zs::Puzzle {
public:
    explicit Block(BlockDef def) : def_(std::move(def)) {}

    std::vector<zs::ControlNeed> needs() const override {
        std::vector<zs::ControlNeed> out = {{"puz/box", 1}, {"puz/g1", 1}};
        for (int i = 1; i <= def_.blocks; ++i) out.push_back({"puz/" + block(i) + "/hit", 1});
        for (int i = 1; i <= 3; ++i) out.push_back({"puz/" + arrow(i), 1});
        return out;
    }
    // The blocks, then the arrows r1 (right), r2 (down), r3 (left).
    zs::PuzzleDescription description() const override {
        std::vector<std::string> controls = zs::numberedControls("puz/b", def_.blocks);
        for (const std::string& arrow : zs::numberedControls("puz/r", 3)) controls.push_back(arrow);
        return {zs::PuzzleKind::SlidingBlock, controls, {}};
    }
    int solvedFlag() const override { return def_.goal; }

    // blocks: each entry of "a4" while the puzzle is unsolved arms the blocks afresh.
    void setUp(zs::ZoomHost& host, const ClipPtr& puzzle) override {
        stopMoving();
        host_ = &host;
        stage_ = &host.stage();
        puzzle_ = puzzle;
        tray_ = puzzle->child("puz");
        selectedBlock_.reset();
        heldArrowClip_.reset();
        blockSelected_ = false;
        auto tray = tray_.lock();
        if (!tray) return;
        for (int i = 1; i <= def_.blocks; ++i) {
            auto b = tray->child(block(i));
            if (!b) continue;
            b->setGlow(inviteGlow());
            ClipRef ref = b;
            b->setButtonMode(true);
            b->on(PointerEvent::Press, kSelect, host.guard([this, ref] {
                if (auto c = ref.lock(); c && c->alive()) selectBlock(c);
            }));
        }
        showArrows(tray, kIdleArrowAlpha);
    }

private:
    static std::string block(int i) { return "b" + std::to_string(i); }
    static std::string arrow(int i) { return "r" + std::to_string(i); }

    // The arrows at an opacity, none of them looking held.
    void showArrows(const ClipPtr& tray, double alpha) {
        for (int i = 1; i <= 3; ++i)
            if (auto a = tray->child(arrow(i))) {
                a->setAlpha(alpha);
                a->clearGlow();
            }
    }
    void letGoOfArrow() {
        if (auto a = heldArrowClip_.lock()) a->clearGlow();
    }

    // selectBlock (downfun): the pressed block is the selected one and glows; the arrows answer.
    void selectBlock(const ClipPtr& b) {
        auto tray = tray_.lock();
        if (!tray) return;
        for (int i = 1; i <= def_.blocks; ++i)
            if (auto other = tray->child(block(i))) other->clearGlow();
        b->setGlow(host_->glow());
        selectedBlock_ = b;
        blockSelected_ = true;
        showArrows(tray, 1);
        armArrows(tray);
    }

    void armArrows(const ClipPtr& tray) {
        for (int i = 1; i <= 3; ++i) {
            auto a = tray->child(arrow(i));
            if (!a) continue;
            ClipRef ref = a;
            a->setButtonMode(true);
            a->on(PointerEvent::Press, kArrow, host_->guard([this, ref, i] {
                if (auto c = ref.lock(); c && c->alive()) holdArrow(c, i);
            }));
        }
    }

    // holdArrow (holdArrow): holding an arrow moves the selected block on every displayed frame until the
    // pointer is released anywhere.
    void holdArrow(const ClipPtr& a, int direction) {
        letGoOfArrow();
        heldArrowClip_ = a;
        heldArrow_ = direction;
        a->setGlow(heldGlow());
        stopMoving();  // the stage keeps the first listener of a name: this hold's own replace any left
        stage_->onFrame(kMoves, host_->guard([this] { moveStep(); }));
        stage_->onRelease(kUp, host_->guard([this] { releaseArrow(); }));
    }

    void releaseArrow() {
        stopMoving();
        letGoOfArrow();
        heldArrowClip_.reset();
    }

    void stopMoving() {
        if (!stage_) return;
        stage_->offFrame(kMoves);
        stage_->offRelease(kUp);
    }

    bool blocked(const ClipPtr& tray, const ClipPtr& b) const {
        if (auto box = tray->child("box"); box && b->hitTestPixels(*box)) return true;
        for (int i = 1; i <= def_.blocks; ++i) {
            auto other = tray->child(block(i));
            if (other && other != b && b->hitTestPixels(*other)) return true;
        }
        return false;
    }

    // moveStep (moves): one step of the held arrow; a step into the walls is taken back and
    // ends the hold (a new press of an arrow is needed). The goal is checked after every step.
    void moveStep() {
        auto tray = tray_.lock();
        auto b = selectedBlock_.lock();
        auto a = heldArrowClip_.lock();
        if (!tray || !tray->alive()) {  // the zoom shot closed under the held arrow
            stopMoving();
            return;
        }
        if (!blockSelected_ || !b || !b->alive() || !a) return;
        const double cx = b->x(), cy = b->y();
        switch (heldArrow_) {
        case 1: b->setX(cx + def_.step); break;
        case 2: b->setY(cy + def_.step); break;
        case 3: b->setX(cx - def_.step); break;
        default: return;
        }
        if (blocked(tray, b)) {
            b->setPosition(cx, cy);
            stage_->offFrame(kMoves);
            letGoOfArrow();  // the hold is over: a new press is needed
        }
        checkBlockHome(tray);
    }

    void checkBlockHome(const ClipPtr& tray) {
        auto g1 = tray->child("g1");
        bool home = false;
        for (int i = 1; i <= def_.blocks && !home; ++i)
            if (auto b = tray->child(block(i)))
                if (auto hit = b->child("hit"); hit && g1 && hit->hitTestPixels(*g1)) home = true;
        if (!home) return;
        for (int i = 1; i <= def_.blocks; ++i)
            if (auto b = tray->child(block(i))) {
                b->clearGlow();
                b->off(PointerEvent::Press, kSelect);
                b->setButtonMode(false);
            }
        for (int i = 1; i <= 3; ++i)
            if (auto a = tray->child(arrow(i))) {
                a->off(PointerEvent::Press, kArrow);
                a->setButtonMode(false);
            }
        showArrows(tray, 1);
        selectedBlock_.reset();
        heldArrowClip_.reset();
        blockSelected_ = false;
        stopMoving();
        host_->playSound(sounds::kSolved);
        host_->setFlag(def_.goal);
        // Input stays on for the wait. If the zoom shot is closed meanwhile (or its inner
        // view left, which sends the clip back through "a1" to its final label), the
        // animation is skipped: the flag is set and the next opening settles at once.
        ClipRef puzzle = puzzle_;
        const std::string success = def_.success;
        const std::string armed = puzzle_.lock() ? puzzle_.lock()->currentLabel() : std::string();
        host_->later(def_.delayMs, [puzzle, success, armed] {
            auto clip = puzzle.lock();
            if (clip && clip->alive() && clip->currentLabel() == armed && clip->frameOf(success))
                clip->gotoAndPlay(success);
        });
    }

    BlockDef def_;
    zs::ZoomHost* host_ = nullptr;
    Stage* stage_ = nullptr;
    ClipRef puzzle_, tray_;
    ClipRef selectedBlock_;  // the selected block
    ClipRef heldArrowClip_;  // the held arrow
    int heldArrow_ = 0;  // ... and which: 1 right, 2 down, 3 left
    bool blockSelected_ = false;
};

}  // namespace

std::shared_ptr<zs::Puzzle> blockPuzzle(BlockDef def) { return std::make_shared<Block>(std::move(def)); }

}  // namespace lh
