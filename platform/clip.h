// A Clip is a live instance of a library symbol: it shows one frame of its timeline,
// holds the child instances whose placement spans that frame, and runs entry actions.
//
// Entry-action rules the whole game relies on:
//  * arriving on a frame that has an action, by a jump or by playing, runs it at once,
//    before the caller goes on;
//  * attaching an action to the frame the clip shows now runs it once, right away;
//  * a jump to the frame already shown runs nothing.
//
// Clips are held by shared_ptr. A clip that leaves the tree (its span ended, or its parent
// went) is marked dead: its actions and handlers are dropped and alive() turns false.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry.h"
#include "library.h"

namespace lh {

class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using ClipRef = std::weak_ptr<Clip>;
using Action = std::function<void()>;

enum class PointerEvent { Press, Release, Tap };

struct Glow {
    Color color{255, 255, 255, 255};
    double alpha = 0;
    double blurX = 0, blurY = 0;
    double strength = 0;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool active() const { return alpha > 0 && strength > 0; }
    bool operator==(const Glow&) const = default;
};

class Clip : public std::enable_shared_from_this<Clip> {
public:
    // A fresh instance of a symbol standing (or, for autoplay symbols, playing) on frame 1.
    static ClipPtr create(const Library& library, const Symbol& symbol, std::string name = "");
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    const std::string& name() const { return name_; }
    const Symbol& symbol() const { return *symbol_; }
    const Library& library() const { return *library_; }
    bool alive() const { return alive_; }

    // ---- tree
    Clip* parent() const { return parent_; }
    ClipPtr parentPtr() const;
    const std::vector<ClipPtr>& children() const { return children_; }
    // The first direct child with that instance name, or none.
    ClipPtr child(const std::string& name) const;
    // Follows instance names joined by '/'; none if any step is missing.
    ClipPtr find(const std::string& path) const;
    // Stacking: index among the parent's children, higher is drawn on top.
    int indexOf(const Clip& child) const;
    void setChildIndex(const ClipPtr& child, int index);
    void raiseToTop(const ClipPtr& child);
    // Takes in a clip the game made itself (Clip::create) as the topmost child. No placement
    // drives it: it keeps its own transform and stays over the parent's frame changes until it
    // is removed or the parent goes. A clip that has a parent already is left where it is.
    void addChild(const ClipPtr& child);
    // Removes a child added so, which is then gone (alive() false).
    void removeChild(const ClipPtr& child);
    // Slash-joined instance names from the topmost ancestor (for messages).
    std::string path() const;

    // ---- timeline
    int currentFrame() const { return frame_; }
    int totalFrames() const { return symbol_->frameCount; }
    // The shown frame's label, or the nearest earlier one; empty if none.
    std::string currentLabel() const { return symbol_->labelAt(frame_); }
    std::optional<int> frameOf(const std::string& label) const { return symbol_->frameOf(label); }
    bool isPlaying() const { return playing_; }

    void stop() { playing_ = false; }
    void play() { playing_ = true; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    // One frame on; stays on the last frame. Stops the clip.
    void nextFrame();
    // One displayed frame passed: a playing clip advances, wrapping at its end.
    void advance();

    // Entry actions by label (looked up to a frame now) or by frame.
    void setAction(const std::string& label, Action action);
    void setActionAt(int frame, Action action);
    void clearAction(const std::string& label);
    bool hasActionAt(int frame) const { return actions_.count(frame) > 0; }
    bool hasActions() const { return !actions_.empty(); }

    // ---- display
    // Every setter below that changes what the clip shows (or how it answers the pointer)
    // marks the clip changed; setting the value it already has changes nothing.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { setPosition(v, y_); }
    void setY(double v) { setPosition(x_, v); }
    void setPosition(double x, double y);
    // False once the game has moved, scaled, turned or faded the clip: its timeline no longer
    // drives it. followTimeline() hands it back, at the place its timeline has for it now.
    bool followsTimeline() const { return !ownTransform_; }
    void followTimeline();
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScale(double sx, double sy);
    double rotation() const { return rotation_; }
    void setRotation(double deg);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    const Glow& glow() const { return glow_; }
    void setGlow(const Glow& g);
    void clearGlow() { setGlow(Glow{}); }
    // Replaces the text of the symbol's first text element (score and time counters).
    void setText(std::string text);
    const std::optional<std::string>& text() const { return text_; }

    // Pointer input for this clip and all its children.
    void setInputEnabled(bool on);
    bool inputEnabled() const { return inputEnabled_; }
    // True when this clip and all its ancestors have input on.
    bool inputReachable() const;
    // The button look: a pointing-hand cursor over the clip.
    void setButtonMode(bool on);
    bool buttonMode() const { return buttonMode_; }

    // ---- change tracking
    // Counts the changes to this clip and everything in it: its frame, placement, transform,
    // alpha, visibility, glow, text, input look, and children arriving, leaving or restacking.
    // A change counts on the clip and on every ancestor, so the root's version moves whenever
    // anything on the stage changed; an unchanged version means an unchanged picture.
    std::uint64_t version() const { return version_; }
    // A number no other clip of this run has, so a cache keyed by it cannot mistake a new clip
    // made where an old one was for the old one.
    std::uint64_t serial() const { return serial_; }
    // Counts one change here and up the ancestors.
    void markChanged();

    // ---- pointer handlers, keyed by name: attaching the same name again has no further effect.
    void on(PointerEvent e, const std::string& key, Action handler);
    void off(PointerEvent e, const std::string& key);
    void offAll(PointerEvent e);
    bool answers(PointerEvent e) const;
    bool hasHandler(PointerEvent e, const std::string& key) const;
    // Runs this clip's handlers of that kind (a snapshot, so a handler may detach others).
    void dispatch(PointerEvent e);

    // ---- geometry, all in stage coordinates (the topmost ancestor's space)
    Affine localTransform() const;
    Affine stageTransform() const;
    // Bounding box of the visible drawn content of this clip and its descendants.
    Rect stageBounds() const;
    bool hitTestBounds(const Clip& other) const { return stageBounds().intersects(other.stageBounds()); }
    // True when some stage pixel is covered by drawn content (alpha > 0) of both clips.
    bool hitTestPixels(const Clip& other) const;
    // Whether the visible drawn content of this clip or a descendant covers the point.
    bool coversStagePoint(Point p) const;
    // Whether this clip's own content (not its children's) covers the point.
    bool ownContentCovers(Point stagePoint) const;

private:
    Clip(const Library& library, const Symbol& symbol, std::string name);
    void moveTo(int frame, bool play);
    void syncChildren();
    void applyPlacement(Clip& child) const;
    void runActionAt(int frame);
    void kill();
    Rect boundsIn(const Affine& toStage) const;

    const Library* library_;
    const Symbol* symbol_;
    std::string name_;
    const Placement* placement_ = nullptr;  // where this clip came from in its parent
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    bool alive_ = true;

    int frame_ = 1;
    bool playing_ = false;
    std::map<int, Action> actions_;

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool ownTransform_ = false;  // set once the game moves the clip: the timeline stops driving it
    bool visible_ = true;
    bool inputEnabled_ = true;
    bool buttonMode_ = false;
    Glow glow_;
    std::optional<std::string> text_;
    std::uint64_t version_ = 0;
    std::uint64_t serial_;

    struct Handler {
        std::string key;
        Action fn;
    };
    std::map<PointerEvent, std::vector<Handler>> handlers_;
};

}  // namespace lh
