// Triangles for SDL_RenderGeometry: filled outlines (ear clipping, so concave outlines work),
// stroke ribbons with mitred joins, and the soft rings of a glow. Everything is in output
// pixels. Edges get a thin feathered rim that fades to transparent, which smooths them
// on every renderer without drawing the picture twice.
//
// What an outline's triangles need beyond its colour and width (its points without repeats,
// their offsets, a fill's triangles) is worked out once into an Outline, which the drawing
// functions below take as it is: a shape drawn again, in another colour or inside a glow,
// costs only its vertices.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/geometry.h"

namespace lh::render {

// Width of the feathered rim around every edge, in output pixels.
inline constexpr float kFeather = 1.0f;

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }
    void clear() { vertices.clear(); indices.clear(); }
};

// Where a draw list's point lands on the output: (left + x * sx, top + y * sy).
struct ToOutput {
    double left = 0, top = 0, sx = 1, sy = 1;
    Point operator()(Point p) const { return {left + p.x * sx, top + p.y * sy}; }
};

// An outline ready to draw, in output pixels.
struct Outline {
    std::vector<Point> points;   // without repeated points
    std::vector<Point> offsets;  // per point: for a fill, one unit outward; for a stroke, one unit to its left
    std::vector<int> triangles;  // a fill's, as index triples into points
    bool closed = true;          // a stroke's end joins its start
};

// The outline of a filled shape: its points placed on the output (none: they are output
// pixels already) and cleaned; with three points or more, its triangles and outward offsets.
void makeFillOutline(Outline& out, const std::vector<Point>& pts, const ToOutput* place = nullptr);
// The same for a stroke along the points, closed or not (an outline of two points is open).
void makeStrokeOutline(Outline& out, const std::vector<Point>& pts, bool closed, const ToOutput* place = nullptr);

// The outline without repeated points (also the last one repeating the first).
std::vector<Point> cleanOutline(const std::vector<Point>& pts);
// Twice the signed area: positive when the points run clockwise on screen (y down).
double signedArea2(const std::vector<Point>& pts);
// Triangles covering a simple polygon, as index triples into its points. An outline that
// crosses itself still gives triangles (a fan over what ear clipping could not take).
std::vector<int> triangulate(const std::vector<Point>& pts);

// Per point, the offset that moves the outline by one unit outward (mitred, limited at
// sharp corners). The outline must be clean and have at least three points.
std::vector<Point> outwardOffsets(const std::vector<Point>& pts);

// A filled outline with a feathered rim of `feather` pixels.
void addFill(Mesh& mesh, const Outline& shape, SDL_Color color, float feather = kFeather);
void addFill(Mesh& mesh, const std::vector<Point>& pts, SDL_Color color, float feather = kFeather);
// The same with triangles of the outline made before (by triangulate) and no rim.
void addFill(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& triangles, SDL_Color color);
// A strip along the outline in rows: row r runs at the outline moved by offsets * grow[r]
// (outward for positive values, inward for negative ones) in colours[r], and the colour
// changes smoothly from row to row. The rows of a glow: its fading edge in one piece.
void addGradientBand(Mesh& mesh, const Outline& shape, const std::vector<Point>& grow,
                     const std::vector<SDL_Color>& colours);
void addGradientBand(Mesh& mesh, const std::vector<Point>& pts, const std::vector<Point>& grow,
                     const std::vector<SDL_Color>& colours);
// A stroke of the given width along the points; closed joins the end back to the start.
// Strokes thinner than a pixel are drawn one pixel wide and proportionally fainter.
void addStroke(Mesh& mesh, const Outline& line, float width, SDL_Color color, float feather = kFeather);
void addStroke(Mesh& mesh, const std::vector<Point>& pts, bool closed, float width, SDL_Color color,
               float feather = kFeather);

}  // namespace lh::render
