/*
 * Bends posed bones towards a target bone (inverse kinematics) or mixes the target's transform
 * into them. The solvers read the applied pose and the world matrices, so both must be current for
 * the target, the constrained bones and their parents. IK and the local variants compute new
 * applied values and pass them to updateWorldFromApplied; the world variants edit the matrix and
 * then call updateAppliedFromWorld, so that the two forms agree again. Descendants outside the
 * constraint are not updated here and need their world transforms recomputed afterwards.
 */
#include "engine/skeleton/SkeletonConstraints.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = kPi / 180;
constexpr float kRadiansToDegrees = 180 / kPi;
constexpr float kIkEpsilon = 0.0001f;  // determinants, lengths and scale differences below this are zero

// One step towards (-180, 180], as the runtimes do (not a modulo).
float wrap180(float degrees) {
    // Enough for angles less than one turn out of range: 190 becomes -170, but 725 only becomes
    // 365.
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

// The difference of two atan2 results stays within two pi either way, so a single step brings it
// into range.
float wrapPi(float radians) {
    if (radians > kPi) return radians - 2 * kPi;
    if (radians < -kPi) return radians + 2 * kPi;
    return radians;
}

// The equivalent angle in [-180, 180).
float wrap360(float degrees) {
    // The large bias keeps the value positive, so the cast rounds down even for negative angles.
    // For 270 the cast gives 16383, one turn is subtracted and -90 remains. This holds only while
    // the angle is well under 16384 turns.
    return degrees - static_cast<float>((16384 - static_cast<int>(16384.499999999996 - degrees / 360.0)) * 360);
}

// Turns a bone's world matrix by `radians`.
void rotateWorld(Bone& bone, float radians) {
    // The position is untouched, so the bone turns about its own origin. The applied pose is stale
    // until updateAppliedFromWorld runs.
    float cs = std::cos(radians), sn = std::sin(radians);
    float a = bone.a, b = bone.b, c = bone.c, d = bone.d;
    bone.a = cs * a - sn * c, bone.b = cs * b - sn * d;
    bone.c = sn * a + cs * c, bone.d = sn * b + cs * d;
}

// Aims the bone's x axis at a world point: the target is brought into the space the bone's
// rotation is measured in, its direction gives the wanted angle, and alpha blends from the current
// rotation to it. A bone without a parent is left as it is.
void solveOneBone(Skeleton& skeleton, int boneIndex, float targetX, float targetY, bool compress, bool stretch,
                  bool uniform, float alpha) {
    const BoneData& data = skeleton.data().bones[std::size_t(boneIndex)];
    Bone& bone = skeleton.bones()[std::size_t(boneIndex)];
    if (data.parent < 0) return;
    const Bone& parent = skeleton.bones()[std::size_t(data.parent)];
    float pa = parent.a, pb = parent.b, pc = parent.c, pd = parent.d;
    // Starting from minus the current angle means that adding the target's direction below leaves
    // the turn still to be made.
    float rotation = -bone.ashearX - bone.arotation, tx = 0, ty = 0;
    if (data.inherit == BoneInherit::OnlyTranslation) {
        // This bone takes no rotation or scale from its parent, so the offset stays in world axes,
        // with the signs turned for a mirrored skeleton.
        tx = (targetX - bone.worldX) * (skeleton.scaleX < 0 ? -1.0f : 1.0f);
        ty = (targetY - bone.worldY) * (skeleton.scaleY < 0 ? -1.0f : 1.0f);
    } else {
        if (data.inherit == BoneInherit::NoRotationOrReflection) {
            // Replaces the parent's y axis, in the local copies only, by one perpendicular to its
            // x axis that keeps the size of the determinant. The parent's angle is added to the
            // rotation because the bone does not inherit it.
            float s = std::fabs(pa * pd - pb * pc) / std::max(kIkEpsilon, pa * pa + pc * pc);
            float sa = pa / skeleton.scaleX, sc = pc / skeleton.scaleY;
            pb = -sc * s * skeleton.scaleX;
            pd = sa * s * skeleton.scaleY;
            rotation += atan2Degrees(sc, sa);
        }
        float x = targetX - parent.worldX, y = targetY - parent.worldY;
        float determinant = pa * pd - pb * pc;
        if (std::fabs(determinant) > kIkEpsilon) {
            // Inverts the parent's 2x2 matrix and subtracts the joint, giving the vector from
            // joint to target in parent space. For a parent scaled flat the vector stays zero.
            tx = (x * pd - y * pb) / determinant - bone.ax;
            ty = (y * pa - x * pc) / determinant - bone.ay;
        }
    }
    rotation += atan2Degrees(ty, tx);
    // With a negative scaleX the bone points along its negative x axis, so it needs another half
    // turn.
    if (bone.ascaleX < 0) rotation += 180;
    rotation = wrap180(rotation);
    float sx = bone.ascaleX, sy = bone.ascaleY;
    if (compress || stretch) {
        // The parent's scale does not reach this bone's length, so the distance has to be measured
        // in world units too.
        if (data.inherit == BoneInherit::NoScale || data.inherit == BoneInherit::NoScaleOrReflection)
            tx = targetX - bone.worldX, ty = targetY - bone.worldY;
        float length = data.length * sx, distance = std::sqrt(tx * tx + ty * ty);
        if ((compress && distance < length) || (stretch && distance > length && length > kIkEpsilon)) {
            // Scales the length towards the distance: length 100, distance 150 and alpha 0.5 give
            // k = 1.25. Both conditions above imply a positive length, so the division is defined.
            float k = (distance / length - 1) * alpha + 1;
            sx *= k;
            if (uniform) sy *= k;
        }
    }
    skeleton.updateWorldFromApplied(boneIndex, bone.ax, bone.ay, bone.arotation + rotation * alpha, sx, sy,
                                    bone.ashearX, bone.ashearY);
}

// Solves the triangle formed by the parent's joint, the child's joint and the target, in the
// grandparent's space. a1 is the direction the parent needs and a2 the bend of the child; `bend`
// (1 or -1) picks the side of the elbow. The maths takes the child to be attached directly to the
// parent, and nothing happens when the parent has no parent of its own.
void solveTwoBones(Skeleton& skeleton, int parentIndex, int childIndex, float targetX, float targetY, int bend,
                   bool stretch, bool uniform, float softness, float alpha) {
    const SkeletonData& data = skeleton.data();
    int grandparentIndex = data.bones[std::size_t(parentIndex)].parent;
    if (grandparentIndex < 0) return;
    Bone& parent = skeleton.bones()[std::size_t(parentIndex)];
    Bone& child = skeleton.bones()[std::size_t(childIndex)];
    const Bone& grandparent = skeleton.bones()[std::size_t(grandparentIndex)];
    float px = parent.ax, py = parent.ay, psx = parent.ascaleX, psy = parent.ascaleY, sx = psx, sy = psy;
    float csx = child.ascaleX;
    float parentFlip = 0, childFlip = 0, s2 = 1;
    // The solver works with positive scales. Signs are kept as half turns and in s2, which is -1
    // when exactly one parent axis is negative; sx and sy keep the signed values for writing back.
    if (psx < 0) psx = -psx, parentFlip = 180, s2 = -1;
    if (psy < 0) psy = -psy, s2 = -s2;
    if (csx < 0) csx = -csx, childFlip = 180;
    // The child's joint in world space (on the parent's axis unless uniform).
    float cx = child.ax, cy = 0, cwx, cwy;
    bool uniformParent = std::fabs(psx - psy) <= kIkEpsilon;
    if (!uniformParent || stretch) {
        // cy stays 0 here and is also written back at the end, so the child is moved onto the
        // parent's x axis.
        cwx = parent.a * cx + parent.worldX, cwy = parent.c * cx + parent.worldY;
    } else {
        cy = child.ay;
        cwx = parent.a * cx + parent.b * cy + parent.worldX;
        cwy = parent.c * cx + parent.d * cy + parent.worldY;
    }
    float ga = grandparent.a, gb = grandparent.b, gc = grandparent.c, gd = grandparent.d;
    float inverse = ga * gd - gb * gc;
    // A flat grandparent gets an inverse of 0 instead of a division by zero.
    inverse = std::fabs(inverse) <= kIkEpsilon ? 0 : 1 / inverse;
    // Maps a world point into the grandparent's space, measured from the parent's joint.
    auto toParentSpace = [&](float wx, float wy, float& outX, float& outY) {
        float x = wx - grandparent.worldX, y = wy - grandparent.worldY;
        outX = (x * gd - y * gb) * inverse - px;
        outY = (y * ga - x * gc) * inverse - py;
    };
    float dx, dy;
    toParentSpace(cwx, cwy, dx, dy);
    float l1 = std::sqrt(dx * dx + dy * dy), l2 = data.bones[std::size_t(childIndex)].length * csx;
    // With both joints in one place there is no triangle and l1 could not be divided by. The
    // parent aims alone and the child's rotation is set to 0.
    if (l1 < kIkEpsilon) {
        solveOneBone(skeleton, parentIndex, targetX, targetY, false, stretch, false, alpha);
        skeleton.updateWorldFromApplied(childIndex, cx, cy, 0, child.ascaleX, child.ascaleY, child.ashearX,
                                        child.ashearY);
        return;
    }
    float tx, ty;
    toParentSpace(targetX, targetY, tx, ty);
    float dd = tx * tx + ty * ty;
    if (softness != 0) {
        softness *= psx * (csx + 1) * 0.5f;
        // sd is how far the target has entered the soft zone, which begins `softness` before full
        // reach. With reach 100, scaled softness 10 and a target at 100, sd is 10, p becomes 0.025
        // and the target is pulled in to 97.5. The limb straightens fully only from 110 on, which
        // avoids a snap.
        float td = std::sqrt(dd), sd = td - l1 - l2 * psx + softness;
        if (sd > 0) {
            float p = std::min(1.0f, sd / (softness * 2)) - 1;
            p = (sd - softness * (1 - p * p)) / td;
            tx -= p * tx, ty -= p * ty;
            dd = tx * tx + ty * ty;
        }
    }
    float a1 = 0, a2 = 0;  // radians: the parent's turn and the child's bend
    if (uniformParent) {
        l2 *= psx;
        // Law of cosines for the bend: l1 = l2 = 100 and dd = 20000 give 0, a right angle. Below
        // -1 the target is too near and the limb folds; above 1 it is too far and the limb lies
        // straight.
        float cosine = (dd - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        if (cosine < -1) {
            cosine = -1, a2 = kPi * static_cast<float>(bend);
        } else if (cosine > 1) {
            cosine = 1, a2 = 0;
            if (stretch) {
                // Only the parent is lengthened: lengths of 100 each, a distance of 250 and alpha
                // 1 give k = 1.25.
                float k = (std::sqrt(dd) / (l1 + l2) - 1) * alpha + 1;
                sx *= k;
                if (uniform) sy *= k;
            }
        } else {
            a2 = std::acos(cosine) * static_cast<float>(bend);
        }
        // (m, n) is the child's tip while the parent points along x. The atan2 of cross and dot
        // product is then the turn from that tip to the target.
        float m = l1 + l2 * cosine, n = l2 * std::sin(a2);
        a1 = std::atan2(ty * m - tx * n, tx * m + ty * n);
    } else {
        // The child's reach is an ellipse in the non-uniformly scaled parent.
        float ea = psx * l2, eb = psy * l2, aa = ea * ea, bb = eb * eb, ta = std::atan2(ty, tx);
        // Coefficients of the quadratic for x where the ellipse around (l1, 0) meets the circle
        // through the target around the parent's joint.
        float c0 = bb * l1 * l1 + aa * dd - aa * bb, c1 = -2 * bb * l1, c2 = bb - aa;
        float discriminant = c1 * c1 - 4 * c2 * c0;
        bool solved = false;
        if (discriminant >= 0) {
            float q = std::sqrt(discriminant);
            // Giving q the sign of c1 avoids subtracting nearly equal numbers; both roots then
            // follow from q.
            if (c1 < 0) q = -q;
            q = -(c1 + q) * 0.5f;
            float r0 = q / c2, r1 = c0 / q;
            // The root nearer zero is the one that can lie on the circle, where x cannot exceed
            // the target's distance.
            float r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
            if (dd - r * r >= 0) {
                float y = std::sqrt(dd - r * r) * static_cast<float>(bend);
                a1 = ta - std::atan2(y, r);
                // Dividing by the parent's scales turns the point on the ellipse back into an
                // angle in the parent's own space.
                a2 = std::atan2(y / psy, (r - l1) / psx);
                solved = true;
            }
        }
        if (!solved) {
            // Out of reach: the nearest extreme of the ellipse.
            float minAngle = kPi, minX = l1 - ea, minDistance = minX * minX, minY = 0;
            float maxAngle = 0, maxX = l1 + ea, maxDistance = maxX * maxX, maxY = 0;
            // Cosine of the angle at which the distance along the ellipse has another extreme;
            // outside -1 to 1 there is none. acos yields only the upper half, and `bend` mirrors
            // it below.
            float k = -ea * l1 / (aa - bb);
            if (k >= -1 && k <= 1) {
                float angle = std::acos(k);
                float x = ea * std::cos(angle) + l1, y = eb * std::sin(angle), distance = x * x + y * y;
                if (distance < minDistance) minAngle = angle, minDistance = distance, minX = x, minY = y;
                if (distance > maxDistance) maxAngle = angle, maxDistance = distance, maxX = x, maxY = y;
            }
            if (dd <= (minDistance + maxDistance) * 0.5f) {
                a1 = ta - std::atan2(minY * static_cast<float>(bend), minX);
                a2 = minAngle * static_cast<float>(bend);
            } else {
                a1 = ta - std::atan2(maxY * static_cast<float>(bend), maxX);
                a2 = maxAngle * static_cast<float>(bend);
            }
        }
    }
    // The child's joint may lie off the parent's x axis. That angle is taken from the parent's
    // turn and added to the child's.
    float offset = std::atan2(cy, cx) * s2;
    float turn = wrap180((a1 - offset) * kRadiansToDegrees + parentFlip - parent.arotation);
    // The parent goes first, since the child's world transform is built on it. Its shear is
    // written as 0, as the solution assumes a parent without shear.
    skeleton.updateWorldFromApplied(parentIndex, px, py, parent.arotation + turn * alpha, sx, sy, 0, 0);
    float childTurn = wrap180(((a2 + offset) * kRadiansToDegrees - child.ashearX) * s2 + childFlip - child.arotation);
    skeleton.updateWorldFromApplied(childIndex, cx, cy, child.arotation + childTurn * alpha, child.ascaleX,
                                    child.ascaleY, child.ashearX, child.ashearY);
}

// --- transform constraints -------------------------------------------------------------

void absoluteWorld(Skeleton& skeleton, const TransformConstraintData& data, const TransformConstraint& mix) {
    const Bone& target = skeleton.bones()[std::size_t(data.target)];
    float ta = target.a, tb = target.b, tc = target.c, td = target.d;
    // Converts degrees to radians and changes the sign for a mirrored target, where angles run the
    // other way.
    float reflect = ta * td - tb * tc > 0 ? kDegreesToRadians : -kDegreesToRadians;
    float offsetRotation = data.offsetRotation * reflect, offsetShearY = data.offsetShearY * reflect;
    for (int index : data.bones) {
        Bone& bone = skeleton.bones()[std::size_t(index)];
        if (mix.mixRotate != 0)
            rotateWorld(bone, wrapPi(std::atan2(tc, ta) - std::atan2(bone.c, bone.a) + offsetRotation) * mix.mixRotate);
        if (mix.mixX != 0 || mix.mixY != 0) {
            // The offset is a point in the target's space, so it turns and scales with the target.
            float ox = ta * data.offsetX + tb * data.offsetY + target.worldX;
            float oy = tc * data.offsetX + td * data.offsetY + target.worldY;
            bone.worldX += (ox - bone.worldX) * mix.mixX;
            bone.worldY += (oy - bone.worldY) * mix.mixY;
        }
        if (mix.mixScaleX != 0) {
            float s = std::sqrt(bone.a * bone.a + bone.c * bone.c);
            // s changes from the axis length to the factor for it: length 2, target length 3, no
            // offset and mix 0.5 give 2.5 / 2 = 1.25. An axis of zero length is left alone.
            if (s != 0) s = (s + (std::sqrt(ta * ta + tc * tc) - s + data.offsetScaleX) * mix.mixScaleX) / s;
            bone.a *= s, bone.c *= s;
        }
        if (mix.mixScaleY != 0) {
            float s = std::sqrt(bone.b * bone.b + bone.d * bone.d);
            if (s != 0) s = (s + (std::sqrt(tb * tb + td * td) - s + data.offsetScaleY) * mix.mixScaleY) / s;
            bone.b *= s, bone.d *= s;
        }
        if (mix.mixShearY > 0) {
            float by = std::atan2(bone.d, bone.b);
            // Difference between the target's angle from x to y axis and the bone's own. Only the
            // y axis is turned by it, and its length is restored from s.
            float r = wrapPi(std::atan2(td, tb) - std::atan2(tc, ta) - (by - std::atan2(bone.c, bone.a)));
            r = by + (r + offsetShearY) * mix.mixShearY;
            float s = std::sqrt(bone.b * bone.b + bone.d * bone.d);
            bone.b = std::cos(r) * s, bone.d = std::sin(r) * s;
        }
        // Keeps the applied pose in step with the edited matrix for later readers such as the IK
        // solvers.
        skeleton.updateAppliedFromWorld(index);
    }
}

// Adds the target's transform on top of the bone's own instead of moving towards it. A target at
// the origin with no rotation, unit scale and no shear changes nothing when the offsets are zero.
void relativeWorld(Skeleton& skeleton, const TransformConstraintData& data, const TransformConstraint& mix) {
    const Bone& target = skeleton.bones()[std::size_t(data.target)];
    float ta = target.a, tb = target.b, tc = target.c, td = target.d;
    float reflect = ta * td - tb * tc > 0 ? kDegreesToRadians : -kDegreesToRadians;
    float offsetRotation = data.offsetRotation * reflect, offsetShearY = data.offsetShearY * reflect;
    for (int index : data.bones) {
        Bone& bone = skeleton.bones()[std::size_t(index)];
        if (mix.mixRotate != 0) rotateWorld(bone, wrapPi(std::atan2(tc, ta) + offsetRotation) * mix.mixRotate);
        if (mix.mixX != 0 || mix.mixY != 0) {
            bone.worldX += (ta * data.offsetX + tb * data.offsetY + target.worldX) * mix.mixX;
            bone.worldY += (tc * data.offsetX + td * data.offsetY + target.worldY) * mix.mixY;
        }
        if (mix.mixScaleX != 0) {
            // Only the departure from length 1 counts: a target axis of 1.5 with mix 0.5 scales
            // the bone by 1.25.
            float k = (std::sqrt(ta * ta + tc * tc) - 1 + data.offsetScaleX) * mix.mixScaleX + 1;
            bone.a *= k, bone.c *= k;
        }
        if (mix.mixScaleY != 0) {
            float k = (std::sqrt(tb * tb + td * td) - 1 + data.offsetScaleY) * mix.mixScaleY + 1;
            bone.b *= k, bone.d *= k;
        }
        if (mix.mixShearY > 0) {
            float r = wrapPi(std::atan2(td, tb) - std::atan2(tc, ta));
            // Unsheared axes of an unmirrored target are a quarter turn apart, so that much is
            // subtracted to leave the shear alone.
            r = std::atan2(bone.d, bone.b) + (r - kPi / 2 + offsetShearY) * mix.mixShearY;
            float s = std::sqrt(bone.b * bone.b + bone.d * bone.d);
            bone.b = std::cos(r) * s, bone.d = std::sin(r) * s;
        }
        skeleton.updateAppliedFromWorld(index);
    }
}

// Mixes applied values directly, without matrices, so target and bone are each compared relative
// to their own parents.
void absoluteLocal(Skeleton& skeleton, const TransformConstraintData& data, const TransformConstraint& mix) {
    const Bone& target = skeleton.bones()[std::size_t(data.target)];
    for (int index : data.bones) {
        const Bone& bone = skeleton.bones()[std::size_t(index)];
        float rotation = bone.arotation;
        if (mix.mixRotate != 0)
            rotation += wrap360(target.arotation - rotation + data.offsetRotation) * mix.mixRotate;
        float x = bone.ax + (target.ax - bone.ax + data.offsetX) * mix.mixX;
        float y = bone.ay + (target.ay - bone.ay + data.offsetY) * mix.mixY;
        // As the runtimes have it: the scale mix divides by the bone's own scale.
        float scaleX = bone.ascaleX, scaleY = bone.ascaleY;
        if (mix.mixScaleX != 0 && scaleX != 0)
            scaleX = (scaleX + (target.ascaleX - scaleX + data.offsetScaleX) * mix.mixScaleX) / scaleX;
        if (mix.mixScaleY != 0 && scaleY != 0)
            scaleY = (scaleY + (target.ascaleY - scaleY + data.offsetScaleY) * mix.mixScaleY) / scaleY;
        float shearY = bone.ashearY;
        if (mix.mixShearY != 0) shearY += wrap360(target.ashearY - shearY + data.offsetShearY) * mix.mixShearY;
        skeleton.updateWorldFromApplied(index, x, y, rotation, scaleX, scaleY, bone.ashearX, shearY);
    }
}

// Adds the target's applied values to the bone's; scale multiplies instead, so a target scale of 2
// with mix 0.5 gives a factor of 1.5. Angles are not wrapped, so a target turned by more than 360
// degrees passes all of it on.
void relativeLocal(Skeleton& skeleton, const TransformConstraintData& data, const TransformConstraint& mix) {
    const Bone& target = skeleton.bones()[std::size_t(data.target)];
    for (int index : data.bones) {
        const Bone& bone = skeleton.bones()[std::size_t(index)];
        skeleton.updateWorldFromApplied(
            index, bone.ax + (target.ax + data.offsetX) * mix.mixX, bone.ay + (target.ay + data.offsetY) * mix.mixY,
            bone.arotation + (target.arotation + data.offsetRotation) * mix.mixRotate,
            bone.ascaleX * ((target.ascaleX - 1 + data.offsetScaleX) * mix.mixScaleX + 1),
            bone.ascaleY * ((target.ascaleY - 1 + data.offsetScaleY) * mix.mixScaleY + 1), bone.ashearX,
            bone.ashearY + (target.ashearY + data.offsetShearY) * mix.mixShearY);
    }
}

}  // namespace

float atan2Degrees(float y, float x) { return std::atan2(y, x) * kRadiansToDegrees; }

// Chooses the solver by the number of bones: one bone aims, otherwise the first two entries are
// used as parent and child, so the list must hold them. Compression reaches only the one-bone
// solver. A mix of 0 leaves the pose untouched.
void applyIkConstraint(Skeleton& skeleton, const IkConstraintData& data, const IkConstraint& values) {
    if (values.mix == 0) return;
    const Bone& target = skeleton.bones()[std::size_t(data.target)];
    if (data.bones.size() == 1)
        solveOneBone(skeleton, data.bones[0], target.worldX, target.worldY, values.compress, values.stretch,
                     data.uniform, values.mix);
    else
        solveTwoBones(skeleton, data.bones[0], data.bones[1], target.worldX, target.worldY, values.bendDirection,
                      values.stretch, data.uniform, values.softness, values.mix);
}

void applyTransformConstraint(Skeleton& skeleton, const TransformConstraintData& data,
                              const TransformConstraint& values) {
    // Returning early also spares the bones a needless recomputation of their applied pose or
    // world transform.
    if (values.mixRotate == 0 && values.mixX == 0 && values.mixY == 0 && values.mixScaleX == 0 &&
        values.mixScaleY == 0 && values.mixShearY == 0)
        return;
    // `local` selects applied values or world matrices, `relative` adding to the bone or moving it
    // towards the target.
    if (data.local) {
        if (data.relative) relativeLocal(skeleton, data, values);
        else absoluteLocal(skeleton, data, values);
    } else {
        if (data.relative) relativeWorld(skeleton, data, values);
        else absoluteWorld(skeleton, data, values);
    }
}

}  // namespace eng
