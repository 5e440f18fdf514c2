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

        // Child layers are paired by clip, then a clip made again (a room view shown again, a
        // close-up opened again) with one of the same symbol that has no partner yet.
        const std::vector<size_t>& kidsOld = old_.kids(o);
        const std::vector<size_t>& kidsNew = new_.kids(n);
        std::unordered_map<std::uint64_t, size_t> oldByClip;
        for (size_t j = 0; j < kidsOld.size(); ++j) oldByClip[old_.list.layers[kidsOld[j]].key.clip] = j;
        std::vector<size_t> partner(kidsNew.size(), kNone);
        std::vector<bool> taken(kidsOld.size(), false);
        for (size_t i = 0; i < kidsNew.size(); ++i)
            if (auto it = oldByClip.find(new_.list.layers[kidsNew[i]].key.clip); it != oldByClip.end()) {
                partner[i] = it->second;
                taken[it->second] = true;
            }
        // Between the partners of the children paired by clip either side of it, so that the
        // pairs keep their order.
        size_t floor = 0;  // the first old child it may pair with
        for (size_t i = 0; i < kidsNew.size(); ++i) {
            if (partner[i] != kNone) {
                floor = partner[i] + 1;
                continue;
            }
            size_t ceiling = kidsOld.size();
            for (size_t k = i + 1; k < kidsNew.size(); ++k)
                if (partner[k] != kNone && taken[partner[k]] && oldByClip.count(new_.list.layers[kidsNew[k]].key.clip)) {
                    ceiling = partner[k];
                    break;
                }
            std::uintptr_t symbol = new_.list.layers[kidsNew[i]].key.symbol;
            for (size_t j = floor; j < ceiling && symbol; ++j)
                if (!taken[j] && old_.list.layers[kidsOld[j]].key.symbol == symbol) {
                    partner[i] = j;
                    taken[j] = true;
                    floor = j + 1;
                    break;
                }
        }
        // Children that swapped places change what covers what: the layer is drawn again.
        size_t lastOld = 0;
        bool first = true;
        for (size_t i = 0; i < kidsNew.size(); ++i) {
            if (partner[i] == kNone) continue;
            if (!first && partner[i] < lastOld) return whole(o, n);
            first = false;
            lastOld = partner[i];
        }
        for (size_t i = 0; i < kidsNew.size(); ++i)
            if (partner[i] == kNone) out_.after.push_back(new_.range(kidsNew[i]));
        for (size_t j = 0; j < kidsOld.size(); ++j)
            if (!taken[j]) out_.before.push_back(old_.range(kidsOld[j]));
        for (size_t i = 0; i < kidsNew.size(); ++i) {
            if (partner[i] == kNone) continue;
            size_t a = kidsOld[partner[i]], b = kidsNew[i];
            if (!(old_.list.layers[a].key == new_.list.layers[b].key)) compare(a, b);
        }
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

namespace {

// The reach of every item; an item with a partner in `from` takes the partner's in `known`.
std::vector<Rect> reachOf(const DrawList& list, const ReachMeasure& m, const std::vector<size_t>* from,
                          const std::vector<Rect>* known) {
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
        Rect r;
        if (from && (*from)[i] != kNone) {
            r = (*known)[(*from)[i]];
        } else {
            r = m.paint(item);
            if (r.empty()) continue;
            if (grow > 0) r = Rect{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
            if (!cuts.empty()) r = r.intersection(cuts.back());
        }
        if (r.empty()) continue;
        out[i] = r;
        for (const Open& o : glows) out[o.at] = out[o.at].united(r);
    }
    return out;
}

}  // namespace

std::vector<Rect> itemReach(const DrawList& list, const ReachMeasure& measure) {
    return reachOf(list, measure, nullptr, nullptr);
}

std::vector<Rect> itemReach(const DrawList& list, const ReachMeasure& measure, const DrawChanges& changes,
                            const std::vector<Rect>& reachBefore) {
    // The items outside the changes, in order, are the same in both lists.
    auto outside = [](size_t size, const std::vector<DrawChanges::Range>& ranges) {
        std::vector<bool> changed(size, false);
        for (const DrawChanges::Range& r : ranges)
            for (size_t i = r.first; i < r.second && i < size; ++i) changed[i] = true;
        return changed;
    };
    std::vector<bool> changedNow = outside(list.size(), changes.after);
    std::vector<bool> changedThen = outside(reachBefore.size(), changes.before);
    std::vector<size_t> from(list.size(), kNone);
    size_t j = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (changedNow[i]) continue;
        while (j < changedThen.size() && changedThen[j]) ++j;
        if (j == changedThen.size()) return itemReach(list, measure);  // not the last frame's changes
        from[i] = j++;
    }
    while (j < changedThen.size() && changedThen[j]) ++j;
    if (j != changedThen.size()) return itemReach(list, measure);
    return reachOf(list, measure, &from, &reachBefore);
}

}  // namespace lh
