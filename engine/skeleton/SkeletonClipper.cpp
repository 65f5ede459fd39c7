/*
 * Turns a clipping polygon into counter-clockwise triangles and cuts indexed triangles down to
 * what lies within them. begin() fills pieces_, which clip() then reads for each batch until the
 * next begin() replaces it; end() clears only the active flag. Each pair of drawn triangle and
 * piece is cut separately, so one input triangle can yield many outputs. With no pieces, clip()
 * appends nothing.
 */
#include "engine/skeleton/SkeletonClipper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

constexpr float kDegenerateArea = 1e-6f;  // px^2: thinner triangles are dropped

// Twice the signed area of triangle (o, a, b), positive when it turns counter-clockwise: (0,0),
// (1,0), (0,1) gives 1. Equally, it is positive when b lies left of the line from o to a.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a counter-clockwise triangle. Points on the border count as inside, so a vertex touching a
// candidate ear blocks it.
bool inside(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
void triangulate(std::vector<Vec2> polygon, std::vector<Vec2>& triangles) {
    // Each pass cuts off one ear and so removes one vertex, which guarantees that the loop ends.
    while (polygon.size() > 3) {
        const std::size_t n = polygon.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = polygon[(i + n - 1) % n], b = polygon[i], c = polygon[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                empty = !inside(a, b, c, polygon[k]);
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {a, b, c});
            polygon.erase(polygon.begin() + std::ptrdiff_t(i));
            clipped = true;
        }
        if (!clipped) break;  // not simple (self-crossing): fan what is left
    }
    // Clockwise and flat fan triangles are skipped, because clip() relies on the inside being left
    // of each piece edge.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        if (cross(polygon[0], polygon[i], polygon[i + 1]) > 0)
            triangles.insert(triangles.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

// Where `p` lies in triangle (a, b, c): its barycentric weights.
void weights(Vec2 a, Vec2 b, Vec2 c, Vec2 p, float& wa, float& wb, float& wc) {
    // The area must not be zero; clip() skips such triangles first. Its sign cancels in the
    // divisions, so either winding works.
    float area = cross(a, b, c);
    wa = cross(b, c, p) / area;
    wb = cross(c, a, p) / area;
    wc = 1 - wa - wb;
}

}  // namespace

void SkeletonClipper::begin(const std::vector<float>& polygon) {
    active_ = true;
    pieces_.clear();
    std::vector<Vec2> points;
    for (std::size_t i = 0; i + 1 < polygon.size(); i += 2) points.emplace_back(polygon[i], polygon[i + 1]);
    if (points.size() < 3) return;
    float area = 0;
    // Shoelace sum, twice the signed area. The clockwise square (0,0), (0,1), (1,1), (1,0) gives
    // -2 and is reversed.
    for (std::size_t i = 0; i < points.size(); ++i) area += cross(Vec2(0, 0), points[i], points[(i + 1) % points.size()]);
    if (area < 0) std::reverse(points.begin(), points.end());
    triangulate(std::move(points), pieces_);
}

void SkeletonClipper::clip(const Vertex* vertices, const std::uint16_t* indices, int indexCount, std::vector<Vertex>& out) {
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const Vertex& va = vertices[indices[t]];
        const Vertex& vb = vertices[indices[t + 1]];
        const Vertex& vc = vertices[indices[t + 2]];
        Vec2 a = va.position, b = vb.position, c = vc.position;
        if (std::fabs(cross(a, b, c)) < kDegenerateArea) continue;
        for (std::size_t p = 0; p + 2 < pieces_.size(); p += 3) {
            // Sutherland-Hodgman: keep the triangle's part left of each piece edge.
            scratchA_ = {a, b, c};
            for (int edge = 0; edge < 3 && !scratchA_.empty(); ++edge) {
                Vec2 e0 = pieces_[p + std::size_t(edge)], e1 = pieces_[p + std::size_t((edge + 1) % 3)];
                scratchB_.clear();
                for (std::size_t i = 0; i < scratchA_.size(); ++i) {
                    Vec2 from = scratchA_[i], to = scratchA_[(i + 1) % scratchA_.size()];
                    float df = cross(e0, e1, from), dt = cross(e0, e1, to);
                    if (df >= 0) scratchB_.push_back(from);
                    // The ends lie on different sides, so df - dt cannot be zero. With df = 3 and
                    // dt = -1 the crossing is at s = 0.75.
                    if ((df >= 0) != (dt >= 0)) {
                        float s = df / (df - dt);
                        scratchB_.emplace_back(from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s);
                    }
                }
                // The result of this edge becomes the input of the next.
                scratchA_.swap(scratchB_);
            }
            if (scratchA_.size() < 3) continue;
            auto made = [&](Vec2 q) {
                float wa, wb, wc;
                weights(a, b, c, q, wa, wb, wc);
                auto mix = [&](float x, float y, float z) { return x * wa + y * wb + z * wc; };
                auto channel = [&](unsigned char x, unsigned char y, unsigned char z) {
                    // Rounding can push a weight slightly outside 0 to 1, so the channel is
                    // clamped before the narrowing cast.
                    return static_cast<unsigned char>(std::lround(std::fmin(255.0f, std::fmax(0.0f, mix(x, y, z)))));
                };
                return Vertex{q,
                              {channel(va.color.r, vb.color.r, vc.color.r), channel(va.color.g, vb.color.g, vc.color.g),
                               channel(va.color.b, vb.color.b, vc.color.b), channel(va.color.a, vb.color.a, vc.color.a)},
                              {mix(va.uv.x, vb.uv.x, vc.uv.x), mix(va.uv.y, vb.uv.y, vc.uv.y)}};
            };
            // Cutting a triangle by straight lines leaves a convex shape, so a fan from its first
            // corner covers it.
            for (std::size_t i = 1; i + 1 < scratchA_.size(); ++i)
                if (std::fabs(cross(scratchA_[0], scratchA_[i], scratchA_[i + 1])) >= kDegenerateArea)
                    out.insert(out.end(), {made(scratchA_[0]), made(scratchA_[i]), made(scratchA_[i + 1])});
        }
    }
}

}  // namespace eng
