/*
 * Runs a picture puzzle by exchanging the frames of two neighbouring tiles, with a slide that
 * makes the tiles seem to move. setUp() notes the tiles' home positions and arms them; tap() keeps
 * a first tile, then hands a neighbouring second one to slide(). After the last move slideEnded()
 * clears the selection and lets check() compare the tiles with the answer. Input is locked during
 * a slide, so the selection fields and move counters serve one swap at a time.
 */
#include "level3_tile_swap.h"

#include <algorithm>

#include "zoomshots/sound_names.h"
#include "zoomshots/zoom_host.h"

namespace lh {

namespace {

// setUp() attaches the handlers under this name and disarm() takes them off by it, so both must
// use the same one.
const std::string kTap = "Z_16_CLIP_fun1";

std::string tileName(int i) { return "m" + std::to_string(i); }

void disarm(const ClipPtr& tile) {
    tile->off(PointerEvent::Tap, kTap);
    tile->setButtonMode(false);
}

}  // namespace

std::vector<zs::ControlNeed> TileSwap::needs() const {
    std::vector<zs::ControlNeed> out;
    // A tile needs enough frames for the largest answer number as well as for the tile count: 12
    // for the star map. The answer must not be empty, since the result of max_element is
    // dereferenced.
    const int frames = std::max(count(), *std::max_element(def_.answer.begin(), def_.answer.end()));
    for (int i = 1; i <= count(); ++i) out.push_back({tileName(i), frames});
    return out;
}

ClipPtr TileSwap::tile(int i) const {
    auto puzzle = puzzle_.lock();
    return puzzle ? puzzle->child(tileName(i)) : nullptr;
}

bool TileSwap::neighbours(int a, int b) const {
    // Tile numbers start at 1, so tile 5 reads neighbours[4]; a number outside the table has no
    // neighbours. Just a's list is searched, so a pair has to be listed from both sides to work in
    // either order.
    if (a < 1 || a > static_cast<int>(def_.neighbours.size())) return false;
    const auto& next = def_.neighbours[a - 1];
    return std::find(next.begin(), next.end(), b) != next.end();
}

// True when swapping the pictures of tiles a and b makes the picture whole.
bool TileSwap::wholeAfterSwap(const ClipPtr& a, const ClipPtr& b) const {
    for (int i = 1; i <= count(); ++i) {
        auto t = tile(i);
        if (!t) return false;
        // The frames have not changed yet, so a is judged by b's frame and b by a's.
        const int shown = t == a ? b->currentFrame() : t == b ? a->currentFrame() : t->currentFrame();
        if (shown != def_.answer[i - 1]) return false;
    }
    return true;
}

void TileSwap::setUp(zs::ZoomHost& host, const ClipPtr& puzzleClip) {
    puzzle_ = puzzleClip;
    temp_.reset();
    tempTile_ = 0;
    secondclip_.reset();
    clip_.reset();
    glowCount_ = 0;
    correctCount_ = 0;
    movesStarted_ = 0;
    solved_ = false;
    homes_.resize(static_cast<std::size_t>(count()));
    for (int i = 1; i <= count(); ++i) {
        auto t = tile(i);
        if (!t) continue;
        t->gotoAndStop(def_.startFrames[i - 1]);
        homes_[i - 1] = {t->x(), t->y()};
        t->clearGlow();
        ClipRef ref = t;
        t->setButtonMode(true);
        t->on(PointerEvent::Tap, kTap, host.guard([this, &host, ref, i] {
            if (auto c = ref.lock(); c && c->alive()) tap(host, c, i);
        }));
    }
}

void TileSwap::tap(zs::ZoomHost& host, const ClipPtr& t, int n) {
    clip_ = t;
    ++glowCount_;
    auto first = temp_.lock();
    // If the first tile has gone, this tap starts a new selection instead of a swap.
    if (glowCount_ == 1 || !first || !first->alive()) {
        glowCount_ = 1;
        temp_ = t;
        tempTile_ = n;
        t->setGlow(host.glow());
        return;
    }
    if (neighbours(tempTile_, n)) {
        secondclip_ = t;
        t->setGlow(host.glow());
        host.lockInput();
        // The tap that makes the picture whole is the solve, though the tiles still slide.
        if (wholeAfterSwap(first, t)) {
            host.playSound(sounds::kSolved);
            host.setFlag(def_.goal);
        }
        slide(host, first, tempTile_, t, n);
        return;
    }
    // Not a neighbour (or the same tile again): the selection is dropped a moment later.
    check(host);
    host.lockInput();
    host.later(def_.dropMs, [this, &host, first = ClipRef(first)] {
        if (auto f = first.lock()) f->clearGlow();
        temp_.reset();
        tempTile_ = 0;
        glowCount_ = 0;
        // check() may have solved the puzzle just before this wait, and then the lock has to stay.
        if (!solved_) host.unlockInput();
    });
}

void TileSwap::slide(zs::ZoomHost& host, const ClipPtr& a, int na, const ClipPtr& b, int nb) {
    correctCount_ = 0;
    movesStarted_ = 0;
    const int fmA = a->currentFrame(), fmB = b->currentFrame();
    ClipRef ra = a, rb = b;
    // Called at the end of each of the four moves, but acts on the last alone. If tile 1 showed
    // frame 1 and tile 2 frame 2, both end at home with tile 1 on frame 2 and tile 2 on frame 1.
    auto arrived = [this, &host, ra, rb, na, nb, fmA, fmB] {
        if (++correctCount_ < movesStarted_) return;
        auto ta = ra.lock(), tb = rb.lock();
        if (ta && ta->alive()) {
            ta->setPosition(homes_[na - 1].x, homes_[na - 1].y);
            ta->gotoAndStop(fmB);
            ta->clearGlow();
        }
        if (tb && tb->alive()) {
            tb->setPosition(homes_[nb - 1].x, homes_[nb - 1].y);
            tb->gotoAndStop(fmA);
            tb->clearGlow();
        }
        slideEnded(host);
    };
    // Each tile moves along x and y at once; the swap ends when every move has arrived.
    movesStarted_ = 4;
    auto done = host.guard(arrived);
    Tweens& tweens = host.stage().tweens();
    tweens.to(a, TweenProperty::X, homes_[nb - 1].x, def_.slideMs, Ease::QuadOut, done);
    tweens.to(a, TweenProperty::Y, homes_[nb - 1].y, def_.slideMs, Ease::QuadOut, done);
    tweens.to(b, TweenProperty::X, homes_[na - 1].x, def_.slideMs, Ease::QuadOut, done);
    tweens.to(b, TweenProperty::Y, homes_[na - 1].y, def_.slideMs, Ease::QuadOut, done);
}

void TileSwap::slideEnded(zs::ZoomHost& host) {
    // Unlocking comes before check(), which locks input again when the picture is whole; the other
    // way round would undo that lock.
    host.unlockInput();
    temp_.reset();
    tempTile_ = 0;
    secondclip_.reset();
    glowCount_ = 0;
    check(host);
}

void TileSwap::check(zs::ZoomHost& host) {
    for (int i = 1; i <= count(); ++i) {
        auto t = tile(i);
        // A tile that cannot be found leaves the puzzle unsolved.
        if (!t || t->currentFrame() != def_.answer[i - 1]) return;
    }
    solved_ = true;
    host.lockInput();
    if (host.flag(def_.goal) != 1) host.playSound(sounds::kSolved);  // not already at the solving tap
    host.setFlag(def_.goal);
    for (int i = 1; i <= count(); ++i)
        if (auto t = tile(i)) disarm(t);
    if (auto puzzle = puzzle_.lock(); puzzle && puzzle->alive() && puzzle->frameOf(def_.success))
        puzzle->gotoAndPlay(def_.success);
}

}  // namespace lh
