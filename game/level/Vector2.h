// A small 2-D vector module for the box-overlap test. Each operation writes
// its result into the reference given first and also returns it.
#pragma once

struct VECTOR2 {
    float x = 0, y = 0;
};

inline VECTOR2 MAKE_VECTOR2(float x, float y) { return {x, y}; }

VECTOR2& Vec2Add(VECTOR2& out, const VECTOR2& a, const VECTOR2& b);
VECTOR2& Vec2Sub(VECTOR2& out, const VECTOR2& a, const VECTOR2& b);
VECTOR2& Vec2Mul(VECTOR2& out, const VECTOR2& a, float s);
VECTOR2& Vec2Div(VECTOR2& out, const VECTOR2& a, float s);
float& Vec2Dot(float& out, const VECTOR2& a, const VECTOR2& b);
// Taken in double precision.
float& Vec2Length(float& out, const VECTOR2& v);
// The unit vector along v; a zero vector gives the zero vector (nothing
// normalises one, and a zero axis then separates nothing).
VECTOR2& Vec2Normalize(VECTOR2& out, const VECTOR2& v);
