// Triangles for SDL_RenderGeometry: filled outlines (ear clipping, so concave outlines work),
// stroke ribbons with mitred joins, and the soft rings of a glow. Everything is in output
// pixels. Edges get a thin feathered rim that fades to transparent, which smooths them
// on every renderer without drawing the picture twice.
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
    int add(Point p, SDL_Color c);
    void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    void quad(int a, int b, int c, int d) { triangle(a, b, c); triangle(a, c, d); }
};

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
void addFill(Mesh& mesh, const std::vector<Point>& pts, SDL_Color color, float feather = kFeather);
// The same outline grown by (grow.x, grow.y) pixels, using the given triangles of the outline;
// its rim fades over `feather` pixels. Used for the copies of an outer glow.
void addGrownFill(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& triangles, Point grow,
                  SDL_Color color, float feather);
// The ring between the outline and the outline grown by (grow.x, grow.y) pixels, solid, with
// a rim fading outward over `feather` pixels; the outline's own area stays empty. One ring
// of a knockout glow.
void addOuterBand(Mesh& mesh, const std::vector<Point>& pts, Point grow, SDL_Color color, float feather);
// A band just inside the outline, `depth` pixels deep, fading from `color` at the edge to
// transparent inside: one ring of an inner glow.
void addInnerBand(Mesh& mesh, const std::vector<Point>& pts, Point depth, SDL_Color color);
// A stroke of the given width along the points; closed joins the end back to the start.
// Strokes thinner than a pixel are drawn one pixel wide and proportionally fainter.
void addStroke(Mesh& mesh, const std::vector<Point>& pts, bool closed, float width, SDL_Color color,
               float feather = kFeather);

}  // namespace lh::render
