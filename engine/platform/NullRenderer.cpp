/*
 * Fails each pixel read with a reason and an empty image.
 */
#include "engine/platform/NullRenderer.h"

namespace eng {

bool NullRenderer::readPixels(Image& out, std::string* error) {
    out = Image();
    if (error) *error = "nothing is drawn in no-draw mode";
    return false;
}

}  // namespace eng
