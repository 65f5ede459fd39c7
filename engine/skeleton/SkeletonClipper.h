// SkeletonClipper: cuts triangles to a clipping attachment's polygon while
// a skeleton draws. The polygon (any simple polygon, either winding) is
// split into triangles once; each drawn triangle is clipped against each of
// them, so the pieces cover exactly the triangle's part inside the polygon.
// New vertices take texture coordinates and colour from where they lie in
// the triangle they were cut from.
#pragma once

#include <vector>

#include "engine/platform/Renderer.h"

namespace eng {

class SkeletonClipper {
public:
    // `polygon`: x, y pairs. A polygon of fewer than 3 points clips everything away.
    void begin(const std::vector<float>& polygon);
    void end() { active_ = false; }
    bool active() const { return active_; }
    // The parts of the indexed triangles inside the polygon, as a plain
    // triangle list (three vertices each) appended to `out`.
    void clip(const Vertex* vertices, const std::uint16_t* indices, int indexCount, std::vector<Vertex>& out);

private:
    bool active_ = false;
    std::vector<Vec2> pieces_;  // three corners each, counter-clockwise
    std::vector<Vec2> scratchA_, scratchB_;
};

}  // namespace eng
