// Geometry of the art's vector shapes and texts in their symbol's coordinates.
#pragma once

#include <vector>

#include "library.h"

namespace lh {

// Outline of a shape as a polygon (ellipses and rounded corners flattened).
std::vector<Point> outlineOf(const Shape& shape);
// The same outline, flattened once and kept (per thread) for as long as the shape keeps its
// geometry; valid until the next call for a shape at the same address with other geometry.
const std::vector<Point>& cachedOutline(const Shape& shape);
// Bounding box including half the stroke width.
Rect boundsOf(const Shape& shape);
// Whether the drawn shape (fill area or stroke band, with alpha > 0) covers the point.
bool shapeCovers(const Shape& shape, Point p);
// The same test on an outline already flattened (cachedOutline).
bool shapeCovers(const Shape& shape, const std::vector<Point>& outline, Point p);

// Rough box of a text line: the box width and 1.25 times the size.
Rect boundsOf(const TextElement& text);

bool polygonContains(const std::vector<Point>& poly, Point p);
double distanceToSegment(Point p, Point a, Point b);

}  // namespace lh
