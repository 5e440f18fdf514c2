// Hand-made symbols for the clip runtime tests.
#pragma once

#include "platform/library.h"

namespace lh::test {

inline Shape box(double x, double y, double w, double h, FrameSpan frames = {1, 1000}) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.points = {{x, y}, {w, h}};
    s.style.fill = Color{200, 100, 50, 255};
    s.frames = frames;
    return s;
}

inline Placement place(std::string name, std::string symbol, FrameSpan frames, double x = 0, double y = 0,
                       int depth = 0) {
    Placement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.frames = frames;
    p.keys = {Keyframe{frames.first, x, y}};
    p.depth = depth;
    return p;
}

// "Dot": a 10x10 square. "Strip": 10 frames with labels a1 (1), a2 (4), a3 (8) and children
// that come and go: keeper on 1-10, early on 1-3, late on 5-10.
inline Library tinyLibrary() {
    Library lib;
    Symbol dot;
    dot.name = "Dot";
    dot.shapes = {box(0, 0, 10, 10)};
    lib.add(dot);

    Symbol strip;
    strip.name = "Strip";
    strip.frameCount = 10;
    strip.labels = {{1, "a1"}, {4, "a2"}, {8, "a3"}};
    strip.placements = {place("keeper", "Dot", {1, 10}, 0, 0, 0), place("early", "Dot", {1, 3}, 20, 0, 1),
                        place("late", "Dot", {5, 10}, 40, 0, 2)};
    lib.add(strip);
    return lib;
}

}  // namespace lh::test
