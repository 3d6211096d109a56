#include "engine/physics/push_out.h"

#include <algorithm>
#include <cmath>

namespace wf::detail {

namespace {

// Below this, an overlap is rounding: a character that was pushed out to touching stays put.
constexpr double kSlop = 1e-5;

double cross(Point2 o, Point2 a, Point2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of p[0..n), counter-clockwise, in place, without repeated or collinear
// points; gives its size (1 for points that are all one, 2 for points on one line).
int hull(Point2* p, int n) {
    if (n <= 1) return n;
    std::sort(p, p + n, [](Point2 a, Point2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    n = static_cast<int>(std::unique(p, p + n,
                                     [](Point2 a, Point2 b) {
                                         return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
                                     }) -
                         p);
    if (n <= 2) return n;
    // Andrew's monotone chain into a scratch copy: lower hull, then upper.
    Point2 out[2 * Outline::kMax * 8 + 2];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], p[i]) <= 1e-12)
            --k;
        out[k++] = p[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(out[k - 2], out[k - 1], p[i]) <= 1e-12)
            --k;
        out[k++] = p[i];
    }
    --k;              // the last point is the first
    if (k < 2) k = 2; // all on one line: its two ends
    std::copy(out, out + k, p);
    return k;
}

void bound(Outline& o) {
    o.lo = o.hi = o.points[0];
    for (int i = 1; i < o.count; ++i) {
        o.lo = glm::min(o.lo, o.points[i]);
        o.hi = glm::max(o.hi, o.points[i]);
    }
    o.lo -= Point2(o.radius);
    o.hi += Point2(o.radius);
}

Point2 closestOnSegment(Point2 a, Point2 b) {
    Point2 ab = b - a;
    double len2 = glm::dot(ab, ab);
    double t = len2 > 0 ? std::clamp(-glm::dot(a, ab) / len2, 0.0, 1.0) : 0.0;
    return a + ab * t;
}

Point2 unitOr(Point2 v, Point2 fallback) {
    double len = glm::length(v);
    if (len > 1e-12) return v / len;
    len = glm::length(fallback);
    return len > 1e-12 ? fallback / len : Point2(1, 0);
}

Vec3 corner(const WorldShape& s, int k) {
    Vec3 local((k & 1) ? s.half.x : -s.half.x, (k & 2) ? s.half.y : -s.half.y,
               (k & 4) ? s.half.z : -s.half.z);
    return s.pos + s.rot * local;
}

} // namespace

void heightsOf(const WorldShape& s, double& lo, double& hi) {
    switch (s.kind) {
    case Collider::Shape::Box:
        lo = hi = corner(s, 0).y;
        for (int k = 1; k < 8; ++k) {
            double y = corner(s, k).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return;
    case Collider::Shape::Sphere:
        lo = s.pos.y - s.half.x;
        hi = s.pos.y + s.half.x;
        return;
    case Collider::Shape::Capsule: {
        double axis = std::abs((s.rot * Vec3(0, s.half.y, 0)).y);
        lo = s.pos.y - axis - s.half.x;
        hi = s.pos.y + axis + s.half.x;
        return;
    }
    }
}

std::optional<Outline> cutAt(const WorldShape& s, double yLo, double yHi) {
    if (!(yHi > yLo)) return std::nullopt;
    // A shape that only meets the band at its edge (a floor whose top is the band's bottom)
    // is not in it.
    double lo, hi;
    heightsOf(s, lo, hi);
    if (hi <= yLo + kSlop || lo >= yHi - kSlop) return std::nullopt;
    Outline o;
    switch (s.kind) {
    case Collider::Shape::Box: {
        Vec3 c[8];
        for (int k = 0; k < 8; ++k)
            c[k] = corner(s, k);
        auto add = [&](const Vec3& p) { o.points[o.count++] = Point2(p.x, p.z); };
        for (int k = 0; k < 8; ++k)
            if (c[k].y >= yLo && c[k].y <= yHi) add(c[k]);
        // Where the twelve edges cross the band's two planes.
        for (int k = 0; k < 8; ++k)
            for (int bit = 1; bit < 8; bit <<= 1) {
                if (k & bit) continue;
                const Vec3 &a = c[k], &b = c[k | bit];
                for (double y : {yLo, yHi})
                    if ((a.y - y) * (b.y - y) < 0) add(a + (b - a) * float((y - a.y) / (b.y - a.y)));
            }
        if (o.count == 0) return std::nullopt;
        break;
    }
    case Collider::Shape::Sphere: {
        double r = s.half.x;
        double gap = std::max({0.0, yLo - s.pos.y, s.pos.y - yHi});
        if (gap >= r) return std::nullopt;
        o.points[o.count++] = Point2(s.pos.x, s.pos.z);
        o.radius = std::sqrt(r * r - gap * gap);
        break;
    }
    case Collider::Shape::Capsule: {
        double r = s.half.x;
        Vec3 axis = s.rot * Vec3(0, s.half.y, 0);
        Vec3 a = s.pos - axis, b = s.pos + axis;
        if (a.y > b.y) std::swap(a, b);
        // The core's part within one radius of the band.
        double lo = yLo - r, hi = yHi + r;
        if (b.y < lo || a.y > hi) return std::nullopt;
        double dy = b.y - a.y;
        auto at = [&](double y) {
            return dy > 1e-9 ? a + (b - a) * float(std::clamp((y - a.y) / dy, 0.0, 1.0)) : a;
        };
        Vec3 p = at(std::max<double>(lo, a.y)), q = at(std::min<double>(hi, b.y));
        // Beyond the band the cut narrows as a sphere's does.
        double gap = std::max({0.0, yLo - q.y, p.y - yHi});
        if (gap >= r) return std::nullopt;
        o.points[o.count++] = Point2(p.x, p.z);
        o.points[o.count++] = Point2(q.x, q.z);
        o.radius = std::sqrt(r * r - gap * gap);
        break;
    }
    }
    o.count = hull(o.points.data(), o.count);
    bound(o);
    return o;
}

Outline shifted(const Outline& o, Point2 d) {
    Outline s = o;
    for (int i = 0; i < s.count; ++i)
        s.points[i] += d;
    s.lo += d;
    s.hi += d;
    return s;
}

std::optional<Point2> pushOut(const Outline& mover, const Outline& solid, Point2 away) {
    if (mover.count == 0 || solid.count == 0) return std::nullopt;
    if (mover.lo.x >= solid.hi.x || solid.lo.x >= mover.hi.x || mover.lo.y >= solid.hi.y ||
        solid.lo.y >= mover.hi.y)
        return std::nullopt;
    // The mover overlaps the solid where the origin lies within their difference (every
    // mover point less every solid point) grown by both radii.
    Point2 m[2 * Outline::kMax * 8 + 2];
    int n = 0;
    int movers = std::min(mover.count, 8);
    for (int i = 0; i < movers; ++i)
        for (int j = 0; j < solid.count; ++j)
            m[n++] = mover.points[i] - solid.points[j];
    n = hull(m, n);
    if (n < 1) return std::nullopt;
    double grown = mover.radius + solid.radius;

    bool inside = n >= 3;
    double nearest = 1e300;
    Point2 normal(0);
    if (inside) {
        for (int i = 0; i < n; ++i) {
            Point2 e = m[(i + 1) % n] - m[i];
            Point2 out = glm::normalize(Point2(e.y, -e.x));
            double depth = glm::dot(out, m[i]); // how far inside this edge the origin lies
            if (depth < 0) {
                inside = false;
                break;
            }
            if (depth < nearest) {
                nearest = depth;
                normal = out;
            }
        }
    }
    if (inside) return -normal * (nearest + grown);

    // Outside the difference: the nearest point of its outline.
    Point2 best = m[0];
    for (int i = 0; i < n && n >= 2; ++i) {
        Point2 q = closestOnSegment(m[i], m[(i + 1) % n]);
        if (glm::dot(q, q) < glm::dot(best, best)) best = q;
    }
    double dist = glm::length(best);
    if (grown - dist <= kSlop) return std::nullopt;
    Point2 dir;
    if (dist > 1e-9) {
        dir = best / dist;
    } else if (n == 2) {
        // On a segment: out to the side that `away` points to.
        Point2 e = m[1] - m[0];
        dir = unitOr(Point2(-e.y, e.x), away);
        if (glm::dot(dir, away) < 0) dir = -dir;
    } else {
        dir = unitOr(away, Point2(1, 0));
    }
    return dir * (grown - dist);
}

} // namespace wf::detail
