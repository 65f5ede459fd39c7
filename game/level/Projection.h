// Projection: the interval a box covers along one axis.
#pragma once

class Projection {
public:
    Projection(float min, float max) : m_min(min), m_max(max) {}
    float getMin() const { return m_min; }
    float getMax() const { return m_max; }
    // Intervals that only touch overlap.
    bool overlap(const Projection* other) const { return !(m_min > other->m_max || m_max < other->m_min); }

private:
    float m_min, m_max;
};
