// OBB: an oriented box, four vertices in order around a closed quadrilateral,
// and its overlap test by separating axes (the edges' normals of both boxes).
// Boxes that only share an edge or a corner collide.
#pragma once

#include "game/level/Projection.h"
#include "game/level/Vector2.h"

class OBB {
public:
    static constexpr int kVertexCount = 4;

    void setVertex(int i, float x, float y) { m_vertices[i] = {x, y}; }
    void setVertex(int i, VECTOR2 v) { m_vertices[i] = v; }
    VECTOR2 getVertex(int i) const { return m_vertices[i]; }
    // The four edge normals (unit length): out[i] is normal to vertex i -> i + 1.
    void getAxies(VECTOR2* out) const;
    Projection getProjection(VECTOR2 axis) const;
    bool isCollidWithOBB(const OBB* other) const;

private:
    VECTOR2 m_vertices[kVertexCount];
};
