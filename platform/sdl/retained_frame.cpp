#include "retained_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw_changes.h"
#include "platform/draw_cover.h"

namespace lh::render {

namespace {

// More rectangles than this are drawn as the one round them all.
constexpr size_t kMostRects = 12;
// Past this share of the texture, one whole redraw is cheaper than walking the list per rectangle.
constexpr double kWholeShare = 0.6;
// Two rectangles are joined when the one round both is at most this many pixels larger.
constexpr long kJoinSlack = 64 * 64;

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

long totalArea(const std::vector<SDL_Rect>& rects) {
    long sum = 0;
    for (const SDL_Rect& r : rects) sum += area(r);
    return sum;
}

SDL_Rect around(const SDL_Rect& a, const SDL_Rect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, btm - t};
}

bool samePlacement(const Placement& a, const Placement& b) {
    bool sameClip = a.clip.has_value() == b.clip.has_value() &&
                    (!a.clip || (a.clip->x == b.clip->x && a.clip->y == b.clip->y && a.clip->w == b.clip->w &&
                                 a.clip->h == b.clip->h));
    return a.left == b.left && a.top == b.top && a.sx == b.sx && a.sy == b.sy && sameClip;
}

std::optional<SDL_Rect> within(const SDL_Rect& r, const std::optional<SDL_Rect>& clip) {
    if (!clip) return r;
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &*clip, &out)) return SDL_Rect{r.x, r.y, 0, 0};
    return out;
}

// A panel hiding less than this is not worth drawing round.
constexpr long kLeastHidden = 64 * 64;

// Draws the stage list cut to the rectangle. Where a panel hides what lies under it, that part
// is drawn from the panel on, and the rest round it as usual: behind a close-up the room is
// drawn only in the margin the close-up leaves.
void drawStageIn(Renderer& renderer, const DrawList& stage, const Placement& at, const SDL_Rect& r,
                 const std::vector<Rect>& reach, const std::optional<Cover>& cover) {
    auto drawIn = [&](const SDL_Rect& part, size_t from) {
        Placement p = at;
        p.clip = within(part, at.clip);
        if (p.clip->w > 0 && p.clip->h > 0) renderer.drawAt(stage, p, &reach, from);
    };
    SDL_Rect hidden{0, 0, 0, 0};
    if (cover) {
        SDL_Rect in{static_cast<int>(cover->inside.x), static_cast<int>(cover->inside.y),
                    static_cast<int>(cover->inside.w), static_cast<int>(cover->inside.h)};
        if (!SDL_IntersectRect(&r, &in, &hidden)) hidden = {0, 0, 0, 0};
    }
    if (area(hidden) < kLeastHidden) return drawIn(r, 0);
    int hiddenRight = hidden.x + hidden.w, hiddenBottom = hidden.y + hidden.h;
    drawIn({r.x, r.y, r.w, hidden.y - r.y}, 0);
    drawIn({r.x, hiddenBottom, r.w, r.y + r.h - hiddenBottom}, 0);
    drawIn({r.x, hidden.y, hidden.x - r.x, hidden.h}, 0);
    drawIn({hiddenRight, hidden.y, r.x + r.w - hiddenRight, hidden.h}, 0);
    drawIn(hidden, cover->item);
}

// Copies the pixels of one surface into another of the same size and format, or swaps them.
void copyPixels(const SDL_Surface* from, SDL_Surface* to) {
    for (int y = 0; y < from->h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch,
                    static_cast<const Uint8*>(from->pixels) + y * from->pitch, static_cast<size_t>(from->w) * 4);
}

void swapPixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        auto* ra = static_cast<Uint8*>(a->pixels) + y * a->pitch;
        std::swap_ranges(ra, ra + static_cast<size_t>(a->w) * 4, static_cast<Uint8*>(b->pixels) + y * b->pitch);
    }
}

}  // namespace

std::vector<SDL_Rect> mergeRects(std::vector<SDL_Rect> rects) {
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                SDL_Rect both = around(rects[i], rects[j]);
                if (area(both) <= area(rects[i]) + area(rects[j]) + kJoinSlack ||
                    SDL_HasIntersection(&rects[i], &rects[j])) {
                    rects[i] = both;
                    rects.erase(rects.begin() + static_cast<long>(j));
                    joined = true;
                }
            }
    }
    // Past the most, the two that waste the least area when joined are joined, again and again
    // (changes scattered over a room shown again stay a few small rectangles, not one round all).
    while (rects.size() > kMostRects) {
        size_t bi = 0, bj = 1;
        long least = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                long waste = area(around(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (least < 0 || waste < least) {
                    least = waste;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = around(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
    return rects;
}

RetainedFrame::~RetainedFrame() {
    if (current_.texture) SDL_DestroyTexture(current_.texture);
    dropOthers();
}

void RetainedFrame::dropOthers() {
    for (Picture& p : others_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.pixels) SDL_FreeSurface(p.pixels);
    }
    others_.clear();
}

void RetainedFrame::forget() {
    valid_ = false;
    dropOthers();
}

long RetainedFrame::redrawnArea() const {
    if (whole_) return static_cast<long>(w_) * h_;
    return totalArea(redrawn_);
}

std::vector<SDL_Rect> RetainedFrame::changedRects(const Picture& from, const DrawList& stage, const Placement& stageAt,
                                                  const DrawList& overlay, const Placement& overlayAt,
                                                  const std::vector<Rect>& stageReach,
                                                  const std::vector<Rect>& overlayReach) const {
    std::vector<SDL_Rect> rects;
    auto add = [&](const std::vector<Rect>& reach, const DrawChanges::Range& range,
                   const std::optional<SDL_Rect>& clip) {
        Rect r;
        for (size_t i = range.first; i < range.second && i < reach.size(); ++i) r = r.united(reach[i]);
        if (r.empty()) return;
        int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
        int x1 = std::min(w_, static_cast<int>(std::ceil(r.right()))),
            y1 = std::min(h_, static_cast<int>(std::ceil(r.bottom())));
        if (x1 <= x0 || y1 <= y0) return;
        if (std::optional<SDL_Rect> cut = within(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, clip); cut && cut->w > 0 && cut->h > 0)
            rects.push_back(*cut);
    };
    DrawChanges s = drawChanges(from.stage, stage);
    DrawChanges o = drawChanges(from.overlay, overlay);
    for (const auto& r : s.before) add(from.stageReach, r, from.stageAt.clip);
    for (const auto& r : s.after) add(stageReach, r, stageAt.clip);
    for (const auto& r : o.before) add(from.overlayReach, r, from.overlayAt.clip);
    for (const auto& r : o.after) add(overlayReach, r, overlayAt.clip);
    return mergeRects(std::move(rects));
}

size_t RetainedFrame::keptScreensAtMost() const {
    if (!keepScreens_) return 0;
    long pixels = static_cast<long>(w_) * h_;
    return pixels <= 0 ? 0 : std::min(kKeptScreens, static_cast<size_t>(kKeptPixels / pixels));
}

void RetainedFrame::tradeRecords(Picture& kept) {
    SDL_Surface* slot = kept.pixels;
    std::swap(current_, kept);
    kept.pixels = slot;
    current_.pixels = nullptr;
}

bool RetainedFrame::keepCurrent() {
    size_t most = keptScreensAtMost();
    if (most == 0) return false;
    if (canvas_) {
        if (others_.size() < most) {
            SDL_Surface* copy = SDL_ConvertSurfaceFormat(canvas_, canvas_->format->format, 0);
            if (!copy) return false;
            others_.push_back(std::move(current_));
            others_.back().pixels = copy;
            current_ = Picture{};
            return true;
        }
        auto oldest = std::min_element(others_.begin(), others_.end(),
                                       [](const Picture& a, const Picture& b) { return a.used < b.used; });
        copyPixels(canvas_, oldest->pixels);
        tradeRecords(*oldest);
        return true;
    }
    if (others_.size() < most) {
        SDL_Texture* fresh = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, w_, h_);
        if (!fresh) return false;
        SDL_SetTextureBlendMode(fresh, SDL_BLENDMODE_NONE);
        others_.push_back(std::move(current_));
        current_ = Picture{};
        current_.texture = fresh;
        return true;
    }
    auto oldest = std::min_element(others_.begin(), others_.end(),
                                   [](const Picture& a, const Picture& b) { return a.used < b.used; });
    std::swap(current_, *oldest);
    return true;
}

bool RetainedFrame::draw(Renderer& renderer, int width, int height, const DrawList& stage,
                                 const Placement& stageAt, const DrawList& overlay, const Placement& overlayAt) {
    restored_ = false;
    if (canvas_) {
        if (width != canvas_->w || height != canvas_->h) return false;
        if (width != w_ || height != h_) {
            current_ = Picture{};
            dropOthers();
            valid_ = false;
            w_ = width;
            h_ = height;
        }
    } else if (!current_.texture || width != w_ || height != h_) {
        if (current_.texture) SDL_DestroyTexture(current_.texture);
        current_ = Picture{};
        dropOthers();
        current_.texture = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
        valid_ = false;
        if (!current_.texture) return false;
        SDL_SetTextureBlendMode(current_.texture, SDL_BLENDMODE_NONE);
        w_ = width;
        h_ = height;
    }
    ++frames_;

    std::vector<Rect> stageReach = renderer.reach(stage, stageAt), overlayReach = renderer.reach(overlay, overlayAt);
    auto fits = [&](const Picture& p) { return samePlacement(stageAt, p.stageAt) && samePlacement(overlayAt, p.overlayAt); };
    const double most = kWholeShare * w_ * h_;
    redrawn_.clear();
    whole_ = alwaysWhole_ || !valid_;
    if (!whole_) {
        bool small = false;
        if (fits(current_)) {
            redrawn_ = changedRects(current_, stage, stageAt, overlay, overlayAt, stageReach, overlayReach);
            small = totalArea(redrawn_) <= most;
        }
        if (!small) {
            // Most of the window changed: a screen left before may be closer to the new frame.
            std::optional<size_t> best;
            std::vector<SDL_Rect> bestRects;
            double bestArea = most;
            for (size_t k = 0; k < others_.size(); ++k) {
                if (!fits(others_[k])) continue;
                std::vector<SDL_Rect> rects =
                    changedRects(others_[k], stage, stageAt, overlay, overlayAt, stageReach, overlayReach);
                if (double a = static_cast<double>(totalArea(rects)); a <= bestArea) {
                    best = k;
                    bestArea = a;
                    bestRects = std::move(rects);
                }
            }
            if (best && canvas_) {
                // The canvas takes the kept pixels, and the kept copy the frame being left.
                Picture& kept = others_[*best];
                swapPixels(canvas_, kept.pixels);
                tradeRecords(kept);
                redrawn_ = std::move(bestRects);
                restored_ = true;
            } else if (best) {
                std::swap(current_, others_[*best]);
                redrawn_ = std::move(bestRects);
                restored_ = true;
            } else {
                whole_ = true;
                redrawn_.clear();
                // The screen being left is kept when it stayed up for more than a frame (a
                // screen sliding in changes the whole window every frame: those are not kept).
                if (current_.drawn >= 2) keepCurrent();
            }
        }
    }
    if (SDL_SetRenderTarget(sdl_, canvas_ ? nullptr : current_.texture) != 0) return false;

    // Two pixels in from the outline its soft rim cannot reach.
    std::optional<Cover> cover;
    if (skipUnderCover_) cover = findCover(stage, stageAt.left, stageAt.top, stageAt.sx, stageAt.sy, 2.0, w_ * h_ / 8.0);
    if (whole_) {
        renderer.clear();
        drawStageIn(renderer, stage, stageAt, stageAt.clip.value_or(SDL_Rect{0, 0, w_, h_}), stageReach, cover);
        renderer.drawAt(overlay, overlayAt);
    } else {
        renderer.newFrame();
        for (const SDL_Rect& r : redrawn_) {
            renderer.clearRect(r);
            Placement o = overlayAt;
            o.clip = within(r, overlayAt.clip);
            drawStageIn(renderer, stage, stageAt, r, stageReach, cover);
            if (o.clip->w > 0 && o.clip->h > 0) renderer.drawAt(overlay, o, &overlayReach);
        }
    }
    SDL_SetRenderTarget(sdl_, nullptr);

    valid_ = true;
    current_.stage = stage;
    current_.overlay = overlay;
    current_.stageReach = std::move(stageReach);
    current_.overlayReach = std::move(overlayReach);
    current_.stageAt = stageAt;
    current_.overlayAt = overlayAt;
    current_.used = frames_;
    current_.drawn = whole_ ? 1 : current_.drawn + 1;
    if (canvas_) SDL_RenderFlush(sdl_);
    return true;
}

}  // namespace lh::render
