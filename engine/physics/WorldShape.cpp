/*
 * Works out contacts, ray hits, bounds and nearest points for two kinds of world-space shape:
 * oriented boxes and capsules. Penetration picks a routine by the kinds of the pair; its normal
 * pushes the first shape out of the second, and nullopt means they are apart. Capsule tests find
 * the nearest point on the capsule's segment and compare distances with the radius, while box
 * tests work in the box's own frame or along separating axes. No state is kept between calls. Ray
 * directions must be unit length, so that the ray parameter is a distance.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Against a squared length this stands for a length of 1e-6; against a direction component it is
// used as it is.
constexpr float kTiny = 1e-12f;

struct SegmentPoints {
    glm::vec3 onFirst;
    glm::vec3 onSecond;
};

/// Closest points of segments p1-q1 and p2-q2 (either may be a point).
SegmentPoints ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2)
{
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        return {p1, p2};
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // denom vanishes when the segments are parallel. Many values of s are then equally
            // near, so 0 is taken and t is worked out from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // This is the best t for that s on the endless second line. If it falls outside 0..1,
            // t is clamped and s must be solved again for that end. Example: (0,0,0)-(4,0,0)
            // against (1,1,0)-(2,2,0) first gives s = 0 and t = -1; clamping t to 0 moves s to
            // 4/16 = 0.25, the point (1,0,0).
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p)
{
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment without length has no direction to project on, and dividing by len2 would fail.
    if (len2 <= kTiny) {
        return a;
    }
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Squared distance from x to the box of half extents h at the origin, 0 when inside. Only axes on
// which x lies past a face add to it: x (3, 0, 2) with h (1, 1, 1) gives 4 + 1 = 5.
float BoxDistanceSq(const glm::vec3& x, const glm::vec3& h)
{
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float out = std::max(0.0f, std::abs(x[i]) - h[i]);
        sum += out * out;
    }
    return sum;
}

/// The parameter along p0 + d*t (t in 0..1) nearest to the box of half extents h at the origin. The squared
/// distance is a convex piecewise quadratic whose pieces change where the segment crosses a slab face, so the
/// exact minimum is among the piece minima.
float ClosestSegmentParameterToBox(const glm::vec3& p0, const glm::vec3& d, const glm::vec3& h)
{
    // Room for the two ends and at most two face crossings on each of three axes.
    std::array<float, 8> breaks{};
    std::size_t count = 0;
    breaks[count++] = 0.0f;
    breaks[count++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // The segment hardly moves along this axis, so it crosses no face there and the division
        // below would blow up.
        if (std::abs(d[i]) <= kTiny) {
            continue;
        }
        for (float face : {-h[i], h[i]}) {
            const float t = (face - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) {
                breaks[count++] = t;
            }
        }
    }
    std::sort(breaks.begin(), breaks.begin() + static_cast<std::ptrdiff_t>(count));
    float bestT = 0.0f;
    float bestF = BoxDistanceSq(p0, h);
    auto consider = [&](float t) {
        const float f = BoxDistanceSq(p0 + d * t, h);
        // The strict comparison keeps the earliest t among equals, so once a point inside the box
        // is found, later ones do not replace it.
        if (f < bestF) {
            bestF = f;
            bestT = t;
        }
    };
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        // No face is crossed within a piece, so its midpoint tells which faces the whole piece
        // lies beyond. Axes inside their slab add no distance and are skipped.
        const glm::vec3 mid = p0 + d * (0.5f * (t0 + t1));
        float num = 0.0f;
        float den = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float face = 0.0f;
            if (mid[i] > h[i]) {
                face = h[i];
            } else if (mid[i] < -h[i]) {
                face = -h[i];
            } else {
                continue;
            }
            // Setting the derivative of the summed squares to zero gives t = num / den. Example:
            // p0 (-3,0,0), d (6,0,0), h 1: the first piece lies beyond face -1, so num = 2 * 6 =
            // 12, den = 36 and t = 1/3, where the segment enters the box.
            num += (face - p0[i]) * d[i];
            den += d[i] * d[i];
        }
        // With den near 0 the distance does not change along the piece, so its start serves as
        // well as any other point.
        consider(den > kTiny ? std::clamp(num / den, t0, t1) : t0);
        consider(t1);
    }
    return bestT;
}

/// Push-out of a capsule (segment a-b, radius r) from a box. `segmentPoint` receives the segment point used.
std::optional<Contact> CapsuleBox(const WorldShape& capsule, const WorldShape& box, glm::vec3* segmentPoint)
{
    // In the box's own frame the box is axis aligned at the origin. Rotation keeps lengths, so the
    // distances and depths found there hold in the world too.
    const glm::quat inverse = glm::inverse(box.rotation);
    const glm::vec3 p0 = inverse * (capsule.a - box.center);
    const glm::vec3 p1 = inverse * (capsule.b - box.center);
    const glm::vec3 d = p1 - p0;
    const glm::vec3& h = box.halfExtents;
    const float r = capsule.radius;
    const float t = ClosestSegmentParameterToBox(p0, d, h);
    const glm::vec3 x = p0 + d * t;
    if (segmentPoint != nullptr) {
        *segmentPoint = box.center + box.rotation * x;
    }
    // The box point nearest to x. It equals x when x is inside, which leaves no direction to push
    // along and needs the face search below.
    const glm::vec3 q = glm::clamp(x, -h, h);
    const glm::vec3 diff = x - q;
    const float dist2 = glm::dot(diff, diff);
    if (dist2 > 1e-12f) {
        const float dist = std::sqrt(dist2);
        if (dist >= r) {
            return std::nullopt;
        }
        return Contact{box.rotation * (diff / dist), r - dist, box.center + box.rotation * q};
    }
    // The segment reaches into the box: leave through the face that needs the shortest push for the whole segment.
    float bestDepth = std::numeric_limits<float>::max();
    int bestAxis = 0;
    float bestSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(p0[i], p1[i]);
        const float hi = std::max(p0[i], p1[i]);
        // up is the push along the positive axis that brings the lowest point of the segment,
        // radius included, past the far face; down is the same the other way. With h 1, r 0.5 and
        // a segment at 0.8, up is 0.7 and down is 2.3.
        const float up = h[i] + r - lo;
        const float down = hi + h[i] + r;
        if (up < bestDepth) {
            bestDepth = up;
            bestAxis = i;
            bestSign = 1.0f;
        }
        if (down < bestDepth) {
            bestDepth = down;
            bestAxis = i;
            bestSign = -1.0f;
        }
    }
    glm::vec3 axis(0.0f);
    axis[bestAxis] = bestSign;
    glm::vec3 onFace = q;
    onFace[bestAxis] = bestSign * h[bestAxis];
    return Contact{box.rotation * axis, bestDepth, box.center + box.rotation * onFace};
}

std::optional<Contact> CapsuleCapsule(const WorldShape& first, const WorldShape& second)
{
    const SegmentPoints points = ClosestSegmentSegment(first.a, first.b, second.a, second.b);
    const glm::vec3 diff = points.onFirst - points.onSecond;
    const float dist2 = glm::dot(diff, diff);
    const float reach = first.radius + second.radius;
    // Comparing squares saves the root for pairs that are apart. Capsules that just touch count as
    // apart.
    if (dist2 >= reach * reach) {
        return std::nullopt;
    }
    const float dist = std::sqrt(dist2);
    // When the segments meet there is no direction between them, so the push goes straight up, by
    // about the sum of the radii.
    const glm::vec3 normal = dist > 1e-6f ? diff / dist : glm::vec3(0.0f, 1.0f, 0.0f);
    return Contact{normal, reach - dist, points.onSecond + normal * second.radius};
}

glm::mat3 Axes(const glm::quat& rotation)
{
    return glm::mat3_cast(rotation);
}

// Separating axis test: two boxes are apart exactly when their projections are disjoint on one of
// the six face normals or nine edge cross products. The first such axis ends the test; otherwise
// the axis of least overlap becomes the normal.
std::optional<Contact> BoxBox(const WorldShape& first, const WorldShape& second)
{
    const glm::mat3 axesA = Axes(first.rotation);
    const glm::mat3 axesB = Axes(second.rotation);
    const glm::vec3 offset = first.center - second.center;
    float bestDepth = std::numeric_limits<float>::max();
    glm::vec3 bestNormal(0.0f, 1.0f, 0.0f);
    auto test = [&](glm::vec3 axis, bool edge) {
        const float len = glm::length(axis);
        if (len < 1e-6f) {
            return true;  // parallel edges: the face axes decide
        }
        axis /= len;
        float ra = 0.0f;
        float rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += first.halfExtents[i] * std::abs(glm::dot(axesA[i], axis));
            rb += second.halfExtents[i] * std::abs(glm::dot(axesB[i], axis));
        }
        const float dist = glm::dot(offset, axis);
        // Half lengths of both projections less the distance between centres: 1 and 1 with centres
        // 1.5 apart overlap by 0.5.
        const float depth = ra + rb - std::abs(dist);
        if (depth <= 0.0f) {
            return false;
        }
        // Edge axes only win clearly: resting boxes then push along a face normal.
        const float ranked = edge ? depth * 1.05f : depth;
        if (ranked < bestDepth) {
            bestDepth = ranked;
            // offset runs from second to first, so this flip makes the normal push first away from
            // second.
            bestNormal = dist < 0.0f ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        if (!test(axesA[i], false) || !test(axesB[i], false)) {
            return std::nullopt;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!test(glm::cross(axesA[i], axesB[j]), true)) {
                return std::nullopt;
            }
        }
    }
    // The ranked value may carry the edge factor (an overlap of 0.2 ranks as 0.21), so the true
    // depth is measured again along the chosen normal.
    float depth = 0.0f;
    for (int i = 0; i < 3; ++i) {
        depth += first.halfExtents[i] * std::abs(glm::dot(axesA[i], bestNormal)) +
                 second.halfExtents[i] * std::abs(glm::dot(axesB[i], bestNormal));
    }
    depth -= std::abs(glm::dot(offset, bestNormal));
    // One point stands for the whole contact. It is the centre of first itself when that lies
    // inside second.
    return Contact{bestNormal, depth, shapes::ClosestPoint(second, first.center)};
}

std::optional<ShapeRayHit> RaycastBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance)
{
    const glm::quat inverse = glm::inverse(box.rotation);
    const glm::vec3 o = inverse * (origin - box.center);
    const glm::vec3 d = inverse * direction;
    const glm::vec3& h = box.halfExtents;
    // A ray that starts in the box, or on its surface, does not hit it.
    if (std::abs(o.x) <= h.x && std::abs(o.y) <= h.y && std::abs(o.z) <= h.z) {
        return std::nullopt;
    }
    float tMin = -std::numeric_limits<float>::max();
    float tMax = std::numeric_limits<float>::max();
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab misses when it starts outside it; otherwise the slab sets no
        // limit.
        if (std::abs(d[i]) <= kTiny) {
            if (std::abs(o[i]) > h[i]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is inside the box only once it has entered all slabs, so the latest entry is the
        // hit and its axis gives the face. From x = -3 along +X with h 1, entry is at 2, exit at 4
        // and the normal is -X.
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return std::nullopt;
        }
    }
    // A negative entry means the box lies behind the origin. axis stays -1 when the direction has
    // no usable component.
    if (axis < 0 || tMin < 0.0f || tMin > maxDistance) {
        return std::nullopt;
    }
    glm::vec3 normal(0.0f);
    normal[axis] = sign;
    return ShapeRayHit{tMin, origin + direction * tMin, box.rotation * normal};
}

std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                               float radius)
{
    const glm::vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    // The origin is outside and the ray points away from the centre.
    if (c > 0.0f && b > 0.0f) {
        return std::nullopt;
    }
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return std::nullopt;
    }
    // The smaller root of t*t + 2*b*t + c, which holds only for a unit direction. From 5 away
    // straight at a sphere of radius 1: b = -5, c = 24, disc = 1, so t = 4.
    return std::max(0.0f, -b - std::sqrt(disc));
}

// The capsule is treated as two end spheres joined by a cylinder, and the nearest entry into any
// of them is the hit. Since a ray starting inside has been turned away, sphere hits need no check
// for being buried in the cylinder: the side is then met first.
std::optional<ShapeRayHit> RaycastCapsule(const WorldShape& capsule, const glm::vec3& origin,
                                          const glm::vec3& direction, float maxDistance)
{
    const float r = capsule.radius;
    const glm::vec3 nearest = ClosestOnSegment(capsule.a, capsule.b, origin);
    if (glm::dot(origin - nearest, origin - nearest) <= r * r) {
        return std::nullopt;
    }
    float best = std::numeric_limits<float>::max();
    for (const glm::vec3& end : {capsule.a, capsule.b}) {
        if (auto t = RaySphere(origin, direction, end, r)) {
            best = std::min(best, *t);
        }
    }
    const glm::vec3 axis = capsule.b - capsule.a;
    const float length = glm::length(axis);
    if (length > 1e-6f) {
        const glm::vec3 u = axis / length;
        const glm::vec3 m = origin - capsule.a;
        // Removing the parts along the axis leaves a ray against a circle of radius r, seen end
        // on.
        const glm::vec3 dPerp = direction - glm::dot(direction, u) * u;
        const glm::vec3 mPerp = m - glm::dot(m, u) * u;
        const float qa = glm::dot(dPerp, dPerp);
        const float qb = glm::dot(mPerp, dPerp);
        const float qc = glm::dot(mPerp, mPerp) - r * r;
        const float disc = qb * qb - qa * qc;
        // With qa near 0 the ray runs along the axis and can enter only through the end spheres.
        if (qa > kTiny && disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = glm::dot(m + direction * t, u);
            // The quadratic describes an endless cylinder, so hits past either end are dropped
            // here and left to the spheres.
            if (t >= 0.0f && along >= 0.0f && along <= length) {
                best = std::min(best, t);
            }
        }
    }
    if (best == std::numeric_limits<float>::max() || best > maxDistance) {
        return std::nullopt;
    }
    const glm::vec3 point = origin + direction * best;
    const glm::vec3 toPoint = point - ClosestOnSegment(capsule.a, capsule.b, point);
    const float len = glm::length(toPoint);
    // A capsule with almost no radius gives no outward direction, so the normal faces back along
    // the ray.
    const glm::vec3 normal = len > 1e-6f ? toPoint / len : -direction;
    return ShapeRayHit{best, point, normal};
}

}  // namespace

WorldShape WorldShape::Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents)
{
    WorldShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.rotation = rotation;
    // Clamping to -h..h and the bounds need half extents that are not negative.
    shape.halfExtents = glm::abs(halfExtents);
    return shape;
}

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius)
{
    WorldShape shape;
    shape.kind = Kind::Capsule;
    shape.a = a;
    shape.b = b;
    shape.center = 0.5f * (a + b);
    shape.radius = std::abs(radius);
    return shape;
}

Aabb WorldShape::Bounds() const
{
    if (kind == Kind::Capsule) {
        const glm::vec3 r(radius);
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    const glm::mat3 axes = Axes(rotation);
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Each turned axis adds its absolute reach on X, Y and Z. A unit half-extent cube turned
        // 45 degrees about Y reaches 1.414 on X and Z.
        extent += glm::abs(axes[i]) * halfExtents[i];
    }
    return {center - extent, center + extent};
}

WorldShape WorldShape::Inflated(float margin) const
{
    WorldShape grown = *this;
    if (kind == Kind::Capsule) {
        grown.radius += margin;
    } else {
        // Box corners stay sharp, so they move farther than the faces: a margin of 0.1 shifts a
        // corner by about 0.17.
        grown.halfExtents += glm::vec3(margin);
    }
    return grown;
}

namespace shapes {

std::optional<Contact> Penetration(const WorldShape& first, const WorldShape& second)
{
    using Kind = WorldShape::Kind;
    if (first.kind == Kind::Capsule && second.kind == Kind::Capsule) {
        return CapsuleCapsule(first, second);
    }
    if (first.kind == Kind::Capsule) {
        return CapsuleBox(first, second, nullptr);
    }
    if (second.kind == Kind::Capsule) {
        glm::vec3 segmentPoint(0.0f);
        // CapsuleBox wants the capsule first, so the arguments are swapped and its result is
        // turned round below.
        std::optional<Contact> contact = CapsuleBox(second, first, &segmentPoint);
        if (!contact) {
            return std::nullopt;
        }
        // Seen from the box: push the other way; the contact lies on the capsule's surface.
        const glm::vec3 normal = -contact->normal;
        return Contact{normal, contact->depth, segmentPoint + normal * second.radius};
    }
    return BoxBox(first, second);
}

// A shape wholly inside the other counts as overlapping.
bool Overlap(const WorldShape& first, const WorldShape& second)
{
    return Penetration(first, second).has_value();
}

std::optional<ShapeRayHit> Raycast(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                   float maxDistance)
{
    return shape.kind == WorldShape::Kind::Box ? RaycastBox(shape, origin, direction, maxDistance)
                                               : RaycastCapsule(shape, origin, direction, maxDistance);
}

glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p)
{
    if (shape.kind == WorldShape::Kind::Box) {
        // Clamping in the box's frame leaves a point inside unchanged.
        const glm::vec3 local = glm::inverse(shape.rotation) * (p - shape.center);
        return shape.center + shape.rotation * glm::clamp(local, -shape.halfExtents, shape.halfExtents);
    }
    const glm::vec3 q = ClosestOnSegment(shape.a, shape.b, p);
    const glm::vec3 diff = p - q;
    const float dist = glm::length(diff);
    // Besides returning inner points as they are, this keeps a distance of 0 out of the division
    // below.
    if (dist <= shape.radius) {
        return p;
    }
    // A point 5 from the segment with radius 2 is scaled by 0.4 and lands on the surface.
    return q + diff * (shape.radius / dist);
}

}  // namespace shapes

}  // namespace eng
