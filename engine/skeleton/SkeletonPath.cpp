// Path constraints: bones placed along a path attachment's curves. Curve
// lengths use the editor's runtimes' chord sums (4 chords per curve for
// the path, 10 for the place on a curve), not exact arc lengths, so bones
// land where the editor shows them.
#include <cmath>
#include <vector>

#include "engine/skeleton/SkeletonConstraints.h"

namespace eng {
namespace {

// Single precision rounds this just above the true pi.
constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = kPi / 180;
constexpr float kEpsilon = 0.00001f;
constexpr float kTangentNearStart = 0.001f;  // t below this: the tangent is the first handle's direction
constexpr int kSpeedSegments = 10;           // chords per curve for constant speed

// Brings an angle back by at most one full turn, which is enough for the difference of two atan2
// results. 3.5 becomes about -2.78, so a partial rotation mix turns the bone the short way round.
float wrapPi(float radians) {
    if (radians > kPi) return radians - 2 * kPi;
    if (radians < -kPi) return radians + 2 * kPi;
    return radians;
}

struct PathPoint {
    float x = 0, y = 0, angle = 0;  // radians
};

// One cubic: (x0, y0) and (x3, y3) are the ends, the two middle points the handles.
struct Curve {
    float x0, y0, x1, y1, x2, y2, x3, y3;
    void at(float t, float& x, float& y) const {
        float u = 1 - t, uu = u * u, tt = t * t;
        x = x0 * uu * u + 3 * x1 * uu * t + 3 * x2 * u * tt + x3 * tt * t;
        y = y0 * uu * u + 3 * y1 * uu * t + 3 * y2 * u * tt + y3 * tt * t;
    }
    // Sum of `chords` straight pieces between evenly spaced t.
    float chordLength(int chords, float* cumulative = nullptr) const {
        // A non-null `cumulative` needs room for `chords` floats. Entry i - 1 receives the length
        // from the start up to t = i / chords, so the last entry equals the returned total.
        float total = 0, px = x0, py = y0;
        for (int i = 1; i <= chords; ++i) {
            float x, y;
            at(float(i) / float(chords), x, y);
            total += std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
            if (cumulative) cumulative[i - 1] = total;
            px = x, py = y;
        }
        return total;
    }
    PathPoint point(float t, bool wantAngle) const {
        PathPoint p;
        // A curve of zero length makes the caller divide 0 by 0. The NaN ends here as the curve's
        // start point instead of spreading into the bones.
        if (t < kEpsilon || std::isnan(t)) {
            p = {x0, y0, std::atan2(y1 - y0, x1 - x0)};
            return p;
        }
        at(t, p.x, p.y);
        if (wantAngle) {
            // So close to the start, the two points subtracted in the other branch nearly
            // coincide, and rounding would make their direction unreliable.
            if (t < kTangentNearStart) {
                p.angle = std::atan2(y1 - y0, x1 - x0);
            } else {
                float u = 1 - t;
                // (qx, qy) is the point at t on the quadratic through the first three control
                // points. In de Casteljau's construction the line from it to the curve point lies
                // along the tangent, so no derivative is needed.
                float qx = x0 * u * u + 2 * x1 * u * t + x2 * t * t, qy = y0 * u * u + 2 * y1 * u * t + y2 * t * t;
                p.angle = std::atan2(p.y - qy, p.x - qx);
            }
        }
        return p;
    }
};

// The points `spaces` apart (times `multiplier`) along the path, from `position`.
std::vector<PathPoint> pointsAlong(const std::vector<float>& world, const Attachment& path, std::vector<float> spaces,
                                   float position, bool percentPosition, float multiplierFor(float, int),
                                   bool tangents) {
    // A knot takes six floats: x, y of the incoming handle, the knot itself and the outgoing
    // handle. Three knots make two curves when open, or three when closed, the last one leading
    // back to the first knot.
    const int knots = static_cast<int>(world.size() / 6);
    const int curveCount = path.closed ? knots : knots - 1;
    // The extra element stays zero. With tangents there are as many spaces as bones, yet the
    // caller reads points[i + 1] for its last bone too.
    std::vector<PathPoint> points(spaces.size() + 1);
    if (curveCount < 1) return points;
    std::vector<Curve> curves;
    auto vertex = [&](int i, float& x, float& y) {
        // Indices wrap for the closing curve: with two knots, curve 1 asks for vertices 4, 5, 6
        // and 7 and gets 4, 5, 0 and 1.
        i = (i + knots * 3) % (knots * 3);
        x = world[std::size_t(i) * 2], y = world[std::size_t(i) * 2 + 1];
    };
    for (int k = 0; k < curveCount; ++k) {
        Curve c;
        vertex(3 * k + 1, c.x0, c.y0);
        vertex(3 * k + 2, c.x1, c.y1);
        vertex(3 * k + 3, c.x2, c.y2);
        vertex(3 * k + 4, c.x3, c.y3);
        curves.push_back(c);
    }
    // Entry k is the distance from the path's start to the end of curve k, so the last entry is
    // the whole length. Without constant speed these distances come from the attachment, not from
    // the posed vertices.
    std::vector<float> lengths(std::size_t(curveCount), 0.0f);
    if (path.constantSpeed) {
        float total = 0;
        for (int k = 0; k < curveCount; ++k) lengths[std::size_t(k)] = total += curves[std::size_t(k)].chordLength(4);
    } else {
        for (int k = 0; k < curveCount && std::size_t(k) < path.curveLengths.size(); ++k)
            lengths[std::size_t(k)] = path.curveLengths[std::size_t(k)];
    }
    const float pathLength = lengths.back();
    const float multiplier = multiplierFor(pathLength, int(spaces.size()));
    if (percentPosition) position *= pathLength;
    int curve = 0, segment = 0;
    float segments[kSpeedSegments];
    int segmentsOf = -1;
    for (std::size_t j = 0; j < spaces.size(); ++j) {
        const float space = spaces[j] * multiplier;
        // Distances add up: each point lies its own space beyond the previous one, before any
        // wrapping.
        position += space;
        float p = position;
        // Two points at the same place give no direction between them, so the caller then needs
        // the curve's own tangent.
        const bool wantAngle = tangents || (j > 0 && space < kEpsilon);
        if (path.closed) {
            // fmod keeps the sign of p, hence the correction. On a path 100 long, -30 becomes 70.
            // Wrapping can also lead back to an earlier curve, so the search restarts at the
            // first.
            p = std::fmod(p, pathLength);
            if (p < 0) p += pathLength;
            curve = 0;
        } else if (p < 0) {
            // An open path continues in a straight line before its start, along the first handle.
            // p is negative, so adding it steps backwards.
            const Curve& first = curves.front();
            float angle = std::atan2(first.y1 - first.y0, first.x1 - first.x0);
            points[j] = {first.x0 + p * std::cos(angle), first.y0 + p * std::sin(angle), angle};
            continue;
        } else if (p > pathLength) {
            // Past the end the path continues straight in the direction from the last handle to
            // the last knot.
            const Curve& last = curves.back();
            float angle = std::atan2(last.y3 - last.y2, last.x3 - last.x2);
            points[j] = {last.x3 + (p - pathLength) * std::cos(angle), last.y3 + (p - pathLength) * std::sin(angle), angle};
            continue;
        }
        for (;; ++curve) {
            if (curve >= curveCount - 1 || p <= lengths[std::size_t(curve)]) break;
        }
        // Fraction of the way through this curve. With lengths 100 and 250, p = 175 falls in curve
        // 1 at (175 - 100) / 150 = 0.5.
        float f = curve == 0 ? p / lengths[0]
                             : (p - lengths[std::size_t(curve) - 1]) / (lengths[std::size_t(curve)] - lengths[std::size_t(curve) - 1]);
        const Curve& c = curves[std::size_t(curve)];
        float t = f;
        if (path.constantSpeed) {
            // The chord table is rebuilt only when the point falls on a different curve from the
            // one last measured.
            if (segmentsOf != curve) {
                c.chordLength(kSpeedSegments, segments);
                segmentsOf = curve;
                segment = 0;
            }
            // The fraction is applied to the table's own total, because ten chords add up to a
            // slightly different length than the four behind `lengths`.
            float q = f * segments[kSpeedSegments - 1];
            for (; segment < kSpeedSegments - 1 && q > segments[segment]; ++segment) {}
            // Turns distance into t, linearly within one chord. If the table starts 10, 25 and q
            // is 16, segment is 1 and t = (1 + 6 / 15) / 10 = 0.14.
            t = segment == 0 ? (q / segments[0]) / kSpeedSegments
                             : (float(segment) + (q - segments[segment - 1]) / (segments[segment] - segments[segment - 1])) /
                                   kSpeedSegments;
        }
        points[j] = c.point(t, wantAngle);
    }
    return points;
}

float noMultiplier(float, int) { return 1; }
float percentMultiplier(float pathLength, int) { return pathLength; }
// The point count cancels against the one in the caller's factor k, leaving each bone its share of
// the path length times the spacing.
float proportionalMultiplier(float pathLength, int points) { return pathLength / float(points); }

}  // namespace

void applyPathConstraint(Skeleton& skeleton, const PathConstraintData& data, const PathConstraint& values) {
    if (values.mixRotate == 0 && values.mixX == 0 && values.mixY == 0) return;
    const Slot& slot = skeleton.slots()[std::size_t(data.target)];
    const Attachment* path = slot.attachment;
    if (!path || path->kind != AttachmentKind::Path) return;
    std::vector<float> world;
    skeleton.computeWorldVertices(data.target, world);
    const bool tangents = data.rotateMode == PathRotateMode::Tangent;
    const bool scale = data.rotateMode == PathRotateMode::ChainScale;
    const std::size_t boneCount = data.bones.size();
    // Chained bones reach from one point to the next, so the last needs an end point. With
    // tangents each bone needs just its own point.
    const std::size_t pointCount = tangents ? boneCount : boneCount + 1;
    std::vector<float> spaces(pointCount, 0.0f), lengths(boneCount, 0.0f);
    const float spacing = values.spacing;
    float sum = 0;
    // spaces[0] stays 0, which puts the first point exactly at the constraint's position.
    // spaces[j] is the gap covered by bone j - 1.
    for (std::size_t j = 1; j < pointCount; ++j) {
        const int boneIndex = data.bones[j - 1];
        const Bone& bone = skeleton.bones()[std::size_t(boneIndex)];
        const float setupLength = skeleton.data().bones[std::size_t(boneIndex)].length;
        // (a, c) is the bone's x axis in world space, and its length is the scale along the bone.
        const float worldLength = setupLength * std::sqrt(bone.a * bone.a + bone.c * bone.c);
        // A bone without length gets 0 here, which later keeps the stretch from dividing by it.
        if (scale) lengths[j - 1] = setupLength < kEpsilon ? 0 : worldLength;
        switch (data.spacingMode) {
            case PathSpacingMode::Percent: spaces[j] = spacing; break;
            case PathSpacingMode::Proportional:
                if (setupLength < kEpsilon) {
                    spaces[j] = spacing;
                } else {
                    spaces[j] = worldLength;
                    sum += worldLength;
                }
                break;
            case PathSpacingMode::Length:
            case PathSpacingMode::Fixed:
                // worldLength / setupLength is the bone's world scale. For a bone 50 long at scale
                // 2 with spacing 5, Length gives 110 and Fixed gives 10; a bone without length
                // takes the spacing unscaled.
                if (setupLength < kEpsilon) spaces[j] = spacing;
                else if (data.spacingMode == PathSpacingMode::Length) spaces[j] = (setupLength + spacing) * worldLength / setupLength;
                else spaces[j] = spacing * worldLength / setupLength;
                break;
        }
    }
    if (data.spacingMode == PathSpacingMode::Proportional && sum > 0) {
        // Bones 30 and 10 long with spacing 1 have three points, so k = 3 / 40 and the spaces
        // become 2.25 and 0.75. On a path 200 long the multiplier 200 / 3 turns them into 150 and
        // 50.
        const float k = float(pointCount) / sum * spacing;
        for (std::size_t j = 1; j < pointCount; ++j) spaces[j] *= k;
    }
    auto multiplierFor = data.spacingMode == PathSpacingMode::Percent        ? percentMultiplier
                         : data.spacingMode == PathSpacingMode::Proportional ? proportionalMultiplier
                                                                             : noMultiplier;
    const std::vector<PathPoint> points = pointsAlong(world, *path, spaces, values.position,
                                                      data.positionMode == PathPositionMode::Percent, multiplierFor, tangents);

    float bx = points[0].x, by = points[0].y;
    float offsetRotation = data.offsetRotation;
    // Without an offset, a chained bone hands its actual tip to the next bone, so the chain stays
    // joined even where bone length and point distance differ.
    const bool tip = data.rotateMode == PathRotateMode::Chain && offsetRotation == 0;
    if (offsetRotation != 0) {
        const Bone& slotBone = skeleton.bones()[std::size_t(skeleton.data().slots[std::size_t(data.target)].bone)];
        // The determinant is negative when the slot's bone is mirrored; the offset then has to
        // turn the other way.
        offsetRotation *= slotBone.a * slotBone.d - slotBone.b * slotBone.c > 0 ? kDegreesToRadians : -kDegreesToRadians;
    }
    for (std::size_t i = 0; i < boneCount; ++i) {
        const int boneIndex = data.bones[i];
        Bone& bone = skeleton.bones()[std::size_t(boneIndex)];
        bone.worldX += (bx - bone.worldX) * values.mixX;
        bone.worldY += (by - bone.worldY) * values.mixY;
        const float x = points[i + 1].x, y = points[i + 1].y, dx = x - bx, dy = y - by;
        if (scale && lengths[i] >= kEpsilon) {
            // Stretches only the x axis, so the bone's thickness is kept. For a distance of 60, a
            // length of 40 and mix 0.5, k = (1.5 - 1) * 0.5 + 1 = 1.25.
            float k = (std::sqrt(dx * dx + dy * dy) / lengths[i] - 1) * values.mixRotate + 1;
            bone.a *= k, bone.c *= k;
        }
        // The next bone starts at this point unless the tip correction below moves it. dx and dy
        // still refer to the old start.
        bx = x, by = y;
        if (values.mixRotate > 0) {
            // Copied after the stretch, so the rotation includes it, and because every new matrix
            // entry needs the old values.
            float a = bone.a, b = bone.b, c = bone.c, d = bone.d, r;
            if (tangents) r = points[i].angle;
            else if (spaces[i + 1] < kEpsilon) r = points[i + 1].angle;
            else r = std::atan2(dy, dx);
            // From the wanted direction to the turn still missing from the bone's present x axis.
            r -= std::atan2(c, a);
            if (tip) {
                const float length = skeleton.data().bones[std::size_t(boneIndex)].length;
                const float cs = std::cos(r), sn = std::sin(r);
                // Shifts the next start from the path point towards the rotated bone's tip. If a
                // bone at scale 1 is 50 long and the point 60 away, a full mix pulls the start
                // back by 10.
                bx += (length * (cs * a - sn * c) - dx) * values.mixRotate;
                by += (length * (sn * a + cs * c) - dy) * values.mixRotate;
            } else {
                r += offsetRotation;
            }
            // Wrapped before mixing: half of a 350 degree turn would swing the bone to the far
            // side, half of -10 degrees moves it by 5.
            r = wrapPi(r) * values.mixRotate;
            const float cs = std::cos(r), sn = std::sin(r);
            bone.a = cs * a - sn * c, bone.b = cs * b - sn * d;
            bone.c = sn * a + cs * c, bone.d = sn * b + cs * d;
        }
        skeleton.updateAppliedFromWorld(boneIndex);
    }
}

}  // namespace eng
