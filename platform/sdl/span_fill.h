// Triangles filled straight into a 32-bit surface, row by row in spans, with the pixels SDL's
// software renderer gives for the same triangles through SDL_RenderGeometry: the same corners
// (each vertex cut to its whole pixel), the same rule for pixels on a shared edge, the same
// colour across the triangle and the same alpha blending, one triangle after another. The
// software renderer tests every pixel of a triangle's box and blends the box through a
// surface of its own; a long thin rim along a diagonal edge costs it the whole box, and here
// only the pixels it covers.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace lh::render {

// The surface must be 32 bits a pixel with an alpha channel, its pixels reachable (not RLE)
// and not locked by anyone else. Only pixels inside the clip rectangle are written.
// Returns false (and draws nothing) for any other surface.
bool fillTriangles(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int vertexCount,
                   const int* indices, int indexCount);

}  // namespace lh::render
