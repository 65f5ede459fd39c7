// The constraint solvers Skeleton::updateWorldTransform() runs in the
// skeleton's update order: each reads the world transforms computed so far
// and rewrites the constrained bones' applied pose and world transform.
//
// Angles follow the editor's runtimes: degrees, with their pi (3.1415927f).
#pragma once

#include "engine/skeleton/Skeleton.h"

namespace eng {

float atan2Degrees(float y, float x);

// One bone turns (and stretches) towards the target; two bones bend at the
// child's joint so the child's tip reaches it.
void applyIkConstraint(Skeleton& skeleton, const IkConstraintData& data, const IkConstraint& values);
// Moves the bones' rotation, position, scale and shear towards the target's.
void applyTransformConstraint(Skeleton& skeleton, const TransformConstraintData& data,
                              const TransformConstraint& values);

// Moves the bones along the target slot's path attachment, spaced and turned
// as the constraint's modes say.
void applyPathConstraint(Skeleton& skeleton, const PathConstraintData& data, const PathConstraint& values);

}  // namespace eng
