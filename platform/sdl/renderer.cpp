#include "renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_changes.h"
#include "platform/stage.h"
#include "span_fill.h"

namespace lh::render {

namespace {

SDL_Color sdlColor(Color c, double alpha) {
    double a = std::clamp(alpha, 0.0, 1.0) * c.a;
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

// The item index of each BeginGlow's EndGlow and back (unmatched ends point at the list's end).
std::vector<size_t> matchGlows(const DrawList& list) {
    std::vector<size_t> partner(list.size(), list.size());
    std::vector<size_t> open;
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::holds_alternative<BeginGlowItem>(list.items[i])) {
            open.push_back(i);
        } else if (std::holds_alternative<EndGlowItem>(list.items[i]) && !open.empty()) {
            partner[open.back()] = i;
            partner[i] = open.back();
            open.pop_back();
        }
    }
    return partner;
}

// A glow is the group's outline blurred, multiplied by its strength and tinted: its alpha
// falls from the edge outward (or inward, for an inner glow) like a blurred edge does.
// How much of a blurred straight edge lies at a distance d outside it, for a blur of the
// given width repeated `quality` times (close to a bell curve from two passes on).
double blurredEdge(double d, double width, int quality) {
    double sigma = std::max(width, 1.0) * std::sqrt(quality / 12.0);
    return 0.5 * std::erfc(d / (sigma * std::sqrt(2.0)));
}

// The glow's alpha sampled at rows from its edge (row 0) to where it has faded (the last row).
struct GlowProfile {
    Point reach;                // how far the glow reaches, in output pixels, across and down
    std::vector<double> at;     // per row, its distance from the edge as a part of the reach
    std::vector<double> alpha;  // per row
};

GlowProfile glowProfile(const Glow& g, double sx, double sy, int rows) {
    int quality = std::clamp(g.quality, 1, 15);
    double sigma = std::sqrt(quality / 12.0);
    GlowProfile p;
    // Three spreads of the blur hold all but a trace of it.
    p.reach = {3 * sigma * std::max(g.blurX, 1.0) * sx, 3 * sigma * std::max(g.blurY, 1.0) * sy};
    double longest = std::max(p.reach.x, p.reach.y);
    double width = std::max(std::max(g.blurX, 1.0) * sx, std::max(g.blurY, 1.0) * sy);
    double peak = std::clamp(g.alpha, 0.0, 1.0);
    for (int r = 0; r < rows; ++r) {
        double t = static_cast<double>(r) / (rows - 1);
        p.at.push_back(t);
        p.alpha.push_back(r == rows - 1 ? 0.0 : peak * std::clamp(g.strength * blurredEdge(t * longest, width, quality), 0.0, 1.0));
    }
    return p;
}

// Rows every three pixels or so, enough for the curve to look smooth.
int glowRows(const Glow& g, double sx, double sy) {
    double longest = 3 * std::sqrt(std::clamp(g.quality, 1, 15) / 12.0) * std::max(g.blurX * sx, g.blurY * sy);
    return std::clamp(static_cast<int>(std::ceil(longest / 3)) + 1, 3, 13);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontFiles fonts) : renderer_(renderer), texts_(renderer, std::move(fonts)) {}

void Renderer::flush() {
    if (mesh_.empty()) return;
    if (surface_ && !SDL_GetRenderTarget(renderer_)) {
        // What SDL has queued (text lines) lands first, then the shapes over it, in the clip SDL would use.
        SDL_RenderFlush(renderer_);
        SDL_Rect clip{0, 0, surface_->w, surface_->h};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        if (fillTriangles(surface_, clip, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                          mesh_.indices.data(), static_cast<int>(mesh_.indices.size()))) {
            mesh_.clear();
            return;
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                       mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    mesh_.clear();
}

void Renderer::applyClip() {
    if (clips_.empty()) SDL_RenderSetClipRect(renderer_, base_ ? &*base_ : nullptr);
    else if (!clips_.back().empty) SDL_RenderSetClipRect(renderer_, &clips_.back().rect);
}

const TextCache::Line* Renderer::textBox(const TextItem& t, Point offset, SDL_FRect& dst) {
    if (t.scaleY <= 0 || t.scaleX <= 0) return nullptr;
    double px = t.size * t.scaleY * sy_;
    int size = std::min(static_cast<int>(std::lround(px)), 512);
    const TextCache::Line* line = texts_.get(t.text, size, t.bold);
    if (!line) return nullptr;
    double fit = px / size;
    double stretch = (t.scaleX * sx_) / (t.scaleY * sy_);
    double w = line->w * fit * stretch, h = line->h * fit;
    double box = t.width * t.scaleX * sx_;
    Point at = toOutput({t.x, t.y});
    if (t.align == TextAlign::Centre) at.x += (box - w) / 2;
    else if (t.align == TextAlign::Right) at.x += box - w;
    at.x += offset.x;
    at.y += offset.y;
    bool exact = std::abs(w - line->w) < 0.01 && std::abs(h - line->h) < 0.01;
    dst = SDL_FRect{static_cast<float>(exact ? std::round(at.x) : at.x), static_cast<float>(exact ? std::round(at.y) : at.y),
                    static_cast<float>(w), static_cast<float>(h)};
    return line;
}

void Renderer::text(const TextItem& t, SDL_Color tint, Point offset) {
    if (tint.a == 0) return;
    SDL_FRect dst;
    const TextCache::Line* line = textBox(t, offset, dst);
    if (!line) return;
    SDL_SetTextureColorMod(line->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(line->texture, tint.a);
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
}

void Renderer::outerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g) {
    GlowProfile p = glowProfile(g, sx_, sy_, glowRows(g, sx_, sy_));
    std::vector<Point> grow;
    std::vector<SDL_Color> colours;
    for (size_t r = 0; r < p.at.size(); ++r) {
        grow.push_back({p.reach.x * p.at[r], p.reach.y * p.at[r]});
        colours.push_back(sdlColor(g.color, p.alpha[r]));
    }
    ToOutput place = placing();
    for (size_t i = begin + 1; i < end; ++i) {
        if (auto* f = std::get_if<FillItem>(&list.items[i])) {
            const Outline& shape = outlines_.fill(f->points, place);
            if (shape.points.size() < 3) continue;
            // Under the group the glow is at its strongest; a knockout glow leaves that empty.
            if (!g.knockout) addFill(mesh_, shape.points, shape.triangles, colours.front());
            addGradientBand(mesh_, shape, grow, colours);
        } else if (auto* s = std::get_if<StrokeItem>(&list.items[i])) {
            // A line glows as ever wider copies of itself over one another: copy r alone
            // covers the band out to row r, where together they must make the alpha of row r - 1.
            const Outline& line = outlines_.stroke(s->points, s->closed, place);
            double w = s->width * std::sqrt(sx_ * sy_);
            for (size_t r = p.at.size() - 1; r >= 1; --r) {
                double rest = 1 - p.alpha[r];
                double a = rest <= 0 ? 0 : std::clamp(1 - (1 - p.alpha[r - 1]) / rest, 0.0, 1.0);
                double spread = (p.reach.x + p.reach.y) * p.at[r];
                addStroke(mesh_, line, static_cast<float>(w + spread), sdlColor(g.color, a),
                          static_cast<float>((p.reach.x + p.reach.y) / 2 * p.at[1]));
            }
        } else if (auto* t = std::get_if<TextItem>(&list.items[i])) {
            flush();
            // Eight copies around the line at each of three distances stand for the glow.
            for (int k = 3; k >= 1; --k) {
                double d = k / 3.0;
                size_t row = std::min(p.at.size() - 1, static_cast<size_t>(std::lround(d * (p.at.size() - 1) / 2)));
                SDL_Color copy = sdlColor(g.color, 1 - std::pow(1 - p.alpha[row], 1.0 / 4));
                if (copy.a == 0) continue;
                for (int a = 0; a < 8; ++a) {
                    double angle = a * M_PI / 4;
                    text(*t, copy, {std::cos(angle) * p.reach.x * d / 2, std::sin(angle) * p.reach.y * d / 2});
                }
            }
        }
    }
    flush();
}

void Renderer::innerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g) {
    GlowProfile p = glowProfile(g, sx_, sy_, glowRows(g, sx_, sy_));
    std::vector<Point> grow;
    std::vector<SDL_Color> colours;
    for (size_t r = 0; r < p.at.size(); ++r) {
        grow.push_back({-p.reach.x * p.at[r], -p.reach.y * p.at[r]});
        colours.push_back(sdlColor(g.color, p.alpha[r]));
    }
    ToOutput place = placing();
    std::vector<Point> inward;
    for (size_t i = begin + 1; i < end; ++i) {
        auto* f = std::get_if<FillItem>(&list.items[i]);
        if (!f) continue;
        const Outline& shape = outlines_.fill(f->points, place);
        const std::vector<Point>& pts = shape.points;
        // The band reaches no further in than the middle of the outline.
        Rect box{pts.empty() ? 0 : pts[0].x, pts.empty() ? 0 : pts[0].y, 0, 0};
        for (const Point& q : pts) box = box.united({q.x, q.y, 1e-9, 1e-9});
        inward = grow;
        for (Point& q : inward) {
            q.x = std::max(q.x, -box.w / 2);
            q.y = std::max(q.y, -box.h / 2);
        }
        addGradientBand(mesh_, shape, inward, colours);
    }
    flush();
}

void Renderer::place(const Placement& at) {
    left_ = at.left;
    top_ = at.top;
    sx_ = at.sx;
    sy_ = at.sy;
    base_ = at.clip;
}

std::vector<Rect> Renderer::reach(const DrawList& list, const Placement& at) {
    place(at);
    // Sharp corners are mitred out to kMiterLimit times an offset; a pixel more for rounding.
    constexpr double kCorner = 4;
    // The box round the points on the output, widened by pad each way.
    auto around = [this](const std::vector<Point>& pts, double pad) {
        if (pts.empty()) return Rect{};
        Point first = toOutput(pts[0]);
        double l = first.x, t = first.y, r = l, b = t;
        for (const Point& raw : pts) {
            Point p = toOutput(raw);
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        return Rect{l - pad, t - pad, (r - l) + 2 * pad, (b - t) + 2 * pad};
    };
    ReachMeasure measure;
    measure.x = left_;
    measure.y = top_;
    measure.sx = sx_;
    measure.sy = sy_;
    measure.paint = [&](const DrawItem& item) {
        if (auto* f = std::get_if<FillItem>(&item)) return around(f->points, kCorner * kFeather + 1);
        if (auto* s = std::get_if<StrokeItem>(&item)) {
            double half = std::max(s->width * std::sqrt(sx_ * sy_), 1.0) / 2;
            return around(s->points, kCorner * (half + kFeather) + 1);
        }
        SDL_FRect box;
        if (auto* t = std::get_if<TextItem>(&item); t && textBox(*t, {0, 0}, box))
            return Rect{box.x - 1.0, box.y - 1.0, box.w + 2.0, box.h + 2.0};
        return Rect{};
    };
    measure.glow = [&](const Glow& g) {
        GlowProfile p = glowProfile(g, sx_, sy_, 3);
        // Rings grow along mitred offsets; a glowing line widens by half of both reaches.
        return kCorner * std::max(p.reach.x, p.reach.y) + 1;
    };
    return itemReach(list, measure);
}

void Renderer::clearRect(const SDL_Rect& r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, background_.a);
    SDL_RenderFillRect(renderer_, &r);
}

void Renderer::clear() {
    newFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, background_.a);
    SDL_RenderClear(renderer_);
}

void Renderer::draw(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    clear();
    drawAt(list, {0, 0, w / Stage::kWidth, h / Stage::kHeight, std::nullopt});
}

void Renderer::drawAt(const DrawList& list, const Placement& at, const std::vector<Rect>* reach) {
    place(at);
    clips_.clear();
    mesh_.clear();
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    ToOutput place = placing();
    std::vector<size_t> partner = matchGlows(list);
    std::vector<bool> knockouts;  // per open glow: its group's own content is not drawn
    int hidden = 0;               // open knockout glows
    auto cut = [&] { return hidden > 0 || (!clips_.empty() && clips_.back().empty); };
    // Items that cannot touch the placement's clip are passed over.
    bool culling = reach && reach->size() == list.size() && base_;
    Rect window = base_ ? Rect{static_cast<double>(base_->x), static_cast<double>(base_->y),
                               static_cast<double>(base_->w), static_cast<double>(base_->h)}
                        : Rect{};
    auto outside = [&](size_t k) { return culling && !(*reach)[k].intersects(window); };

    for (size_t i = 0; i < list.size(); ++i) {
        std::visit(Visitor{
                       [&](const FillItem& f) {
                           if (cut() || outside(i)) return;
                           SDL_Color color = sdlColor(f.color, f.alpha);
                           if (color.a > 0) addFill(mesh_, outlines_.fill(f.points, place), color);
                       },
                       [&](const StrokeItem& s) {
                           if (cut() || outside(i)) return;
                           float width = static_cast<float>(s.width * std::sqrt(sx_ * sy_));
                           SDL_Color color = sdlColor(s.color, s.alpha);
                           if (color.a > 0 && width > 0) addStroke(mesh_, outlines_.stroke(s.points, s.closed, place), width, color);
                       },
                       [&](const TextItem& t) {
                           if (cut() || outside(i)) return;
                           flush();
                           text(t, sdlColor(t.color, t.alpha));
                       },
                       [&](const PushClipItem& c) {
                           flush();
                           const Rect& r = c.rect;
                           int x0 = static_cast<int>(std::floor(left_ + r.x * sx_));
                           int y0 = static_cast<int>(std::floor(top_ + r.y * sy_));
                           int x1 = static_cast<int>(std::ceil(left_ + r.right() * sx_));
                           int y1 = static_cast<int>(std::ceil(top_ + r.bottom() * sy_));
                           bool empty = r.empty() || (!clips_.empty() && clips_.back().empty);
                           // Within the clip it is nested in, or else the placement's.
                           const SDL_Rect* outer = !clips_.empty() ? &clips_.back().rect : base_ ? &*base_ : nullptr;
                           if (outer) {
                               x0 = std::max(x0, outer->x);
                               y0 = std::max(y0, outer->y);
                               x1 = std::min(x1, outer->x + outer->w);
                               y1 = std::min(y1, outer->y + outer->h);
                           }
                           empty = empty || x1 <= x0 || y1 <= y0;
                           clips_.push_back({SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}, empty});
                           applyClip();
                       },
                       [&](const PopClipItem&) {
                           flush();
                           if (!clips_.empty()) clips_.pop_back();
                           applyClip();
                       },
                       [&](const BeginGlowItem& b) {
                           flush();
                           if (!cut() && !b.glow.inner && !outside(i)) outerGlow(list, i, partner[i], b.glow);
                           knockouts.push_back(b.glow.knockout);
                           if (b.glow.knockout) ++hidden;
                       },
                       [&](const EndGlowItem&) {
                           flush();
                           if (knockouts.empty()) return;
                           if (knockouts.back()) --hidden;
                           knockouts.pop_back();
                           size_t begin = partner[i];
                           if (begin >= list.size() || cut() || outside(begin)) return;
                           const auto& b = std::get<BeginGlowItem>(list.items[begin]);
                           if (b.glow.inner) innerGlow(list, begin, i, b.glow);
                       },
                   },
                   list.items[i]);
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace lh::render
