/*
 * Keeps the last drawn frame, on a texture or a canvas surface, and draws again only the
 * rectangles where new stage and overlay lists differ from it. draw() readies the target, measures
 * the items' reach, and has changedRects() turn the differences into merged pixel rectangles. Each
 * of these is cleared and gets the stage, then the overlay. The lists, reaches and placements are
 * stored last, as the next call compares against them, so they must describe the pixels held.
 */
#include "retained_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_changes.h"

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

// No overlap gives an empty rectangle, not an empty optional: as a placement's clip, an empty
// optional would mean drawing unclipped.
std::optional<SDL_Rect> within(const SDL_Rect& r, const std::optional<SDL_Rect>& clip) {
    if (!clip) return r;
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &*clip, &out)) return SDL_Rect{r.x, r.y, 0, 0};
    return out;
}

// Draws the stage list cut to the rectangle.
void drawStageIn(Renderer& renderer, const DrawList& stage, const Placement& at, const SDL_Rect& r,
                 const std::vector<Rect>& reach) {
    Placement p = at;
    p.clip = within(r, at.clip);
    if (p.clip->w > 0 && p.clip->h > 0) renderer.drawAt(stage, p, &reach);
}

}  // namespace

// Joins rectangles that overlap or lie close, starting over after each join because the grown
// rectangle may now meet one already passed.
std::vector<SDL_Rect> mergeRects(std::vector<SDL_Rect> rects) {
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                SDL_Rect both = around(rects[i], rects[j]);
                // Two 100 by 100 squares 30 pixels apart are joined, as 230 * 100 = 23000 is
                // within 20000 + 4096; at 50 apart, 25000 is not.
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
        // The grown rectangle may overlap others here. That only costs time, as draw() clears and
        // fully redraws each rectangle in turn.
        rects[bi] = around(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
    return rects;
}

RetainedFrame::~RetainedFrame() {
    // SDL destroys a renderer's textures along with it, so this must run while the renderer still
    // exists.
    if (texture_) SDL_DestroyTexture(texture_);
}

long RetainedFrame::redrawnArea() const {
    if (whole_) return static_cast<long>(w_) * h_;
    return totalArea(redrawn_);
}

// An item that moved must vanish from its old place and appear at its new one, so ranges of the
// old lists use the kept reaches and clips, and ranges of the new lists use those passed in.
std::vector<SDL_Rect> RetainedFrame::changedRects(const DrawList& stage, const Placement& stageAt,
                                                  const DrawList& overlay, const Placement& overlayAt,
                                                  const std::vector<Rect>& stageReach,
                                                  const std::vector<Rect>& overlayReach) const {
    std::vector<SDL_Rect> rects;
    auto add = [&](const std::vector<Rect>& reach, const DrawChanges::Range& range,
                   const std::optional<SDL_Rect>& clip) {
        Rect r;
        for (size_t i = range.first; i < range.second && i < reach.size(); ++i) r = r.united(reach[i]);
        if (r.empty()) return;
        // Rounded outward so that partly covered pixels count: a reach from 10.4 to 20.2 becomes
        // x0 = 10 and x1 = 21.
        int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
        int x1 = std::min(w_, static_cast<int>(std::ceil(r.right()))),
            y1 = std::min(h_, static_cast<int>(std::ceil(r.bottom())));
        if (x1 <= x0 || y1 <= y0) return;
        if (std::optional<SDL_Rect> cut = within(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, clip); cut && cut->w > 0 && cut->h > 0)
            rects.push_back(*cut);
    };
    DrawChanges s = drawChanges(stage_, stage);
    DrawChanges o = drawChanges(overlay_, overlay);
    for (const auto& r : s.before) add(stageReach_, r, stageAt_.clip);
    for (const auto& r : s.after) add(stageReach, r, stageAt.clip);
    for (const auto& r : o.before) add(overlayReach_, r, overlayAt_.clip);
    for (const auto& r : o.after) add(overlayReach, r, overlayAt.clip);
    return mergeRects(std::move(rects));
}

bool RetainedFrame::draw(Renderer& renderer, int width, int height, const DrawList& stage, const Placement& stageAt,
                         const DrawList& overlay, const Placement& overlayAt) {
    if (canvas_) {
        if (width != canvas_->w || height != canvas_->h) return false;
    } else if (!texture_ || width != w_ || height != h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
        // A new texture's contents are undefined, so nothing of the last frame can be reused.
        valid_ = false;
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (width != w_ || height != h_) valid_ = false;
    w_ = width;
    h_ = height;

    // Measured even when the whole frame is drawn, since the next call needs them as the old
    // reaches.
    std::vector<Rect> stageReach = renderer.reach(stage, stageAt), overlayReach = renderer.reach(overlay, overlayAt);
    redrawn_.clear();
    whole_ = alwaysWhole_ || !valid_ || !samePlacement(stageAt, stageAt_) || !samePlacement(overlayAt, overlayAt_);
    if (!whole_) {
        redrawn_ = changedRects(stage, stageAt, overlay, overlayAt, stageReach, overlayReach);
        // Most of the window changed: one whole redraw is cheaper than a walk per rectangle.
        if (static_cast<double>(totalArea(redrawn_)) > kWholeShare * w_ * h_) {
            whole_ = true;
            redrawn_.clear();
        }
    }
    // With a canvas no texture is made above, and a null target means the renderer's own output.
    if (SDL_SetRenderTarget(sdl_, texture_) != 0) return false;

    if (whole_) {
        renderer.clear();
        drawStageIn(renderer, stage, stageAt, stageAt.clip.value_or(SDL_Rect{0, 0, w_, h_}), stageReach);
        renderer.drawAt(overlay, overlayAt);
    } else {
        // clear() does this itself on the other path; here it runs once for the frame, so text
        // lines do not age once per rectangle.
        renderer.newFrame();
        for (const SDL_Rect& r : redrawn_) {
            // Drawing blends, so without clearing first, soft edges and translucent shapes would
            // build up over their old pixels.
            renderer.clearRect(r);
            Placement o = overlayAt;
            o.clip = within(r, overlayAt.clip);
            drawStageIn(renderer, stage, stageAt, r, stageReach);
            if (o.clip->w > 0 && o.clip->h > 0) renderer.drawAt(overlay, o, &overlayReach);
        }
    }
    SDL_SetRenderTarget(sdl_, nullptr);

    // Reached only once the frame is drawn; the early returns leave the kept lists as they were.
    valid_ = true;
    stage_ = stage;
    overlay_ = overlay;
    stageReach_ = std::move(stageReach);
    overlayReach_ = std::move(overlayReach);
    stageAt_ = stageAt;
    overlayAt_ = overlayAt;
    // SDL may still hold queued commands, so they are carried out before the canvas pixels are
    // read.
    if (canvas_) SDL_RenderFlush(sdl_);
    return true;
}

}  // namespace lh::render
