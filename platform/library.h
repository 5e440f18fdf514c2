// The art as data: a library of symbols, each with a timeline of frames, labels, shapes,
// texts and placements of named child instances. Clips (clip.h) are live instances of symbols.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry.h"

namespace lh {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color&) const = default;
};

// A range of frames, both ends included, numbered from 1.
struct FrameSpan {
    int first = 1;
    int last = 1;
    bool covers(int frame) const { return frame >= first && frame <= last; }
};

struct Style {
    std::optional<Color> fill;
    std::optional<Color> stroke;
    double strokeWidth = 1;
    double alpha = 1;  // multiplies the colours' own alpha
};

enum class ShapeKind { Rect, RoundRect, Ellipse, Polygon, Line };

// One vector shape in symbol coordinates.
//  Rect / RoundRect: points[0] = top left, points[1] = (w, h); radius for RoundRect.
//  Ellipse: points[0] = centre, points[1] = (rx, ry).
//  Polygon: closed outline through points. Line: open polyline through points (stroke only).
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    std::vector<Point> points;
    double radius = 0;
    Style style;
    FrameSpan frames;
};

enum class TextAlign { Left, Centre, Right };

// A line of text with its top-left anchor at (x, y) and a box width for alignment.
struct TextElement {
    std::string text;
    double x = 0, y = 0, width = 200;
    double size = 16;
    Color color{255, 255, 255, 255};
    TextAlign align = TextAlign::Left;
    bool bold = false;
    FrameSpan frames;
};

// Transform of a placement at one frame of the parent's timeline.
struct Keyframe {
    int frame = 1;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees
    double alpha = 1;
};

// A named child instance on the parent's timeline. Keyframes are sorted by frame;
// between two keyframes the transform is interpolated linearly, outside them held.
struct Placement {
    std::string name;    // instance name, may be empty for decoration
    std::string symbol;  // symbol it instantiates
    FrameSpan frames;
    std::vector<Keyframe> keys;  // at least one
    int depth = 0;               // order of the placement in its symbol: higher draws on top
    bool hidden = false;         // the instance starts invisible (a clue the code shows later)

    Keyframe at(int frame) const;
};

struct Symbol {
    std::string name;
    int frameCount = 1;
    std::map<int, std::string> labels;  // frame -> label
    std::vector<Shape> shapes;
    std::vector<TextElement> texts;
    std::vector<Placement> placements;
    bool autoplay = false;        // a fresh instance plays on from frame 1 instead of standing
    std::optional<Rect> mask;     // content and children are clipped to this rectangle
    std::string source;           // "file:line" where the symbol was defined, for messages

    std::optional<int> frameOf(const std::string& label) const;
    // The label of the frame, or of the nearest earlier labelled frame; empty if none.
    std::string labelAt(int frame) const;
};

class Library {
public:
    void add(Symbol symbol);
    const Symbol* find(const std::string& name) const;
    bool hasSound(const std::string& name) const { return sounds_.count(name) > 0; }
    void addSound(const std::string& name, const std::string& file) { sounds_[name] = file; }
    const std::map<std::string, std::string>& sounds() const { return sounds_; }
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }

private:
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, std::string> sounds_;  // sound name -> file
};

}  // namespace lh
