// Triangles of the unit primitives that meshes are built from, for any renderer: position and normal
// per corner, three corners a triangle, wound so that cross(b - a, c - a) points out of the shape
// (clockwise seen from outside in these left-handed axes). Faceted shapes carry one normal per face,
// smooth ones one per corner.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <vector>

namespace engine::render {

struct GeometryVertex {
    Vec3 position;
    Vec3 normal;
};

using Geometry = std::vector<GeometryVertex>;

// All fit the unit cube around the origin: box and sphere of size 1; cylinder, cone (apex up) and
// capsule 1 high along Y with a diameter of 1 (the capsule's rounded ends take a quarter of its
// height each, so it still reads as a pill when scaled thin); plane 1 x 1 in XZ facing +Y; quad 1 x 1
// in XY facing -Z.
Geometry boxGeometry();
Geometry sphereGeometry(bool smooth);
Geometry cylinderGeometry(bool smooth);
Geometry coneGeometry(bool smooth);
Geometry capsuleGeometry(bool smooth);
Geometry planeGeometry();
Geometry quadGeometry();

// The same triangles, in the same order, over shared corners: each distinct corner (position and
// normal alike, to the bit) once, three indices a triangle. A renderer then shades a shared corner
// once instead of once for every triangle that meets there.
struct IndexedGeometry {
    std::vector<GeometryVertex> vertices;
    std::vector<uint16_t> indices;
};
IndexedGeometry shareCorners(const Geometry& triangles);

// For a faceted shape (one normal a triangle) lit from one corner of each triangle, the last one
// (a flat-shaded value in GL): corners are shared by position alone, and each triangle is turned,
// keeping its winding, so that its last corner carries its normal. Far fewer corners than
// shareCorners, since the faces round a corner no longer need one each.
IndexedGeometry shareCornersLitByLast(const Geometry& triangles);

} // namespace engine::render
