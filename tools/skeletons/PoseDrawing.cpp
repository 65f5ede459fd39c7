/*
 * Works out where each bone stands at one moment and paints the slot pictures onto it. Timelines
 * are sampled first into per-bone offsets, shown parts and opacities, then the bones are chained
 * from the root outwards, and last the slots are drawn. Skeleton space has y up and cairo has y
 * down, so the flip happens once, in the final matrix. The code relies on the source reader for
 * timelines with at least one key, rising key times and parents listed before their children.
 */
#include "PoseDrawing.h"

#include "Placement.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace skel {

namespace {

// Changes on top of the setup pose; the defaults leave a bone at rest.
struct BoneState {
    double rotation = 0, x = 0, y = 0, scaleX = 1, scaleY = 1;
};

// Maps a bone's point (px, py) to (a*px + b*py + x, c*px + d*py + y) in skeleton space.
struct World {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

// Takes the fraction of the way from one key to the next. Stepped holds the earlier key's value;
// Smooth turns 0.25 into 0.15625.
double ease(double f, Curve curve) {
    if (curve == Curve::Stepped) return 0;
    if (curve == Curve::Smooth) return f * f * (3 - 2 * f);  // the writer's flat-tangent Bézier
    return f;
}

// The keyed value of a timeline at `time`: x and y.
std::pair<double, double> sample(const Timeline& timeline, double time) {
    const auto& keys = timeline.keys;
    // Before the first key its value holds, and after the last key the last one does. In between,
    // linear keys of 0 at 0 s and 10 at 1 s give 2.5 at 0.25 s.
    if (time <= keys.front().time) return {keys.front().x, keys.front().y};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (time < keys[i + 1].time) {
            const double f = ease((time - keys[i].time) / (keys[i + 1].time - keys[i].time), timeline.curve);
            return {keys[i].x + (keys[i + 1].x - keys[i].x) * f, keys[i].y + (keys[i + 1].y - keys[i].y) * f};
        }
    }
    return {keys.back().x, keys.back().y};
}

// Null means that no key has been reached yet, so the slot keeps what it showed; an empty name
// means that it is hidden.
const std::string* attachmentAt(const Timeline& timeline, double time) {
    const std::string* name = nullptr;
    for (const auto& key : timeline.keys)
        if (key.time <= time) name = &key.part;
    return name;
}

}  // namespace

void drawPose(cairo_t* cr, const SkeletonSource& source, const PartAtlas& atlas,
              const std::vector<const Animation*>& animations, double time, double originX, double originY) {
    std::map<std::string, BoneState> states;
    std::map<std::string, std::string> shown;
    std::map<std::string, double> alpha;
    for (const auto& slot : source.slots) shown[slot.name] = slot.setupPart;
    for (const Animation* animation : animations)
    for (const auto& timeline : animation->timelines) {
        if (timeline.kind == "attach") {
            if (const std::string* name = attachmentAt(timeline, time)) shown[timeline.target] = *name;
            continue;
        }
        const auto [x, y] = sample(timeline, time);
        if (timeline.kind == "alpha") { alpha[timeline.target] = x; continue; }
        BoneState& state = states[timeline.target];
        // A later animation replaces an earlier one's value of the same kind for the same bone,
        // while different kinds combine.
        if (timeline.kind == "rotate") state.rotation = x;
        if (timeline.kind == "translate") { state.x = x; state.y = y; }
        if (timeline.kind == "scale") { state.scaleX = x; state.scaleY = y; }
    }
    std::map<std::string, World> worlds;
    for (const auto& bone : source.bones) {
        const BoneState& state = states[bone.name];
        const Point local = boneLocal(source, bone);
        const double r = state.rotation * M_PI / 180.0;
        const double la = std::cos(r) * state.scaleX, lb = -std::sin(r) * state.scaleY;
        const double lc = std::sin(r) * state.scaleX, ld = std::cos(r) * state.scaleY;
        const double x = local.x + state.x, y = local.y + state.y;
        World world;
        if (bone.parent.empty()) {
            world = {la, lb, lc, ld, x, y};
        } else {
            const World& p = worlds[bone.parent];
            // The parent's turn and scale also act on the child's offset. With a parent at (10, 0)
            // turned by 90 degrees, a child offset of (5, 0) ends at (10, 5).
            world = {p.a * la + p.b * lc, p.a * lb + p.b * ld, p.c * la + p.d * lc, p.c * lb + p.d * ld,
                     p.a * x + p.b * y + p.x, p.c * x + p.d * y + p.y};
        }
        worlds[bone.name] = world;
    }
    // Slots are painted in source order, so later ones cover earlier ones.
    for (const auto& slot : source.slots) {
        const std::string& name = shown[slot.name];
        if (name.empty()) continue;
        const PackedPart* part = atlas.find(name);
        const Bone* bone = source.findBone(slot.bone);
        if (!part || !bone) continue;
        const World& w = worlds[slot.bone];
        const Point centre = attachmentCentre(source, *bone, *part);
        const double left = centre.x - part->width / 2.0, top = centre.y + part->height / 2.0;
        // picture pixel (u, v) -> bone (left + u, top - v) -> world -> screen (y flipped)
        cairo_matrix_t m;
        // Both the picture's v and the screen's y run down, so the two flips cancel for d, while b
        // and c change sign.
        cairo_matrix_init(&m, w.a, -w.c, -w.b, w.d, originX + w.a * left + w.b * top + w.x,
                          originY - (w.c * left + w.d * top + w.y));
        cairo_save(cr);
        cairo_transform(cr, &m);
        cairo_set_source_surface(cr, part->picture.surface(), 0, 0);
        const auto found = alpha.find(slot.name);
        cairo_paint_with_alpha(cr, found == alpha.end() ? 1.0 : std::clamp(found->second, 0.0, 1.0));
        cairo_restore(cr);
    }
}

}  // namespace skel
