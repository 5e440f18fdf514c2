/*
 * Flattens a clip tree into drawing items by one depth-first walk, carrying transform, alpha and
 * clip rectangle down from parent to child. The build functions start a Walker at the root, which
 * emits a clip's own items, then recurses into its children. Each clip drawn also gets a layer
 * whose bounds are filled in once its subtree is done. When a previous list is given, a clip whose
 * key is unchanged has its items and layers moved across instead of being walked. The equality
 * operators compare exactly, without tolerance, so the slightest numeric change counts as a
 * difference.
 */
#include "draw_list.h"

#include <cmath>
#include <unordered_map>

#include "shape_geometry.h"
#include "stage.h"

namespace lh {

namespace {

bool samePoint(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

bool samePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!samePoint(a[i], b[i])) return false;
    return true;
}

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameGlow(const Glow& a, const Glow& b) {
    return a.color == b.color && a.alpha == b.alpha && a.blurX == b.blurX && a.blurY == b.blurY &&
           a.strength == b.strength && a.quality == b.quality && a.inner == b.inner && a.knockout == b.knockout;
}

std::vector<Point> transformed(const std::vector<Point>& pts, const Affine& m) {
    std::vector<Point> out;
    out.reserve(pts.size());
    for (const Point& p : pts) out.push_back(m.apply(p));
    return out;
}

class Walker {
public:
    explicit Walker(DrawList& out) : out_(out) {}
    // Subtrees whose layer in `last` has the same key are moved over from it.
    Walker(DrawList& out, DrawList& last) : out_(out), last_(&last) {
        // Maps each clip serial to its index in the old layers. Should a serial occur twice,
        // emplace keeps the first.
        lastByClip_.reserve(last.layers.size());
        for (size_t i = 0; i < last.layers.size(); ++i) lastByClip_.emplace(last.layers[i].key.clip, i);
        out_.items.reserve(last.items.size());
        out_.layers.reserve(last.layers.size());
    }

    void clip(const Clip& c, const Affine& parentToStage, double parentAlpha, const Rect* enclosingClip) {
        if (!c.visible()) return;
        double alpha = parentAlpha * c.alpha();
        // Tested before a layer is made, so a skipped clip leaves neither items nor a layer
        // behind.
        if (alpha <= 0) return;
        Affine m = parentToStage * c.localTransform();
        LayerKey key{c.serial(), c.version(), m, alpha, enclosingClip ? *enclosingClip : Rect{},
                     enclosingClip != nullptr, reinterpret_cast<std::uintptr_t>(&c.symbol())};
        // Children try this too when their parent fails, so one changed clip costs a walk of its
        // ancestors and itself, while unchanged siblings are still moved over.
        if (last_ && reuse(key)) return;
        // An index, not a reference: the recursion below appends to the same vector and may
        // reallocate it.
        size_t layer = out_.layers.size();
        out_.layers.push_back({key, out_.items.size(), 0});

        const Glow& glow = c.glow();
        bool glowing = glow.active();
        if (glowing) {
            Glow g = glow;
            g.alpha *= alpha;
            out_.add(BeginGlowItem{g});
        }

        // Lives until the function returns because enclosingClip points to it while the children
        // are walked. The key above has already copied the outer rectangle, not this one.
        Rect clipRect;
        const Symbol& sym = c.symbol();
        if (sym.mask) {
            clipRect = m.mapRect(*sym.mask);
            if (enclosingClip) clipRect = clipRect.intersection(*enclosingClip);
            if (clipRect.w < 0) clipRect.w = 0;
            if (clipRect.h < 0) clipRect.h = 0;
            out_.add(PushClipItem{clipRect});
            enclosingClip = &clipRect;
        }

        int frame = c.currentFrame();
        for (const Shape& s : sym.shapes)
            if (s.frames.covers(frame)) shape(s, m, alpha);
        for (size_t i = 0; i < sym.texts.size(); ++i) {
            const TextElement& t = sym.texts[i];
            if (!t.frames.covers(frame)) continue;
            // The clip's own text replaces only the symbol's first text element. The index counts
            // elements hidden on this frame too, so the replacement never slides to a later one.
            const std::string& str = (i == 0 && c.text()) ? *c.text() : t.text;
            text(t, str, m, alpha);
        }
        for (const ClipPtr& child : c.children()) clip(*child, m, alpha, enclosingClip);

        if (sym.mask) out_.add(PopClipItem{});
        if (glowing) out_.add(EndGlowItem{});
        // Set after the closing items, so moving this range elsewhere keeps every push and begin
        // paired with its end.
        out_.layers[layer].end = out_.items.size();
        out_.layers[layer].layersEnd = out_.layers.size();
    }

private:
    // Moves the items and layers of the clip's subtree over from the last list when its layer
    // there has the same key.
    bool reuse(const LayerKey& key) {
        auto found = lastByClip_.find(key.clip);
        if (found == lastByClip_.end()) return false;
        const Layer& was = last_->layers[found->second];
        // The symbol is checked separately because key equality leaves it out.
        if (!(was.key == key) || was.key.symbol != key.symbol) return false;
        const size_t items = out_.items.size(), layers = out_.layers.size();
        for (size_t i = was.begin; i < was.end; ++i) out_.items.push_back(std::move(last_->items[i]));
        // Bounds are rebased from the old position to the new. If the subtree began at item 10 and
        // now begins at 3, a child at 14 lands at 7; layer indices shift the same way.
        for (size_t k = found->second; k < was.layersEnd; ++k) {
            Layer l = last_->layers[k];
            l.begin = l.begin - was.begin + items;
            l.end = l.end - was.begin + items;
            l.layersEnd = l.layersEnd - found->second + layers;
            out_.layers.push_back(l);
        }
        return true;
    }

    void shape(const Shape& s, const Affine& m, double alpha) {
        double a = alpha * s.style.alpha;
        if (a <= 0) return;
        const std::vector<Point>& outline = cachedOutline(s);
        if (outline.empty()) return;
        std::vector<Point> pts = transformed(outline, m);
        bool line = s.kind == ShapeKind::Line;
        // Copies the points, since the stroke below may still need them and moves them away.
        if (!line && s.style.fill && s.style.fill->a > 0 && pts.size() >= 3) out_.add(FillItem{pts, *s.style.fill, a});
        if (s.style.stroke && s.style.stroke->a > 0 && s.style.strokeWidth > 0 && pts.size() >= 2) {
            // The root of the determinant's size gives one width for uneven scaling: 2 across and
            // 8 down make 4, so a width of 3 becomes 12. Rotation and mirroring do not alter it.
            double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
            out_.add(StrokeItem{std::move(pts), !line, s.style.strokeWidth * scale, *s.style.stroke, a});
        }
    }

    void text(const TextElement& t, const std::string& str, const Affine& m, double alpha) {
        if (str.empty() || t.color.a == 0) return;
        Point at = m.apply({t.x, t.y});
        TextItem item;
        item.text = str;
        item.x = at.x;
        item.y = at.y;
        item.size = t.size;
        item.width = t.width;
        // Vector lengths drop sign and rotation: a = -2, b = 0 and a = 0, b = 2 both give 2.
        item.scaleX = std::hypot(m.a, m.b);
        item.scaleY = std::hypot(m.c, m.d);
        item.color = t.color;
        item.align = t.align;
        item.bold = t.bold;
        item.alpha = alpha;
        out_.add(std::move(item));
    }

    DrawList& out_;
    // Null on a fresh build, which turns reuse off.
    DrawList* last_ = nullptr;
    std::unordered_map<std::uint64_t, size_t> lastByClip_;
};

}  // namespace

bool FillItem::operator==(const FillItem& o) const {
    return color == o.color && alpha == o.alpha && samePoints(points, o.points);
}

bool StrokeItem::operator==(const StrokeItem& o) const {
    return closed == o.closed && width == o.width && color == o.color && alpha == o.alpha &&
           samePoints(points, o.points);
}

bool TextItem::operator==(const TextItem& o) const {
    return text == o.text && x == o.x && y == o.y && size == o.size && width == o.width && scaleX == o.scaleX &&
           scaleY == o.scaleY && color == o.color && align == o.align && bold == o.bold && alpha == o.alpha;
}

bool LayerKey::operator==(const LayerKey& o) const {
    const Affine& m = toStage;
    const Affine& n = o.toStage;
    // The rectangle counts only when both keys are clipped; otherwise its contents are ignored.
    return clip == o.clip && version == o.version && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d &&
           m.tx == n.tx && m.ty == n.ty && alpha == o.alpha && clipped == o.clipped &&
           (!clipped || sameRect(within, o.within));
}

void DrawList::append(const DrawList& more) {
    size_t offset = items.size();
    items.insert(items.end(), more.items.begin(), more.items.end());
    size_t layerOffset = layers.size();
    // Works on a copy and shifts it past what is already here: after 10 items and 3 layers, a
    // layer over [2, 5) with layersEnd 4 becomes [12, 15) with 7.
    for (Layer l : more.layers) {
        l.begin += offset;
        l.end += offset;
        l.layersEnd += layerOffset;
        layers.push_back(l);
    }
}

bool PushClipItem::operator==(const PushClipItem& o) const { return sameRect(rect, o.rect); }

bool BeginGlowItem::operator==(const BeginGlowItem& o) const { return sameGlow(glow, o.glow); }

DrawList buildDrawList(const Clip& root) {
    DrawList list;
    Walker(list).clip(root, Affine{}, 1.0, nullptr);
    return list;
}

DrawList buildDrawList(const Stage& stage) {
    if (!stage.root()) return {};
    return buildDrawList(*stage.root());
}

DrawList rebuildDrawList(const Stage& stage, DrawList& last) {
    // Without a root, `last` is left untouched.
    if (!stage.root()) return {};
    DrawList list;
    Walker(list, last).clip(*stage.root(), Affine{}, 1.0, nullptr);
    return list;
}

}  // namespace lh
