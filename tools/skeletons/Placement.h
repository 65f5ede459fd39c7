// Setup-pose geometry shared by the writer and the preview: bones at rest have no
// rotation, so a bone's skeleton position is its SVG pivot relative to the origin.
#pragma once

#include "PartAtlas.h"
#include "SkeletonSource.h"

namespace skel {

// A point in skeleton space (pixels, y up, origin at the feet).
struct Point {
    double x = 0, y = 0;
};

inline Point skeletonPoint(const SkeletonSource& source, double svgX, double svgY) {
    return {svgX - source.originX, source.originY - svgY};
}

// The bone's pivot relative to its parent's pivot.
inline Point boneLocal(const SkeletonSource& source, const Bone& bone) {
    const Point own = skeletonPoint(source, bone.svgX, bone.svgY);
    const Bone* parent = bone.parent.empty() ? nullptr : source.findBone(bone.parent);
    if (!parent) return own;
    const Point base = skeletonPoint(source, parent->svgX, parent->svgY);
    return {own.x - base.x, own.y - base.y};
}

// The centre of a part's picture relative to the pivot of the bone carrying it.
inline Point attachmentCentre(const SkeletonSource& source, const Bone& bone, const PackedPart& part) {
    const Point centre = skeletonPoint(source, part.svgLeft + part.width / 2.0, part.svgTop + part.height / 2.0);
    const Point pivot = skeletonPoint(source, bone.svgX, bone.svgY);
    return {centre.x - pivot.x, centre.y - pivot.y};
}

}  // namespace skel
