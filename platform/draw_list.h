// The draw list: everything one displayed frame shows, as a flat list in stage coordinates.
// The stage's visible tree is walked into it each frame something changed; a backend draws
// the list, and tests look at it (or at the picture a backend makes of it).
//
// Order is drawing order: for each clip, its symbol's shapes, then its texts, then its
// children from children()[0] (bottom) up. Around a clip's items stand, from outside in:
//   BeginGlow / EndGlow   when the clip has an active glow,
//   PushClip / PopClip    when its symbol has a mask.
// Invisible clips and clips whose alpha is 0 are left out with everything in them.
//
// Beside the items, the list keeps one layer per drawn clip: the run of items its subtree
// made, with what those items were made from (the clip, its change count, its transform,
// alpha and enclosing clip rectangle). Two layers with the same key hold the same items, so
// a backend can tell what changed between two frames without comparing them (see
// draw_changes.h).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "clip.h"
#include "geometry.h"
#include "library.h"

namespace lh {

class Stage;

// A filled outline (already flattened and transformed to stage coordinates).
struct FillItem {
    std::vector<Point> points;
    Color color;
    double alpha = 1;  // accumulated clip alpha times the style's alpha; multiplies color.a
    bool operator==(const FillItem& o) const;
};

// A stroked polyline; closed outlines join the last point back to the first.
struct StrokeItem {
    std::vector<Point> points;
    bool closed = false;
    double width = 1;  // in stage units: the style's width times the transform's scale
    Color color;
    double alpha = 1;
    bool operator==(const StrokeItem& o) const;
};

// One line of text. (x, y) is the box's top-left corner in stage coordinates; size and
// width are in the text's own units and are multiplied by scaleX / scaleY on the stage.
struct TextItem {
    std::string text;
    double x = 0, y = 0;
    double size = 16;
    double width = 200;
    double scaleX = 1, scaleY = 1;
    Color color;
    TextAlign align = TextAlign::Left;
    bool bold = false;
    double alpha = 1;
    bool operator==(const TextItem& o) const;
};

// Everything up to the matching PopClip is cut to this stage rectangle (already narrowed
// to any enclosing clip rectangle).
struct PushClipItem {
    Rect rect;
    bool operator==(const PushClipItem& o) const;
};
struct PopClipItem {
    bool operator==(const PopClipItem&) const = default;
};

// Everything up to the matching EndGlow is one glowing group. blurX/blurY are in stage
// units; alpha is the glow's own alpha times the clip's accumulated alpha.
struct BeginGlowItem {
    Glow glow;
    bool operator==(const BeginGlowItem& o) const;
};
struct EndGlowItem {
    bool operator==(const EndGlowItem&) const = default;
};

using DrawItem = std::variant<FillItem, StrokeItem, TextItem, PushClipItem, PopClipItem, BeginGlowItem, EndGlowItem>;

// What a clip's subtree was drawn from; equal keys mean equal items.
struct LayerKey {
    std::uint64_t clip = 0;     // the clip's serial
    std::uint64_t version = 0;  // its change count, which counts every change in its subtree
    Affine toStage;
    double alpha = 1;
    Rect within;                // the enclosing clip rectangle
    bool clipped = false;       // whether there is one
    // Which symbol the clip shows (its address, only compared): a clip made again from it (a
    // room view shown again) draws much the same, so a layer of another clip of the same symbol
    // is worth comparing item by item. Zero for none.
    std::uintptr_t symbol = 0;
    bool operator==(const LayerKey& o) const;
};

// Items [begin, end) are the subtree of one clip. Layers nest like their clips, and a clip's
// layer comes before its children's: layers [its own, layersEnd) are its subtree's.
struct Layer {
    LayerKey key;
    size_t begin = 0, end = 0;
    size_t layersEnd = 0;
};

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<Layer> layers;

    bool empty() const { return items.empty(); }
    size_t size() const { return items.size(); }
    template <class T>
    void add(T item) { items.emplace_back(std::move(item)); }
    // Appends another list (an overlay drawn over the stage).
    void append(const DrawList& more);
    // Equal items (the layers say how they were made, not what they are).
    bool operator==(const DrawList& o) const { return items == o.items; }
};

// Walks a clip and everything visible in it. The clip's own transform places it on the stage.
DrawList buildDrawList(const Clip& root);
// The stage's root (an empty list when there is none).
DrawList buildDrawList(const Stage& stage);
// The same list as buildDrawList(stage), built from the last frame's: a clip whose layer has
// the same key there (and shows the same symbol) draws the same items, so its subtree is not
// walked and its items and layers are moved over from `last`. `last` keeps all its layers
// and the items of every layer whose key changed; the items moved are left empty. That is all
// drawChanges(last, new) reads of it (it passes over layers whose key is the same), and the
// reach a backend measured of `last` stays its own.
DrawList rebuildDrawList(const Stage& stage, DrawList& last);

}  // namespace lh
