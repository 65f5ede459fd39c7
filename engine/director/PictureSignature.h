// PictureSignature: what a scene would draw, as one number.
//
// The scene is visited into a recording DrawContext and its triangles are
// hashed (texture, blend, indices, colours, texture coordinates, and corner
// positions rounded to whole screen pixels): two frames with the same
// signature show the same picture, and motion of less than a pixel is no
// change. The windowed loop uses it to tell a still screen from a moving one
// when a tick ran actions or timers.
#pragma once

#include <cstdint>

namespace eng {

class Scene;
class ScreenMetrics;

std::uint64_t pictureSignature(Scene* scene, const ScreenMetrics& metrics);

}  // namespace eng
