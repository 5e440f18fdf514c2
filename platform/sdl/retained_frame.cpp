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
    if (rects.size() > kMostRects) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) all = around(all, r);
        rects = {all};
    }
    return rects;
}

RetainedFrame::~RetainedFrame() {
    if (texture_) SDL_DestroyTexture(texture_);
}

long RetainedFrame::redrawnArea() const {
    if (whole_) return static_cast<long>(w_) * h_;
    long sum = 0;
    for (const SDL_Rect& r : redrawn_) sum += area(r);
    return sum;
}

std::vector<SDL_Rect> RetainedFrame::changedRects(Renderer& renderer, const DrawList& stage, const Placement& stageAt,
                                                  const DrawList& overlay, const Placement& overlayAt,
                                                  std::vector<Rect>& stageReach, std::vector<Rect>& overlayReach) {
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
    DrawChanges s = drawChanges(stage_, stage);
    DrawChanges o = drawChanges(overlay_, overlay);
    stageReach = renderer.reach(stage, stageAt);
    overlayReach = renderer.reach(overlay, overlayAt);
    for (const auto& r : s.before) add(stageReach_, r, stageAt_.clip);
    for (const auto& r : s.after) add(stageReach, r, stageAt.clip);
    for (const auto& r : o.before) add(overlayReach_, r, overlayAt_.clip);
    for (const auto& r : o.after) add(overlayReach, r, overlayAt.clip);
    return mergeRects(std::move(rects));
}

SDL_Texture* RetainedFrame::draw(Renderer& renderer, int width, int height, const DrawList& stage,
                                 const Placement& stageAt, const DrawList& overlay, const Placement& overlayAt) {
    if (!texture_ || width != w_ || height != h_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(sdl_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
        valid_ = false;
        if (!texture_) return nullptr;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        w_ = width;
        h_ = height;
    }
    if (SDL_SetRenderTarget(sdl_, texture_) != 0) return nullptr;

    std::vector<Rect> stageReach, overlayReach;
    redrawn_.clear();
    whole_ = alwaysWhole_ || !valid_ || !samePlacement(stageAt, stageAt_) || !samePlacement(overlayAt, overlayAt_);
    if (!whole_) {
        redrawn_ = changedRects(renderer, stage, stageAt, overlay, overlayAt, stageReach, overlayReach);
        long sum = 0;
        for (const SDL_Rect& r : redrawn_) sum += area(r);
        if (sum > kWholeShare * w_ * h_) {
            whole_ = true;
            redrawn_.clear();
        }
    }
    if (whole_) {
        renderer.clear();
        renderer.drawAt(stage, stageAt);
        renderer.drawAt(overlay, overlayAt);
    } else {
        renderer.newFrame();
        for (const SDL_Rect& r : redrawn_) {
            renderer.clearRect(r);
            Placement s = stageAt, o = overlayAt;
            s.clip = within(r, stageAt.clip);
            o.clip = within(r, overlayAt.clip);
            if (s.clip->w > 0 && s.clip->h > 0) renderer.drawAt(stage, s, &stageReach);
            if (o.clip->w > 0 && o.clip->h > 0) renderer.drawAt(overlay, o, &overlayReach);
        }
    }
    SDL_SetRenderTarget(sdl_, nullptr);

    valid_ = true;
    stage_ = stage;
    overlay_ = overlay;
    // The whole path did not need the reach; the next frame's comparison does.
    stageReach_ = whole_ ? renderer.reach(stage, stageAt) : std::move(stageReach);
    overlayReach_ = whole_ ? renderer.reach(overlay, overlayAt) : std::move(overlayReach);
    stageAt_ = stageAt;
    overlayAt_ = overlayAt;
    return texture_;
}

}  // namespace lh::render
