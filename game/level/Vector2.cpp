/*
 * Plain component-wise arithmetic behind the box test. Each vector result is built whole before it
 * is assigned, so out may be the same object as an input.
 */
#include "game/level/Vector2.h"

#include <cmath>

VECTOR2& Vec2Add(VECTOR2& out, const VECTOR2& a, const VECTOR2& b) {
    out = {a.x + b.x, a.y + b.y};
    return out;
}

VECTOR2& Vec2Sub(VECTOR2& out, const VECTOR2& a, const VECTOR2& b) {
    out = {a.x - b.x, a.y - b.y};
    return out;
}

VECTOR2& Vec2Mul(VECTOR2& out, const VECTOR2& a, float s) {
    out = {a.x * s, a.y * s};
    return out;
}

VECTOR2& Vec2Div(VECTOR2& out, const VECTOR2& a, float s) {
    out = {a.x / s, a.y / s};
    return out;
}

float& Vec2Dot(float& out, const VECTOR2& a, const VECTOR2& b) {
    out = a.x * b.x + a.y * b.y;
    return out;
}

float& Vec2Length(float& out, const VECTOR2& v) {
    out = float(std::sqrt(double(v.x) * v.x + double(v.y) * v.y));
    return out;
}

VECTOR2& Vec2Normalize(VECTOR2& out, const VECTOR2& v) {
    float length = 0;
    Vec2Length(length, v);
    // Vec2Div divides without a check, so a zero length is caught first; (3, 4) has length 5 and
    // gives (0.6, 0.8).
    if (length == 0) {
        out = {0, 0};
        return out;
    }
    return Vec2Div(out, v, length);
}
