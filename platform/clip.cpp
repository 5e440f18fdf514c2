/*
 * Keeps a live tree of symbol instances in step with their timelines, and answers pointer, bounds
 * and overlap questions about it. A frame change, by jump or by playing, stores the frame, counts
 * the change, brings the placed children in line with that frame and then runs the frame's entry
 * action, so the action finds the new children in place. Parents own children through shared
 * pointers while children point back with a raw pointer, which is nulled when either side lets go.
 * Setters raise a version number from the clip up to the root, and geometry composes transforms
 * along the same parent chain. Pixel overlap flattens both subtrees into lists of pieces first,
 * then samples pixel centres.
 */
#include "clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "shape_geometry.h"

namespace lh {

// Builds the whole subtree for frame 1 before returning, because syncChildren calls create again
// for each placement it fills. No entry action can run here, as none is attached yet. A symbol
// with one frame never starts playing, whatever its autoplay says.
ClipPtr Clip::create(const Library& library, const Symbol& symbol, std::string name) {
    ClipPtr c(new Clip(library, symbol, std::move(name)));
    c->syncChildren();
    c->playing_ = symbol.autoplay && symbol.frameCount > 1;
    return c;
}

namespace {
// Atomic, so clips made on different threads still get different serials.
std::atomic<std::uint64_t> nextSerial{1};
}  // namespace

Clip::Clip(const Library& library, const Symbol& symbol, std::string name)
    : library_(&library), symbol_(&symbol), name_(std::move(name)), serial_(nextSerial++) {}

// Someone else may still hold a child, so its raw parent pointer has to be cleared before this
// clip's memory goes.
Clip::~Clip() {
    for (auto& c : children_) c->parent_ = nullptr;
}

ClipPtr Clip::parentPtr() const { return parent_ ? parent_->shared_from_this() : nullptr; }

ClipPtr Clip::child(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Empty parts are skipped: "a//b" and "/a/b" mean the same as "a/b", and an empty path gives the
// clip itself. For "a/b" the first pass takes "a" and moves start to 2, the second takes "b" and
// stops, as no slash is left.
ClipPtr Clip::find(const std::string& path) const {
    ClipPtr cur = std::const_pointer_cast<Clip>(shared_from_this());
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) cur = cur->child(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

int Clip::indexOf(const Clip& child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return static_cast<int>(i);
    return -1;
}

void Clip::setChildIndex(const ClipPtr& child, int index) {
    int from = indexOf(*child);
    if (from < 0) return;
    children_.erase(children_.begin() + from);
    // The index counts positions after the child has been taken out. With three children, moving
    // the first to index 3 clamps to 2, the new last place; raiseToTop relies on this when it
    // passes the full size.
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, child);
    if (index != from) markChanged();
}

// With no placement, syncChildren neither removes the clip nor moves it. A null, dead or already
// parented clip, or this clip itself, is refused silently.
void Clip::addChild(const ClipPtr& child) {
    if (!child || child->parent_ || child.get() == this || !child->alive_) return;
    child->parent_ = this;
    child->placement_ = nullptr;
    child->ownTransform_ = true;
    children_.push_back(child);
    markChanged();
}

void Clip::removeChild(const ClipPtr& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A placed child is refused: its span still covers the frame, so the next syncChildren would
    // only make a new instance of it.
    if (it == children_.end() || (*it)->placement_) return;
    children_.erase(it);
    child->kill();
    markChanged();
}

// ---- display and change tracking

void Clip::markChanged() {
    for (Clip* c = this; c; c = c->parent_) ++c->version_;
}

void Clip::setPosition(double x, double y) {
    // Set before the equality test, so that even a move to the present position takes the clip off
    // its timeline. Without that, a clip pinned at the spot it happens to be passing would drift
    // on with the next frame. The scale, rotation and alpha setters do the same.
    ownTransform_ = true;
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    markChanged();
}

void Clip::setScale(double sx, double sy) {
    ownTransform_ = true;
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markChanged();
}

void Clip::setRotation(double deg) {
    ownTransform_ = true;
    if (deg == rotation_) return;
    rotation_ = deg;
    markChanged();
}

void Clip::setAlpha(double a) {
    ownTransform_ = true;
    if (a == alpha_) return;
    alpha_ = a;
    markChanged();
}

// Leaves ownTransform_ alone, so a clip hidden or shown by the game goes on following its
// timeline's motion.
void Clip::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markChanged();
}

void Clip::setGlow(const Glow& g) {
    if (g == glow_) return;
    glow_ = g;
    markChanged();
}

void Clip::setText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    markChanged();
}

void Clip::setInputEnabled(bool on) {
    if (on == inputEnabled_) return;
    inputEnabled_ = on;
    markChanged();
}

void Clip::setButtonMode(bool on) {
    if (on == buttonMode_) return;
    buttonMode_ = on;
    markChanged();
}

void Clip::raiseToTop(const ClipPtr& child) { setChildIndex(child, static_cast<int>(children_.size())); }

std::string Clip::path() const {
    if (!parent_) return name_;
    std::string up = parent_->path();
    return up.empty() ? name_ : up + "/" + name_;
}

// ---- timeline

void Clip::gotoAndStop(int frame) { moveTo(frame, false); }
void Clip::gotoAndPlay(int frame) { moveTo(frame, true); }

static int frameOrThrow(const Clip& c, const std::string& label) {
    auto f = c.frameOf(label);
    if (!f) throw std::out_of_range("clip '" + c.path() + "' (symbol " + c.symbol().name + ") has no label '" + label + "'");
    return *f;
}

void Clip::gotoAndStop(const std::string& label) { moveTo(frameOrThrow(*this, label), false); }
void Clip::gotoAndPlay(const std::string& label) { moveTo(frameOrThrow(*this, label), true); }

// On the last frame the target equals the shown frame, so the clip just stops and no action runs
// again.
void Clip::nextFrame() { moveTo(std::min(frame_ + 1, totalFrames()), false); }

// Moves this clip only; its children are not advanced from here. A playing clip on frame 10 of 10
// goes to 1 and runs frame 1's action, while a one-frame clip gets next equal to frame_ and does
// nothing.
void Clip::advance() {
    if (!playing_ || !alive_) return;
    int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    if (next == frame_) return;
    frame_ = next;
    markChanged();
    syncChildren();
    runActionAt(frame_);
}

void Clip::moveTo(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    // Comes before the early return, so a jump to the shown frame still starts or stops the clip.
    playing_ = play;
    if (frame == frame_ || !alive_) return;
    frame_ = frame;
    markChanged();
    syncChildren();
    // Must stay last: the action may jump again or remove this clip, and nothing after it depends
    // on the frame set above.
    runActionAt(frame_);
}

void Clip::runActionAt(int frame) {
    auto it = actions_.find(frame);
    if (it == actions_.end()) return;
    Action action = it->second;  // the action may replace or clear itself
    // The action may take this clip out of the tree and drop its last owner; this reference keeps
    // it in memory until the action returns.
    auto keep = shared_from_this();
    action();
}

// The label becomes a frame number here, and an unknown one throws, whereas clearAction ignores a
// label it cannot find.
void Clip::setAction(const std::string& label, Action action) { setActionAt(frameOrThrow(*this, label), std::move(action)); }

void Clip::setActionAt(int frame, Action action) {
    if (!alive_) return;
    actions_[frame] = std::move(action);
    if (frame == frame_) runActionAt(frame);
}

void Clip::clearAction(const std::string& label) {
    if (auto f = frameOf(label)) actions_.erase(*f);
}

// Instances are matched to placements by the placement's address, not by name or symbol. A child
// whose span covers both the old and the new frame therefore survives the jump with its own frame,
// handlers and children intact.
void Clip::syncChildren() {
    // Children whose span no longer covers the frame leave; the others stay as they are.
    std::vector<ClipPtr> leaving;
    // Collected first and erased afterwards, since erasing inside this loop would invalidate its
    // iterator.
    for (auto& c : children_)
        if (c->placement_ && !c->placement_->frames.covers(frame_)) leaving.push_back(c);
    for (auto& c : leaving) {
        children_.erase(std::find(children_.begin(), children_.end(), c));
        c->kill();
    }
    bool arrived = false;
    // Placements that cover the frame and have no instance get a fresh one.
    for (const Placement& p : symbol_->placements) {
        if (!p.frames.covers(frame_)) continue;
        bool present = std::any_of(children_.begin(), children_.end(),
                                   [&](const ClipPtr& c) { return c->placement_ == &p; });
        if (present) continue;
        const Symbol* s = library_->find(p.symbol);
        if (!s) throw std::out_of_range("symbol '" + symbol_->name + "' places unknown symbol '" + p.symbol + "'");
        ClipPtr c = Clip::create(*library_, *s, p.name);
        c->placement_ = &p;
        c->parent_ = this;
        if (p.hidden) c->visible_ = false;
        // Goes in before the first placed child of greater depth: with depths 1 and 5 present, a
        // new 3 lands between them, and an equal depth lands after its equals. Children added by
        // the game have no depth and are passed over, so a placement deeper than all the placed
        // ones goes to the very end, above them too.
        auto pos = std::find_if(children_.begin(), children_.end(),
                                [&](const ClipPtr& o) { return o->placement_ && o->placement_->depth > p.depth; });
        children_.insert(pos, c);
        arrived = true;
    }
    if (!leaving.empty() || arrived) markChanged();
    // Children that stayed need this as well as new ones, because a placement can hold a different
    // transform for each frame.
    for (auto& c : children_) applyPlacement(*c);
}

// An added clip has no placement to read, so it keeps the transform it has.
void Clip::followTimeline() {
    ownTransform_ = false;
    if (parent_) parent_->applyPlacement(*this);
}

void Clip::applyPlacement(Clip& child) const {
    if (!child.placement_ || child.ownTransform_) return;
    // Read at this clip's frame, the parent's, not at the child's own.
    Keyframe k = child.placement_->at(frame_);
    // An unchanged keyframe must not raise the version, or a still picture would count as changed
    // on every frame.
    if (child.x_ == k.x && child.y_ == k.y && child.scaleX_ == k.scaleX && child.scaleY_ == k.scaleY &&
        child.rotation_ == k.rotation && child.alpha_ == k.alpha)
        return;
    child.x_ = k.x;
    child.y_ = k.y;
    child.scaleX_ = k.scaleX;
    child.scaleY_ = k.scaleY;
    child.rotation_ = k.rotation;
    child.alpha_ = k.alpha;
    child.markChanged();
}

// Goes down the whole subtree, so a held reference to any descendant also sees alive() turn false.
// It counts no change itself; removeChild and syncChildren mark the parent after calling it.
void Clip::kill() {
    alive_ = false;
    parent_ = nullptr;
    playing_ = false;
    actions_.clear();
    handlers_.clear();
    for (auto& c : children_) c->kill();
    children_.clear();
}

// ---- input

bool Clip::inputReachable() const {
    for (const Clip* c = this; c; c = c->parent_)
        if (!c->inputEnabled_) return false;
    return true;
}

void Clip::on(PointerEvent e, const std::string& key, Action handler) {
    if (!alive_) return;
    auto& list = handlers_[e];
    for (auto& h : list)
        if (h.key == key) return;
    list.push_back({key, std::move(handler)});
}

void Clip::off(PointerEvent e, const std::string& key) {
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handler& h) { return h.key == key; }), list.end());
}

void Clip::offAll(PointerEvent e) { handlers_.erase(e); }

bool Clip::answers(PointerEvent e) const {
    auto it = handlers_.find(e);
    // off can leave an empty list behind, so finding the entry is not enough.
    return it != handlers_.end() && !it->second.empty();
}

bool Clip::hasHandler(PointerEvent e, const std::string& key) const {
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Handler& h) { return h.key == key; });
}

void Clip::dispatch(PointerEvent e) {
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return;
    // Handlers attached during the run wait for the next dispatch, and the loop stays valid when
    // the live list is changed or cleared by kill.
    auto snapshot = it->second;
    auto keep = shared_from_this();
    for (auto& h : snapshot) {
        if (!alive_) break;
        if (!hasHandler(e, h.key)) continue;  // an earlier handler detached it
        h.fn();
    }
}

// ---- geometry

Affine Clip::localTransform() const { return Affine::compose(x_, y_, scaleX_, scaleY_, rotation_); }

Affine Clip::stageTransform() const {
    Affine m = localTransform();
    // Each ancestor is multiplied on the left, so the innermost transform applies first. With a
    // child at x 10 in a parent at x 100 and scale 2, the child's origin lands at 2 * 10 + 100 =
    // 120.
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

// Clips with zero alpha still count here, unlike in coversStagePoint. The mask is applied last
// because it cuts the children as well as the clip's own content.
Rect Clip::boundsIn(const Affine& toStage) const {
    Rect r;
    for (const Shape& s : symbol_->shapes)
        if (s.frames.covers(frame_)) r = r.united(toStage.mapRect(boundsOf(s)));
    for (const TextElement& t : symbol_->texts)
        if (t.frames.covers(frame_)) r = r.united(toStage.mapRect(boundsOf(t)));
    for (auto& c : children_)
        if (c->visible_) r = r.united(c->boundsIn(toStage * c->localTransform()));
    if (symbol_->mask) r = r.intersection(toStage.mapRect(*symbol_->mask));
    return r;
}

Rect Clip::stageBounds() const {
    if (!visible_) return {};
    return boundsIn(stageTransform());
}

// The point is brought into the clip's own coordinates, where shapes, texts and mask are defined.
// Visibility and alpha are left to the caller.
bool Clip::ownContentCovers(Point stagePoint) const {
    Point p = stageTransform().inverse().apply(stagePoint);
    if (symbol_->mask && !symbol_->mask->contains(p)) return false;
    for (const Shape& s : symbol_->shapes)
        if (s.frames.covers(frame_) && shapeCovers(s, p)) return true;
    for (const TextElement& t : symbol_->texts)
        if (t.frames.covers(frame_) && boundsOf(t).contains(p)) return true;
    return false;
}

bool Clip::coversStagePoint(Point p) const {
    if (!visible_ || alpha_ <= 0) return false;
    // Tested before the children are asked, since each child looks only at its own mask and would
    // not know of this one.
    if (symbol_->mask && !symbol_->mask->contains(stageTransform().inverse().apply(p))) return false;
    if (ownContentCovers(p)) return true;
    for (auto& c : children_)
        if (c->coversStagePoint(p)) return true;
    return false;
}

namespace {

// One piece of drawn content of a clip's subtree, ready to be asked about stage points: the
// shape's outline in its clip's own coordinates, the way back from the stage, the masks of
// the clips it stands in, and its box on the stage.
struct CoverPiece {
    const Shape* shape = nullptr;        // none for a text, which covers its box
    const std::vector<Point>* outline = nullptr;
    Rect local;                          // the text's box (texts only)
    const Affine* fromStage = nullptr;   // into the clip's own coordinates
    std::vector<std::pair<const Affine*, const Rect*>> masks;  // (from stage, mask) of each masking clip
    Rect box;                            // on the stage, cut by the masks

    bool covers(Point p) const {
        for (auto& [inv, mask] : masks)
            if (!mask->contains(inv->apply(p))) return false;
        Point q = fromStage->apply(p);
        return shape ? shapeCovers(*shape, *outline, q) : local.contains(q);
    }
};

// Pieces point into inverses, so a copied Coverage would still refer to the original's matrices;
// moving it keeps them valid.
struct Coverage {
    std::vector<Affine> inverses;  // one per clip; reserved so pointers into it stay put
    std::vector<CoverPiece> pieces;
};

// Hidden clips are counted too, which makes this an upper limit on what gather pushes.
size_t countClips(const Clip& c) {
    size_t n = 1;
    for (auto& k : c.children()) n += countClips(*k);
    return n;
}

// Walks what Clip::coversStagePoint walks: visible clips with alpha, their own shapes and texts
// on the shown frame, inside every mask on the way down.
void gather(const Clip& c, Coverage& out, std::vector<std::pair<const Affine*, const Rect*>>& masks, Rect maskBox,
            bool masked) {
    // Returns before anything is pushed, so the mask stack stays balanced.
    if (!c.visible() || c.alpha() <= 0) return;
    Affine toStage = c.stageTransform();
    out.inverses.push_back(toStage.inverse());
    const Affine* inv = &out.inverses.back();
    const Symbol& sym = c.symbol();
    if (sym.mask) {
        masks.push_back({inv, &*sym.mask});
        Rect r = toStage.mapRect(*sym.mask);
        // The flag tells "no mask yet" from "masks that leave nothing": an empty maskBox alone
        // could mean either.
        maskBox = masked ? maskBox.intersection(r) : r;
        masked = true;
    }
    auto add = [&](CoverPiece piece, Rect localBox) {
        piece.fromStage = inv;
        // A copy, because the shared list shrinks again once the walk leaves the masking clip.
        piece.masks = masks;
        piece.box = toStage.mapRect(localBox);
        if (masked) piece.box = piece.box.intersection(maskBox);
        if (!piece.box.empty()) out.pieces.push_back(std::move(piece));
    };
    int frame = c.currentFrame();
    for (const Shape& s : sym.shapes) {
        if (!s.frames.covers(frame)) continue;
        CoverPiece piece;
        piece.shape = &s;
        // Fetched once per shape here, rather than for every pixel tested later.
        piece.outline = &cachedOutline(s);
        Rect b = boundsOf(s);
        // A line's zero-width box still holds the points on it.
        add(std::move(piece), {b.x - 0.5, b.y - 0.5, b.w + 1, b.h + 1});
    }
    for (const TextElement& t : sym.texts) {
        if (!t.frames.covers(frame)) continue;
        CoverPiece piece;
        Rect local = boundsOf(t);
        piece.local = local;
        add(std::move(piece), local);
    }
    for (auto& k : c.children()) gather(*k, out, masks, maskBox, masked);
    if (sym.mask) masks.pop_back();
}

Coverage coverageOf(const Clip& c) {
    Coverage out;
    out.inverses.reserve(countClips(c));
    std::vector<std::pair<const Affine*, const Rect*>> masks;
    gather(c, out, masks, {}, false);
    return out;
}

}  // namespace

bool Clip::hitTestPixels(const Clip& other) const {
    // Only pixels on the stage or near it can matter; huge shapes are looked at there only,
    // so the walk stays bounded and every coordinate fits an int.
    static const Rect kNearStage{-800, -480, 2400, 1440};
    // A cheap way out before any piece is gathered. The near-stage box runs from -800 to 1600
    // across and -480 to 960 down, which limits one pair of pieces to 2400 * 1440 pixels.
    Rect area = stageBounds().intersection(other.stageBounds()).intersection(kNearStage);
    if (area.empty()) return false;
    // Boxes first: pixels are looked at only where a piece of one meets a piece of the other,
    // each whole stage pixel sampled at its centre.
    Coverage mine = coverageOf(*this), theirs = coverageOf(other);
    for (const CoverPiece& a : mine.pieces) {
        Rect ab = a.box.intersection(area);
        if (ab.empty()) continue;
        for (const CoverPiece& b : theirs.pieces) {
            Rect r = ab.intersection(b.box);
            if (r.empty()) continue;
            // Rounded outwards so that partly covered pixels are looked at: a box from 10.2 to
            // 12.1 gives pixels 10 to 12, sampled at 10.5, 11.5 and 12.5. A centre may fall
            // outside the box, which does no harm, as covers() tests the real outline and masks.
            int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
            int x1 = static_cast<int>(std::ceil(r.right())), y1 = static_cast<int>(std::ceil(r.bottom()));
            for (int py = y0; py < y1; ++py)
                for (int px = x0; px < x1; ++px) {
                    Point p{px + 0.5, py + 0.5};
                    if (a.covers(p) && b.covers(p)) return true;
                }
        }
    }
    return false;
}

}  // namespace lh
