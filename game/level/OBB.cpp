/*
 * Tests two quadrilaterals for overlap by projecting both onto their eight edge normals. The first
 * axis on which the intervals are apart proves them separate and ends the loop.
 */
#include "game/level/OBB.h"

void OBB::getAxies(VECTOR2* out) const {
    for (int i = 0; i < kVertexCount; ++i) {
        VECTOR2 edge, unit;
        Vec2Sub(edge, m_vertices[i], m_vertices[(i + 1) % kVertexCount]);
        Vec2Normalize(unit, edge);
        // A quarter turn of the unit edge: vertices (0, 0) and (4, 0) give the unit (-1, 0) and
        // the normal (0, -1).
        out[i] = {-unit.y, unit.x};
    }
}

Projection OBB::getProjection(VECTOR2 axis) const {
    float min = 0;
    Vec2Dot(min, m_vertices[0], axis);
    float max = min;
    for (int i = 1; i < kVertexCount; ++i) {
        float d = 0;
        Vec2Dot(d, m_vertices[i], axis);
        if (d > max) max = d;
        else if (d < min) min = d;
    }
    return {min, max};
}

bool OBB::isCollidWithOBB(const OBB* other) const {
    VECTOR2 axes[2 * kVertexCount];
    getAxies(axes);
    other->getAxies(axes + kVertexCount);
    for (const VECTOR2& axis : axes) {
        const Projection mine = getProjection(axis), theirs = other->getProjection(axis);
        if (!mine.overlap(&theirs)) return false;
    }
    return true;
}
