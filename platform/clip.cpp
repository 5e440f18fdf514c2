#include "clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shape_geometry.h"

namespace lh {

ClipPtr Clip::create(const Library& library, const Symbol& symbol, std::string name) {
    ClipPtr c(new Clip(library, symbol, std::move(name)));
    c->syncChildren();
    c->playing_ = symbol.autoplay && symbol.frameCount > 1;
    return c;
}

Clip::Clip(const Library& library, const Symbol& symbol, std::string name)
    : library_(&library), symbol_(&symbol), name_(std::move(name)) {}

Clip::~Clip() {
    for (auto& c : children_) c->parent_ = nullptr;
}

ClipPtr Clip::parentPtr() const { return parent_ ? parent_->shared_from_this() : nullptr; }

ClipPtr Clip::child(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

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
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, child);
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

void Clip::nextFrame() { moveTo(std::min(frame_ + 1, totalFrames()), false); }

void Clip::advance() {
    if (!playing_ || !alive_) return;
    int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    if (next == frame_) return;
    frame_ = next;
    syncChildren();
    runActionAt(frame_);
}

void Clip::moveTo(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = play;
    if (frame == frame_ || !alive_) return;
    frame_ = frame;
    syncChildren();
    runActionAt(frame_);
}

void Clip::runActionAt(int frame) {
    auto it = actions_.find(frame);
    if (it == actions_.end()) return;
    Action action = it->second;  // the action may replace or clear itself
    auto keep = shared_from_this();
    action();
}

void Clip::setAction(const std::string& label, Action action) { setActionAt(frameOrThrow(*this, label), std::move(action)); }

void Clip::setActionAt(int frame, Action action) {
    if (!alive_) return;
    actions_[frame] = std::move(action);
    if (frame == frame_) runActionAt(frame);
}

void Clip::clearAction(const std::string& label) {
    if (auto f = frameOf(label)) actions_.erase(*f);
}

void Clip::syncChildren() {
    // Children whose span no longer covers the frame leave; the others stay as they are.
    std::vector<ClipPtr> leaving;
    for (auto& c : children_)
        if (c->placement_ && !c->placement_->frames.covers(frame_)) leaving.push_back(c);
    for (auto& c : leaving) {
        children_.erase(std::find(children_.begin(), children_.end(), c));
        c->kill();
    }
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
        auto pos = std::find_if(children_.begin(), children_.end(),
                                [&](const ClipPtr& o) { return o->placement_ && o->placement_->depth > p.depth; });
        children_.insert(pos, c);
    }
    for (auto& c : children_) applyPlacement(*c);
}

void Clip::applyPlacement(Clip& child) const {
    if (!child.placement_ || child.ownTransform_) return;
    Keyframe k = child.placement_->at(frame_);
    child.x_ = k.x;
    child.y_ = k.y;
    child.scaleX_ = k.scaleX;
    child.scaleY_ = k.scaleY;
    child.rotation_ = k.rotation;
    child.alpha_ = k.alpha;
}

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
    for (const Clip* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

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
    if (symbol_->mask && !symbol_->mask->contains(stageTransform().inverse().apply(p))) return false;
    if (ownContentCovers(p)) return true;
    for (auto& c : children_)
        if (c->coversStagePoint(p)) return true;
    return false;
}

bool Clip::hitTestPixels(const Clip& other) const {
    // Only pixels on the stage or near it can matter; huge shapes are looked at there only,
    // so the walk stays bounded and every coordinate fits an int.
    static const Rect kNearStage{-800, -480, 2400, 1440};
    Rect area = stageBounds().intersection(other.stageBounds()).intersection(kNearStage);
    if (area.empty()) return false;
    // Sample every whole stage pixel of the common box at its centre.
    int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
    int x1 = static_cast<int>(std::ceil(area.right())), y1 = static_cast<int>(std::ceil(area.bottom()));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            Point p{px + 0.5, py + 0.5};
            if (coversStagePoint(p) && other.coversStagePoint(p)) return true;
        }
    return false;
}

}  // namespace lh
