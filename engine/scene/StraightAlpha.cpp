/*
 * Undoes premultiplied alpha in place, on four-byte pixels with alpha last.
 */
#include "engine/scene/StraightAlpha.h"

#include <algorithm>

namespace eng {

void straightenAlpha(Image& picture) {
    std::vector<std::uint8_t>& bytes = picture.bytes();
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        unsigned alpha = bytes[i + 3];
        if (alpha == 0 || alpha == 255) continue;
        // Colour 64 at alpha 128 gives (16320 + 64) / 128 = 128; a colour above its alpha is
        // capped at 255.
        for (std::size_t k = 0; k < 3; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(std::min(255u, (bytes[i + k] * 255u + alpha / 2) / alpha));
    }
}

}  // namespace eng
