// Small hand-made symbols for the drawing tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/library.h"

namespace lh::test {

// The second point holds the width and height, not the opposite corner: rect(10, 20, 50, 40, c)
// stores {10, 20} and {50, 40}. Frames count from 1 with both ends included, so {2, 3} covers two
// frames.
inline Shape rect(double x, double y, double w, double h, Color fill, FrameSpan frames = {1, 1000}) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.points = {{x, y}, {w, h}};
    s.style.fill = fill;
    s.frames = frames;
    return s;
}

inline Shape polygon(std::vector<Point> pts, Color fill) {
    Shape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(pts);
    s.style.fill = fill;
    s.frames = {1, 1000};
    return s;
}

// Sets the stroke alone; the fill keeps the default of the shape's style, as the stroke does in
// polygon().
inline Shape line(std::vector<Point> pts, Color stroke, double width) {
    Shape s;
    s.kind = ShapeKind::Line;
    s.points = std::move(pts);
    s.style.stroke = stroke;
    s.style.strokeWidth = width;
    s.frames = {1, 1000};
    return s;
}

inline TextElement text(std::string str, double x, double y, double size, Color c,
                        TextAlign align = TextAlign::Left, double width = 200) {
    TextElement t;
    t.text = std::move(str);
    t.x = x;
    t.y = y;
    t.size = size;
    t.color = c;
    t.align = align;
    t.width = width;
    t.frames = {1, 1000};
    return t;
}

// Depth comes before scale and alpha, so a caller that wants either must spell out the depth too.
// The one scale serves both axes.
inline Placement place(std::string name, std::string symbol, double x = 0, double y = 0, int depth = 0,
                       double scale = 1, double alpha = 1) {
    Placement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.frames = {1, 1000};
    Keyframe k;
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    // A single key, so there is no second one to move towards.
    p.keys = {k};
    p.depth = depth;
    return p;
}

inline Symbol symbol(std::string name, std::vector<Shape> shapes = {}, std::vector<TextElement> texts = {},
                     std::vector<Placement> placements = {}) {
    Symbol s;
    s.name = std::move(name);
    // One frame, however far the contents' own spans reach; a test that needs more raises this on
    // the returned symbol before adding it to the library.
    s.frameCount = 1;
    s.shapes = std::move(shapes);
    s.texts = std::move(texts);
    s.placements = std::move(placements);
    return s;
}

// Tests compare the red channel of pixels read back with these values, so colours told apart that
// way need different reds, as 220 here and 90 in kGrey.
constexpr Color kRed{220, 30, 30, 255};
constexpr Color kGreen{30, 180, 60, 255};
constexpr Color kBlue{40, 60, 220, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGrey{90, 90, 100, 255};
constexpr Color kYellow{250, 210, 40, 255};

}  // namespace lh::test
