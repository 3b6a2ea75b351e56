// A path through control points local to its object: smooth (uniform Catmull-Rom, through every
// point) or straight segments, open or closed. Positions along it are measured in one of three units:
// - Native: segment index plus the fraction along that segment (2.5 is half way along segment 2);
//   the fraction is of the curve's parameter, not of its length;
// - Distance: world units along the path from its start;
// - Normalized: the fraction of the path's length, 0 at the start and 1 at the end.
// An open path clamps positions to its ends; a closed one wraps them round.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

namespace engine {

enum class PathUnit { Native, Distance, Normalized };

class Path : public Component {
    HX_COMPONENT(Path)
public:
    std::vector<Vec3> points; // local to the path's object
    bool smooth = true;
    bool closed = false;

    void visit(FieldVisitor& v) override;

    int segmentCount() const;
    // World length.
    float length() const;
    // The largest position in that unit (a closed path's start is also its end).
    float maxPosition(PathUnit unit) const;
    // Clamped to an open path's ends, wrapped round a closed path.
    float standardize(float position, PathUnit unit) const;
    float toNativeUnits(float position, PathUnit unit) const;
    float fromNativeUnits(float native, PathUnit unit) const;

    // The native position of the point of the path nearest to a world point, searched from the start
    // of `startSegment` to the path's end with that many samples per segment, then refined between the
    // best sample's neighbours. On ties the earlier position wins.
    float findClosestPosition(const Vec3& worldPoint, int startSegment = 0, int samplesPerSegment = 10) const;

    Vec3 evaluatePosition(float position, PathUnit unit = PathUnit::Native) const;
    // World direction of travel (not normalised).
    Vec3 evaluateTangent(float position, PathUnit unit = PathUnit::Native) const;
    // Looking along the tangent with world up; the object's rotation where the path has no direction.
    Quat evaluateOrientation(float position, PathUnit unit = PathUnit::Native) const;
    // evaluatePosition and evaluateOrientation at once, the place along the path worked out once.
    void evaluatePlacement(float position, PathUnit unit, Vec3& worldPosition, Quat& orientation) const;

private:
    // World points and the distance table, rebuilt when the points, the flags or the placement of
    // the object change.
    struct Cache {
        std::vector<Vec3> localPoints;
        bool smooth = false;
        bool closed = false;
        Mat4 toWorld;
        uint32_t worldVersion = 0; // of the transform when toWorld was last read
        bool valid = false;
        std::vector<Vec3> world;
        std::vector<float> distances; // at native positions i / kTableSteps
    };
    static constexpr int kTableSteps = 32;

    const Cache& cache() const;
    // Control points of segment i: the neighbours of its ends, mirrored past an open path's ends.
    void segmentPoints(const Cache& c, int segment, Vec3 (&p)[4]) const;
    // The segment and fraction of a native position already standardised.
    void locate(float native, int& segment, float& t) const;
    // The control points and fraction at a native position (the cache current); false without segments.
    bool segmentAt(float native, Vec3 (&p)[4], float& t) const;
    Vec3 positionOn(const Vec3 (&p)[4], float t) const;
    Vec3 tangentOn(const Vec3 (&p)[4], float t) const;
    Quat orientationAlong(const Vec3& tangent) const;
    Vec3 positionAtNative(float native) const;
    Vec3 tangentAtNative(float native) const;
    float nativeToDistance(float native) const;
    float distanceToNative(float distance) const;

    mutable Cache cache_;
    class HeldCache;
    mutable bool cacheHeld_ = false; // while a HeldCache stands
};

} // namespace engine
