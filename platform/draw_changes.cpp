#include "draw_changes.h"

#include <unordered_map>
#include <variant>

namespace lh {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The layers of a list as a tree: the direct children of each layer, and of the whole list.
struct LayerTree {
    const DrawList& list;
    std::vector<std::vector<size_t>> children;
    std::vector<size_t> top;

    explicit LayerTree(const DrawList& l) : list(l), children(l.layers.size()) {
        std::vector<size_t> open;
        for (size_t i = 0; i < l.layers.size(); ++i) {
            while (!open.empty() && l.layers[open.back()].end <= l.layers[i].begin) open.pop_back();
            (open.empty() ? top : children[open.back()]).push_back(i);
            open.push_back(i);
        }
    }
    const std::vector<size_t>& kids(size_t layer) const { return layer == kNone ? top : children[layer]; }
    DrawChanges::Range range(size_t layer) const {
        return layer == kNone ? DrawChanges::Range{0, list.size()}
                              : DrawChanges::Range{list.layers[layer].begin, list.layers[layer].end};
    }
    // The items of the layer that are not in a child layer, in order.
    std::vector<size_t> ownItems(size_t layer) const {
        std::vector<size_t> own;
        auto [at, end] = range(layer);
        for (size_t k : kids(layer)) {
            for (; at < list.layers[k].begin; ++at) own.push_back(at);
            at = list.layers[k].end;
        }
        for (; at < end; ++at) own.push_back(at);
        return own;
    }
};

// Clip rectangles and glows change how everything after them is drawn, not only themselves.
bool framesOthers(const DrawItem& item) {
    return !std::holds_alternative<FillItem>(item) && !std::holds_alternative<StrokeItem>(item) &&
           !std::holds_alternative<TextItem>(item);
}

class Differ {
public:
    Differ(const DrawList& before, const DrawList& after) : old_(before), new_(after) {}

    void compare(size_t o, size_t n) {
        std::vector<size_t> ownOld = old_.ownItems(o), ownNew = new_.ownItems(n);
        if (ownOld.size() != ownNew.size()) return whole(o, n);
        for (size_t i = 0; i < ownOld.size(); ++i) {
            const DrawItem& a = old_.list.items[ownOld[i]];
            const DrawItem& b = new_.list.items[ownNew[i]];
            if (a == b) continue;
            if (framesOthers(a) || framesOthers(b)) return whole(o, n);
            out_.before.push_back({ownOld[i], ownOld[i] + 1});
            out_.after.push_back({ownNew[i], ownNew[i] + 1});
        }

        const std::vector<size_t>& kidsOld = old_.kids(o);
        std::unordered_map<std::uint64_t, size_t> oldByClip;
        for (size_t k : kidsOld) oldByClip[old_.list.layers[k].key.clip] = k;
        std::vector<std::pair<size_t, size_t>> matched;
        std::vector<bool> kept(old_.list.layers.size(), false);
        size_t lastOld = 0;
        bool first = true;
        for (size_t k : new_.kids(n)) {
            auto it = oldByClip.find(new_.list.layers[k].key.clip);
            if (it == oldByClip.end()) {
                out_.after.push_back(new_.range(k));
                continue;
            }
            // Children that swapped places change what covers what: the layer is drawn again.
            if (!first && it->second < lastOld) return whole(o, n);
            first = false;
            lastOld = it->second;
            kept[it->second] = true;
            matched.push_back({it->second, k});
        }
        for (size_t k : kidsOld)
            if (!kept[k]) out_.before.push_back(old_.range(k));
        for (auto [a, b] : matched)
            if (!(old_.list.layers[a].key == new_.list.layers[b].key)) compare(a, b);
    }

    DrawChanges take() { return std::move(out_); }

private:
    void whole(size_t o, size_t n) {
        out_.before.push_back(old_.range(o));
        out_.after.push_back(new_.range(n));
    }

    LayerTree old_, new_;
    DrawChanges out_;
};

}  // namespace

DrawChanges drawChanges(const DrawList& before, const DrawList& after) {
    Differ d(before, after);
    d.compare(kNone, kNone);
    DrawChanges c = d.take();
    // Empty ranges draw nothing.
    std::erase_if(c.before, [](const DrawChanges::Range& r) { return r.first >= r.second; });
    std::erase_if(c.after, [](const DrawChanges::Range& r) { return r.first >= r.second; });
    return c;
}

std::vector<Rect> itemReach(const DrawList& list, const ReachMeasure& m) {
    std::vector<Rect> out(list.size());
    struct Open {
        size_t at;
        double grow;
    };
    std::vector<Open> glows;  // the glows the item is in, with how far each reaches
    std::vector<Rect> cuts;   // the clip rectangles it is in, in output pixels
    if (m.clip) cuts.push_back(*m.clip);
    const size_t base = cuts.size();
    double grow = 0;  // how far the glows around it reach, together
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (auto* c = std::get_if<PushClipItem>(&item)) {
            // A pixel more each way: the cut's edge pixels are partly inside it.
            Rect cut{m.x + c->rect.x * m.sx - 1, m.y + c->rect.y * m.sy - 1, c->rect.w * m.sx + 2, c->rect.h * m.sy + 2};
            cuts.push_back(cuts.empty() ? cut : cut.intersection(cuts.back()));
            continue;
        }
        if (std::holds_alternative<PopClipItem>(item)) {
            if (cuts.size() > base) cuts.pop_back();
            continue;
        }
        if (auto* g = std::get_if<BeginGlowItem>(&item)) {
            double spread = m.glow(g->glow);
            glows.push_back({i, spread});
            grow += spread;
            continue;
        }
        if (std::holds_alternative<EndGlowItem>(item)) {
            if (!glows.empty()) {
                grow -= glows.back().grow;
                glows.pop_back();
            }
            continue;
        }
        Rect r = m.paint(item);
        if (r.empty()) continue;
        if (grow > 0) r = Rect{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
        if (!cuts.empty()) r = r.intersection(cuts.back());
        if (r.empty()) continue;
        out[i] = r;
        for (const Open& o : glows) out[o.at] = out[o.at].united(r);
    }
    return out;
}

}  // namespace lh
