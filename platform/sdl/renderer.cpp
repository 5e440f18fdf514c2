#include "renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/stage.h"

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

// A glow is the group's outline blurred, multiplied by its strength and tinted. It is drawn
// as rings around (or bands inside) the outlines; each ring's alpha is chosen so that the
// rings over one another give, at every distance from the edge, the alpha of the blurred edge.
struct GlowRings {
    Point reach;               // how far the glow reaches, in output pixels, across and down
    std::vector<double> alpha;  // per ring, from the innermost out
    int count() const { return static_cast<int>(alpha.size()); }
    // The outer edge of ring k (1-based) as a part of the reach.
    double edge(int k) const { return static_cast<double>(k) / count(); }
};

// How much of a blurred straight edge lies at a distance d outside it, for a blur of the
// given width repeated `quality` times (close to a bell curve from two passes on).
double blurredEdge(double d, double width, int quality) {
    double sigma = std::max(width, 1.0) * std::sqrt(quality / 12.0);
    return 0.5 * std::erfc(d / (sigma * std::sqrt(2.0)));
}

GlowRings glowRings(const Glow& g, double sx, double sy) {
    int quality = std::clamp(g.quality, 1, 15);
    double sigma = std::sqrt(quality / 12.0);
    GlowRings r;
    // Three spreads of the blur hold all but a trace of it.
    r.reach = {3 * sigma * std::max(g.blurX, 1.0) * sx, 3 * sigma * std::max(g.blurY, 1.0) * sy};
    double longest = std::max(r.reach.x, r.reach.y);
    int n = std::clamp(static_cast<int>(std::ceil(longest / 2)), 3, 24);
    double peak = std::clamp(g.alpha, 0.0, 1.0);
    // The wanted alpha in the middle of each ring, measured along the longer reach.
    std::vector<double> wanted(n + 1, 0.0);
    double width = std::max(g.blurX * sx, g.blurY * sy);
    for (int k = 1; k <= n; ++k) {
        double d = longest * (k - 0.5) / n;
        wanted[k - 1] = peak * std::clamp(g.strength * blurredEdge(d, width, quality), 0.0, 1.0);
    }
    r.alpha.resize(n);
    // Ring k covers every distance up to its edge: below its middle all rings from k out lie
    // over one another, so 1 - wanted[k] = (1 - a[k]) (1 - a[k+1]) ... (1 - a[n]).
    for (int k = n - 1; k >= 0; --k) {
        double rest = 1 - wanted[k + 1];
        r.alpha[k] = rest <= 0 ? 0 : std::clamp(1 - (1 - wanted[k]) / rest, 0.0, 1.0);
    }
    return r;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, FontFiles fonts) : renderer_(renderer), texts_(renderer, std::move(fonts)) {}

std::vector<Point> Renderer::toOutput(const std::vector<Point>& pts) const {
    std::vector<Point> out;
    out.reserve(pts.size());
    for (const Point& p : pts) out.push_back(toOutput(p));
    return out;
}

void Renderer::flush() {
    if (mesh_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                       mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    mesh_.clear();
}

void Renderer::applyClip() {
    if (clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
    else if (!clips_.back().empty) SDL_RenderSetClipRect(renderer_, &clips_.back().rect);
}

void Renderer::text(const TextItem& t, SDL_Color tint, Point offset) {
    if (tint.a == 0 || t.scaleY <= 0 || t.scaleX <= 0) return;
    double px = t.size * t.scaleY * sy_;
    int size = std::min(static_cast<int>(std::lround(px)), 512);
    const TextCache::Line* line = texts_.get(t.text, size, t.bold);
    if (!line) return;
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
    SDL_FRect dst{static_cast<float>(exact ? std::round(at.x) : at.x), static_cast<float>(exact ? std::round(at.y) : at.y),
                  static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureColorMod(line->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(line->texture, tint.a);
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
}

void Renderer::outerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g) {
    GlowRings rings = glowRings(g, sx_, sy_);
    int n = rings.count();
    // Each ring's rim fades over one ring's width, so the steps between rings do not show.
    float feather = static_cast<float>(std::max(rings.reach.x, rings.reach.y) / n);
    for (size_t i = begin + 1; i < end; ++i) {
        if (auto* f = std::get_if<FillItem>(&list.items[i])) {
            std::vector<Point> pts = cleanOutline(toOutput(f->points));
            if (pts.size() < 3) continue;
            std::vector<int> tris = triangulate(pts);
            // Outermost first, so the denser rings near the edge lie on top.
            for (int k = n; k >= 1; --k) {
                SDL_Color ring = sdlColor(g.color, rings.alpha[k - 1]);
                if (ring.a == 0) continue;
                double e = std::max(rings.edge(k) - 0.5 / n, 0.0);
                Point grow{rings.reach.x * e, rings.reach.y * e};
                // A knockout glow leaves the group's own area empty: only the ring outside it.
                if (g.knockout) addOuterBand(mesh_, pts, grow, ring, feather);
                else addGrownFill(mesh_, pts, tris, grow, ring, feather);
            }
        } else if (auto* s = std::get_if<StrokeItem>(&list.items[i])) {
            std::vector<Point> pts = toOutput(s->points);
            double w = s->width * std::sqrt(sx_ * sy_);
            for (int k = n; k >= 1; --k) {
                SDL_Color ring = sdlColor(g.color, rings.alpha[k - 1]);
                if (ring.a == 0) continue;
                double e = std::max(rings.edge(k) - 0.5 / n, 0.0);
                addStroke(mesh_, pts, s->closed, static_cast<float>(w + (rings.reach.x + rings.reach.y) * e), ring,
                          feather);
            }
        } else if (auto* t = std::get_if<TextItem>(&list.items[i])) {
            flush();
            for (int k = n; k >= 1; --k) {
                // Eight copies around the line stand for the ring; each carries an eighth of
                // its alpha, so that where they overlap they make about the ring's alpha.
                SDL_Color copy = sdlColor(g.color, 1 - std::pow(1 - rings.alpha[k - 1], 1.0 / 3));
                if (copy.a == 0) continue;
                double e = rings.edge(k);
                for (int d = 0; d < 8; ++d) {
                    double angle = d * M_PI / 4;
                    text(*t, copy, {std::cos(angle) * rings.reach.x * e, std::sin(angle) * rings.reach.y * e});
                }
            }
        }
    }
    flush();
}

void Renderer::innerGlow(const DrawList& list, size_t begin, size_t end, const Glow& g) {
    GlowRings rings = glowRings(g, sx_, sy_);
    int n = rings.count();
    for (size_t i = begin + 1; i < end; ++i) {
        auto* f = std::get_if<FillItem>(&list.items[i]);
        if (!f) continue;
        std::vector<Point> pts = cleanOutline(toOutput(f->points));
        for (int k = n; k >= 1; --k) {
            SDL_Color ring = sdlColor(g.color, rings.alpha[k - 1]);
            double e = rings.edge(k);
            addInnerBand(mesh_, pts, {rings.reach.x * e, rings.reach.y * e}, ring);
        }
    }
    flush();
}

void Renderer::draw(const DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    sx_ = w / Stage::kWidth;
    sy_ = h / Stage::kHeight;
    clips_.clear();
    mesh_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, background_.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    std::vector<size_t> partner = matchGlows(list);
    std::vector<bool> knockouts;  // per open glow: its group's own content is not drawn
    int hidden = 0;               // open knockout glows
    auto cut = [&] { return hidden > 0 || (!clips_.empty() && clips_.back().empty); };

    for (size_t i = 0; i < list.size(); ++i) {
        std::visit(Visitor{
                       [&](const FillItem& f) {
                           if (!cut()) addFill(mesh_, toOutput(f.points), sdlColor(f.color, f.alpha));
                       },
                       [&](const StrokeItem& s) {
                           if (cut()) return;
                           float width = static_cast<float>(s.width * std::sqrt(sx_ * sy_));
                           addStroke(mesh_, toOutput(s.points), s.closed, width, sdlColor(s.color, s.alpha));
                       },
                       [&](const TextItem& t) {
                           if (cut()) return;
                           flush();
                           text(t, sdlColor(t.color, t.alpha));
                       },
                       [&](const PushClipItem& c) {
                           flush();
                           Rect r = c.rect;
                           if (!clips_.empty()) {
                               const SDL_Rect& o = clips_.back().rect;
                               r = r.intersection({o.x / sx_, o.y / sy_, o.w / sx_, o.h / sy_});
                           }
                           int x0 = static_cast<int>(std::floor(r.x * sx_)), y0 = static_cast<int>(std::floor(r.y * sy_));
                           int x1 = static_cast<int>(std::ceil(r.right() * sx_));
                           int y1 = static_cast<int>(std::ceil(r.bottom() * sy_));
                           bool empty = r.empty() || x1 <= x0 || y1 <= y0 || (!clips_.empty() && clips_.back().empty);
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
                           if (!cut() && !b.glow.inner) outerGlow(list, i, partner[i], b.glow);
                           knockouts.push_back(b.glow.knockout);
                           if (b.glow.knockout) ++hidden;
                       },
                       [&](const EndGlowItem&) {
                           flush();
                           if (knockouts.empty()) return;
                           if (knockouts.back()) --hidden;
                           knockouts.pop_back();
                           size_t begin = partner[i];
                           if (begin >= list.size() || cut()) return;
                           const auto& b = std::get<BeginGlowItem>(list.items[begin]);
                           if (b.glow.inner) innerGlow(list, begin, i, b.glow);
                       },
                   },
                   list.items[i]);
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

}  // namespace lh::render
