// The text description of one rig, read from assets-src/skeletons/*.skel or *.strips.
//
// Lines (# starts a comment; `include <file>` reads another file in place):
//   skeleton <name>              (default: the file name without extension)
//   art <file.svg>               parts are elements of this SVG, drawn assembled
//   origin <x> <y>               SVG point that becomes the skeleton origin (feet)
//   size <w> <h>                 body box, pixels (above 0)
//   bone <name> <parent|-> <x> <y>   pivot given as an SVG point
//   slot <name> <bone> <part|->  draw order = order of the lines
//   part <slot> <part>           a further attachment the slot may show
//   group <name>                 timeline lines below, reused with `use`
//   anim <name>                  timeline lines below belong to it
//     use <group>
//     rotate|translate|scale <bone> [smooth|stepped] <t>:<v> ...   (translate, scale: <t>:<x>,<y>)
//     attach <slot> <t>:<part|-> ...
//     alpha <slot> <t>:<0..1> ...
//   strip <file.png> <anim>[+<anim>...] <left|right> <t>...   cells of poses; lines
//                                naming the same file append cells to it
//   cell <w> <h>                 strip cell size in pixels (default: size)
//   zoom <x> <y>                 strip drawing scale (default 1 1)
// SVG coordinates are y down; the skeleton is y up with the origin at `origin`.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace skel {

struct Bone {
    std::string name;
    std::string parent;  // empty for the root
    double svgX = 0, svgY = 0;
};

struct Slot {
    std::string name;
    std::string bone;
    std::string setupPart;  // empty for none
    std::vector<std::string> parts;  // every part it may show, setup part first
};

enum class Curve { Linear, Smooth, Stepped };

struct Key {
    double time = 0;   // seconds
    double x = 0, y = 0;  // value (rotate/alpha use x)
    std::string part;  // attach keys; empty = none
};

struct Timeline {
    std::string kind;    // rotate, translate, scale, attach, alpha
    std::string target;  // bone or slot name
    Curve curve = Curve::Linear;
    std::vector<Key> keys;
    std::string where;   // "file:line" of the description line, for errors
};

struct Animation {
    std::string name;
    std::vector<Timeline> timelines;
    double duration() const;
};

// A picture strip drawn from poses: one cell of the body size per time.
struct Strip {
    std::string file;                     // relative to the asset dir
    std::vector<std::string> animations;  // applied in order (a body, then a motion)
    bool mirrored = false;                // facing left
    std::vector<double> times;            // seconds
    std::string where;                    // "file:line" of the description line, for errors
};

struct SkeletonSource {
    std::string name;
    std::string artPath;
    double originX = 0, originY = 0;
    double width = 0, height = 0;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Animation> animations;
    std::vector<Strip> strips;
    double cellWidth = 0, cellHeight = 0;  // 0: the body size
    double zoomX = 1, zoomY = 1;

    const Bone* findBone(const std::string& name) const;
    const Slot* findSlot(const std::string& name) const;
};

// Reads the description; on a bad line returns false with `error` naming file and line.
bool readSkeletonSource(const std::string& path, SkeletonSource& out, std::string& error);

}  // namespace skel
