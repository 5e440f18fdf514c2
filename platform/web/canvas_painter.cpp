#include "canvas_painter.h"

#include "platform/stage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace lh::web {

namespace {

// Inherits the call operators of several lambdas, so std::visit picks one by item type and an item
// type without a lambda fails to compile.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

// Folds the item's alpha into the colour's own: 0.5 with c.a at 255 gives 0.5. The result is on a
// scale of 0 to 1, while the other channels are passed on as they are.
float alphaOf(Color c, double alpha) { return static_cast<float>(std::clamp(alpha, 0.0, 1.0) * c.a / 255.0); }

void colour(std::vector<float>& n, Color c, double alpha) {
    n.insert(n.end(), {float(c.r), float(c.g), float(c.b), alphaOf(c, alpha)});
}

void points(std::vector<float>& n, const std::vector<Point>& pts) {
    for (const Point& p : pts) n.insert(n.end(), {float(p.x), float(p.y)});
}

}  // namespace

// Each item becomes its operation number followed by its operands, with point counts ahead of the
// points so the reader knows where the next item starts. The page reads by position, so a change
// of order here needs the same change there.
PackedList pack(const DrawList& list, const std::vector<Rect>* reach, const std::vector<PixelRect>* within) {
    PackedList out;
    std::vector<float>& n = out.numbers;
    n.reserve(list.size() * 12);
    auto op = [&](PaintOp o) { n.push_back(static_cast<float>(static_cast<int>(o))); };
    std::vector<size_t> openGlows;  // where each open BeginGlow keeps the place of its end
    // Reach i must belong to item i. If either list is absent or the sizes differ, everything is
    // packed.
    bool culling = reach && within && reach->size() == list.size();
    auto reachesNone = [&](size_t i) {
        const Rect& r = (*reach)[i];
        return std::none_of(within->begin(), within->end(), [&](const PixelRect& p) {
            return r.intersects(Rect{double(p.x), double(p.y), double(p.w), double(p.h)});
        });
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list.items[i];
        // Only painting items may be left out. Clips and glows are packed even when nothing inside
        // them is, so that their begins and ends stay paired.
        bool paints = std::holds_alternative<FillItem>(item) || std::holds_alternative<StrokeItem>(item) ||
                      std::holds_alternative<TextItem>(item);
        if (culling && paints && reachesNone(i)) continue;
        std::visit(Visitor{
                       [&](const FillItem& f) {
                           op(PaintOp::Fill);
                           n.push_back(float(f.points.size()));
                           colour(n, f.color, f.alpha);
                           points(n, f.points);
                       },
                       [&](const StrokeItem& s) {
                           op(PaintOp::Stroke);
                           n.insert(n.end(), {float(s.points.size()), s.closed ? 1.f : 0.f, float(s.width)});
                           colour(n, s.color, s.alpha);
                           points(n, s.points);
                       },
                       [&](const TextItem& t) {
                           op(PaintOp::Text);
                           // The index is taken before the text is added, so the first text is
                           // number 0.
                           n.push_back(float(out.texts.size()));
                           out.texts.push_back(t.text);
                           n.insert(n.end(), {float(t.x), float(t.y), float(t.size), float(t.width), float(t.scaleX),
                                              float(t.scaleY)});
                           colour(n, t.color, t.alpha);
                           n.push_back(float(static_cast<int>(t.align)));
                           n.push_back(t.bold ? 1.f : 0.f);
                       },
                       [&](const PushClipItem& c) {
                           op(PaintOp::PushClip);
                           n.insert(n.end(), {float(c.rect.x), float(c.rect.y), float(c.rect.w), float(c.rect.h)});
                       },
                       [&](const PopClipItem&) { op(PaintOp::PopClip); },
                       [&](const BeginGlowItem& b) {
                           const Glow& g = b.glow;
                           op(PaintOp::BeginGlow);
                           // Remembers the slot to fill in later. With the operation at index 20,
                           // the slot is 21, the ten glow values take 22 to 31 and the glow's
                           // content starts at 32.
                           openGlows.push_back(n.size());
                           n.push_back(0);  // the place of the matching end, filled in there
                           n.insert(n.end(), {float(g.color.r), float(g.color.g), float(g.color.b),
                                              float(std::clamp(g.alpha, 0.0, 1.0)), float(g.blurX), float(g.blurY),
                                              float(g.strength), float(std::clamp(g.quality, 1, 15)),
                                              g.inner ? 1.f : 0.f, g.knockout ? 1.f : 0.f});
                       },
                       [&](const EndGlowItem&) {
                           if (openGlows.empty()) return;  // an unmatched end draws nothing
                           // Stores the index at which the EndGlow operation is about to be
                           // written, so it must come before op(). The innermost open glow is
                           // closed first.
                           n[openGlows.back()] = float(n.size());
                           openGlows.pop_back();
                           op(PaintOp::EndGlow);
                       },
                   },
                   item);
    }
    // A glow left open runs to the end of the list.
    for (size_t at : openGlows) n[at] = float(n.size());
    return out;
}

// clang-format off
EM_JS(void, lh_js_clear, (), { Module.lhPage.clear(); });
// Clears the rectangles (x, y, width, height in whole canvas pixels, `count` of them) and
// keeps what is drawn next inside them until lh_js_end_rects.
EM_JS(void, lh_js_clear_rects, (const int* rects, int count), { Module.lhPage.clearRects(rects, count); });
EM_JS(void, lh_js_end_rects, (), { Module.lhPage.endRects(); });
// A frame begins (stats), and what follows is drawn on tile `index` of the grid of tiles of
// `size` canvas pixels (the page makes the grid when it changes).
EM_JS(void, lh_js_frame_begins, (int whole), { Module.lhPage.frameBegins(!!whole); });
EM_JS(void, lh_js_tile, (int index, int size), { Module.lhPage.useTile(index, size); });
// One layer: its units scaled by (sx, sy) and moved to (x, y) on the canvas; `clip` keeps it
// inside its own width by height.
EM_JS(void, lh_js_paint, (const float* numbers, int count, const char* const* texts, int textCount,
                          double x, double y, double sx, double sy, double width, double height, int clip), {
    Module.lhPage.paint(numbers, count, texts, textCount, x, y, sx, sy, width, height, !!clip);
});
// clang-format on

namespace {
// Past this share of the canvas, one whole frame is cheaper than the rectangles' clip.
constexpr double kWholeShare = 0.6;
// Tiles drawn whole in one frame stop once the page has spent this long on them (milliseconds;
// the browser rasterises them after, on a phone's graphics processor off the page's thread).
constexpr double kTileBudgetMs = 12;

// The text pointers lead into packed.texts and their array is local, so the page must finish with
// both before the call returns. The scale is pixels per unit: 1600 pixels across 800 units gives
// 2.
void paintLayer(const PackedList& packed, const Rect& at, double width, double height, bool clip) {
    std::vector<const char*> texts;
    texts.reserve(packed.texts.size());
    for (const std::string& t : packed.texts) texts.push_back(t.c_str());
    lh_js_paint(packed.numbers.data(), static_cast<int>(packed.numbers.size()), texts.data(),
                static_cast<int>(texts.size()), at.x, at.y, at.w / width, at.h / height, width, height, clip ? 1 : 0);
}
}  // namespace

// Canvas pixels repainted by the last paint(), which is 0 when the picture had not changed.
long CanvasPainter::redrawnArea() const {
    if (whole_) return static_cast<long>(w_) * h_;
    long sum = 0;
    for (const PixelRect& r : redrawn_) sum += r.area();
    return sum;
}

bool CanvasPainter::paint(DrawList stage, DrawList overlay, const WindowLayout& l, int width, int height) {
    CanvasPlacement stageAt{l.stage.x, l.stage.y, l.stage.w / Stage::kWidth, l.stage.h / Stage::kHeight, l.stage};
    CanvasPlacement overlayAt{0, 0, l.unit, l.unit, std::nullopt};
    redrawn_.clear();
    whole_ = alwaysWhole_ || !valid_ || width != w_ || height != h_ || !(stageAt == stageAt_) ||
             !(overlayAt == overlayAt_);
    DrawChanges s, o;
    if (!whole_) {
        s = drawChanges(shownStage_, stage);
        o = drawChanges(shownOverlay_, overlay);
        if (s.none() && o.none() && !pending()) {
            // The same picture: the lists are kept (the last stage list may have given its items
            // to this one), and so are the reaches measured of it.
            shownStage_ = std::move(stage);
            shownOverlay_ = std::move(overlay);
            return false;
        }
    }
    // Drawn over the last frame, only the changed items are measured again.
    std::vector<Rect> stageReach = whole_ ? canvasReach(stage, stageAt) : canvasReach(stage, stageAt, s, stageReach_);
    std::vector<Rect> overlayReach =
        whole_ ? canvasReach(overlay, overlayAt) : canvasReach(overlay, overlayAt, o, overlayReach_);
    if (!whole_) {
        std::vector<PixelRect> rects;
        addChangedPixels(rects, stageReach_, s.before, stageAt.clip, width, height);
        addChangedPixels(rects, stageReach, s.after, stageAt.clip, width, height);
        addChangedPixels(rects, overlayReach_, o.before, std::nullopt, width, height);
        addChangedPixels(rects, overlayReach, o.after, std::nullopt, width, height);
        redrawn_ = joinRects(std::move(rects));
        if (redrawnArea() > kWholeShare * width * height) {
            whole_ = true;
            redrawn_.clear();
        }
    }
    w_ = width;
    h_ = height;
    bool drawn = whole_ || !redrawn_.empty() || pending();
    if (drawn) {
        lh_js_frame_begins(whole_ ? 1 : 0);
        drawTiles(stage, overlay, stageReach, overlayReach, l);
    }
    valid_ = true;
    shownStage_ = std::move(stage);
    shownOverlay_ = std::move(overlay);
    stageReach_ = std::move(stageReach);
    overlayReach_ = std::move(overlayReach);
    stageAt_ = stageAt;
    overlayAt_ = overlayAt;
    return drawn;
}

void CanvasPainter::drawPending(const WindowLayout& l) {
    if (!pending()) return;
    DrawList stage = std::move(shownStage_), overlay = std::move(shownOverlay_);
    paint(std::move(stage), std::move(overlay), l, w_, h_);
}

namespace {
std::optional<PixelRect> overlap(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void CanvasPainter::drawTiles(const DrawList& stage, const DrawList& overlay, const std::vector<Rect>& stageReach,
                              const std::vector<Rect>& overlayReach, const WindowLayout& l) {
    int size = tileSize_ > 0 ? tileSize_ : std::max(w_, h_);
    int columns = (w_ + size - 1) / size, rows = (h_ + size - 1) / size;
    size_t count = static_cast<size_t>(columns) * rows;
    if (pending_.size() != count) pending_.assign(count, false);
    // Tiles drawn whole (all of a whole frame's, and those left from one) are drawn one by one
    // until the frame has taken its share of time; the rest are left for the next frame. A fast
    // phone draws a whole frame in one.
    const double began = emscripten_get_now();
    bool overBudget = false;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            size_t index = static_cast<size_t>(row) * columns + column;
            PixelRect tile{column * size, row * size, std::min(size, w_ - column * size), std::min(size, h_ - row * size)};
            bool full = whole_ || pending_[index];
            if (full && overBudget) {
                pending_[index] = true;
                continue;
            }
            pending_[index] = false;
            std::vector<PixelRect> within;
            if (full) {
                within.push_back(tile);
            } else {
                for (const PixelRect& r : redrawn_)
                    if (auto part = overlap(r, tile)) within.push_back(*part);
                if (within.empty()) continue;
            }
            lh_js_tile(static_cast<int>(index), size);
            stage_ = pack(stage, &stageReach, &within);
            overlay_ = pack(overlay, &overlayReach, &within);
            if (full) {
                lh_js_clear();
            } else {
                std::vector<int> rects;
                for (const PixelRect& r : within) rects.insert(rects.end(), {r.x, r.y, r.w, r.h});
                lh_js_clear_rects(rects.data(), static_cast<int>(within.size()));
            }
            drawLayers(l);
            if (!full) lh_js_end_rects();
            if (full && split_) overBudget = emscripten_get_now() - began > kTileBudgetMs;
        }
    }
}

void CanvasPainter::paintAgainWhole(const WindowLayout& l) {
    DrawList stage = std::move(shownStage_), overlay = std::move(shownOverlay_);
    valid_ = false;
    bool split = split_;
    split_ = false;
    paint(std::move(stage), std::move(overlay), l, w_, h_);
    split_ = split;
}

void CanvasPainter::drawLayers(const WindowLayout& l) {
    // The scales used here must match the placements paint() measured with, or the cleared
    // rectangles would miss what is drawn. For the overlay, the frame size times the unit, divided
    // by the frame size, gives the unit again.
    paintLayer(stage_, l.stage, Stage::kWidth, Stage::kHeight, true);
    if (!overlay_.numbers.empty())
        paintLayer(overlay_, {0, 0, l.frameWidth * l.unit, l.frameHeight * l.unit}, l.frameWidth, l.frameHeight, false);
}

}  // namespace lh::web
