#include "PosePreview.h"

#include "Placement.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace skel {

namespace {

constexpr int kPosesPerRow = 8;
constexpr int kLabelWidth = 130;   // pixels left of the poses for the animation name
constexpr double kMargin = 0.25;   // free space around the body, as a fraction of its size

struct BoneState {
    double rotation = 0, x = 0, y = 0, scaleX = 1, scaleY = 1;
};

struct World {
    double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

double ease(double f, Curve curve) {
    if (curve == Curve::Stepped) return 0;
    if (curve == Curve::Smooth) return f * f * (3 - 2 * f);  // the writer's flat-tangent Bézier
    return f;
}

// The keyed value of a timeline at `time`: x and y.
std::pair<double, double> sample(const Timeline& timeline, double time) {
    const auto& keys = timeline.keys;
    if (time <= keys.front().time) return {keys.front().x, keys.front().y};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        if (time < keys[i + 1].time) {
            const double f = ease((time - keys[i].time) / (keys[i + 1].time - keys[i].time), timeline.curve);
            return {keys[i].x + (keys[i + 1].x - keys[i].x) * f, keys[i].y + (keys[i + 1].y - keys[i].y) * f};
        }
    }
    return {keys.back().x, keys.back().y};
}

const std::string* attachmentAt(const Timeline& timeline, double time) {
    const std::string* name = nullptr;
    for (const auto& key : timeline.keys)
        if (key.time <= time) name = &key.part;
    return name;
}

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
            world = {p.a * la + p.b * lc, p.a * lb + p.b * ld, p.c * la + p.d * lc, p.c * lb + p.d * ld,
                     p.a * x + p.b * y + p.x, p.c * x + p.d * y + p.y};
        }
        worlds[bone.name] = world;
    }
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

}  // namespace

art::Canvas posePreview(const SkeletonSource& source, const PartAtlas& atlas) {
    const int cellWidth = static_cast<int>(std::ceil(source.width * (1 + 2 * kMargin)));
    const int cellHeight = static_cast<int>(std::ceil(source.height * (1 + 2 * kMargin)));
    const int rows = static_cast<int>(source.animations.size());
    art::Canvas canvas(kLabelWidth + cellWidth * kPosesPerRow, cellHeight * std::max(rows, 1) + 24);
    cairo_t* cr = canvas.newContext();
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, 6, 17);
    cairo_show_text(cr, ("spine/" + source.name).c_str());
    for (int row = 0; row < rows; ++row) {
        const Animation& animation = source.animations[row];
        const double top = 24 + row * cellHeight;
        cairo_set_source_rgb(cr, row % 2 ? 0.86 : 0.9, row % 2 ? 0.88 : 0.92, 0.86);
        cairo_rectangle(cr, 0, top, canvas.width(), cellHeight);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
        cairo_move_to(cr, 6, top + cellHeight / 2.0);
        cairo_show_text(cr, animation.name.c_str());
        const double duration = animation.duration();
        for (int pose = 0; pose < kPosesPerRow; ++pose) {
            const double time = duration * pose / (kPosesPerRow - 1);
            const double originX = kLabelWidth + cellWidth * (pose + 0.5);
            const double originY = top + cellHeight - source.height * kMargin;
            // the body box the game collides with
            cairo_set_source_rgba(cr, 0.2, 0.4, 0.9, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, originX - source.width / 2 + 0.5, originY - source.height + 0.5, source.width - 1,
                            source.height - 1);
            cairo_stroke(cr);
            drawPose(cr, source, atlas, {&animation}, time, originX, originY);
        }
    }
    cairo_destroy(cr);
    return canvas;
}

}  // namespace skel

namespace skel {

art::Canvas poseStrip(const SkeletonSource& source, const PartAtlas& atlas, const std::vector<const Strip*>& segments) {
    const int cellWidth = static_cast<int>(std::lround(source.cellWidth > 0 ? source.cellWidth : source.width));
    const int cellHeight = static_cast<int>(std::lround(source.cellHeight > 0 ? source.cellHeight : source.height));
    size_t cells = 0;
    for (const Strip* strip : segments) cells += strip->times.size();
    art::Canvas canvas(cellWidth * static_cast<int>(cells), cellHeight);
    cairo_t* cr = canvas.newContext();
    size_t cell = 0;
    for (const Strip* strip : segments) {
        std::vector<const Animation*> animations;
        for (const auto& name : strip->animations)
            for (const auto& animation : source.animations)
                if (animation.name == name) animations.push_back(&animation);
        for (const double time : strip->times) {
            cairo_save(cr);
            cairo_rectangle(cr, cellWidth * static_cast<double>(cell), 0, cellWidth, cellHeight);
            cairo_clip(cr);
            // feet on the cell's bottom edge, centred; mirrored about the cell's middle
            cairo_translate(cr, cellWidth * (cell + 0.5), cellHeight);
            cairo_scale(cr, strip->mirrored ? -source.zoomX : source.zoomX, source.zoomY);
            drawPose(cr, source, atlas, animations, time, 0, 0);
            cairo_restore(cr);
            ++cell;
        }
    }
    cairo_destroy(cr);
    return canvas;
}

}  // namespace skel
