/*
 * Draws a scene into a context that records batches, then folds the batches into a 64-bit hash in
 * the order they were recorded. Positions are scaled to pixels and rounded first, so the result
 * depends on the screen metrics as well as the scene.
 */
#include "engine/director/PictureSignature.h"

#include <cmath>
#include <cstring>

#include "engine/core/Geometry.h"
#include "engine/platform/ScreenMetrics.h"
#include "engine/scene/DrawContext.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Texture coordinates are compared to 1/65536 of the picture.
constexpr float kTexelSteps = 65536.0f;

// FNV-1a, 64 bits.
class Hash {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& value) {
        // Hashes the raw bytes, so T must have no padding: equal values could otherwise hash
        // differently.
        add(&value, sizeof value);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t pictureSignature(Scene* scene, const ScreenMetrics& metrics) {
    DrawContext context(nullptr);
    context.setViewRect(Rect(metrics.visibleOrigin(), metrics.visibleSize()));
    if (scene) scene->visit(context, Affine{});
    context.flush();
    Hash hash;
    const float pixelsPerUnit = metrics.scale();
    for (const DrawContext::Batch& batch : context.recorded()) {
        hash.add(batch.texture);
        hash.add(batch.blend);
        hash.add(batch.indices.data(), batch.indices.size() * sizeof(int));
        for (const Vertex& v : batch.vertices) {
            // At scale 2, x = 10.1 and 10.2 both round to pixel 20, while 10.3 becomes 21 and
            // changes the signature.
            hash.add(std::lround(v.position.x * pixelsPerUnit));
            hash.add(std::lround(v.position.y * pixelsPerUnit));
            hash.add(v.color);
            hash.add(std::lround(v.uv.x * kTexelSteps));
            hash.add(std::lround(v.uv.y * kTexelSteps));
        }
    }
    return hash.value();
}

}  // namespace eng
